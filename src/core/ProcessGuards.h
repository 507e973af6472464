#pragma once
// What every program of the project does first thing in main, before it
// opens any file.
//
// A descriptor among 0, 1 and 2 that the process was started without would
// be handed to the next file it opens: a temporary output file could become
// "standard input" and be read back as the list, or a message meant for
// standard error could land in it. Each closed one is taken by /dev/null,
// and remembered, so that reading a closed standard input or writing the
// list to a closed standard output is still the error it was.
//
// On Windows the standard descriptors are also put in binary mode, so that
// bytes pass as they are (no CR LF translation, no Ctrl+Z as the end).
//
// The file-size signal is ignored, so that a write beyond the size limit
// fails with an error (EFBIG) that the program reports and cleans up after,
// instead of ending the process on the spot.

struct CStandardDescriptors {
    bool inputClosed = false;
    bool outputClosed = false;
    bool errorClosed = false;
};

// Idempotent; returns what the first call found.
const CStandardDescriptors& GuardProcessAtStart();

// What GuardProcessAtStart found (all open when it was never called).
const CStandardDescriptors& StandardDescriptorsAtStart();

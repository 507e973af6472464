#pragma once
// Block streaming: when every command of a run looks at each entry alone,
// the list never has to exist whole. The input, read whole as bytes, is cut
// into blocks that end just after an entry delimiter; each block goes
// through the commands (their byte paths on ASCII entries, the core on the
// rest) and is encoded, on a small pool of threads, and the blocks are
// written in order. The result is the one of processing the whole list.
#include "Args.h"
#include "Input.h"
#include "Output.h"
#include "Progress.h"

#include <vector>

// True when the run can go block by block: every command looks at each entry
// alone and the output is not limited to highlighted entries. The
// environment variable QUILLET_CLI_NO_STREAM=1 forces the whole-list path
// (the tests compare both paths with it).
bool CanStream(const CliOptions& options);

// How the input is cut and how many threads process it.
struct CStreamSettings {
    std::size_t blockBytes = 0;
    unsigned threads = 1;
    // Threads even where a block costs little more than reading and writing
    // it, which one thread does fastest.
    bool forceThreads = false;
    // Blocks of about 64 KB on one thread per processor core, unless
    // QUILLET_CLI_BLOCK_BYTES=N or QUILLET_CLI_THREADS=N (which forces them)
    // say otherwise: the tests put a block boundary everywhere and let blocks
    // finish in any order.
    static CStreamSettings FromEnvironment();
};

// Runs the commands over the text a block at a time and writes each block
// to the sink. With `shown`, progress is drawn there by the share of input
// bytes done, with the status texts of the passes.
void StreamEntries(const CInputText& input, const std::vector<CliCommand>& commands, OutputFormat format,
                   CByteSink& sink, IProgress* shown,
                   const CStreamSettings& settings = CStreamSettings::FromEnvironment());

// The same as the input is read: the text never has to be in memory whole
// (unless it is 8-bit text beyond ASCII, whose encoding depends on all of
// it), and the first blocks are written while the rest is still coming.
void StreamInput(CInputSource& source, const std::vector<CliCommand>& commands, OutputFormat format, CByteSink& sink,
                 const CStreamSettings& settings = CStreamSettings::FromEnvironment());

#pragma once
// Block streaming: when every command of a run looks at each entry alone,
// the list never has to exist whole. The input, read whole as bytes, is cut
// into blocks that end just after an entry delimiter; each block is decoded
// into a reused array of entries, run through the same command handlers as
// the whole list, encoded and written before the next one. The result is the
// one of processing the whole list, without the memory and the time of a
// million separate strings.
#include "Args.h"
#include "Output.h"
#include "Progress.h"

#include <string_view>
#include <vector>

// How the input is decoded, decided over the whole input as a text file is
// read: UTF-16 little-endian after FF FE, else UTF-8 when the whole text is
// valid UTF-8 (a leading byte-order mark dropped), else Windows-1252.
enum class TextEncoding { Utf16Le, Utf8, Windows1252 };

struct CInputText {
    // The bytes of the text: no byte-order mark, nothing from the first zero
    // character on, and for UTF-16 a whole number of code units.
    std::string_view bytes;
    TextEncoding encoding = TextEncoding::Utf8;
};

CInputText ClassifyInput(std::string_view bytes);

// True when the run can go block by block: every command looks at each entry
// alone and the output is not limited to highlighted entries. The
// environment variable QUILLET_CLI_NO_STREAM=1 forces the whole-list path
// (the tests compare both paths with it).
bool CanStream(const CliOptions& options);

// Runs the commands over the input a block at a time and writes each block
// to the sink. With `shown`, progress is drawn there by the share of input
// bytes done, with the status texts of the passes.
void StreamEntries(const CInputText& input, const std::vector<CliCommand>& commands, OutputFormat format,
                   CByteSink& sink, IProgress* shown);

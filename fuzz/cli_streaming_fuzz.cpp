// The command-line tool's block streaming against the core: for any input
// and any chain of per-entry commands with any arguments, running the
// commands block by block (with the byte paths on ASCII entries) gives
// exactly the entries of decoding the whole input and running the core's
// operations on the whole list.
#include "FuzzSupport.h"

#include "Args.h"
#include "CharClass.h"
#include "EntryBlock.h"
#include "Input.h"
#include "TextFile.h"
#include "TextUtils.h"
#include "ToolBlocks.h"

#include <algorithm>

namespace {

const std::vector<const CommandSpec*>& PerEntryCommands() {
    static const std::vector<const CommandSpec*> specs = [] {
        std::vector<const CommandSpec*> out;
        for (const CommandSpec& spec : CommandTable())
            if (spec.scope == Scope::PerEntry) out.push_back(&spec);
        return out;
    }();
    return specs;
}

// An argument as the command line can give it: text arrives as UTF-8
// without zero characters, the other kinds as their parsed numbers.
ArgValue Argument(ArgKind kind, CFuzzInput& in) {
    ArgValue value;
    switch (kind) {
    case ArgKind::Text: {
        CString text = FromUtf8(ToUtf8(in.Text()));
        text.erase(std::remove(text.begin(), text.end(), u'\0'), text.end());
        value.text = std::move(text);
        break;
    }
    case ArgKind::Mode: value.number = in.Range(0, 3); break;
    case ArgKind::Compare: value.number = in.Range(0, 2); break;
    case ArgKind::Integer: value.number = in.Bool() ? in.Range(-2, 12) : in.Int32(); break;
    case ArgKind::SortKey: value.number = in.Range(0, 3); break;
    case ArgKind::Kinds: value.number = in.Range(0, 15); break;
    case ArgKind::ListFile: break; // only whole-list commands read a second list
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CFuzzInput in(data, size);
    const std::vector<const CommandSpec*>& specs = PerEntryCommands();
    std::vector<CliCommand> commands(std::size_t(in.Range(1, 3)));
    for (CliCommand& command : commands) {
        command.spec = specs[in.Byte() % specs.size()];
        for (const ArgSpec& arg : command.spec->args) command.args.push_back(Argument(arg.kind, in));
    }
    const std::size_t blockBytes = 1 + in.Byte();
    const std::string_view bytes = in.RestBytes();

    // The whole list through the core.
    CKeywordListModel list;
    CQuietProgress quiet;
    CStringArray entries;
    SplitTextToArray(DecodeTextBytes(bytes), entries, kEntryDelimiters, quiet);
    list.FillUnrecorded(std::move(entries));
    CommandContext context{list, quiet, stderr};
    for (const CliCommand& command : commands) command.spec->run(context, command.args);

    // Block by block, as the tool streams.
    const CInputText input = ClassifyInput(bytes);
    const std::vector<CRunCommand> run = MakeRunCommands(commands);
    CStringArray streamed;
    CEntryBlock block;
    for (std::size_t begin = 0; begin < input.bytes.size();) {
        const std::size_t end = ToolBlockEnd(input, begin, blockBytes);
        block.Split(input.encoding, input.bytes.substr(begin, end - begin), false);
        for (const CRunCommand& command : run) block.Run(command);
        const CStringArray part = block.Entries();
        streamed.insert(streamed.end(), part.begin(), part.end());
        begin = end;
    }
    FUZZ_CHECK(streamed == list.Phrases().ToArray(), "streaming gives the whole list's result");
    return 0;
}

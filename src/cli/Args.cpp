#include "Args.h"

#include "CharClass.h"
#include "Input.h"

#include <charconv>
#include <climits>

namespace {

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// The names of a table's entries as "a, b or c".
template <class Table> std::string NameList(const Table& table) {
    std::string names;
    for (std::size_t k = 0; k < table.size(); ++k) {
        if (k > 0) names += k + 1 == table.size() ? " or " : ", ";
        names += table[k].cliName;
    }
    return names;
}

bool IsBlank(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }

[[noreturn]] void Usage(const std::string& message) { throw CliError(kExitUsage, message); }

// Maps a word to its index in `words`, or -1.
int IndexOf(std::string_view arg, std::initializer_list<std::string_view> words) {
    int i = 0;
    for (std::string_view w : words) {
        if (w == arg) return i;
        ++i;
    }
    return -1;
}

int ParseKinds(std::string_view arg) {
    if (arg == "-") return 0;
    if (arg.empty()) return -1;
    int kinds = 0;
    for (char c : arg) {
        switch (c) {
        case 'm': kinds |= kKindMissing; break;
        case 's': kinds |= kKindSwapped; break;
        case 'd': kinds |= kKindDuplicate; break;
        case 'k': kinds |= kKindKeyboard; break;
        default: return -1;
        }
    }
    return kinds;
}

ArgValue ConvertArgument(const CommandSpec& cmd, const ArgSpec& spec, std::string_view arg) {
    const std::string where = std::string(cmd.name) + ": " + std::string(spec.name);
    ArgValue value;
    switch (spec.kind) {
    case ArgKind::Text:
        value.text = TextArgument(arg);
        return value;
    case ArgKind::Mode:
        // The program's numbering of term match modes.
        value.number = IndexOf(arg, {"start", "end", "middle", "anywhere"});
        if (value.number < 0) Usage(where + " must be start, end, middle or anywhere, got " + Quoted(arg));
        return value;
    case ArgKind::Compare:
        // The program's numbering of word count comparisons.
        value.number = IndexOf(arg, {"less", "exactly", "more"});
        if (value.number < 0) Usage(where + " must be less, exactly or more, got " + Quoted(arg));
        return value;
    case ArgKind::SortKey:
        value.number = IndexOf(arg, {"asc", "desc", "words-asc", "words-desc"});
        if (value.number < 0) Usage(where + " must be asc, desc, words-asc or words-desc, got " + Quoted(arg));
        return value;
    case ArgKind::Kinds:
        value.number = ParseKinds(arg);
        if (value.number < 0)
            Usage(where + " must be letters from m, s, d, k (missing, swapped, duplicate, keyboard) or - for none, got " +
                  Quoted(arg));
        return value;
    case ArgKind::Integer:
        switch (ParseInt32(arg, value.number)) {
        case IntParse::Ok:
            if (value.number >= spec.min && value.number <= spec.max) break;
            [[fallthrough]];
        case IntParse::OutOfRange:
            Usage(where + " must be an integer from " + std::to_string(spec.min) + " to " + std::to_string(spec.max) +
                  ", got " + Quoted(arg));
        case IntParse::NotInteger: Usage(where + " must be an integer, got " + Quoted(arg));
        }
        return value;
    case ArgKind::ListFile: {
        // Read while the command line is parsed, so that a missing file stops
        // the run before any command has worked on the list.
        if (arg.empty()) Usage(where + " needs a file name");
        const CInputBytes bytes = CInputSource::OpenFile(std::string(arg)).ReadRest();
        auto entries = std::make_shared<CStringArray>();
        CQuietProgress quiet;
        LoadEntries(bytes.View(), *entries, quiet);
        value.entries = std::move(entries);
        value.text = FromUtf8(arg);
        return value;
    }
    }
    return value;
}

} // namespace

IntParse ParseInt32(std::string_view text, int& value) {
    // A leading "+" is accepted as people write it; anything else around the
    // digits is not.
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text[0] == '-') return IntParse::NotInteger;
    }
    if (text.empty()) return IntParse::NotInteger;
    int v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ptr != text.data() + text.size()) return IntParse::NotInteger;
    if (r.ec == std::errc::result_out_of_range) return IntParse::OutOfRange;
    if (r.ec != std::errc()) return IntParse::NotInteger;
    value = v;
    return IntParse::Ok;
}

CString TextArgument(std::string_view arg) {
    if (arg.starts_with("@@")) return FromUtf8(arg.substr(1));
    if (arg.starts_with("@")) return FromUtf8(ReadFileBytes(std::string(arg.substr(1))));
    return FromUtf8(arg);
}

CliOptions ParseCommandLine(int argc, const char* const* argv) {
    CliOptions options;
    int i = 1;
    auto optionValue = [&](std::string_view option, std::string_view what = "a file name") -> std::string {
        if (i + 1 >= argc) Usage("option " + std::string(option) + " needs " + std::string(what));
        return argv[++i];
    };
    // The CSV options may come in any order; they are checked together below.
    std::optional<std::string> csvFormat, campaign, adGroup, matchType;
    // Options come before the first command.
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.empty() || arg[0] != '-') break;
        if (arg == "-i") {
            options.inputPath = optionValue(arg);
            if (options.inputPath.empty()) Usage("option -i needs a file name");
        } else if (arg == "-o") {
            options.outputPath = optionValue(arg);
            if (options.outputPath.empty()) Usage("option -o needs a file name");
        } else if (arg == "--highlighted") {
            options.highlighted = true;
        } else if (arg == "--comma") {
            options.comma = true;
        } else if (arg == "--csv") {
            csvFormat = optionValue(arg, "a format");
        } else if (arg == "--campaign") {
            campaign = optionValue(arg, "a campaign name");
        } else if (arg == "--ad-group") {
            adGroup = optionValue(arg, "an ad group name");
        } else if (arg == "--match-type") {
            matchType = optionValue(arg, "a match type");
        } else if (arg == "--progress") {
            options.progress = true;
        } else if (arg == "-h" || arg == "--help") {
            options.help = true;
            return options;
        } else if (arg == "--version") {
            options.version = true;
            return options;
        } else {
            Usage("unknown option " + Quoted(arg) + " (see quillet-cli --help)");
        }
    }
    if (csvFormat) {
        const CAdPlatformFormatInfo* format = FindAdPlatformFormat(*csvFormat);
        if (format == nullptr)
            Usage("--csv FORMAT must be " + NameList(AdPlatformFormats()) + ", got " + Quoted(*csvFormat));
        // Both names go into every row; the editors refuse rows without them.
        if (!campaign || IsBlank(*campaign)) Usage("--csv needs --campaign NAME (not blank)");
        if (!adGroup || IsBlank(*adGroup)) Usage("--csv needs --ad-group NAME (not blank)");
        if (options.comma) Usage("--comma and --csv cannot be used together");
        CAdPlatformCsvOptions csv;
        csv.format = format->format;
        csv.campaign = FromUtf8(*campaign);
        csv.adGroup = FromUtf8(*adGroup);
        if (matchType) {
            const CUnmarkedMatchTypeInfo* type = FindUnmarkedMatchType(*matchType);
            if (type == nullptr)
                Usage("--match-type TYPE must be " + NameList(UnmarkedMatchTypes()) + ", got " + Quoted(*matchType));
            csv.unmarked = type->type;
        }
        options.csv = std::move(csv);
    } else if (campaign || adGroup || matchType) {
        Usage(std::string(campaign ? "--campaign" : adGroup ? "--ad-group" : "--match-type") +
              " only goes with --csv FORMAT");
    }
    while (i < argc) {
        const std::string_view name = argv[i++];
        const CommandSpec* cmd = FindCommand(name);
        if (cmd == nullptr) {
            if (name.starts_with("-"))
                Usage("options go before the first command, got " + Quoted(name) + " after one");
            Usage("unknown command " + Quoted(name) + " (see quillet-cli --help)");
        }
        CliCommand parsed;
        parsed.spec = cmd;
        for (const ArgSpec& spec : cmd->args) {
            if (i >= argc) {
                std::string usage(cmd->name);
                for (const ArgSpec& a : cmd->args) usage += " " + std::string(a.name);
                Usage(std::string(cmd->name) + ": missing argument " + std::string(spec.name) + " (usage: " + usage +
                      ")");
            }
            parsed.args.push_back(ConvertArgument(*cmd, spec, argv[i++]));
        }
        options.commands.push_back(std::move(parsed));
    }
    return options;
}

std::string UsageText() {
    std::string text =
        "Usage: quillet-cli [OPTIONS] COMMAND [ARGS] [COMMAND [ARGS]]...\n"
        "\n"
        "Applies Quillet's list operations to one keyword list read from a file or\n"
        "standard input, in the order given, and writes the result. Every command\n"
        "works as the program's own command does on the current list (which is also\n"
        "the target list of every Multiply command).\n"
        "\n"
        "Options (before the first command):\n"
        "  -i FILE        read the list from FILE (default: standard input)\n"
        "  -o FILE        write the list to FILE as UTF-16 with byte-order mark and CR LF\n"
        "                 after every entry (with --csv, the CSV); FILE is replaced only when\n"
        "                 the whole run succeeds\n"
        "  --highlighted  write only the highlighted entries\n"
        "  --comma        write every entry followed by \", \" instead of one entry per line\n"
        "  --csv FORMAT   write the bulk-upload CSV of an ad platform's editor instead of\n"
        "                 the list (UTF-8 with byte-order mark, CR LF): FORMAT is google\n"
        "                 (Google Ads Editor) or microsoft (Microsoft Advertising); match\n"
        "                 types come from the marks: \"...\" phrase, [...] exact, a leading\n"
        "                 - negative; entries breaking the platforms' rules are written,\n"
        "                 and their number is reported on standard error\n"
        "  --campaign NAME, --ad-group NAME\n"
        "                 the campaign and ad group of every row (needed with --csv)\n"
        "  --match-type TYPE\n"
        "                 the match type of entries without marks: from-marks (broad,\n"
        "                 the default), broad, phrase or exact\n"
        "  --progress     show a progress bar on standard error (only on a terminal)\n"
        "  -h, --help     show this help\n"
        "  --version      show the version\n"
        "\n"
        "Commands:\n";
    for (const CommandSpec& cmd : CommandTable()) {
        std::string head = "  " + std::string(cmd.name);
        for (const ArgSpec& a : cmd.args) head += " " + std::string(a.name);
        constexpr std::size_t kHelpColumn = 33;
        if (head.size() < kHelpColumn) head.append(kHelpColumn - head.size(), ' ');
        else head += "\n" + std::string(kHelpColumn, ' ');
        text += head + std::string(cmd.help) + "\n";
    }
    text +=
        "\n"
        "Arguments:\n"
        "  MODE   start, end, middle or anywhere: where the first occurrence of a term lies\n"
        "  CMP    less, exactly or more: the number of words compared with N\n"
        "  N, MAX an integer (for ngrams N is 1, 2 or 3); K a count, 0 for all\n"
        "  KEY    asc, desc, words-asc or words-desc\n"
        "  KINDS  any of the letters m (missing), s (swapped), d (duplicate), k (keyboard),\n"
        "         or - for none\n"
        "  TERMS  one term a line: split at CR, LF and tab (for highlight-terms also\n"
        "         at ';' and ','); a term may hold blanks\n"
        "  FILE   a list file, read and split into entries as the input is (see Input)\n"
        "  Texts (TERMS, WORDS, SET, TEXT, FIND, REPLACE, SEP) are used exactly as given,\n"
        "  blanks and newlines included. @FILE reads the text from FILE (UTF-8, whole);\n"
        "  a leading @@ stands for a literal @.\n"
        "\n"
        "Input: UTF-16 when it starts with FF FE, otherwise UTF-8 when valid (a UTF-8\n"
        "byte-order mark is dropped), else Windows-1252; split into entries at CR, LF\n"
        "and tab. Output: UTF-8, one entry per line (or with -o, the export format).\n"
        "\n"
        "Exit status: 0 done, 1 a file could not be read or written, 2 a usage error.\n";
    return text;
}

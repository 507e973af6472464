#include "Args.h"

#include "CharClass.h"
#include "Input.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace {

std::string Quoted(std::string_view s) { return QuoteName(s); }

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

// "a, b or c".
std::string JoinChoices(const std::vector<std::string_view>& words) {
    std::string text;
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (k > 0) text += k + 1 == words.size() ? " or " : ", ";
        text += words[k];
    }
    return text;
}

// A choice's number (its place in ArgChoices), or a usage error.
int Choice(const std::string& where, ArgKind kind, std::string_view arg) {
    const std::vector<std::string_view> words = ArgChoices(kind);
    const auto found = std::find(words.begin(), words.end(), arg);
    if (found == words.end()) Usage(where + " must be " + JoinChoices(words) + ", got " + Quoted(arg));
    return int(found - words.begin());
}

// Checks an argument; files it names are only noted here (see ReadArgumentFiles).
ArgValue ConvertArgument(const CommandSpec& cmd, const ArgSpec& spec, std::string_view arg) {
    const std::string where = std::string(cmd.name) + ": " + std::string(spec.name);
    ArgValue value;
    switch (spec.kind) {
    case ArgKind::Text:
        if (arg.starts_with("@") && !arg.starts_with("@@")) value.file = arg.substr(1);
        else value.text = TextArgument(arg);
        return value;
    case ArgKind::Mode:
    case ArgKind::Compare:
    case ArgKind::SortKey:
        // In the program's numbering of term match modes, word count
        // comparisons and sort keys.
        value.number = Choice(where, spec.kind, arg);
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
    case ArgKind::ListFile:
        if (arg.empty()) Usage(where + " needs a file name");
        value.file = arg;
        value.text = FromUtf8(arg);
        return value;
    }
    return value;
}

// The entries of a list file (combine, conflicts): read as the input is, entries of
// blanks only left out as empty ones are; a file without entries would make
// an empty list, which is never what was meant.
std::shared_ptr<const CStringArray> ReadListFile(const std::string& path) {
    CInputSource source = CInputSource::OpenFile(path);
    const CInputBytes bytes = source.ReadRest();
    CheckReadable(bytes.View(), source.Name());
    auto entries = std::make_shared<CStringArray>();
    CQuietProgress quiet;
    LoadEntries(bytes.View(), *entries, quiet);
    std::erase_if(*entries, [](const CString& e) { return TrimWhiteSpace(e).empty(); });
    if (entries->empty()) throw CliError(kExitFileError, source.Name() + " has no entries");
    return entries;
}

// After the whole command line has been checked: the files that arguments
// name, in the order given.
void ReadArgumentFiles(std::vector<CliCommand>& commands) {
    for (CliCommand& command : commands)
        for (std::size_t k = 0; k < command.args.size(); ++k) {
            ArgValue& value = command.args[k];
            if (value.file.empty()) continue;
            if (command.spec->args[k].kind == ArgKind::ListFile) value.entries = ReadListFile(value.file);
            else value.text = FromUtf8(ReadFileBytes(value.file));
        }
}

const OptionSpec* FindShortOption(char c) {
    for (const OptionSpec& o : OptionTable())
        if (o.shortName != 0 && o.shortName == c) return &o;
    return nullptr;
}

const OptionSpec* FindLongOption(std::string_view name) {
    for (const OptionSpec& o : OptionTable())
        if (o.longName == name) return &o;
    return nullptr;
}

// How a missing value is asked for.
std::string ValueWanted(const OptionSpec& o) {
    switch (o.value) {
    case ValueKind::File: return "a file name";
    case ValueKind::Format: return "a format";
    case ValueKind::MatchType: return "a match type";
    case ValueKind::Name: return o.id == OptionId::Campaign ? "a campaign name" : "an ad group name";
    case ValueKind::None: break;
    }
    return "a value";
}

// The option as the user wrote it, for messages: "-i" or "--input".
std::string Spelled(const OptionSpec& o, bool asLong) {
    return asLong ? "--" + std::string(o.longName) : std::string("-") + o.shortName;
}

} // namespace

std::vector<std::string_view> ArgChoices(ArgKind kind) {
    switch (kind) {
    case ArgKind::Mode: return {"start", "end", "middle", "anywhere"};
    case ArgKind::Compare: return {"less", "exactly", "more"};
    case ArgKind::SortKey: return {"asc", "desc", "words-asc", "words-desc"};
    default: return {};
    }
}

const std::vector<OptionSpec>& OptionTable() {
    static const std::vector<OptionSpec> table = {
        {OptionId::Input, 'i', "input", ValueKind::File, "FILE",
         "read the list from FILE (default, or with FILE -: standard input)"},
        {OptionId::Output, 'o', "output", ValueKind::File, "FILE",
         "write the list to FILE as UTF-16 with byte-order mark and CR LF after every entry (with --csv, the "
         "CSV); FILE is replaced only when the whole run succeeds; - is standard output, written as without -o"},
        {OptionId::Highlighted, 0, "highlighted", ValueKind::None, "", "write only the highlighted entries"},
        {OptionId::Comma, 0, "comma", ValueKind::None, "",
         "write every entry followed by \", \" instead of one entry per line"},
        {OptionId::Csv, 0, "csv", ValueKind::Format, "FORMAT",
         "write the bulk-upload CSV of an ad platform's editor instead of the list (UTF-8 with byte-order mark, "
         "CR LF): FORMAT is google (Google Ads Editor) or microsoft (Microsoft Advertising); match types come "
         "from the marks: \"...\" phrase, [...] exact, a leading - negative; entries breaking the platforms' "
         "rules are written, and their number is reported on standard error"},
        {OptionId::Campaign, 0, "campaign", ValueKind::Name, "NAME", "the campaign of every row (needed with --csv)"},
        {OptionId::AdGroup, 0, "ad-group", ValueKind::Name, "NAME", "the ad group of every row (needed with --csv)"},
        {OptionId::MatchType, 0, "match-type", ValueKind::MatchType, "TYPE",
         "the match type of entries without marks: from-marks (broad, the default), broad, phrase or exact"},
        {OptionId::Progress, 0, "progress", ValueKind::None, "", "show a progress bar on standard error (only on a terminal)"},
        {OptionId::Help, 'h', "help", ValueKind::None, "", "show this help"},
        {OptionId::Version, 0, "version", ValueKind::None, "", "show the version"},
    };
    return table;
}

std::string QuoteName(std::string_view name) {
    std::string out;
    bool open = false;
    const auto setOpen = [&](bool want) {
        if (open != want) out += '\'';
        open = want;
    };
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\'') {
            setOpen(false);
            out += "\\'";
        } else if (c < 0x20 || c == 0x7F) {
            setOpen(false);
            static constexpr char kDigits[] = "01234567";
            const char* named = c == '\n' ? "\\n" : c == '\t' ? "\\t" : c == '\r' ? "\\r" : nullptr;
            out += "$'";
            if (named) out += named;
            else out += {'\\', kDigits[c >> 6], kDigits[(c >> 3) & 7], kDigits[c & 7]};
            out += "'";
        } else {
            setOpen(true);
            out += ch;
        }
    }
    if (out.empty()) setOpen(true);
    setOpen(false);
    return out;
}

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
    // The CSV options may come in any order; they are checked together below.
    std::optional<std::string> csvFormat, campaign, adGroup, matchType;
    const auto take = [&](const OptionSpec& o, std::string value, bool asLong) {
        switch (o.id) {
        case OptionId::Input:
        case OptionId::Output: {
            if (value.empty()) Usage("option " + Spelled(o, asLong) + " needs a file name");
            std::string& path = o.id == OptionId::Input ? options.inputPath : options.outputPath;
            path = value == "-" ? std::string() : std::move(value);
            break;
        }
        case OptionId::Csv: csvFormat = std::move(value); break;
        case OptionId::Campaign: campaign = std::move(value); break;
        case OptionId::AdGroup: adGroup = std::move(value); break;
        case OptionId::MatchType: matchType = std::move(value); break;
        case OptionId::Highlighted: options.highlighted = true; break;
        case OptionId::Comma: options.comma = true; break;
        case OptionId::Progress: options.progress = true; break;
        case OptionId::Help: options.help = true; break;
        case OptionId::Version: options.version = true; break;
        }
    };
    int i = 1;
    // The value of an option that takes one: the rest of the word, or the
    // next word whatever it starts with.
    const auto valueAfter = [&](const OptionSpec& o, bool asLong) -> std::string {
        if (i + 1 >= argc) Usage("option " + Spelled(o, asLong) + " needs " + ValueWanted(o));
        return argv[++i];
    };
    // Options come before the first command.
    for (; i < argc && !options.help && !options.version; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg.size() < 2 || arg[0] != '-') break;
        if (arg.starts_with("--")) {
            const std::size_t eq = arg.find('=');
            const std::string_view name = arg.substr(2, eq == std::string_view::npos ? eq : eq - 2);
            const OptionSpec* o = FindLongOption(name);
            if (o == nullptr)
                Usage("unknown option " + Quoted(arg.substr(0, eq)) + " (see quillet-cli --help)");
            if (o->value == ValueKind::None) {
                if (eq != std::string_view::npos) Usage("option --" + std::string(name) + " takes no value");
                take(*o, {}, true);
            } else {
                take(*o, eq != std::string_view::npos ? std::string(arg.substr(eq + 1)) : valueAfter(*o, true), true);
            }
            continue;
        }
        // Short options, several in one word; one that takes a value takes
        // the rest of the word, or the next word.
        for (std::size_t k = 1; k < arg.size(); ++k) {
            const OptionSpec* o = FindShortOption(arg[k]);
            if (o == nullptr)
                Usage("unknown option " + Quoted(std::string("-") + arg[k]) + " (see quillet-cli --help)");
            if (o->value == ValueKind::None) {
                take(*o, {}, false);
                continue;
            }
            take(*o, k + 1 < arg.size() ? std::string(arg.substr(k + 1)) : valueAfter(*o, false), false);
            break;
        }
    }
    if (options.help || options.version) return options;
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
            if (name.starts_with("-") && name != "-")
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
    ReadArgumentFiles(options.commands);
    return options;
}

namespace {

constexpr std::size_t kHelpWidth = 79;

// "  TERM   help..." with the help from `column` on, wrapped at word breaks
// to kHelpWidth; a term too long for the column stands on its own line.
void AppendItem(std::string& text, std::string_view term, std::string_view help, std::size_t column) {
    std::string line = "  " + std::string(term);
    if (line.size() + 2 > column) {
        text += line + "\n";
        line.clear();
    }
    line.resize(column, ' ');
    bool first = true;
    while (!help.empty()) {
        const std::size_t room = kHelpWidth - column;
        std::size_t cut = help.size();
        if (cut > room) {
            cut = help.rfind(' ', room);
            if (cut == std::string_view::npos || cut == 0) cut = help.find(' ');
            if (cut == std::string_view::npos) cut = help.size();
        }
        if (!first) line.assign(column, ' ');
        line += help.substr(0, cut);
        text += line + "\n";
        first = false;
        help.remove_prefix(std::min(help.size(), cut + 1));
    }
    if (first) text += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
}

// A paragraph wrapped to kHelpWidth, each line after `indent` blanks.
void AppendParagraph(std::string& text, std::string_view words, std::size_t indent = 0) {
    std::string line;
    while (!words.empty()) {
        const std::size_t sp = words.find(' ');
        const std::string_view word = words.substr(0, sp);
        if (!line.empty() && line.size() + 1 + word.size() > kHelpWidth) {
            text += line + "\n";
            line.clear();
        }
        line += line.empty() ? std::string(indent, ' ') + std::string(word) : " " + std::string(word);
        words.remove_prefix(sp == std::string_view::npos ? words.size() : sp + 1);
    }
    if (!line.empty()) text += line + "\n";
}

} // namespace

std::string OptionTerm(const OptionSpec& o) {
    std::string term;
    if (o.shortName != 0) term = std::string("-") + o.shortName + ", ";
    term += "--" + std::string(o.longName);
    if (!o.valueName.empty()) term += "=" + std::string(o.valueName);
    return term;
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
        "Options (before the first command; -- ends them):\n";
    for (const OptionSpec& o : OptionTable()) AppendItem(text, OptionTerm(o), o.help, 25);
    text += "\nCommands:\n";
    for (const CommandSpec& cmd : CommandTable()) {
        std::string head(cmd.name);
        for (const ArgSpec& a : cmd.args) head += " " + std::string(a.name);
        AppendItem(text, head, cmd.help, 33);
    }
    text += "\nArguments:\n";
    const std::pair<const char*, const char*> arguments[] = {
        {"MODE", "start, end, middle or anywhere: where the first occurrence of a term lies"},
        {"CMP", "less, exactly or more: the number of words compared with N"},
        {"N, MAX", "an integer (for ngrams N is 1, 2 or 3); K a count, 0 for all"},
        {"KEY", "asc, desc, words-asc or words-desc"},
        {"KINDS", "any of the letters m (missing), s (swapped), d (duplicate), k (keyboard), or - for none"},
        {"TERMS", "one term a line: split at CR, LF and tab (for highlight-terms also at ';' and ','); a term "
                  "may hold blanks"},
        {"FILE", "a list file, read and split into entries as the input is (see Input); entries of blanks "
                 "only are left out, and a file without entries is an error"},
    };
    for (const auto& [term, help] : arguments) AppendItem(text, term, help, 10);
    AppendParagraph(text,
                    "Texts (TERMS, WORDS, SET, TEXT, FIND, REPLACE, SEP) are used exactly as given, blanks and "
                    "newlines included. @FILE reads the text from FILE (UTF-8, whole); a leading @@ stands for "
                    "a literal @.",
                    2);
    text += "\n";
    AppendParagraph(text,
                    "Input: UTF-16 after its byte-order mark (FF FE or FE FF) or when its first bytes look like "
                    "UTF-16 without one, otherwise UTF-8 when valid (a UTF-8 byte-order mark is dropped), else "
                    "Windows-1252; split into entries at CR, LF and tab. A zero character, or half a UTF-16 "
                    "character at the end, is an error that names its byte offset. Output: UTF-8, one entry "
                    "per line (or with -o, the export format).");
    text += "\n";
    AppendParagraph(text, "Exit status: 0 done, 1 a file could not be read or written, 2 a usage error.");
    return text;
}

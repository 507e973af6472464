/*
 * Builds the bash, zsh and fish completion scripts as text from the command table and the option
 * table, so the scripts offer whatever those tables list. ArgWord and ValueWord turn argument
 * kinds and option value kinds into short words the scripts dispatch on, and Choices pairs the
 * fixed-word kinds with their allowed words. SharedWalk emits the shell code that bash and zsh
 * both run to find what the word under the cursor is, and ChoiceLines emits the case arms that
 * offer words for each kind. Fish gets a walk of its own in fish syntax, and CompletionScript
 * picks the generator by shell name.
 */
#include "Completions.h"

#include "Args.h"
#include "Commands.h"
#include "operations/AdPlatformCsv.h"

#include <vector>

namespace {

// What the scripts call each kind of value.
std::string_view ArgWord(ArgKind kind) {
    // The words returned here must equal the case arms ChoiceLines writes and the keys of Choices;
    // "int" and "text" have no arm, so bash's catch-all arm offers nothing for them.
    switch (kind) {
    case ArgKind::Text: return "text";
    case ArgKind::Mode: return "mode";
    case ArgKind::Compare: return "cmp";
    case ArgKind::Integer: return "int";
    case ArgKind::SortKey: return "key";
    case ArgKind::Kinds: return "kinds";
    case ArgKind::ListFile: return "file";
    }
    // Reached only for a value outside the enumerators, which then completes as free text.
    return "text";
}

// None maps to an empty word; ValuedOptionPatterns skips those options first, and in Fish an empty
// word matches no Choices key.
std::string_view ValueWord(ValueKind kind) {
    switch (kind) {
    case ValueKind::File: return "file";
    case ValueKind::Format: return "format";
    case ValueKind::MatchType: return "matchtype";
    case ValueKind::Name: return "name";
    case ValueKind::None: break;
    }
    return "";
}

std::string Words(const std::vector<std::string_view>& words) {
    std::string text;
    // Joins with single spaces and no leading space: {"a", "b"} gives "a b", and an empty vector
    // gives "".
    for (std::string_view w : words) text += (text.empty() ? "" : " ") + std::string(w);
    return text;
}

// Rows must have a cliName member; used here for the ad-platform formats and the unmarked match
// types.
template <class Table> std::string CliNames(const Table& table) {
    std::vector<std::string_view> names;
    for (const auto& row : table) names.push_back(row.cliName);
    return Words(names);
}

// The fixed-word choices, by the scripts' names.
std::vector<std::pair<std::string, std::string>> Choices() {
    // Each key must equal a word from ArgWord or ValueWord so that the scripts' case arms line up:
    // "mode", "cmp" and "key" for command arguments, "format" and "matchtype" for option values.
    return {{"mode", Words(ArgChoices(ArgKind::Mode))},
            {"cmp", Words(ArgChoices(ArgKind::Compare))},
            {"key", Words(ArgChoices(ArgKind::SortKey))},
            {"format", CliNames(AdPlatformFormats())},
            {"matchtype", CliNames(UnmarkedMatchTypes())}};
}

// A command taking a Mode then a Text gives "mode text"; the walk stores this per command and
// drops one word for each argument it passes.
std::string CommandArgWords(const CommandSpec& cmd) {
    std::vector<std::string_view> words;
    for (const ArgSpec& a : cmd.args) words.push_back(ArgWord(a.kind));
    return Words(words);
}

// The spellings of the options that take a value, by value kind, as a case
// pattern: "--input|-i|--output|-o".
std::vector<std::pair<std::string, std::string>> ValuedOptionPatterns() {
    // Options are grouped by value word in first-seen order, so all options taking a file share
    // one case pattern; the search is linear over the few groups.
    std::vector<std::pair<std::string, std::string>> patterns;
    for (const OptionSpec& o : OptionTable()) {
        if (o.value == ValueKind::None) continue;
        const std::string word(ValueWord(o.value));
        std::string spelled = "--" + std::string(o.longName);
        // A long name "input" with short name 'i' gives "--input|-i"; options without a short name
        // contribute only the long form.
        if (o.shortName != 0) spelled += std::string("|-") + o.shortName;
        auto it = patterns.begin();
        while (it != patterns.end() && it->first != word) ++it;
        if (it == patterns.end()) patterns.emplace_back(word, spelled);
        else it->second += "|" + spelled;
    }
    return patterns;
}

// Lists every option, with or without a value, as "--long -s" pairs separated by spaces for the
// option arm.
std::string AllOptionSpellings() {
    std::string text;
    for (const OptionSpec& o : OptionTable()) {
        text += (text.empty() ? "--" : " --") + std::string(o.longName);
        if (o.shortName != 0) text += std::string(" -") + o.shortName;
    }
    return text;
}

std::string AllCommands() {
    std::vector<std::string_view> names;
    for (const CommandSpec& cmd : CommandTable()) names.push_back(cmd.name);
    return Words(names);
}

// Single quotes for the shells.
std::string ShellQuoted(std::string_view text) {
    // Each single quote becomes '\'' (close, escaped quote, reopen), so "it's" comes out as
    // 'it'\''s'.
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// What bash and zsh share: from `words` (the command line as words, the
// program's name first, numbered from 0) and `cword` (the word being
// completed), sets `what` (an option, a command, or the kind of value the
// word is), `cur` (the part of the word the choices are matched against) and
// `prefix` (the part of the word before it), which the caller declares.
// Words may come split at "=" and "@" as bash splits them ("--csv" "=" "m",
// "@" "FILE") or whole ("--csv=m"); bash replaces "m" alone but "@FILE"
// whole. zsh runs it with its arrays numbered from 0 and words split as in
// bash.
std::string SharedWalk() {
    // The associative array maps each command name to its argument words; a command without
    // arguments maps to an empty string, so `need` stays empty after it.
    std::string s = "    local -A args=(";
    for (const CommandSpec& cmd : CommandTable())
        s += " [" + std::string(cmd.name) + "]=" + ShellQuoted(CommandArgWords(cmd));
    // The loop walks words 1 to cword-1. While options is 1, "--" ends options, a valued option
    // skips its value (and a separate "=" word) and sets value when that value is the word being
    // completed, other dash words are skipped, and any other word ends options and is looked at
    // again as a command through continue. After that, a word with nothing needed loads `need`
    // from args, and each later word drops one kind from it.
    s += " )\n"
         "    local i=1 j w options=1 value=\n"
         "    local -a need=()\n"
         "    while (( i < cword )); do\n"
         "        w=${words[i]}\n"
         "        if (( options )); then\n"
         "            case $w in\n"
         "                --) options=0 ;;\n";
    // For "prog --csv = m" with cword 3: i=1 matches, j becomes 2, words[2] is "=", so j becomes
    // 3, and 3 >= 3 sets value before i jumps to 3 and the loop stops.
    for (const auto& [word, pattern] : ValuedOptionPatterns())
        s += "                " + pattern + ")\n"
             "                    j=$(( i + 1 )); [[ ${words[j]} == = ]] && (( j += 1 ))\n"
             "                    (( j >= cword )) && value=" + word + "\n"
             "                    i=$j ;;\n";
    // "-?*" needs two characters, so a lone "-" falls to the catch-all and is taken as a command.
    // A text argument split by bash into "@" and "FILE" is completed as a file with prefix "@"
    // when the word after "@" is the cursor word; otherwise both words count as one argument.
    s += "                -?*) ;;\n"
         "                *) options=0; continue ;;\n"
         "            esac\n"
         "        elif (( ${#need[@]} )); then\n"
         "            if [[ $w == @ && ${need[0]} == text ]]; then\n"
         "                (( i + 1 == cword )) && { value=file; prefix=@; break; }\n"
         "                (( i += 1 ))\n"
         "            fi\n"
         "            need=(\"${need[@]:1}\")\n"
         "        else\n"
         "            need=(${args[$w]})\n"
         "        fi\n"
         "        (( i += 1 ))\n"
         "    done\n"
         "    # Right after \"--csv=\" the word being completed is the \"=\".\n"
         "    [[ -n $value && $cur == = ]] && cur=\n"
         "    if [[ -z $value ]] && (( options )) && [[ $cur == --*=* ]]; then\n"
         "        case ${cur%%=*} in\n";
    // For a whole word such as "--csv=m" the part before the first "=" picks the value word, and
    // prefix keeps "--csv=" so that replies can be given back with it in front.
    for (const auto& [word, pattern] : ValuedOptionPatterns())
        s += "            " + pattern + ") value=" + word + " ;;\n";
    // The value of an option wins, then the next argument kind needed; when both are empty the
    // word is an option if options are still open and it starts with a dash, else a command. A
    // text starting with "@" is completed as a file after the "@".
    s += "        esac\n"
         "        prefix=${cur%%=*}=; cur=${cur#*=}\n"
         "    fi\n"
         "    what=${value:-${need[0]}}\n"
         "    if [[ -z $what ]]; then\n"
         "        if (( options )) && [[ $cur == -* ]]; then what=option; else what=command; fi\n"
         "    fi\n"
         "    [[ $what == text && $cur == @* ]] && { what=file; prefix=@; cur=${cur#@}; }\n";
    return s;
}

// The words each kind of value offers, as "word) ACTION a b c TAIL ;;"
// lines, the words single-quoted as one argument where `quoted`.
std::string ChoiceLines(std::string_view action, std::string_view tail, bool quoted) {
    // Bash passes the whole list as one compgen -W argument, hence the single quotes; zsh passes
    // the words to compadd unquoted as separate words.
    const auto line = [&](std::string_view word, const std::string& list) {
        return "        " + std::string(word) + ") " + std::string(action) + (quoted ? ShellQuoted(list) : list) +
               std::string(tail) + " ;;\n";
    };
    // The option and command arms come first, then one arm per Choices entry in table order.
    std::string s = line("option", AllOptionSpellings()) + line("command", AllCommands());
    for (const auto& [word, list] : Choices()) s += line(word, list);
    return s;
}

// IFS is a newline so that each filename with spaces stays one reply, while compgen runs with IFS
// set to a space to split the word list; the final substitution puts prefix back in front of every
// reply.
std::string Bash() {
    std::string s =
        "# bash completion for quillet-cli, written from its command table\n"
        "_quillet_cli()\n"
        "{\n"
        "    local -a words=(\"${COMP_WORDS[@]}\")\n"
        "    local cword=$COMP_CWORD cur=${COMP_WORDS[COMP_CWORD]} what= prefix=\n" +
        SharedWalk() +
        "    local IFS=$'\\n'\n"
        "    case $what in\n"
        "        file) compopt -o filenames 2>/dev/null\n"
        "              COMPREPLY=($(compgen -f -- \"$cur\")) ;;\n" +
        ChoiceLines("COMPREPLY=($(IFS=' ' compgen -W ", " -- \"$cur\"))", true) +
        "        *) COMPREPLY=() ;;\n"
        "    esac\n"
        "    [[ -n $prefix ]] && COMPREPLY=(\"${COMPREPLY[@]/#/$prefix}\")\n"
        "    return 0\n"
        "}\n"
        "complete -F _quillet_cli quillet-cli\n";
    return s;
}

// ksharrays numbers words from 0 as in bash, hence cword is CURRENT-1, and shwordsplit makes the
// args lookup split into several kinds. cur, what and prefix are locals of _quillet-cli that the
// walk sets through zsh's dynamic scoping; compset -P removes the prefix so that the choices match
// the rest of the word.
std::string Zsh() {
    // The walk runs in a function of its own: zsh's completion functions
    // need their usual options back.
    std::string s =
        "#compdef quillet-cli\n"
        "# zsh completion for quillet-cli, written from its command table\n"
        "_quillet-cli_walk() {\n"
        "    setopt localoptions ksharrays shwordsplit\n"
        "    local cword=$(( CURRENT - 1 ))\n"
        "    cur=${words[cword]}\n" +
        SharedWalk() +
        "}\n"
        "\n"
        "_quillet-cli() {\n"
        "    local what cur prefix\n"
        "    _quillet-cli_walk\n"
        "    [[ -n $prefix ]] && compset -P \"$prefix\"\n"
        "    case $what in\n"
        "        file) _files ;;\n" +
        ChoiceLines("compadd -- ", "", false) +
        "    esac\n"
        "}\n"
        "\n"
        "_quillet-cli \"$@\"\n";
    return s;
}

// __quillet_cli_args prints a command's argument kinds; commands without arguments get no case, so
// it prints nothing and need stays empty.
std::string Fish() {
    std::string s =
        "# fish completion for quillet-cli, written from its command table\n"
        "function __quillet_cli_args\n"
        "    switch $argv[1]\n";
    for (const CommandSpec& cmd : CommandTable())
        if (!cmd.args.empty())
            s += "        case " + std::string(cmd.name) + "\n            echo " + CommandArgWords(cmd) + "\n";
    s += "    end\n"
         "end\n"
         "\n"
         "# What the word being typed is: an option's value (value), an argument\n"
         "# of a command (its kind), an option or the first command (start), or a\n"
         "# command; true when that is $argv[1].\n"
         "function __quillet_cli_expect\n"
         "    set -l words (commandline -opc)\n"
         "    set -e words[1]\n"
         "    set -l options 1\n"
         "    set -l need\n"
         "    set -l i 1\n"
         "    while test $i -le (count $words)\n"
         "        set -l w $words[$i]\n"
         "        if test $options = 1\n"
         "            switch $w\n"
         "                case --\n"
         "                    set options 0\n";
    // Fish's case takes several patterns separated by spaces, so "--input|-i" becomes "--input -i"
    // and all groups are joined into one case.
    std::string valued;
    for (const auto& [word, pattern] : ValuedOptionPatterns()) {
        std::string spaced = pattern;
        for (char& c : spaced)
            if (c == '|') c = ' ';
        valued += (valued.empty() ? "" : " ") + spaced;
    }
    // The walk uses the tokens before the cursor without the program name; when a valued option is
    // the last of them, the cursor word is its value and the function's status is the result of
    // the test against "value".
    s += "                case " + valued + "\n"
         "                    if test $i -eq (count $words)\n"
         "                        test $argv[1] = value\n"
         "                        return\n"
         "                    end\n"
         "                    set i (math $i + 1)\n"
         "                case '-*'\n"
         "                case '*'\n"
         "                    set options 0\n"
         "                    continue\n"
         "            end\n"
         "        else if test (count $need) -gt 0\n"
         "            set -e need[1]\n"
         "        else\n"
         "            set need (string split ' ' -- (__quillet_cli_args $w))\n"
         "        end\n"
         "        set i (math $i + 1)\n"
         "    end\n"
         "    if test (count $need) -gt 0\n"
         "        test $argv[1] = $need[1]\n"
         "    else if test $options = 1\n"
         "        test $argv[1] = start\n"
         "    else\n"
         "        test $argv[1] = command\n"
         "    end\n"
         "end\n"
         "\n"
         "complete -c quillet-cli -f\n";
    for (const OptionSpec& o : OptionTable()) {
        // Also while its value is typed, so that fish offers the value.
        s += "complete -c quillet-cli -n '__quillet_cli_expect start; or __quillet_cli_expect value'";
        if (o.shortName != 0) s += std::string(" -s ") + o.shortName;
        s += " -l " + std::string(o.longName);
        // -r -F asks for a value completed as a file; -x asks for a value without file completion;
        // -a then adds the choice words when the option's value word equals a Choices key.
        if (o.value == ValueKind::File) s += " -r -F";
        else if (o.value != ValueKind::None) s += " -x";
        for (const auto& [word, list] : Choices())
            if (word == ValueWord(o.value)) s += " -a " + ShellQuoted(list);
        std::string_view help = o.help;
        // Keeps the help text before the first ';', ':' or '(' and trims trailing spaces: "Input
        // file (default stdin)" gives "Input file".
        help = help.substr(0, help.find_first_of(";:("));
        while (!help.empty() && help.back() == ' ') help.remove_suffix(1);
        s += " -d " + ShellQuoted(help) + "\n";
    }
    for (const CommandSpec& cmd : CommandTable()) {
        std::string_view help = cmd.help;
        help = help.substr(0, help.find_first_of(";:("));
        while (!help.empty() && help.back() == ' ') help.remove_suffix(1);
        // Each command is offered both as the first word after the options and wherever the walk
        // expects a command.
        s += "complete -c quillet-cli -n '__quillet_cli_expect start; or __quillet_cli_expect command' -a " +
             std::string(cmd.name) + " -d " + ShellQuoted(help) + "\n";
    }
    s += "complete -c quillet-cli -n '__quillet_cli_expect file' -F\n";
    // format and matchtype are skipped because they are option values already attached to their
    // options through -a above; mode, cmp and key are offered where the walk expects that argument
    // kind.
    for (const auto& [word, list] : Choices())
        if (word != "format" && word != "matchtype")
            s += "complete -c quillet-cli -n '__quillet_cli_expect " + word + "' -a " + ShellQuoted(list) + "\n";
    return s;
}

} // namespace

// Names are compared exactly and case-sensitively; any other name gives nullopt.
std::optional<std::string> CompletionScript(std::string_view shell) {
    if (shell == "bash") return Bash();
    if (shell == "zsh") return Zsh();
    if (shell == "fish") return Fish();
    return std::nullopt;
}

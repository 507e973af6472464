#pragma once
// Shell completions of quillet-cli for bash, zsh and fish, written from the
// same option and command tables as --help (and so the manual page): the
// options, the commands, and for each argument what it takes (a word of a
// choice, a file, @FILE for a text).
#include <optional>
#include <string>
#include <string_view>

// The completion script for `shell` ("bash", "zsh" or "fish"); nothing for
// another name.
std::optional<std::string> CompletionScript(std::string_view shell);

// Writes a completion script of quillet-cli at build time:
// quillet-cli-completions SHELL OUTPUT (SHELL: bash, zsh or fish).
#include "Completions.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quillet-cli-completions bash|zsh|fish OUTPUT\n");
        return 2;
    }
    const std::optional<std::string> script = CompletionScript(argv[1]);
    if (!script) {
        std::fprintf(stderr, "quillet-cli-completions: no completions for '%s'\n", argv[1]);
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << *script;
    out.close();
    if (!out) {
        std::fprintf(stderr, "quillet-cli-completions: cannot write '%s'\n", argv[2]);
        return 1;
    }
    return 0;
}

// Usage: quillet-genlist COUNT [SEED] > FILE
// Writes COUNT realistic keyword phrases (the benchmark generator's list),
// one per line in UTF-8 with LF, so that line-oriented tools read the same
// entries as quillet-cli.
#include "CharClass.h"
#include "KeywordGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: quillet-genlist COUNT [SEED] > FILE\n", stderr);
        return 2;
    }
    char* end = nullptr;
    const unsigned long long count = std::strtoull(argv[1], &end, 10);
    const unsigned long seed = argc == 3 ? std::strtoul(argv[2], nullptr, 10) : 42;
    if (end == argv[1] || *end != '\0') {
        std::fprintf(stderr, "quillet-genlist: COUNT must be a number, got '%s'\n", argv[1]);
        return 2;
    }
    const CStringArray list = GenerateKeywordList(std::size_t(count), std::uint32_t(seed));
    std::string text;
    for (const CString& phrase : list) {
        text += ToUtf8(phrase);
        text += '\n';
    }
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::perror("quillet-genlist");
        return 1;
    }
    return 0;
}

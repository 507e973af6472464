// Enciphers an identity string for the program's store and prints it as a
// C++ byte array, so nobody edits cipher bytes by hand:
//   quillet-identity-cipher NAME BLOCK-SIZE "text"
// The text is taken as UTF-8 and stored as Windows-1252.
#include "IdentityStrings.h"
#include "CharClass.h"
#include "TextFile.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    // Exit code 2 is for bad arguments or text, and 1 for a block that does not read back as the
    // text given.
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s NAME BLOCK-SIZE TEXT\n", argv[0]);
        return 2;
    }
    const std::string name = argv[1];
    char* end = nullptr;
    const unsigned long blockSize = std::strtoul(argv[2], &end, 10);
    // Refuses a size with no digits, trailing characters ("16x" stops at 'x'), zero, a size not a
    // multiple of 8, or one above kMaxIdentityBytes.
    if (end == argv[2] || *end != '\0' || blockSize == 0 || blockSize % 8 != 0 || blockSize > kMaxIdentityBytes) {
        std::fprintf(stderr, "block size must be a multiple of 8 up to %zu\n", kMaxIdentityBytes);
        return 2;
    }
    const std::string utf8 = argv[3];
    if (!IsValidUtf8(utf8)) {
        std::fprintf(stderr, "the text is not valid UTF-8\n");
        return 2;
    }
    std::string text8bit;
    if (!EncodeWindows1252(FromUtf8(utf8), text8bit)) {
        std::fprintf(stderr, "the text has characters outside Windows-1252\n");
        return 2;
    }
    // Deciphering drops every padding character, so text holding one would come back shorter and
    // must be refused before enciphering.
    if (text8bit.find(kIdentityPadding) != std::string::npos) {
        std::fprintf(stderr, "the text contains \"%c\", which deciphering drops\n", kIdentityPadding);
        return 2;
    }
    const std::vector<std::uint8_t> block = EncipherIdentityString(text8bit, blockSize);
    // An empty block is taken to mean that the text does not fit in blockSize bytes.
    if (block.empty()) {
        std::fprintf(stderr, "the text is longer than %lu bytes\n", blockSize);
        return 2;
    }
    // The block is deciphered again and compared with the input's UTF-16, so nothing is printed
    // that would read back differently.
    if (DecipherIdentityString(block.data(), block.size()) != FromUtf8(utf8)) {
        std::fprintf(stderr, "the text does not survive a round trip (a zero byte?)\n");
        return 1;
    }
    std::printf("// \"%s\"\nconstexpr std::uint8_t %s[%zu] = {", utf8.c_str(), name.c_str(), block.size());
    for (std::size_t i = 0; i < block.size(); ++i)
        std::printf("%s0x%02X%s", i % 8 == 0 ? "\n    " : "", block[i], i % 8 == 7 ? "," : ", ");
    std::printf("\n};\n");
    return 0;
}

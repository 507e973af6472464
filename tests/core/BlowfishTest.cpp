#include "Blowfish.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::uint64_t Hex64(const char* hex) { return std::stoull(hex, nullptr, 16); }

void ToBytes(std::uint64_t v, std::uint8_t* out) {
    for (int i = 7; i >= 0; --i, v >>= 8) out[i] = std::uint8_t(v);
}

struct Vector {
    const char* key;
    const char* plain;
    const char* cipher;
};

// The published ECB test vectors (Eric Young's set): key, clear text and
// cipher text, 8 bytes each.
const Vector kVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
    {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
    {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
    {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
    {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
    {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
    {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
    {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
    {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
    {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
    {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
    {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
    {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
    {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
    {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
    {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
    {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
};

TEST(Blowfish, PublishedEcbVectorsEncipherAndDecipher) {
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(v.key);
        std::uint8_t key[8], block[8], expected[8];
        ToBytes(Hex64(v.key), key);
        ToBytes(Hex64(v.plain), block);
        ToBytes(Hex64(v.cipher), expected);
        const CBlowfish cipher(key, sizeof key);
        cipher.EncipherEcb(block, sizeof block);
        EXPECT_EQ(0, std::memcmp(block, expected, 8));
        cipher.DecipherEcb(block, sizeof block);
        std::uint8_t plain[8];
        ToBytes(Hex64(v.plain), plain);
        EXPECT_EQ(0, std::memcmp(block, plain, 8));
    }
}

TEST(Blowfish, TextKeysOfVariableLength) {
    // Keys of 26 and 17 bytes, given as words with the first byte most significant.
    struct Case {
        const char* key;
        std::uint32_t plain[2];
        std::uint32_t cipher[2];
    };
    const Case cases[] = {
        {"abcdefghijklmnopqrstuvwxyz", {0x424C4F57u, 0x46495348u}, {0x324ED0FEu, 0xF413A203u}},
        {"Who is John Galt?", {0xFEDCBA98u, 0x76543210u}, {0xCC91732Bu, 0x8022F684u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const CBlowfish cipher(reinterpret_cast<const std::uint8_t*>(c.key), std::strlen(c.key));
        std::uint32_t l = c.plain[0], r = c.plain[1];
        cipher.Encipher(l, r);
        EXPECT_EQ(c.cipher[0], l);
        EXPECT_EQ(c.cipher[1], r);
        cipher.Decipher(l, r);
        EXPECT_EQ(c.plain[0], l);
        EXPECT_EQ(c.plain[1], r);
    }
}

TEST(Blowfish, EcbLeavesATrailingPartialBlockAlone) {
    const std::uint8_t key[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const CBlowfish cipher(key, sizeof key);
    std::uint8_t data[20];
    for (int i = 0; i < 20; ++i) data[i] = std::uint8_t(i);
    cipher.EncipherEcb(data, sizeof data);
    for (int i = 16; i < 20; ++i) EXPECT_EQ(i, data[i]);
    // Identical blocks encipher identically in codebook mode.
    std::uint8_t twice[16] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    cipher.EncipherEcb(twice, sizeof twice);
    EXPECT_EQ(0, std::memcmp(twice, twice + 8, 8));
    cipher.DecipherEcb(data, sizeof data);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(i, data[i]);
}

} // namespace

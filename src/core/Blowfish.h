#pragma once
// The Blowfish block cipher with its standard initial tables. Blocks are
// 8 bytes, taken as two 32-bit words with the first byte most significant.
#include <cstddef>
#include <cstdint>

class CBlowfish {
public:
    static constexpr int kRounds = 16;
    static constexpr std::size_t kBlockSize = 8;
    static constexpr std::size_t kMaxKeyLength = 56;

    // Keys longer than 56 bytes use their first 56; an empty key leaves the
    // initial tables as they are.
    CBlowfish(const std::uint8_t* key, std::size_t keyLength);

    void Encipher(std::uint32_t& left, std::uint32_t& right) const;
    void Decipher(std::uint32_t& left, std::uint32_t& right) const;

    // Electronic-codebook mode over whole blocks in place; a trailing partial
    // block is left as it is.
    void EncipherEcb(std::uint8_t* data, std::size_t length) const;
    void DecipherEcb(std::uint8_t* data, std::size_t length) const;

    static const std::uint32_t kInitP[kRounds + 2];
    static const std::uint32_t kInitS[4][256];

private:
    std::uint32_t F(std::uint32_t x) const {
        return ((m_s[0][x >> 24] + m_s[1][(x >> 16) & 0xFF]) ^ m_s[2][(x >> 8) & 0xFF]) + m_s[3][x & 0xFF];
    }

    std::uint32_t m_p[kRounds + 2];
    std::uint32_t m_s[4][256];
};

/*
 * Implements Blowfish from the standard initial tables. The constructor copies kInitP and kInitS,
 * mixes the key into the P-array, then overwrites the P-array and all four S-boxes with successive
 * encipherings, so every later Encipher and Decipher uses the keyed tables. The ECB functions read
 * each 8-byte block as two big-endian words, run one block operation and store the result in
 * place.
 */
#include "Blowfish.h"

#include <cstring>

namespace {

std::uint32_t LoadBigEndian(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void StoreBigEndian(std::uint32_t v, std::uint8_t* p) {
    p[0] = std::uint8_t(v >> 24);
    p[1] = std::uint8_t(v >> 16);
    p[2] = std::uint8_t(v >> 8);
    p[3] = std::uint8_t(v);
}

} // namespace

CBlowfish::CBlowfish(const std::uint8_t* key, std::size_t keyLength) {
    std::memcpy(m_p, kInitP, sizeof m_p);
    std::memcpy(m_s, kInitS, sizeof m_s);
    if (key == nullptr || keyLength == 0) return;
    if (keyLength > kMaxKeyLength) keyLength = kMaxKeyLength;

    // The key, repeated as often as needed, is mixed into the P-array.
    std::size_t k = 0;
    // Key bytes enter big-endian, four per word, and wrap around: with a 3-byte key k0 k1 k2 the
    // first word is k0 k1 k2 k0, the second k1 k2 k0 k1.
    for (std::uint32_t& p : m_p) {
        std::uint32_t word = 0;
        for (int b = 0; b < 4; ++b) {
            word = (word << 8) | key[k];
            k = (k + 1) % keyLength;
        }
        p ^= word;
    }

    // Then the tables are replaced step by step by enciphering a running block.
    std::uint32_t left = 0, right = 0;
    // The block starts at zero and carries over from pair to pair, each step using the tables as
    // changed so far: 9 pairs fill the 18 P entries, then 128 pairs fill each S-box.
    for (int i = 0; i < kRounds + 2; i += 2) {
        Encipher(left, right);
        m_p[i] = left;
        m_p[i + 1] = right;
    }
    for (auto& box : m_s) {
        for (int i = 0; i < 256; i += 2) {
            Encipher(left, right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
}

void CBlowfish::Encipher(std::uint32_t& left, std::uint32_t& right) const {
    std::uint32_t l = left, r = right;
    for (int i = 0; i < kRounds; i += 2) {
        l ^= m_p[i];
        r ^= F(l);
        r ^= m_p[i + 1];
        l ^= F(r);
    }
    l ^= m_p[kRounds];
    r ^= m_p[kRounds + 1];
    left = r;
    right = l;
}

void CBlowfish::Decipher(std::uint32_t& left, std::uint32_t& right) const {
    std::uint32_t l = left, r = right;
    // The same rounds with the P entries taken in reverse, from 17 down to 2, then 1 and 0 at the
    // end.
    for (int i = kRounds + 1; i > 1; i -= 2) {
        l ^= m_p[i];
        r ^= F(l);
        r ^= m_p[i - 1];
        l ^= F(r);
    }
    l ^= m_p[1];
    r ^= m_p[0];
    left = r;
    right = l;
}

void CBlowfish::EncipherEcb(std::uint8_t* data, std::size_t length) const {
    for (std::size_t i = 0; i + kBlockSize <= length; i += kBlockSize) {
        std::uint32_t l = LoadBigEndian(data + i), r = LoadBigEndian(data + i + 4);
        Encipher(l, r);
        StoreBigEndian(l, data + i);
        StoreBigEndian(r, data + i + 4);
    }
}

void CBlowfish::DecipherEcb(std::uint8_t* data, std::size_t length) const {
    for (std::size_t i = 0; i + kBlockSize <= length; i += kBlockSize) {
        std::uint32_t l = LoadBigEndian(data + i), r = LoadBigEndian(data + i + 4);
        Decipher(l, r);
        StoreBigEndian(l, data + i);
        StoreBigEndian(r, data + i + 4);
    }
}

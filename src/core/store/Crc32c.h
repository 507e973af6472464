#pragma once
// CRC-32C (Castagnoli), the checksum of the stored lists. Continue a running
// value by passing the previous result as `crc`.
#include <cstddef>
#include <cstdint>
#include <string_view>

std::uint32_t Crc32c(const void* data, std::size_t size, std::uint32_t crc = 0);
inline std::uint32_t Crc32c(std::string_view bytes, std::uint32_t crc = 0) {
    return Crc32c(bytes.data(), bytes.size(), crc);
}

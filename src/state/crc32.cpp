/*
 * Computes a CRC-32 one byte at a time, through a table built on the first call and kept for later
 * ones.
 */
#include "state/crc32.h"

#include <array>

namespace {

// The CRC of every byte value, formed once.
std::array<std::uint32_t, 256> table()
{
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}

} // namespace

std::uint32_t crc32(const std::string &text)
{
    static const std::array<std::uint32_t, 256> bytes = table();
    std::uint32_t c = 0xFFFFFFFFu;
    for (char ch : text)
        c = bytes[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    // Empty text skips the loop, and the two inversions cancel to 0.
    return c ^ 0xFFFFFFFFu;
}

// The check value of the restart file's exact block.
#pragma once

#include <cstdint>
#include <string>

// CRC-32 of `text` as zlib, PNG and Ethernet form it (reflected polynomial
// 0xEDB88320, all bits set before and inverted after): "123456789" gives
// 0xCBF43926.
std::uint32_t crc32(const std::string &text);

#pragma once

#include <cstddef>
#include <cstdint>

namespace YssEmulator {

// CRC-32 of zlib (reflected 0xEDB88320), continued from a previous value; start from 0.
uint32_t Crc32Update(uint32_t crc, const void *data, size_t length);

}  // namespace YssEmulator

#pragma once

#include <cstddef>
#include <cstdint>

namespace QuendalCloud {
namespace YSS {

// CRC-32 of zlib and IEEE 802.3 (reflected 0xEDB88320). Start from 0; feeding a
// buffer in pieces, each call taking the previous result, equals one call.
std::uint32_t ComputeCrc32(std::uint32_t crc, const void* data, std::size_t length);

} // namespace YSS
} // namespace QuendalCloud

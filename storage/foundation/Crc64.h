#pragma once

#include <cstddef>
#include <cstdint>

namespace QuendalCloud {
namespace YSS {

// CRC-64/XZ (reflected ECMA-182). Start a fresh computation from 0; feeding a
// buffer in pieces, each call taking the previous result, equals one call.
// Runs the CPU's carry-less multiply folding where it has one.
std::uint64_t ComputeCrc64(std::uint64_t crc, const void* data, std::size_t length);
// CRC of two pieces joined, from their CRCs and the second piece's length.
std::uint64_t CombineCrc64(std::uint64_t crc1, std::uint64_t crc2, std::uint64_t length2);

// The same CRC by eight lookup tables, eight bytes a step: the portable
// reference the fast path is checked against.
std::uint64_t ComputeCrc64BySlicing(std::uint64_t crc, const void* data, std::size_t length);

} // namespace YSS
} // namespace QuendalCloud

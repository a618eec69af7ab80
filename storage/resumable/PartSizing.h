#pragma once

#include <cstdint>
#include <set>

namespace QuendalCloud {
namespace YSS {

// The service accepts at most this many parts in one multipart upload.
constexpr std::uint64_t MaxPartCount = 10000;
// The service accepts no larger part.
constexpr std::uint64_t MaxPartSize = 5ULL * 1024 * 1024 * 1024;
// The smallest part size a checkpoint record may carry.
constexpr std::uint64_t MinPartSize = 102400;

// Parts needed for the size; an empty object has none.
std::uint64_t PartCount(std::uint64_t objectSize, std::uint64_t partSize);
// The part size doubled until the object fits in MaxPartCount parts; where
// doubling would pass MaxPartSize, the smallest size that fits instead. An
// object larger than MaxPartCount parts of MaxPartSize gets a size past it.
std::uint64_t FitPartSize(std::uint64_t objectSize, std::uint64_t partSize);
// Bytes of part number n (1-based) when the object is cut into parts of partSize;
// 0 for a number outside the plan.
std::uint64_t PartLength(std::uint64_t objectSize, std::uint64_t partSize, std::uint64_t partNumber);
// True when every number from 1 to count is present.
bool CoversAllParts(const std::set<std::int64_t>& partNumbers, std::uint64_t count);

// The part numbers of a list of parts (which offer PartNumber()).
template <typename Parts>
std::set<std::int64_t> PartNumbers(const Parts& parts);
// Sorts parts by ascending part number.
template <typename Parts>
void SortByPartNumber(Parts& parts);

// CRC-64 of the whole object from its parts' CRCs, in the order given (sorted by
// part number). Parts offer CRC64() and Size().
template <typename Parts>
std::uint64_t FoldPartCrc64(const Parts& parts);

} // namespace YSS
} // namespace QuendalCloud

#include <algorithm>

#include "storage/foundation/Crc64.h"

namespace QuendalCloud {
namespace YSS {

template <typename Parts>
std::set<std::int64_t> PartNumbers(const Parts& parts)
{
    std::set<std::int64_t> numbers;
    for (const auto& part : parts) {
        numbers.insert(part.PartNumber());
    }
    return numbers;
}

template <typename Parts>
void SortByPartNumber(Parts& parts)
{
    std::sort(parts.begin(), parts.end(),
              [](const auto& a, const auto& b) { return a.PartNumber() < b.PartNumber(); });
}

template <typename Parts>
std::uint64_t FoldPartCrc64(const Parts& parts)
{
    std::uint64_t crc = 0;
    bool first = true;
    for (const auto& part : parts) {
        crc = first ? part.CRC64()
                    : CombineCrc64(crc, part.CRC64(), static_cast<std::uint64_t>(part.Size()));
        first = false;
    }
    return crc;
}

} // namespace YSS
} // namespace QuendalCloud

/*
 * Cuts an object into fixed-size parts numbered from 1: the count, a part size grown to respect
 * the part limit, and each part's length, the last part taking the remainder.
 */
#include "storage/resumable/PartSizing.h"

#include <algorithm>

namespace QuendalCloud {
namespace YSS {

std::uint64_t PartCount(std::uint64_t objectSize, std::uint64_t partSize)
{
    if (objectSize == 0 || partSize == 0) {
        return 0;
    }
    // Rounds up without adding the two sizes: 250 bytes in parts of 100 gives 249 / 100 + 1 = 3.
    return (objectSize - 1) / partSize + 1;
}

std::uint64_t FitPartSize(std::uint64_t objectSize, std::uint64_t partSize)
{
    if (partSize == 0) {
        partSize = MinPartSize;
    }
    while (PartCount(objectSize, partSize) > MaxPartCount) {
        if (partSize * 2 > MaxPartSize) {
            return std::max(partSize, (objectSize - 1) / MaxPartCount + 1);
        }
        partSize *= 2;
    }
    return partSize;
}

std::uint64_t PartLength(std::uint64_t objectSize, std::uint64_t partSize, std::uint64_t partNumber)
{
    const std::uint64_t count = PartCount(objectSize, partSize);
    if (partNumber == 0 || partNumber > count) {
        return 0;
    }
    // The last part takes what is left: 250 bytes in parts of 100 give part 3 a length of 250 - 2
    // * 100 = 50.
    return partNumber < count ? partSize : objectSize - (count - 1) * partSize;
}

bool CoversAllParts(const std::set<std::int64_t>& partNumbers, std::uint64_t count)
{
    for (std::uint64_t n = 1; n <= count; ++n) {
        if (partNumbers.count(static_cast<std::int64_t>(n)) == 0) {
            return false;
        }
    }
    return true;
}

} // namespace YSS
} // namespace QuendalCloud

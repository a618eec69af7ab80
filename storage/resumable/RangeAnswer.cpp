/*
 * Checks a ranged answer in order (too many bytes, then a missing or mismatched Content-Range,
 * then a byte count that differs from the asked length) and returns the first failure found.
 */
#include "storage/resumable/RangeAnswer.h"

#include <string>

namespace QuendalCloud {
namespace YSS {

namespace {

constexpr const char kCode[] = "RangeAnswerError";

std::string Asked(const RangeAnswer& asked)
{
    // Formats the asked bytes as a Content-Range value with an inclusive end: first 100, length 50
    // and size 1000 give "bytes 100-149/1000".
    return "bytes " + std::to_string(asked.first) + "-" + std::to_string(asked.first + asked.length - 1) + "/" +
           std::to_string(asked.objectSize);
}

} // namespace

std::optional<YssError> RangeAnswer::Check(const ObjectMeta& meta, std::int64_t received, bool overflowed) const
{
    if (overflowed) {
        return TooLong();
    }
    const HeaderMap& headers = meta.SystemMetaData();
    const auto range = headers.find("Content-Range");
    const bool whole = first == 0 && static_cast<std::uint64_t>(length) == objectSize;
    if (range == headers.end() && !whole) {
        return YssError(kCode, "The answer holds no Content-Range for the asked " + Asked(*this) + ".");
    }
    // With length 0 the header is not compared, since the formatted end would fall before the
    // start.
    if (range != headers.end() && length > 0 && range->second != Asked(*this)) {
        return YssError(kCode, "The answer holds " + range->second + " for the asked " + Asked(*this) + ".");
    }
    if (received != length) {
        return YssError(kCode, "The answer holds " + std::to_string(received) + " bytes for the asked " +
                                   Asked(*this) + ".");
    }
    return std::nullopt;
}

YssError RangeAnswer::TooLong() const
{
    return YssError(kCode, "The answer holds more bytes than the asked " + Asked(*this) + ".");
}

} // namespace YSS
} // namespace QuendalCloud

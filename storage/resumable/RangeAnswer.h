#pragma once

#include <cstdint>
#include <optional>

#include "storage/client/YssError.h"
#include "storage/model/ObjectMeta.h"

namespace QuendalCloud {
namespace YSS {

// The bytes a download asked of an object, and what its answer has to show for
// them: a "Content-Range" naming exactly those bytes (none only when they are
// the whole object) and exactly that many bytes received.
struct RangeAnswer
{
    std::int64_t first = 0;
    std::int64_t length = 0;
    std::uint64_t objectSize = 0;

    // The failure of an answer with these headers and this many bytes, when
    // it is not the bytes asked for; overflowed: more bytes came than asked.
    std::optional<YssError> Check(const ObjectMeta& meta, std::int64_t received, bool overflowed) const;
    // The answer sent more bytes than asked, so the transfer was cut.
    YssError TooLong() const;
};

} // namespace YSS
} // namespace QuendalCloud

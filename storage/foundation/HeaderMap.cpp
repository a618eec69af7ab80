/*
 * Gives HeaderMap its ordering, which treats header names that differ only in ASCII letter case as
 * the same key.
 */
#include "storage/foundation/HeaderMap.h"

#include <algorithm>

#include "storage/foundation/StringUtils.h"

namespace QuendalCloud {
namespace YSS {

bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(ToAsciiLower(a[i]));
        const auto y = static_cast<unsigned char>(ToAsciiLower(b[i]));
        if (x != y) {
            // For example, "content-length" sorts before "Content-Type" because 'l' is less than
            // 't'. "ETag" and "etag" never differ, so neither is less than the other.
            return x < y;
        }
    }
    return a.size() < b.size();
}

} // namespace YSS
} // namespace QuendalCloud

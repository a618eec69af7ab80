#pragma once

#include <cstdint>
#include <string>

#include "storage/foundation/HeaderMap.h"

namespace QuendalCloud {
namespace YSS {

// Assigns `out` the header's value when present (names compare without case).
bool ReadHeader(const HeaderMap& headers, const char* name, std::string& out);

// As ReadHeader, the value read as an unsigned decimal (strtoull: 0 without digits).
bool ReadUint64Header(const HeaderMap& headers, const char* name, std::uint64_t& out);

// As ReadHeader, with the ETag's surrounding double quotes removed.
bool ReadETagHeader(const HeaderMap& headers, std::string& out);

} // namespace YSS
} // namespace QuendalCloud

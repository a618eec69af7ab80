#pragma once

#include <cstdint>
#include <string>

namespace QuendalCloud {
namespace YSS {

// Times are seconds since 1970-01-01 UTC. Formatting uses the classic locale;
// a time that cannot be broken down gives "".

// "%a, %d %b %Y %H:%M:%S GMT", the form of the "Date" header.
std::string FormatGmtTime(std::int64_t time);
// "%Y-%m-%dT%H:%M:%S.000Z".
std::string FormatIso8601Time(std::int64_t time);
// Reads "%4d-%2d-%2dT%2d:%2d:%2d.%dZ" as UTC; -1 unless all seven fields are read.
std::int64_t ParseIso8601Time(const std::string& text);

} // namespace YSS
} // namespace QuendalCloud

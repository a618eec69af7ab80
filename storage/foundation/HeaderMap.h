#pragma once

#include <map>
#include <string>

namespace QuendalCloud {
namespace YSS {

// Orders header names byte by byte after ASCII lower-casing; a proper prefix
// sorts first.
struct CaseInsensitiveLess
{
    bool operator()(const std::string& a, const std::string& b) const;
};

// Header names compare without regard to letter case; a name keeps the letter
// case of its first insertion.
using HeaderMap = std::map<std::string, std::string, CaseInsensitiveLess>;

} // namespace YSS
} // namespace QuendalCloud

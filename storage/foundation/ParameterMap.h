#pragma once

#include <map>
#include <string>

namespace QuendalCloud {
namespace YSS {

// Query parameters in plain byte order; a sub-resource is a name with an
// empty value.
using ParameterMap = std::map<std::string, std::string>;

} // namespace YSS
} // namespace QuendalCloud

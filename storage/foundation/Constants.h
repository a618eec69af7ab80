#pragma once

#include <string>

namespace QuendalCloud {
namespace YSS {

// The name the storage client hands to its client base.
constexpr const char kServiceName[] = "YSS";

// Returned by reference by header getters when the header is absent, so that
// they never hand out a reference to a temporary.
const std::string& EmptyString();

} // namespace YSS
} // namespace QuendalCloud

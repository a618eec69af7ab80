#pragma once

#include <vector>

#include "storage/model/Part.h"

namespace QuendalCloud {
namespace YSS {

// Parts in the order they were appended or listed; never sorted here.
using PartList = std::vector<Part>;

} // namespace YSS
} // namespace QuendalCloud

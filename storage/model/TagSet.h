#pragma once

#include <vector>

#include "storage/model/Tag.h"

namespace QuendalCloud {
namespace YSS {

// Tags in document or insertion order; duplicates stay.
using TagSet = std::vector<Tag>;

} // namespace YSS
} // namespace QuendalCloud

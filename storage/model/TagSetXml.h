#pragma once

#include <string>

#include "storage/model/TagSet.h"

namespace QuendalCloud {
namespace YSS {

// The "Tagging" document of a bucket's or an object's tags, keys and values escaped.
std::string TaggingBody(const TagSet& tags);
// 101066 for the first bad key, 101067 for the first bad value, else 0.
int ValidateTags(const TagSet& tags);

} // namespace YSS
} // namespace QuendalCloud

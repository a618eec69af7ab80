#pragma once

#include <string>

#include "storage/model/TagSet.h"

namespace QuendalCloud {
namespace YSS {

// The "Tagging" document of a tag set, keys and values XML-escaped.
std::string TaggingBody(const TagSet& tags);
// 101065 for more than 10 tags, 101066 for a bad key, 101067 for a bad value, else 0.
int ValidateTagSet(const TagSet& tags);

} // namespace YSS
} // namespace QuendalCloud

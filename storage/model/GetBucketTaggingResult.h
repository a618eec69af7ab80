#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/model/TagSet.h"
#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// A bucket's tags: root "Tagging", each "Tag" inside "TagSet".
class GetBucketTaggingResult : public YssResult
{
public:
    GetBucketTaggingResult();
    explicit GetBucketTaggingResult(const std::string& body);
    explicit GetBucketTaggingResult(const std::shared_ptr<std::iostream>& body);

    const TagSet& Tags() const { return mTags; }

private:
    void Parse(const std::string& body);

    TagSet mTags;
};

} // namespace YSS
} // namespace QuendalCloud

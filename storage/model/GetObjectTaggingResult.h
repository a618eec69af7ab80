#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/model/TagSet.h"
#include "storage/model/YssObjectResult.h"

namespace QuendalCloud {
namespace YSS {

// An object's tag set: root "Tagging".
class GetObjectTaggingResult : public YssObjectResult
{
public:
    GetObjectTaggingResult();
    explicit GetObjectTaggingResult(const std::string& body);
    explicit GetObjectTaggingResult(const std::shared_ptr<std::iostream>& body);
    // Request id and version id from the headers, then the body.
    GetObjectTaggingResult(const HeaderMap& headers, const std::shared_ptr<std::iostream>& body);

    const TagSet& Tags() const { return mTags; }

private:
    void Parse(const std::string& body);

    TagSet mTags;
};

} // namespace YSS
} // namespace QuendalCloud

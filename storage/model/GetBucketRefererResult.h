/*
 * Holds a bucket's referer settings: the body constructors fill a list of referer strings and an
 * empty-referer flag through the private Parse. RefererList() returns that list by const
 * reference, valid only while this result lives.
 */
#pragma once

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// A bucket's referer settings: root "RefererConfiguration".
class GetBucketRefererResult : public YssResult
{
public:
    GetBucketRefererResult();
    explicit GetBucketRefererResult(const std::string& body);
    explicit GetBucketRefererResult(const std::shared_ptr<std::iostream>& body);

    const std::vector<std::string>& RefererList() const { return mRefererList; }
    bool AllowEmptyReferer() const { return mAllowEmptyReferer; }

private:
    void Parse(const std::string& body);

    std::vector<std::string> mRefererList;
    bool mAllowEmptyReferer;
};

} // namespace YSS
} // namespace QuendalCloud

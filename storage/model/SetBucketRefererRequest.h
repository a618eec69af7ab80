#pragma once

#include <string>
#include <vector>

#include "storage/model/BucketSubresourceRequests.h"

namespace QuendalCloud {
namespace YSS {

// Which referers may read the bucket, and whether an empty one may. Sent with PUT on "referer".
class SetBucketRefererRequest : public BucketSubresourceRequest
{
public:
    explicit SetBucketRefererRequest(const std::string& bucket);
    SetBucketRefererRequest(const std::string& bucket, const std::vector<std::string>& refererList,
                            bool allowEmptyReferer = true);
    ~SetBucketRefererRequest() override;

    void SetRefererList(const std::vector<std::string>& refererList) { mRefererList = refererList; }
    void AddReferer(const std::string& referer) { mRefererList.push_back(referer); }
    void SetAllowEmptyReferer(bool allow) { mAllowEmptyReferer = allow; }
    const std::vector<std::string>& RefererList() const { return mRefererList; }
    bool AllowEmptyReferer() const { return mAllowEmptyReferer; }

    std::string ComposeBody() const override;

private:
    bool mAllowEmptyReferer;
    std::vector<std::string> mRefererList;
};

} // namespace YSS
} // namespace QuendalCloud

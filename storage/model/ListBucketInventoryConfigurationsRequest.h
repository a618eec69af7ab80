#pragma once

#include <string>

#include "storage/model/OptionalValue.h"
#include "storage/model/YssBucketRequest.h"

namespace QuendalCloud {
namespace YSS {

// Lists a bucket's inventory configurations, a page at a time. Sent with GET on "inventory".
class ListBucketInventoryConfigurationsRequest : public YssBucketRequest
{
public:
    explicit ListBucketInventoryConfigurationsRequest(const std::string& bucket);
    ~ListBucketInventoryConfigurationsRequest() override;

    void SetContinuationToken(const std::string& token) { mContinuationToken.Set(token); }
    const OptionalValue<std::string>& ContinuationToken() const { return mContinuationToken; }

    ParameterMap ExtraParameters() const override;

private:
    OptionalValue<std::string> mContinuationToken;
};

} // namespace YSS
} // namespace QuendalCloud

#pragma once

#include <cstdint>
#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/YssObjectRequest.h"

namespace QuendalCloud {
namespace YSS {

// Brings an archived object back for some days. Without a tier the request has no
// body, so the days are not sent either.
class RestoreObjectRequest : public YssObjectRequest
{
public:
    RestoreObjectRequest(const std::string& bucket, const std::string& key);
    ~RestoreObjectRequest() override;

    std::uint32_t Days() const { return mDays; }
    void SetDays(std::uint32_t days) { mDays = days; }
    RestoreTier Tier() const { return mTier; }
    bool TierIsSet() const { return mTierSet; }
    void SetTier(RestoreTier tier);

    std::string ComposeBody() const override;
    // The object defaults plus "restore".
    ParameterMap ExtraParameters() const override;

private:
    std::uint32_t mDays;
    RestoreTier mTier;
    bool mTierSet;
};

} // namespace YSS
} // namespace QuendalCloud

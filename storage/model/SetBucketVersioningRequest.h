#pragma once

#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/BucketSubresourceRequests.h"

namespace QuendalCloud {
namespace YSS {

// Turns versioning on or suspends it. Sent with PUT on "versioning".
class SetBucketVersioningRequest : public BucketSubresourceRequest
{
public:
    SetBucketVersioningRequest(const std::string& bucket, VersioningStatus status);
    ~SetBucketVersioningRequest() override;

    void SetStatus(VersioningStatus status) { mStatus = status; }
    VersioningStatus Status() const { return mStatus; }

    std::string ComposeBody() const override;

private:
    VersioningStatus mStatus;
};

} // namespace YSS
} // namespace QuendalCloud

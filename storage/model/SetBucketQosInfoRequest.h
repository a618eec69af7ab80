#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequests.h"
#include "storage/model/QosConfiguration.h"

namespace QuendalCloud {
namespace YSS {

// A bucket's bandwidth and request-rate limits. Sent with PUT on "qosInfo".
class SetBucketQosInfoRequest : public BucketSubresourceRequest
{
public:
    SetBucketQosInfoRequest(const std::string& bucket, const QosConfiguration& qos);
    ~SetBucketQosInfoRequest() override;

    void SetQosInfo(const QosConfiguration& qos) { mQos = qos; }
    const QosConfiguration& QosInfo() const { return mQos; }

    std::string ComposeBody() const override;

private:
    QosConfiguration mQos;
};

} // namespace YSS
} // namespace QuendalCloud

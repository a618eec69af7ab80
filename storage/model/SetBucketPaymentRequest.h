#pragma once

#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/BucketSubresourceRequests.h"

namespace QuendalCloud {
namespace YSS {

// Who pays for requests on the bucket. Sent with PUT on "requestPayment".
class SetBucketPaymentRequest : public BucketSubresourceRequest
{
public:
    SetBucketPaymentRequest(const std::string& bucket, PayerType payer);
    ~SetBucketPaymentRequest() override;

    void SetPayer(PayerType payer) { mPayer = payer; }
    PayerType Payer() const { return mPayer; }

    std::string ComposeBody() const override;

private:
    PayerType mPayer;
};

} // namespace YSS
} // namespace QuendalCloud

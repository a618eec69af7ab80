#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// Who pays for requests on a bucket: root "RequestPaymentConfiguration".
class GetBucketPaymentResult : public YssResult
{
public:
    GetBucketPaymentResult();
    explicit GetBucketPaymentResult(const std::string& body);
    explicit GetBucketPaymentResult(const std::shared_ptr<std::iostream>& body);

    PayerType Payer() const { return mPayer; }

private:
    void Parse(const std::string& body);

    PayerType mPayer;
};

} // namespace YSS
} // namespace QuendalCloud

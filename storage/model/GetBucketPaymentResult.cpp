/*
 * Reads who pays for requests on a bucket: Parse calls ParseXml with root
 * "RequestPaymentConfiguration". It converts the Payer child through RequestPayerFromString into
 * mPayer.
 */
#include "storage/model/GetBucketPaymentResult.h"

#include <tinyxml2.h>

#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

// Starts at NotSet so mPayer holds a defined value even if the lambda never runs.
GetBucketPaymentResult::GetBucketPaymentResult() : mPayer(PayerType::NotSet)
{
}

GetBucketPaymentResult::GetBucketPaymentResult(const std::string& body) : GetBucketPaymentResult()
{
    Parse(body);
}

GetBucketPaymentResult::GetBucketPaymentResult(const std::shared_ptr<std::iostream>& body)
    : GetBucketPaymentResult()
{
    Parse(ReadWholeStream(body));
}

void GetBucketPaymentResult::Parse(const std::string& body)
{
    ParseXml(body, "RequestPaymentConfiguration", ParseRule::RootMatch, [this](const XMLElement& root) {
        ReadChildEnum(root, "Payer", RequestPayerFromString, mPayer);
    });
}

} // namespace YSS
} // namespace QuendalCloud

/*
 * Carries who pays for a bucket's requests and writes it as a RequestPaymentConfiguration document
 * with one Payer element. The constructor also marks the request for a Content-MD5 header.
 */
#include "storage/model/SetBucketPaymentRequest.h"

#include "storage/model/XmlWriting.h"

namespace QuendalCloud {
namespace YSS {

SetBucketPaymentRequest::SetBucketPaymentRequest(const std::string& bucket, PayerType payer)
    : BucketSubresourceRequest(bucket, "requestPayment"), mPayer(payer)
{
    SetFlags(Flags() | RequestFlag::SendContentMd5);
}

SetBucketPaymentRequest::~SetBucketPaymentRequest() = default;

std::string SetBucketPaymentRequest::ComposeBody() const
{
    return XmlDocument("RequestPaymentConfiguration", XmlElementLine(2, "Payer", RequestPayerToString(mPayer)));
}

} // namespace YSS
} // namespace QuendalCloud

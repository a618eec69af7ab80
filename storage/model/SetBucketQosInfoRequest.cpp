/*
 * Wraps a QosConfiguration for a PUT on the qosInfo subresource, with a Content-MD5 header.
 */
#include "storage/model/SetBucketQosInfoRequest.h"

#include "storage/model/XmlWriting.h"

namespace QuendalCloud {
namespace YSS {

SetBucketQosInfoRequest::SetBucketQosInfoRequest(const std::string& bucket, const QosConfiguration& qos)
    : BucketSubresourceRequest(bucket, "qosInfo"), mQos(qos)
{
    SetFlags(Flags() | RequestFlag::SendContentMd5);
}

SetBucketQosInfoRequest::~SetBucketQosInfoRequest() = default;

std::string SetBucketQosInfoRequest::ComposeBody() const
{
    // The configuration writes its own limit lines; this call only puts the QoSConfiguration root
    // around them.
    return XmlDocument("QoSConfiguration", mQos.ComposeLimits());
}

} // namespace YSS
} // namespace QuendalCloud

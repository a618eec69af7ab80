/*
 * Sends a bucket policy text unchanged as the PUT body, with a Content-MD5 header. Nothing here
 * checks the text beyond the base bucket checks.
 */
#include "storage/model/SetBucketPolicyRequest.h"

namespace QuendalCloud {
namespace YSS {

SetBucketPolicyRequest::SetBucketPolicyRequest(const std::string& bucket, const std::string& policy)
    : BucketSubresourceRequest(bucket, "policy"), mPolicy(policy)
{
    SetFlags(Flags() | RequestFlag::SendContentMd5);
}

SetBucketPolicyRequest::~SetBucketPolicyRequest() = default;

std::string SetBucketPolicyRequest::ComposeBody() const
{
    return mPolicy;
}

} // namespace YSS
} // namespace QuendalCloud

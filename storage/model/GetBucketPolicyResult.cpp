/*
 * Keeps a bucket's policy as the raw body text, with no XML parsing. The stream constructor passes
 * ReadWholeStream's text on to the string constructor.
 */
#include "storage/model/GetBucketPolicyResult.h"

#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

GetBucketPolicyResult::GetBucketPolicyResult() = default;

GetBucketPolicyResult::GetBucketPolicyResult(const std::string& body) : mPolicy(body)
{
    SetParseDone(true);
}

GetBucketPolicyResult::GetBucketPolicyResult(const std::shared_ptr<std::iostream>& body)
    : GetBucketPolicyResult(ReadWholeStream(body))
{
}

} // namespace YSS
} // namespace QuendalCloud

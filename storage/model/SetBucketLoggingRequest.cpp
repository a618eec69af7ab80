/*
 * Builds the PUT body that turns on a bucket's access logging. The constructors store the target
 * bucket and prefix and mark the request for a Content-MD5 header. Validate checks the target only
 * after the base bucket checks pass, and ComposeBody nests both values inside a LoggingEnabled
 * element.
 */
#include "storage/model/SetBucketLoggingRequest.h"

#include "storage/foundation/ModelErrors.h"
#include "storage/foundation/Validators.h"
#include "storage/model/XmlWriting.h"

namespace QuendalCloud {
namespace YSS {

// Leaves the target bucket and prefix empty, for the setters to fill before Validate runs.
SetBucketLoggingRequest::SetBucketLoggingRequest(const std::string& bucket)
    : SetBucketLoggingRequest(bucket, std::string(), std::string())
{
}

SetBucketLoggingRequest::SetBucketLoggingRequest(const std::string& bucket, const std::string& targetBucket,
                                                 const std::string& targetPrefix)
    : BucketSubresourceRequest(bucket, "logging"), mTargetBucket(targetBucket), mTargetPrefix(targetPrefix)
{
    // ORs the flag in, so any flags the base constructor set are kept.
    SetFlags(Flags() | RequestFlag::SendContentMd5);
}

SetBucketLoggingRequest::~SetBucketLoggingRequest() = default;

int SetBucketLoggingRequest::Validate() const
{
    // A base failure returns first, so a bad source bucket hides a bad target.
    if (const int code = BucketSubresourceRequest::Validate()) {
        return code;
    }
    if (!IsValidBucketName(mTargetBucket)) {
        return ModelErrorInvalidBucketName;
    }
    return IsValidLoggingPrefix(mTargetPrefix) ? 0 : ModelErrorInvalidLoggingPrefix;
}

std::string SetBucketLoggingRequest::ComposeBody() const
{
    std::string body = kXmlDeclarationLine;
    body += XmlOpenLine(0, "BucketLoggingStatus");
    body += XmlOpenLine(0, "LoggingEnabled");
    body += XmlElementLine(0, "TargetBucket", mTargetBucket);
    body += XmlElementLine(0, "TargetPrefix", mTargetPrefix);
    body += XmlCloseLine(0, "LoggingEnabled");
    body += XmlCloseLine(0, "BucketLoggingStatus");
    return body;
}

} // namespace YSS
} // namespace QuendalCloud

/*
 * A request that names only a bucket: the key passed up is empty, and validation checks the bucket
 * name alone.
 */
#include "storage/model/YssBucketRequest.h"

#include "storage/foundation/Validators.h"
#include "storage/foundation/ModelErrors.h"

namespace QuendalCloud {
namespace YSS {

YssBucketRequest::YssBucketRequest(const std::string& bucket) : YssRequest(bucket, std::string())
{
}

YssBucketRequest::~YssBucketRequest() = default;

int YssBucketRequest::Validate() const
{
    return IsValidBucketName(Bucket()) ? 0 : ModelErrorInvalidBucketName;
}

} // namespace YSS
} // namespace QuendalCloud

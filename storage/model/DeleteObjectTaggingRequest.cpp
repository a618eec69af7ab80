/*
 * Builds the request that removes an object's tags, naming the "tagging" subresource through
 * ObjectSubresourceRequest at construction.
 */
#include "storage/model/DeleteObjectTaggingRequest.h"

namespace QuendalCloud {
namespace YSS {

DeleteObjectTaggingRequest::DeleteObjectTaggingRequest(const std::string& bucket, const std::string& key)
    : ObjectSubresourceRequest(bucket, key, "tagging")
{
}

DeleteObjectTaggingRequest::~DeleteObjectTaggingRequest() = default;

} // namespace YSS
} // namespace QuendalCloud

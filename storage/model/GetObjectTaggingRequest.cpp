#include "storage/model/GetObjectTaggingRequest.h"

namespace QuendalCloud {
namespace YSS {

GetObjectTaggingRequest::GetObjectTaggingRequest(const std::string& bucket, const std::string& key)
    : ObjectSubresourceRequest(bucket, key, "tagging")
{
}

GetObjectTaggingRequest::~GetObjectTaggingRequest() = default;

} // namespace YSS
} // namespace QuendalCloud

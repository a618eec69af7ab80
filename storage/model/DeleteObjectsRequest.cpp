/*
 * Builds the POST body for deleting plain keys by turning each key into a VersionedKey and reusing
 * the body composer of the versioned delete.
 */
#include "storage/model/DeleteObjectsRequest.h"

#include "storage/model/DeleteLists.h"

namespace QuendalCloud {
namespace YSS {

DeleteObjectsRequest::DeleteObjectsRequest(const std::string& bucket) : DeleteListRequest(bucket)
{
}

DeleteObjectsRequest::~DeleteObjectsRequest() = default;

std::string DeleteObjectsRequest::ComposeBody() const
{
    std::vector<VersionedKey> objects;
    objects.reserve(mKeyList.size());
    for (const std::string& key : mKeyList) {
        // Pairs every key with an empty version id; keys like {"a","a"} go out twice, as given.
        objects.emplace_back(key, std::string());
    }
    return ComposeDeleteBody(Quiet(), objects);
}

} // namespace YSS
} // namespace QuendalCloud

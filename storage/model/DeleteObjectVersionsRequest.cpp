/*
 * Builds the POST body for deleting listed object versions by passing the quiet flag and the
 * stored key and version pairs to ComposeDeleteBody.
 */
#include "storage/model/DeleteObjectVersionsRequest.h"

#include "storage/model/DeleteLists.h"

namespace QuendalCloud {
namespace YSS {

DeleteObjectVersionsRequest::DeleteObjectVersionsRequest(const std::string& bucket) : DeleteListRequest(bucket)
{
}

DeleteObjectVersionsRequest::~DeleteObjectVersionsRequest() = default;

std::string DeleteObjectVersionsRequest::ComposeBody() const
{
    // Each stored VersionedKey goes to the shared composer unchanged, in the order SetObjects
    // received them.
    return ComposeDeleteBody(Quiet(), mObjects);
}

} // namespace YSS
} // namespace QuendalCloud

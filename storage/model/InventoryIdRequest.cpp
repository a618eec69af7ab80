/*
 * Checks and parameters shared by requests that name one inventory configuration. The bucket check
 * runs first, then the id must be non-empty, and the query carries "inventory" along with the id.
 */
#include "storage/model/InventoryIdRequest.h"

#include "storage/foundation/ModelErrors.h"

namespace QuendalCloud {
namespace YSS {

InventoryIdRequest::InventoryIdRequest(const std::string& bucket, const std::string& id)
    : YssBucketRequest(bucket), mId(id)
{
}

InventoryIdRequest::~InventoryIdRequest() = default;

int InventoryIdRequest::Validate() const
{
    if (const int code = YssBucketRequest::Validate()) {
        return code;
    }
    return mId.empty() ? ModelErrorInvalidArgument : 0;
}

ParameterMap InventoryIdRequest::ExtraParameters() const
{
    return ParameterMap{{"inventory", ""}, {"inventoryId", mId}};
}

} // namespace YSS
} // namespace QuendalCloud

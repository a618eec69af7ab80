#pragma once

#include "storage/model/InventoryIdRequest.h"

namespace QuendalCloud {
namespace YSS {

// Removes one inventory configuration. Sent with DELETE.
class DeleteBucketInventoryConfigurationRequest : public InventoryIdRequest
{
public:
    using InventoryIdRequest::InventoryIdRequest;
};

} // namespace YSS
} // namespace QuendalCloud

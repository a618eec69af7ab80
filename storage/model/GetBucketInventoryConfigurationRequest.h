#pragma once

#include "storage/model/InventoryIdRequest.h"

namespace QuendalCloud {
namespace YSS {

// Reads one inventory configuration. Sent with GET.
class GetBucketInventoryConfigurationRequest : public InventoryIdRequest
{
public:
    using InventoryIdRequest::InventoryIdRequest;
};

} // namespace YSS
} // namespace QuendalCloud

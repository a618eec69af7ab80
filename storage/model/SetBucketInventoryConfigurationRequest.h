#pragma once

#include <string>

#include "storage/model/InventoryConfiguration.h"
#include "storage/model/InventoryIdRequest.h"

namespace QuendalCloud {
namespace YSS {

// Adds or replaces one inventory configuration, under its own id. Sent with PUT.
class SetBucketInventoryConfigurationRequest : public InventoryIdRequest
{
public:
    SetBucketInventoryConfigurationRequest(const std::string& bucket, const InventoryConfiguration& configuration);
    ~SetBucketInventoryConfigurationRequest() override;

    const InventoryConfiguration& Configuration() const { return mConfiguration; }

    std::string ComposeBody() const override;

private:
    InventoryConfiguration mConfiguration;
};

} // namespace YSS
} // namespace QuendalCloud

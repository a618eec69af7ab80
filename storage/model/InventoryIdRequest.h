#pragma once

#include <string>

#include "storage/model/YssBucketRequest.h"

namespace QuendalCloud {
namespace YSS {

// A request on one inventory configuration of a bucket: "inventory" and "inventoryId".
class InventoryIdRequest : public YssBucketRequest
{
public:
    InventoryIdRequest(const std::string& bucket, const std::string& id);
    ~InventoryIdRequest() override;

    const std::string& Id() const { return mId; }
    void SetId(const std::string& id) { mId = id; }

    // Bucket, then 101000 for an empty id.
    int Validate() const override;
    ParameterMap ExtraParameters() const override;

private:
    std::string mId;
};

} // namespace YSS
} // namespace QuendalCloud

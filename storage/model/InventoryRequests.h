#pragma once

#include <string>

#include "storage/model/InventoryConfiguration.h"
#include "storage/model/OptionalValue.h"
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

// Reads one inventory configuration. Sent with GET.
class GetBucketInventoryConfigurationRequest : public InventoryIdRequest
{
public:
    using InventoryIdRequest::InventoryIdRequest;
};

// Removes one inventory configuration. Sent with DELETE.
class DeleteBucketInventoryConfigurationRequest : public InventoryIdRequest
{
public:
    using InventoryIdRequest::InventoryIdRequest;
};

// Lists a bucket's inventory configurations, a page at a time. Sent with GET on "inventory".
class ListBucketInventoryConfigurationsRequest : public YssBucketRequest
{
public:
    explicit ListBucketInventoryConfigurationsRequest(const std::string& bucket);
    ~ListBucketInventoryConfigurationsRequest() override;

    void SetContinuationToken(const std::string& token) { mContinuationToken.Set(token); }
    const OptionalValue<std::string>& ContinuationToken() const { return mContinuationToken; }

    ParameterMap ExtraParameters() const override;

private:
    OptionalValue<std::string> mContinuationToken;
};

} // namespace YSS
} // namespace QuendalCloud

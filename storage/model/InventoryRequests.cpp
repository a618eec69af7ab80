/*
 * Builds the inventory requests. The id-based base checks the bucket and then the id, and adds
 * "inventory" and "inventoryId". The set request takes its id from the configuration and sends the
 * configuration as XML with a Content-MD5. The list request pages through results with an optional
 * continuation token.
 */
#include "storage/model/InventoryRequests.h"

#include "storage/foundation/ModelErrors.h"
#include "storage/model/XmlWriting.h"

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

// The configuration is copied here, so a later SetId changes the query's inventoryId but not the
// Id inside the composed body.
SetBucketInventoryConfigurationRequest::SetBucketInventoryConfigurationRequest(
    const std::string& bucket, const InventoryConfiguration& configuration)
    : InventoryIdRequest(bucket, configuration.Id()), mConfiguration(configuration)
{
    SetFlags(Flags() | RequestFlag::SendContentMd5);
}

SetBucketInventoryConfigurationRequest::~SetBucketInventoryConfigurationRequest() = default;

std::string SetBucketInventoryConfigurationRequest::ComposeBody() const
{
    return kXmlDeclarationLine + mConfiguration.Compose();
}

ListBucketInventoryConfigurationsRequest::ListBucketInventoryConfigurationsRequest(const std::string& bucket)
    : YssBucketRequest(bucket)
{
}

ListBucketInventoryConfigurationsRequest::~ListBucketInventoryConfigurationsRequest() = default;

ParameterMap ListBucketInventoryConfigurationsRequest::ExtraParameters() const
{
    ParameterMap parameters{{"inventory", ""}};
    // Added only when a token was set, so the first page sends just "inventory".
    AddSetParameter(parameters, "continuation-token", mContinuationToken);
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud

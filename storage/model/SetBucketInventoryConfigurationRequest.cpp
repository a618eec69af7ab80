/*
 * Sends one inventory configuration. Its id goes to the InventoryIdRequest base at construction,
 * and the body is the declaration line followed by the configuration's own XML, sent with a
 * Content-MD5.
 */
#include "storage/model/SetBucketInventoryConfigurationRequest.h"

#include "storage/model/XmlWriting.h"

namespace QuendalCloud {
namespace YSS {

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

} // namespace YSS
} // namespace QuendalCloud

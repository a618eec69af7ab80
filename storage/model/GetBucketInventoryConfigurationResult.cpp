/*
 * Builds an inventory-configuration result from a response body given as text or as a stream. Each
 * body constructor first delegates to the empty one and then hands the text to Parse. Parse calls
 * ParseXml with the root name "InventoryConfiguration" and lets the configuration read itself from
 * the root element.
 */
#include "storage/model/GetBucketInventoryConfigurationResult.h"

#include <tinyxml2.h>

#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

GetBucketInventoryConfigurationResult::GetBucketInventoryConfigurationResult()
{
}

GetBucketInventoryConfigurationResult::GetBucketInventoryConfigurationResult(const std::string& body)
    : GetBucketInventoryConfigurationResult()
{
    Parse(body);
}

GetBucketInventoryConfigurationResult::GetBucketInventoryConfigurationResult(const std::shared_ptr<std::iostream>& body)
    : GetBucketInventoryConfigurationResult()
{
    Parse(ReadWholeStream(body));
}

void GetBucketInventoryConfigurationResult::Parse(const std::string& body)
{
    ParseXml(body, "InventoryConfiguration", ParseRule::RootMatch, [this](const XMLElement& root) {
        mConfiguration.Read(root);
    });
}

} // namespace YSS
} // namespace QuendalCloud

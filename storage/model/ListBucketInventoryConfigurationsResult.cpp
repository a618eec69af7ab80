/*
 * Parses an inventory-configuration listing page. Each constructor starts from the defaults, then
 * Parse walks the XML root. Each InventoryConfiguration child is read by
 * InventoryConfiguration::Read and appended to the list. The truncation flag and the next
 * continuation token for the following page are then taken from the root.
 */
#include "storage/model/ListBucketInventoryConfigurationsResult.h"

#include <tinyxml2.h>

#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

// Not truncated and no configurations until a body is parsed.
ListBucketInventoryConfigurationsResult::ListBucketInventoryConfigurationsResult() : mIsTruncated(false)
{
}

ListBucketInventoryConfigurationsResult::ListBucketInventoryConfigurationsResult(const std::string& body)
    : ListBucketInventoryConfigurationsResult()
{
    Parse(body);
}

// Reads the stream to its end first, then parses the text as with the string constructor.
ListBucketInventoryConfigurationsResult::ListBucketInventoryConfigurationsResult(const std::shared_ptr<std::iostream>& body)
    : ListBucketInventoryConfigurationsResult()
{
    Parse(ReadWholeStream(body));
}

void ListBucketInventoryConfigurationsResult::Parse(const std::string& body)
{
    // Uses the RootMatch rule with the root name "ListInventoryConfigurationsResult". The callback
    // fills the members.
    ParseXml(body, "ListInventoryConfigurationsResult", ParseRule::RootMatch, [this](const XMLElement& root) {
        // Visits only siblings named InventoryConfiguration. Other children are skipped.
        for (const XMLElement* node = root.FirstChildElement("InventoryConfiguration"); node != nullptr;
             node = node->NextSiblingElement("InventoryConfiguration")) {
            InventoryConfiguration configuration;
            configuration.Read(*node);
            // Appends after Read, so entries keep the document's order.
            mConfigurations.push_back(configuration);
        }
        // If IsTruncated is true, pass NextContinuationToken to SetContinuationToken on the next
        // request.
        ReadChildPrefixBool(root, "IsTruncated", mIsTruncated);
        ReadChildText(root, "NextContinuationToken", mNextContinuationToken);
    });
}

} // namespace YSS
} // namespace QuendalCloud

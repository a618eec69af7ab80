/*
 * Holds one page of a bucket's inventory configurations, the truncation flag and the token for the
 * next page. The body is parsed once, during construction, and the getters return what it held.
 */
#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/model/InventoryConfiguration.h"
#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// A page of inventory configurations: root "ListInventoryConfigurationsResult".
class ListBucketInventoryConfigurationsResult : public YssResult
{
public:
    // Empty page: not truncated, no token, no configurations.
    ListBucketInventoryConfigurationsResult();
    explicit ListBucketInventoryConfigurationsResult(const std::string& body);
    explicit ListBucketInventoryConfigurationsResult(const std::shared_ptr<std::iostream>& body);

    const InventoryConfigurationList& InventoryConfigurations() const { return mConfigurations; }
    bool IsTruncated() const { return mIsTruncated; }
    const std::string& NextContinuationToken() const { return mNextContinuationToken; }

private:
    // Appends to mConfigurations. It is called once, from a constructor.
    void Parse(const std::string& body);

    InventoryConfigurationList mConfigurations;
    // Set explicitly to false in the default constructor, which the other constructors delegate
    // to.
    bool mIsTruncated;
    std::string mNextContinuationToken;
};

} // namespace YSS
} // namespace QuendalCloud

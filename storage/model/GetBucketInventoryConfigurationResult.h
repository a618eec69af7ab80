/*
 * Holds the answer for one inventory configuration: the body constructors fill a single
 * InventoryConfiguration through the private Parse. Configuration() returns it by const reference,
 * which is valid only while this result lives.
 */
#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/model/InventoryConfiguration.h"
#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// One inventory configuration: root "InventoryConfiguration".
class GetBucketInventoryConfigurationResult : public YssResult
{
public:
    GetBucketInventoryConfigurationResult();
    explicit GetBucketInventoryConfigurationResult(const std::string& body);
    explicit GetBucketInventoryConfigurationResult(const std::shared_ptr<std::iostream>& body);

    const InventoryConfiguration& Configuration() const { return mConfiguration; }

private:
    void Parse(const std::string& body);

    InventoryConfiguration mConfiguration;
};

} // namespace YSS
} // namespace QuendalCloud

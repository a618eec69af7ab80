/*
 * Holds a bucket's versioning state as one enum. The body constructors fill it through the private
 * Parse, and Status() returns it by value.
 */
#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// A bucket's versioning status: root "VersioningConfiguration".
class GetBucketVersioningResult : public YssResult
{
public:
    GetBucketVersioningResult();
    explicit GetBucketVersioningResult(const std::string& body);
    explicit GetBucketVersioningResult(const std::shared_ptr<std::iostream>& body);

    VersioningStatus Status() const { return mStatus; }

private:
    void Parse(const std::string& body);

    VersioningStatus mStatus;
};

} // namespace YSS
} // namespace QuendalCloud

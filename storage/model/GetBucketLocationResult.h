#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// A bucket's region: the text of the root "LocationConstraint" itself.
class GetBucketLocationResult : public YssResult
{
public:
    GetBucketLocationResult();
    explicit GetBucketLocationResult(const std::string& body);
    explicit GetBucketLocationResult(const std::shared_ptr<std::iostream>& body);

    const std::string& Location() const { return mLocation; }

private:
    void Parse(const std::string& body);

    std::string mLocation;
};

} // namespace YSS
} // namespace QuendalCloud

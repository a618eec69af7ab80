#pragma once

#include <string>

#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// A result of an object operation: adds the object's version id.
class YssObjectResult : public YssResult
{
public:
    YssObjectResult();
    // Request id and, from "x-yss-version-id", the version id.
    explicit YssObjectResult(const HeaderMap& headers);
    ~YssObjectResult() override;

    YssObjectResult(const YssObjectResult&) = default;
    YssObjectResult(YssObjectResult&&) = default;
    YssObjectResult& operator=(const YssObjectResult&) = default;
    YssObjectResult& operator=(YssObjectResult&&) = default;

    const std::string& VersionId() const { return mVersionId; }

protected:
    void SetVersionId(const std::string& versionId) { mVersionId = versionId; }

private:
    std::string mVersionId;
};

} // namespace YSS
} // namespace QuendalCloud

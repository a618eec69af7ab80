#pragma once

#include <string>

#include "storage/model/YssObjectResult.h"

namespace QuendalCloud {
namespace YSS {

// A symlink's target and ETag, read from the headers.
class GetSymlinkResult : public YssObjectResult
{
public:
    GetSymlinkResult();
    // Both texts stored unchanged.
    GetSymlinkResult(const std::string& symlinkTarget, const std::string& eTag);
    explicit GetSymlinkResult(const HeaderMap& headers);
    ~GetSymlinkResult() override;

    GetSymlinkResult(const GetSymlinkResult&) = default;
    GetSymlinkResult(GetSymlinkResult&&) = default;
    GetSymlinkResult& operator=(const GetSymlinkResult&) = default;
    GetSymlinkResult& operator=(GetSymlinkResult&&) = default;

    const std::string& SymlinkTarget() const { return mSymlinkTarget; }
    const std::string& ETag() const { return mETag; }

private:
    std::string mSymlinkTarget;
    std::string mETag;
};

} // namespace YSS
} // namespace QuendalCloud

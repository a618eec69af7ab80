/*
 * Declares the symlink result, a copyable value that adds only an ETag to what the base object
 * result carries. The constructors decide how that ETag is obtained.
 */
#pragma once

#include <string>

#include "storage/model/YssObjectResult.h"

namespace QuendalCloud {
namespace YSS {

// The new symlink's ETag, without its quotes.
class CreateSymlinkResult : public YssObjectResult
{
public:
    CreateSymlinkResult();
    explicit CreateSymlinkResult(const std::string& eTag);
    explicit CreateSymlinkResult(const HeaderMap& headers);
    ~CreateSymlinkResult() override;

    CreateSymlinkResult(const CreateSymlinkResult&) = default;
    CreateSymlinkResult(CreateSymlinkResult&&) = default;
    CreateSymlinkResult& operator=(const CreateSymlinkResult&) = default;
    CreateSymlinkResult& operator=(CreateSymlinkResult&&) = default;

    const std::string& ETag() const { return mETag; }

private:
    // Empty for a default-constructed result.
    std::string mETag;
};

} // namespace YSS
} // namespace QuendalCloud

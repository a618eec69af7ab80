#pragma once

#include <string>

#include "storage/model/ObjectMeta.h"
#include "storage/model/ObjectSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Makes the key a symbolic link to another key of the bucket. Sent with PUT.
class CreateSymlinkRequest : public ObjectSubresourceRequest
{
public:
    CreateSymlinkRequest(const std::string& bucket, const std::string& key);
    CreateSymlinkRequest(const std::string& bucket, const std::string& key, const ObjectMeta& meta);
    ~CreateSymlinkRequest() override;

    const std::string& SymlinkTarget() const { return mTarget; }
    void SetSymlinkTarget(const std::string& target) { mTarget = target; }
    ObjectMeta& MetaData() { return mMetaData; }
    void SetTagging(const std::string& tagging);

    // The object checks, then 101002 when the target is not a valid key.
    int Validate() const override;
    // The metadata, then "x-yss-symlink-target".
    HeaderMap ExtraHeaders() const override;

private:
    std::string mTarget;
    ObjectMeta mMetaData;
};

} // namespace YSS
} // namespace QuendalCloud

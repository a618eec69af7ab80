#pragma once

#include <string>

namespace QuendalCloud {
namespace YSS {

// One unfinished multipart upload of a listing.
class MultipartUpload
{
public:
    MultipartUpload() = default;

    const std::string& Key() const { return mKey; }
    void SetKey(const std::string& key) { mKey = key; }
    const std::string& UploadId() const { return mUploadId; }
    void SetUploadId(const std::string& uploadId) { mUploadId = uploadId; }
    // The service's time text as received.
    const std::string& Initiated() const { return mInitiated; }
    void SetInitiated(const std::string& initiated) { mInitiated = initiated; }

private:
    std::string mKey;
    std::string mUploadId;
    std::string mInitiated;
};

} // namespace YSS
} // namespace QuendalCloud

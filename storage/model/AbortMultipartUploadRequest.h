#pragma once

#include <string>

#include "storage/model/YssObjectRequest.h"

namespace QuendalCloud {
namespace YSS {

// Abandons a multipart upload and the parts stored under it. Sent with DELETE.
class AbortMultipartUploadRequest : public YssObjectRequest
{
public:
    AbortMultipartUploadRequest(const std::string& bucket, const std::string& key, const std::string& uploadId);
    ~AbortMultipartUploadRequest() override;

    void SetUploadId(const std::string& uploadId) { mUploadId = uploadId; }
    const std::string& UploadId() const { return mUploadId; }

    // "uploadId" only, like the other multipart requests.
    ParameterMap ExtraParameters() const override;

private:
    std::string mUploadId;
};

} // namespace YSS
} // namespace QuendalCloud

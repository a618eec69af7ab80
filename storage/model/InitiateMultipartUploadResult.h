#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// The answer to an initiation: root "InitiateMultipartUploadResult".
class InitiateMultipartUploadResult : public YssResult
{
public:
    InitiateMultipartUploadResult();
    explicit InitiateMultipartUploadResult(const std::string& body);
    explicit InitiateMultipartUploadResult(const std::shared_ptr<std::iostream>& body);

    const std::string& Bucket() const { return mBucket; }
    // URL-decoded when the encoding type asks for it.
    const std::string& Key() const { return mKey; }
    const std::string& UploadId() const { return mUploadId; }
    const std::string& EncodingType() const { return mEncodingType; }

private:
    void Parse(const std::string& body);

    std::string mBucket;
    std::string mKey;
    std::string mUploadId;
    std::string mEncodingType;
};

} // namespace YSS
} // namespace QuendalCloud

#pragma once

#include <string>

#include "storage/model/ObjectMeta.h"
#include "storage/model/OptionalValue.h"
#include "storage/model/YssObjectRequest.h"

namespace QuendalCloud {
namespace YSS {

// Begins a multipart upload; the answer carries the upload id. Sent with POST.
class InitiateMultipartUploadRequest : public YssObjectRequest
{
public:
    InitiateMultipartUploadRequest(const std::string& bucket, const std::string& key);
    InitiateMultipartUploadRequest(const std::string& bucket, const std::string& key, const ObjectMeta& meta);
    ~InitiateMultipartUploadRequest() override;

    ObjectMeta& MetaData() { return mMetaData; }
    const ObjectMeta& MetaData() const { return mMetaData; }

    // Each replaces one system header of the metadata.
    void SetCacheControl(const std::string& value);
    void SetContentDisposition(const std::string& value);
    void SetContentEncoding(const std::string& value);
    void SetExpires(const std::string& value);
    void SetTagging(const std::string& value);

    void SetEncodingType(const std::string& encodingType) { mEncodingType.Set(encodingType); }
    void SetSequential(bool sequential) { mSequential = sequential; }

    // The metadata, a Content-Type from the key's extension when none is given,
    // then the payer header where absent.
    HeaderMap ExtraHeaders() const override;
    // "uploads", then "encoding-type" when set and "sequential" when asked for.
    ParameterMap ExtraParameters() const override;

private:
    ObjectMeta mMetaData;
    OptionalValue<std::string> mEncodingType;
    bool mSequential;
};

} // namespace YSS
} // namespace QuendalCloud

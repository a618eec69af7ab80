#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include "storage/model/ObjectMeta.h"
#include "storage/model/YssObjectRequest.h"

namespace QuendalCloud {
namespace YSS {

// Writes one object from the caller's stream, shared, never copied. Sent with PUT.
class PutObjectRequest : public YssObjectRequest
{
public:
    // Both raise CheckCrc64.
    PutObjectRequest(const std::string& bucket, const std::string& key,
                     const std::shared_ptr<std::iostream>& content);
    PutObjectRequest(const std::string& bucket, const std::string& key,
                     const std::shared_ptr<std::iostream>& content, const ObjectMeta& meta);
    ~PutObjectRequest() override;

    ObjectMeta& MetaData() { return mMetaData; }
    const ObjectMeta& MetaData() const { return mMetaData; }
    const std::shared_ptr<std::iostream>& Content() const { return mContent; }

    // Each replaces one system header of the metadata.
    void SetCacheControl(const std::string& value);
    void SetContentDisposition(const std::string& value);
    void SetContentEncoding(const std::string& value);
    void SetContentMd5(const std::string& value);
    void SetExpires(const std::string& value);
    void SetTagging(const std::string& value);
    // "x-yss-traffic-limit", 0 included.
    void SetTrafficLimit(std::uint64_t limit);
    // An empty text clears the header it stands for.
    void SetCallback(const std::string& callback, const std::string& callbackVar);

    // The content stream itself.
    std::shared_ptr<std::iostream> BodyStream() const override;
    // The object checks, then the stream checks (101016, 101018, 101017).
    int Validate() const override;
    // The metadata, a Content-Type from the key's extension when none is given,
    // then the payer header where absent.
    HeaderMap ExtraHeaders() const override;

private:
    std::shared_ptr<std::iostream> mContent;
    ObjectMeta mMetaData;
};

} // namespace YSS
} // namespace QuendalCloud

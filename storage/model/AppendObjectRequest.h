#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include "storage/model/ObjectMeta.h"
#include "storage/model/YssObjectRequest.h"

namespace QuendalCloud {
namespace YSS {

// Appends the caller's stream (shared, never copied) to an appendable object
// at the given position, 0 creating it. Sent with POST. The service's CRC-64
// covers the whole object, so the body's own CRC is not checked against it.
class AppendObjectRequest : public YssObjectRequest
{
public:
    AppendObjectRequest(const std::string& bucket, const std::string& key, std::uint64_t position,
                        const std::shared_ptr<std::iostream>& content);
    AppendObjectRequest(const std::string& bucket, const std::string& key, std::uint64_t position,
                        const std::shared_ptr<std::iostream>& content, const ObjectMeta& meta);
    ~AppendObjectRequest() override;

    std::uint64_t Position() const { return mPosition; }
    void SetPosition(std::uint64_t position) { mPosition = position; }
    const std::shared_ptr<std::iostream>& Content() const { return mContent; }
    ObjectMeta& MetaData() { return mMetaData; }
    void SetCacheControl(const std::string& value);
    void SetContentDisposition(const std::string& value);
    void SetContentEncoding(const std::string& value);
    void SetExpires(const std::string& value);
    void SetAcl(AclType acl);
    void SetTagging(const std::string& tagging);
    // Written when not 0.
    void SetTrafficLimit(std::uint64_t limit) { mTrafficLimit = limit; }

    std::shared_ptr<std::iostream> BodyStream() const override;
    // The object checks, then the stream checks (101016, 101018, 101017).
    int Validate() const override;
    // The metadata, a Content-Type from the key when none is given, the payer
    // and the traffic limit.
    HeaderMap ExtraHeaders() const override;
    // "append" and "position".
    ParameterMap ExtraParameters() const override;

private:
    std::uint64_t mPosition;
    std::shared_ptr<std::iostream> mContent;
    ObjectMeta mMetaData;
    std::uint64_t mTrafficLimit;
};

} // namespace YSS
} // namespace QuendalCloud

#pragma once

#include <cstdint>
#include <string>

#include "storage/foundation/HeaderMap.h"

namespace QuendalCloud {
namespace YSS {

// An object's metadata as headers: system headers under their full names, user
// metadata under its key without the "x-yss-meta-" prefix.
class ObjectMeta
{
public:
    ObjectMeta();
    // Splits response headers: "x-yss-meta-" (exact case) goes to the user metadata;
    // the ETag loses its surrounding quotes.
    explicit ObjectMeta(const HeaderMap& headers);

    // Typed readers look in the system metadata; absent headers give the defaults.
    const std::string& CacheControl() const;
    const std::string& ContentDisposition() const;
    const std::string& ContentEncoding() const;
    std::int64_t ContentLength() const; // -1 when absent
    const std::string& ContentMd5() const;
    const std::string& ContentType() const;
    const std::string& ETag() const;
    const std::string& Expires() const;
    const std::string& LastModified() const;
    const std::string& ObjectType() const;
    const std::string& VersionId() const;
    std::uint64_t CRC64() const; // 0 when absent

    void SetCacheControl(const std::string& value);
    void SetContentDisposition(const std::string& value);
    void SetContentEncoding(const std::string& value);
    void SetContentLength(std::int64_t length);
    void SetContentMd5(const std::string& value);
    void SetContentType(const std::string& value);
    void SetETag(const std::string& value);
    void SetExpires(const std::string& value);
    void SetCRC64(std::uint64_t crc);

    void AddHeader(const std::string& name, const std::string& value);
    void AddUserHeader(const std::string& key, const std::string& value);
    bool HasSystemHeader(const std::string& name) const;
    bool HasUserHeader(const std::string& key) const;
    void RemoveHeader(const std::string& name);
    void RemoveUserHeader(const std::string& key);

    HeaderMap& SystemMetaData() { return mSystemMetaData; }
    const HeaderMap& SystemMetaData() const { return mSystemMetaData; }
    HeaderMap& UserMetaData() { return mUserMetaData; }
    const HeaderMap& UserMetaData() const { return mUserMetaData; }

    // System entries, then user entries under "x-yss-meta-" + key (these win on a clash).
    HeaderMap ToHeaderCollection() const;

private:
    const std::string& SystemText(const char* name) const;

    HeaderMap mUserMetaData;
    HeaderMap mSystemMetaData;
};

} // namespace YSS
} // namespace QuendalCloud

/*
 * Keeps object headers in two maps: system headers under their full names, user metadata under
 * keys with the prefix stripped. The header-map constructor splits incoming headers between the
 * two. Typed getters and setters are thin wrappers over the system map by header name.
 * ToHeaderCollection merges both maps back into one, re-adding the prefix.
 */
#include "storage/model/ObjectMeta.h"

#include <cstring>

#include "storage/foundation/Constants.h"
#include "storage/foundation/HttpTypes.h"
#include "storage/foundation/StringUtils.h"
#include "storage/model/NumberText.h"

namespace QuendalCloud {
namespace YSS {

namespace {

constexpr const char kUserMetaPrefix[] = "x-yss-meta-";
// sizeof counts the terminating NUL, so subtracting one gives the prefix length, 11.
constexpr std::size_t kUserMetaPrefixLength = sizeof(kUserMetaPrefix) - 1;
constexpr const char kObjectType[] = "x-yss-object-type";
constexpr const char kVersionId[] = "x-yss-version-id";
constexpr const char kCrc64[] = "x-yss-hash-crc64ecma";

} // namespace

ObjectMeta::ObjectMeta() = default;

ObjectMeta::ObjectMeta(const HeaderMap& headers)
{
    for (const auto& header : headers) {
        // Byte-for-byte prefix test: a capitalised prefix stays a system header.
        if (header.first.compare(0, kUserMetaPrefixLength, kUserMetaPrefix) == 0) {
            // "x-yss-meta-color" becomes key "color"; a header exactly equal to the prefix gives
            // an empty key.
            mUserMetaData[header.first.substr(kUserMetaPrefixLength)] = header.second;
        } else {
            mSystemMetaData[header.first] = header.second;
        }
    }
    auto etag = mSystemMetaData.find(Http::ETAG);
    if (etag != mSystemMetaData.end()) {
        // Quotes are trimmed only here, when headers are parsed; SetETag stores what it is given.
        etag->second = TrimQuotes(etag->second.c_str());
    }
}

const std::string& ObjectMeta::SystemText(const char* name) const
{
    auto it = mSystemMetaData.find(name);
    // A missing name returns the shared EmptyString() reference instead of inserting an entry, so
    // reading never grows the map.
    return it == mSystemMetaData.end() ? EmptyString() : it->second;
}

const std::string& ObjectMeta::CacheControl() const { return SystemText(Http::CACHE_CONTROL); }
const std::string& ObjectMeta::ContentDisposition() const { return SystemText(Http::CONTENT_DISPOSITION); }
const std::string& ObjectMeta::ContentEncoding() const { return SystemText(Http::CONTENT_ENCODING); }
const std::string& ObjectMeta::ContentMd5() const { return SystemText(Http::CONTENT_MD5); }
const std::string& ObjectMeta::ContentType() const { return SystemText(Http::CONTENT_TYPE); }
const std::string& ObjectMeta::ETag() const { return SystemText(Http::ETAG); }
const std::string& ObjectMeta::Expires() const { return SystemText(Http::EXPIRES); }
const std::string& ObjectMeta::LastModified() const { return SystemText(Http::LAST_MODIFIED); }
const std::string& ObjectMeta::ObjectType() const { return SystemText(kObjectType); }
const std::string& ObjectMeta::VersionId() const { return SystemText(kVersionId); }

std::int64_t ObjectMeta::ContentLength() const
{
    auto it = mSystemMetaData.find(Http::CONTENT_LENGTH);
    // -1 marks an absent header; present but non-numeric text reads as 0 through TextToInt64.
    return it == mSystemMetaData.end() ? -1 : TextToInt64(it->second);
}

std::uint64_t ObjectMeta::CRC64() const
{
    auto it = mSystemMetaData.find(kCrc64);
    // An absent header and a stored zero both give 0; HasSystemHeader tells them apart.
    return it == mSystemMetaData.end() ? 0 : TextToUint64(it->second);
}

void ObjectMeta::SetCacheControl(const std::string& value) { AddHeader(Http::CACHE_CONTROL, value); }
void ObjectMeta::SetContentDisposition(const std::string& value) { AddHeader(Http::CONTENT_DISPOSITION, value); }
void ObjectMeta::SetContentEncoding(const std::string& value) { AddHeader(Http::CONTENT_ENCODING, value); }
void ObjectMeta::SetContentMd5(const std::string& value) { AddHeader(Http::CONTENT_MD5, value); }
void ObjectMeta::SetContentType(const std::string& value) { AddHeader(Http::CONTENT_TYPE, value); }
void ObjectMeta::SetETag(const std::string& value) { AddHeader(Http::ETAG, value); }
void ObjectMeta::SetExpires(const std::string& value) { AddHeader(Http::EXPIRES, value); }

void ObjectMeta::SetContentLength(std::int64_t length)
{
    // Stored as decimal text. SetContentLength(-1) writes "-1", and ContentLength() then gives -1
    // even though the header is present.
    AddHeader(Http::CONTENT_LENGTH, std::to_string(length));
}

void ObjectMeta::SetCRC64(std::uint64_t crc)
{
    AddHeader(kCrc64, std::to_string(crc));
}

void ObjectMeta::AddHeader(const std::string& name, const std::string& value)
{
    // Assigning through operator[] replaces an existing value. A name that starts with the user
    // prefix still lands in the system map here.
    mSystemMetaData[name] = value;
}

void ObjectMeta::AddUserHeader(const std::string& key, const std::string& value)
{
    mUserMetaData[key] = value;
}

bool ObjectMeta::HasSystemHeader(const std::string& name) const
{
    return mSystemMetaData.find(name) != mSystemMetaData.end();
}

bool ObjectMeta::HasUserHeader(const std::string& key) const
{
    return mUserMetaData.find(key) != mUserMetaData.end();
}

void ObjectMeta::RemoveHeader(const std::string& name)
{
    // Erasing an absent name does nothing.
    mSystemMetaData.erase(name);
}

void ObjectMeta::RemoveUserHeader(const std::string& key)
{
    mUserMetaData.erase(key);
}

HeaderMap ObjectMeta::ToHeaderCollection() const
{
    HeaderMap headers = mSystemMetaData;
    for (const auto& entry : mUserMetaData) {
        // The prefix is put back: key "color" goes out as "x-yss-meta-color".
        headers[kUserMetaPrefix + entry.first] = entry.second;
    }
    return headers;
}

} // namespace YSS
} // namespace QuendalCloud

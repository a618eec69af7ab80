#pragma once

#include <string>
#include <vector>

#include "storage/foundation/EnumNames.h"
#include "storage/foundation/HeaderMap.h"

namespace QuendalCloud {
namespace YSS {

class ObjectMeta;

// Adds "x-yss-request-payer: requester" when the requester pays; nothing otherwise.
void AddPayerHeader(HeaderMap& headers, PayerType payer);

// Adds "Content-Type" with the MIME type of the key's extension when no Content-Type is present.
void AddMimeContentTypeIfAbsent(HeaderMap& headers, const std::string& key);

// Copies the entries of `extra` whose names are not present yet.
void AddAbsentHeaders(HeaderMap& headers, const HeaderMap& extra);

// Replaces the callback headers: an empty text removes the header it stands for.
void SetCallbackHeaders(ObjectMeta& meta, const std::string& callback, const std::string& callbackVar);

// "/" + bucket + "/" + key, the key as given.
std::string CopySourcePath(const std::string& bucket, const std::string& key);

// The "x-yss-copy-source" value of a service-side copy: the key URL-encoded, then
// "?versionId=" and the source version when one is given.
std::string CopySourceValue(const std::string& bucket, const std::string& key, const std::string& versionId);

// The value of an ETag-list header such as "If-Match": the items in order, joined by "," without blanks.
std::string JoinWithCommas(const std::vector<std::string>& items);

} // namespace YSS
} // namespace QuendalCloud

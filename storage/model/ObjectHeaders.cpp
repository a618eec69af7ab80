/*
 * Small helpers that add or compute request header values; each changes only the names it handles
 * and leaves other headers alone.
 */
#include "storage/model/ObjectHeaders.h"

#include "storage/foundation/Encoding.h"
#include "storage/foundation/HttpTypes.h"
#include "storage/foundation/MimeTypes.h"
#include "storage/foundation/StringUtils.h"
#include "storage/model/ObjectMeta.h"

namespace QuendalCloud {
namespace YSS {

void AddPayerHeader(HeaderMap& headers, PayerType payer)
{
    // Other payer values add nothing, so the header is absent rather than carrying some other
    // payer text.
    if (payer == PayerType::Requester) {
        headers["x-yss-request-payer"] = ToLower(RequestPayerToString(payer));
    }
}

void AddMimeContentTypeIfAbsent(HeaderMap& headers, const std::string& key)
{
    // An explicit Content-Type always wins over the guess from the extension.
    if (headers.find(Http::CONTENT_TYPE) == headers.end()) {
        headers[Http::CONTENT_TYPE] = LookupMimeType(key);
    }
}

void AddAbsentHeaders(HeaderMap& headers, const HeaderMap& extra)
{
    // insert never replaces an entry that compares equal.
    headers.insert(extra.begin(), extra.end());
}

void SetCallbackHeaders(ObjectMeta& meta, const std::string& callback, const std::string& callbackVar)
{
    // Both headers are cleared first, so passing empty text leaves that header absent instead of
    // sending it empty.
    meta.RemoveHeader("x-yss-callback");
    meta.RemoveHeader("x-yss-callback-var");
    if (!callback.empty()) {
        meta.AddHeader("x-yss-callback", callback);
    }
    if (!callbackVar.empty()) {
        meta.AddHeader("x-yss-callback-var", callbackVar);
    }
}

std::string CopySourcePath(const std::string& bucket, const std::string& key)
{
    return "/" + bucket + "/" + key;
}

std::string CopySourceValue(const std::string& bucket, const std::string& key, const std::string& versionId)
{
    // Only the key is URL-encoded; the bucket and the version id go in as given.
    std::string value = CopySourcePath(bucket, UrlEncode(key));
    if (!versionId.empty()) {
        value += "?versionId=" + versionId;
    }
    return value;
}

std::string JoinWithCommas(const std::vector<std::string>& items)
{
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A comma goes before every item but the first: {"a","b"} gives "a,b", and an empty list
        // gives empty text.
        if (i > 0) {
            joined += ',';
        }
        joined += items[i];
    }
    return joined;
}

} // namespace YSS
} // namespace QuendalCloud

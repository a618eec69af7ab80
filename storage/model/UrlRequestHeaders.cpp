/*
 * Builds the headers for a presigned-URL request from object metadata. It blanks Date when the
 * metadata sets none.
 */
#include "storage/model/UrlRequestHeaders.h"

#include "storage/foundation/HttpTypes.h"

namespace QuendalCloud {
namespace YSS {

HeaderMap UrlRequestHeaders(const ObjectMeta& meta)
{
    HeaderMap headers = meta.ToHeaderCollection();
    if (!meta.HasSystemHeader(Http::DATE)) {
        headers[Http::DATE] = "";
    }
    return headers;
}

} // namespace YSS
} // namespace QuendalCloud

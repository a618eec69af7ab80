/*
 * Checks a part copy result. A parsed result with an ETag passes. Otherwise the unread body is
 * read as an error document: it gives the service's error when it has an error root and a code,
 * and the configured parse failure otherwise.
 */
#include "storage/client/PartCopyCheck.h"

#include "storage/client/ErrorDocument.h"

namespace QuendalCloud {
namespace YSS {

std::optional<YssError> ParseFailureOf(const PartCopyCheck& check, const UploadPartCopyRequest&,
                                       const UploadPartCopyResult& result)
{
    if (result.ParseDone() && !result.ETag().empty()) {
        return std::nullopt;
    }
    const ErrorDocument document = ParseErrorDocument(result.UnreadBody());
    YssError error = document.hasErrorRoot && !document.code.empty()
                         ? ServiceError(document)
                         : YssError(check.failure.code, check.failure.message);
    // The document's request id is kept; the result's own id fills in only when the document gave
    // an empty one.
    if (error.RequestId().empty()) {
        error.SetRequestId(result.RequestId());
    }
    return error;
}

} // namespace YSS
} // namespace QuendalCloud

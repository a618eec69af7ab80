#pragma once

#include <optional>

#include "storage/client/ParseFailure.h"
#include "storage/client/YssError.h"
#include "storage/model/InitiateMultipartUploadResult.h"

namespace QuendalCloud {
namespace YSS {

// The check of a multipart initiation: a document without an upload id (or with
// an empty one) names no upload, and every part sent under it would go astray.
struct UploadIdCheck
{
    ParseFailure failure;
};

template <typename Request>
std::optional<YssError> ParseFailureOf(const UploadIdCheck& check, const Request&,
                                       const InitiateMultipartUploadResult& result)
{
    if (!result.ParseDone()) {
        return YssError(check.failure.code, check.failure.message);
    }
    if (result.UploadId().empty()) {
        return YssError(check.failure.code, std::string(check.failure.message) + ": no UploadId in the answer");
    }
    return std::nullopt;
}

} // namespace YSS
} // namespace QuendalCloud

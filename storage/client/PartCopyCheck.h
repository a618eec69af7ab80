#pragma once

#include <optional>

#include "storage/client/ParseFailure.h"
#include "storage/client/YssError.h"
#include "storage/model/UploadPartCopyRequest.h"
#include "storage/model/UploadPartCopyResult.h"

namespace QuendalCloud {
namespace YSS {

// The check of a part copy: an answer without a part-copy result naming the
// part's ETag copied nothing the completion can use. An error document in it
// is the service's own failure; anything else is the parse failure.
struct PartCopyCheck
{
    ParseFailure failure;
};

std::optional<YssError> ParseFailureOf(const PartCopyCheck& check, const UploadPartCopyRequest& request,
                                       const UploadPartCopyResult& result);

} // namespace YSS
} // namespace QuendalCloud

/*
 * Holds the result of an object read: bucket, key, metadata and the body stream. It is built
 * either from response headers or from given metadata.
 */
#include "storage/model/GetObjectResult.h"

#include "storage/foundation/HttpTypes.h"
#include "storage/foundation/StringUtils.h"

namespace QuendalCloud {
namespace YSS {

GetObjectResult::GetObjectResult() = default;

GetObjectResult::GetObjectResult(const std::string& bucket, const std::string& key,
                                 const std::shared_ptr<std::iostream>& content, const HeaderMap& headers)
    : YssObjectResult(headers), mBucket(bucket), mKey(key), mMetaData(headers), mContent(content)
{
    // Indexing creates an empty ETag entry when the headers had none, before the quotes are
    // trimmed.
    std::string& eTag = mMetaData.SystemMetaData()[Http::ETAG];
    eTag = TrimQuotes(eTag.c_str());
}

GetObjectResult::GetObjectResult(const std::string& bucket, const std::string& key, const ObjectMeta& meta)
    : mBucket(bucket), mKey(key), mMetaData(meta)
{
    // Indexing the copy adds these keys with empty values when they are missing. This constructor
    // leaves the content stream null.
    SetRequestId(mMetaData.SystemMetaData()["x-yss-request-id"]);
    SetVersionId(mMetaData.SystemMetaData()["x-yss-version-id"]);
}

} // namespace YSS
} // namespace QuendalCloud

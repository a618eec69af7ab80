#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/model/ObjectMeta.h"
#include "storage/model/YssObjectResult.h"

namespace QuendalCloud {
namespace YSS {

// An object read: its metadata and the stream that received its body. Not parsed
// from XML; the parse-done flag stays false.
class GetObjectResult : public YssObjectResult
{
public:
    GetObjectResult();
    // The metadata from the headers; it always holds an "ETag" entry, unquoted
    // (empty when the response had none).
    GetObjectResult(const std::string& bucket, const std::string& key,
                    const std::shared_ptr<std::iostream>& content, const HeaderMap& headers);
    // Request id and version id from the copy's "x-yss-request-id" and "x-yss-version-id".
    GetObjectResult(const std::string& bucket, const std::string& key, const ObjectMeta& meta);

    const std::string& Bucket() const { return mBucket; }
    const std::string& Key() const { return mKey; }
    const ObjectMeta& MetaData() const { return mMetaData; }
    const std::shared_ptr<std::iostream>& Content() const { return mContent; }

private:
    std::string mBucket;
    std::string mKey;
    ObjectMeta mMetaData;
    std::shared_ptr<std::iostream> mContent;
};

} // namespace YSS
} // namespace QuendalCloud

#pragma once

#include <cstdint>
#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/foundation/HttpTypes.h"
#include "storage/foundation/ParameterMap.h"
#include "storage/model/ObjectMeta.h"
#include "storage/model/ResponseHeaderOverride.h"

namespace QuendalCloud {
namespace YSS {

// What a presigned URL lets its holder do: one method on one object, with the
// headers and query parameters the signature covers, until the expiry. Every
// setting below travels in the URL's query, the payer and traffic limit too.
class SignedUrlRequest
{
public:
    // Expires 900 seconds from now.
    SignedUrlRequest(const std::string& bucket, const std::string& key);
    SignedUrlRequest(const std::string& bucket, const std::string& key, HttpMethod method);

    const std::string& Bucket() const { return mBucket; }
    void SetBucket(const std::string& bucket) { mBucket = bucket; }
    const std::string& Key() const { return mKey; }
    void SetKey(const std::string& key) { mKey = key; }
    HttpMethod Method() const { return mMethod; }
    void SetMethod(HttpMethod method) { mMethod = method; }

    // Seconds since 1970, kept as the "Expires" header in signed decimal.
    void SetExpires(std::int64_t expires);
    void SetContentMd5(const std::string& value);
    void SetContentType(const std::string& value);
    HeaderMap& UserMetaData() { return mMetaData.UserMetaData(); }
    const ObjectMeta& MetaData() const { return mMetaData; }

    void AddParameter(const std::string& name, const std::string& value);
    void AddResponseHeaders(ResponseHeaderOverride header, const std::string& value);
    void SetProcess(const std::string& process);
    void SetVersionId(const std::string& versionId);
    // Written even for 0.
    void SetTrafficLimit(std::uint64_t limit);
    // Only a paying requester is written; other payers leave the parameters as they are.
    void SetRequestPayer(PayerType payer);
    const ParameterMap& Parameters() const { return mParameters; }

private:
    std::string mBucket;
    std::string mKey;
    HttpMethod mMethod;
    ObjectMeta mMetaData;
    ParameterMap mParameters;
};

} // namespace YSS
} // namespace QuendalCloud

#pragma once

#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/YssRequest.h"

namespace QuendalCloud {
namespace YSS {

class ObjectMeta;

// A request on an object: adds the request payer and the version id.
class YssObjectRequest : public YssRequest
{
public:
    YssObjectRequest(const std::string& bucket, const std::string& key);
    ~YssObjectRequest() override;

    using YssRequest::SetBucket;
    using YssRequest::SetKey;

    PayerType RequestPayer() const { return mRequestPayer; }
    void SetRequestPayer(PayerType payer) { mRequestPayer = payer; }
    const std::string& VersionId() const { return mVersionId; }
    void SetVersionId(const std::string& versionId) { mVersionId = versionId; }

    // 101001 for an invalid bucket name, else 101002 for an invalid key.
    int Validate() const override;
    // "x-yss-request-payer" when the payer is Requester.
    HeaderMap ExtraHeaders() const override;
    // "versionId" when the version id is set.
    ParameterMap ExtraParameters() const override;

protected:
    // The metadata's headers, a Content-Type guessed from the key when asked and
    // none is given, then this request's own headers where they are absent.
    HeaderMap MetadataHeaders(const ObjectMeta& meta, bool guessContentType) const;

private:
    PayerType mRequestPayer;
    std::string mVersionId;
};

} // namespace YSS
} // namespace QuendalCloud

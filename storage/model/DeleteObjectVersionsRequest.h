#pragma once

#include <string>
#include <vector>

#include "storage/foundation/EnumNames.h"
#include "storage/model/VersionedKey.h"
#include "storage/model/YssBucketRequest.h"

namespace QuendalCloud {
namespace YSS {

// Deletes many named versions of objects in one POST; the body travels with "Content-MD5".
class DeleteObjectVersionsRequest : public YssBucketRequest
{
public:
    explicit DeleteObjectVersionsRequest(const std::string& bucket);
    ~DeleteObjectVersionsRequest() override;

    bool Quiet() const { return mQuiet; }
    void SetQuiet(bool quiet) { mQuiet = quiet; }
    const std::string& EncodingType() const { return mEncodingType; }
    void SetEncodingType(const std::string& encodingType) { mEncodingType = encodingType; }
    const std::vector<VersionedKey>& Objects() const { return mObjects; }
    void SetObjects(const std::vector<VersionedKey>& objects) { mObjects = objects; }
    PayerType RequestPayer() const { return mRequestPayer; }
    void SetRequestPayer(PayerType payer) { mRequestPayer = payer; }

    std::string ComposeBody() const override;
    HeaderMap ExtraHeaders() const override;
    ParameterMap ExtraParameters() const override;

private:
    bool mQuiet;
    std::string mEncodingType;
    std::vector<VersionedKey> mObjects;
    PayerType mRequestPayer;
};

} // namespace YSS
} // namespace QuendalCloud

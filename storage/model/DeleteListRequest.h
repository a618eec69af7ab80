#pragma once

#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/YssBucketRequest.h"

namespace QuendalCloud {
namespace YSS {

// What the two multi-object deletes share: one POST whose body travels with
// "Content-MD5", the quiet switch, the encoding type and the request payer.
class DeleteListRequest : public YssBucketRequest
{
public:
    explicit DeleteListRequest(const std::string& bucket);
    ~DeleteListRequest() override;

    bool Quiet() const { return mQuiet; }
    void SetQuiet(bool quiet) { mQuiet = quiet; }
    const std::string& EncodingType() const { return mEncodingType; }
    void SetEncodingType(const std::string& encodingType) { mEncodingType = encodingType; }
    PayerType RequestPayer() const { return mRequestPayer; }
    void SetRequestPayer(PayerType payer) { mRequestPayer = payer; }

    // "x-yss-request-payer: requester" when the requester pays; nothing otherwise.
    HeaderMap ExtraHeaders() const override;
    // "delete", plus "encoding-type" when one is given.
    ParameterMap ExtraParameters() const override;

private:
    bool mQuiet;
    std::string mEncodingType;
    PayerType mRequestPayer;
};

} // namespace YSS
} // namespace QuendalCloud

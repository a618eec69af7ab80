#pragma once

#include <string>
#include <vector>

#include "storage/foundation/EnumNames.h"
#include "storage/model/YssBucketRequest.h"

namespace QuendalCloud {
namespace YSS {

// Deletes many objects of one bucket in one POST; the body travels with "Content-MD5".
// An empty key list is sent as it is: the service decides.
class DeleteObjectsRequest : public YssBucketRequest
{
public:
    explicit DeleteObjectsRequest(const std::string& bucket);
    ~DeleteObjectsRequest() override;

    bool Quiet() const { return mQuiet; }
    void SetQuiet(bool quiet) { mQuiet = quiet; }
    const std::string& EncodingType() const { return mEncodingType; }
    void SetEncodingType(const std::string& encodingType) { mEncodingType = encodingType; }
    // In the caller's order, duplicates kept.
    const std::vector<std::string>& KeyList() const { return mKeyList; }
    void SetKeyList(const std::vector<std::string>& keys) { mKeyList = keys; }
    void AddKey(const std::string& key) { mKeyList.push_back(key); }
    void ClearKeyList() { mKeyList.clear(); }
    PayerType RequestPayer() const { return mRequestPayer; }
    void SetRequestPayer(PayerType payer) { mRequestPayer = payer; }

    std::string ComposeBody() const override;
    HeaderMap ExtraHeaders() const override;
    ParameterMap ExtraParameters() const override;

private:
    bool mQuiet;
    std::string mEncodingType;
    std::vector<std::string> mKeyList;
    PayerType mRequestPayer;
};

} // namespace YSS
} // namespace QuendalCloud

/*
 * Request for one page of a bucket's current objects. Delimiter, marker, max keys, prefix and
 * encoding type are OptionalValue fields, so a field never set is kept apart from one set to an
 * empty text. The payer is a plain enum that starts as NotSet.
 */
#pragma once

#include <cstdint>
#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/OptionalValue.h"
#include "storage/model/YssBucketRequest.h"

namespace QuendalCloud {
namespace YSS {

// Lists the current objects of a bucket, one page at a time. Sent with GET.
class ListObjectsRequest : public YssBucketRequest
{
public:
    explicit ListObjectsRequest(const std::string& bucket);
    ~ListObjectsRequest() override;

    // Each setter marks its field as set; nothing here can unset a field again.
    void SetDelimiter(const std::string& delimiter) { mDelimiter.Set(delimiter); }
    void SetMarker(const std::string& marker) { mMarker.Set(marker); }
    // No range check here: zero and negative counts are stored as given.
    void SetMaxKeys(std::int32_t maxKeys) { mMaxKeys.Set(maxKeys); }
    void SetPrefix(const std::string& prefix) { mPrefix.Set(prefix); }
    void SetEncodingType(const std::string& encodingType) { mEncodingType.Set(encodingType); }
    void SetRequestPayer(PayerType payer) { mRequestPayer = payer; }

    // Getters return the wrapper itself, so a caller checks IsSet before reading Value.
    const OptionalValue<std::string>& Delimiter() const { return mDelimiter; }
    const OptionalValue<std::string>& Marker() const { return mMarker; }
    const OptionalValue<std::int32_t>& MaxKeys() const { return mMaxKeys; }
    const OptionalValue<std::string>& Prefix() const { return mPrefix; }
    const OptionalValue<std::string>& EncodingType() const { return mEncodingType; }
    PayerType RequestPayer() const { return mRequestPayer; }

    // "x-yss-request-payer" for a requester-pays listing.
    HeaderMap ExtraHeaders() const override;
    // Each set value, also an empty one.
    ParameterMap ExtraParameters() const override;

private:
    OptionalValue<std::string> mDelimiter;
    OptionalValue<std::string> mMarker;
    OptionalValue<std::int32_t> mMaxKeys;
    OptionalValue<std::string> mPrefix;
    OptionalValue<std::string> mEncodingType;
    PayerType mRequestPayer;
};

} // namespace YSS
} // namespace QuendalCloud

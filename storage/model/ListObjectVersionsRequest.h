/*
 * Describes a version-listing request for one bucket. Each setter marks its OptionalValue as set,
 * and the getters return the wrapper so an unset field can be told from an empty one.
 * ExtraParameters sends only the set fields, next to the "versions" sub-resource.
 */
#pragma once

#include <cstdint>
#include <string>

#include "storage/model/OptionalValue.h"
#include "storage/model/YssBucketRequest.h"

namespace QuendalCloud {
namespace YSS {

// Lists every stored version and delete marker of a bucket, one page at a time. Sent with GET.
class ListObjectVersionsRequest : public YssBucketRequest
{
public:
    // The bucket goes to YssBucketRequest. All filters start unset.
    explicit ListObjectVersionsRequest(const std::string& bucket);
    ~ListObjectVersionsRequest() override;

    // Setting an empty string still marks the field set.
    void SetDelimiter(const std::string& delimiter) { mDelimiter.Set(delimiter); }
    // Together with SetVersionIdMarker, this picks where the next page starts.
    void SetKeyMarker(const std::string& keyMarker) { mKeyMarker.Set(keyMarker); }
    // Accepts any int32 value. No range check is made in this class.
    void SetMaxKeys(std::int32_t maxKeys) { mMaxKeys.Set(maxKeys); }
    void SetPrefix(const std::string& prefix) { mPrefix.Set(prefix); }
    // Sent as "encoding-type" when set.
    void SetEncodingType(const std::string& encodingType) { mEncodingType.Set(encodingType); }
    void SetVersionIdMarker(const std::string& marker) { mVersionIdMarker.Set(marker); }

    // IsSet on the returned wrapper tells whether the parameter will be sent.
    const OptionalValue<std::string>& Delimiter() const { return mDelimiter; }
    const OptionalValue<std::string>& KeyMarker() const { return mKeyMarker; }
    const OptionalValue<std::int32_t>& MaxKeys() const { return mMaxKeys; }
    const OptionalValue<std::string>& Prefix() const { return mPrefix; }
    const OptionalValue<std::string>& EncodingType() const { return mEncodingType; }
    const OptionalValue<std::string>& VersionIdMarker() const { return mVersionIdMarker; }

    // "versions" always, then each set value.
    ParameterMap ExtraParameters() const override;

private:
    // Unset until SetDelimiter is called.
    OptionalValue<std::string> mDelimiter;
    OptionalValue<std::string> mKeyMarker;
    // Sent as "max-keys" when set.
    OptionalValue<std::int32_t> mMaxKeys;
    OptionalValue<std::string> mPrefix;
    OptionalValue<std::string> mEncodingType;
    // Sent as "version-id-marker" when set.
    OptionalValue<std::string> mVersionIdMarker;
};

} // namespace YSS
} // namespace QuendalCloud

/*
 * Describes a multipart-upload listing request for one bucket. Each setter marks its OptionalValue
 * as set, and the getters return that wrapper so callers can tell an unset field from an empty
 * one. ExtraParameters reads these wrappers and turns the set ones into query parameters.
 */
#pragma once

#include <cstdint>
#include <string>

#include "storage/model/OptionalValue.h"
#include "storage/model/YssBucketRequest.h"

namespace QuendalCloud {
namespace YSS {

// Lists a bucket's unfinished multipart uploads, a page at a time. Sent with GET on "uploads".
class ListMultipartUploadsRequest : public YssBucketRequest
{
public:
    // The bucket goes to YssBucketRequest. Every filter starts unset.
    explicit ListMultipartUploadsRequest(const std::string& bucket);
    ~ListMultipartUploadsRequest() override;

    // Setting an empty string still counts as set.
    void SetDelimiter(const std::string& delimiter) { mDelimiter.Set(delimiter); }
    // For the next page, pass NextKeyMarker from the previous result here and NextUploadIdMarker
    // to SetUploadIdMarker.
    void SetKeyMarker(const std::string& keyMarker) { mKeyMarker.Set(keyMarker); }
    // Accepts any int32, including zero or negative values. This class does no check.
    void SetMaxUploads(std::int32_t maxUploads) { mMaxUploads.Set(maxUploads); }
    void SetPrefix(const std::string& prefix) { mPrefix.Set(prefix); }
    // The result decodes keys according to the EncodingType it reads back.
    void SetEncodingType(const std::string& encodingType) { mEncodingType.Set(encodingType); }
    void SetUploadIdMarker(const std::string& marker) { mUploadIdMarker.Set(marker); }

    const OptionalValue<std::string>& Delimiter() const { return mDelimiter; }
    const OptionalValue<std::string>& KeyMarker() const { return mKeyMarker; }
    // Returns the wrapper, so IsSet tells whether the parameter will be sent.
    const OptionalValue<std::int32_t>& MaxUploads() const { return mMaxUploads; }
    const OptionalValue<std::string>& Prefix() const { return mPrefix; }
    const OptionalValue<std::string>& EncodingType() const { return mEncodingType; }
    const OptionalValue<std::string>& UploadIdMarker() const { return mUploadIdMarker; }

    // "uploads" always, then each set value.
    ParameterMap ExtraParameters() const override;

private:
    // Unset until SetDelimiter is called.
    OptionalValue<std::string> mDelimiter;
    OptionalValue<std::string> mKeyMarker;
    // A signed count, unlike the result's unsigned MaxUploads.
    OptionalValue<std::int32_t> mMaxUploads;
    OptionalValue<std::string> mPrefix;
    OptionalValue<std::string> mEncodingType;
    // Sent as "upload-id-marker" when set.
    OptionalValue<std::string> mUploadIdMarker;
};

} // namespace YSS
} // namespace QuendalCloud

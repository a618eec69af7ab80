#pragma once

#include <cstdint>
#include <string>

#include "storage/model/OptionalValue.h"
#include "storage/model/YssObjectRequest.h"

namespace QuendalCloud {
namespace YSS {

// Lists the parts the service holds for one multipart upload. Sent with GET.
class ListPartsRequest : public YssObjectRequest
{
public:
    ListPartsRequest(const std::string& bucket, const std::string& key);
    ListPartsRequest(const std::string& bucket, const std::string& key, const std::string& uploadId);
    ~ListPartsRequest() override;

    void SetUploadId(const std::string& uploadId) { mUploadId = uploadId; }
    const std::string& UploadId() const { return mUploadId; }
    // Above 1000 is sent as 1000.
    void SetMaxParts(std::uint32_t maxParts);
    void SetPartNumberMarker(std::uint32_t marker) { mPartNumberMarker.Set(marker); }
    const OptionalValue<std::uint32_t>& PartNumberMarker() const { return mPartNumberMarker; }
    void SetEncodingType(const std::string& encodingType) { mEncodingType.Set(encodingType); }

    // "uploadId" always, then "max-parts", "part-number-marker" and "encoding-type" when set.
    ParameterMap ExtraParameters() const override;

private:
    std::string mUploadId;
    OptionalValue<std::uint32_t> mMaxParts;
    OptionalValue<std::uint32_t> mPartNumberMarker;
    OptionalValue<std::string> mEncodingType;
};

} // namespace YSS
} // namespace QuendalCloud

#pragma once

#include <cstdint>
#include <string>

#include "storage/model/YssBucketRequest.h"

namespace QuendalCloud {
namespace YSS {

// One page of a bucket's live channels. Sent with GET.
class ListLiveChannelRequest : public YssBucketRequest
{
public:
    // 100 channels per page.
    explicit ListLiveChannelRequest(const std::string& bucket);
    ~ListLiveChannelRequest() override;

    void SetPrefix(const std::string& prefix) { mPrefix = prefix; }
    void SetMarker(const std::string& marker) { mMarker = marker; }
    const std::string& Marker() const { return mMarker; }
    void SetMaxKeys(std::uint32_t maxKeys) { mMaxKeys = maxKeys; }

    // The bucket check, then 101056 unless 1 <= max keys < 1000.
    int Validate() const override;
    // "live", "max-keys", and "prefix" and "marker" when set.
    ParameterMap ExtraParameters() const override;

private:
    std::string mPrefix;
    std::string mMarker;
    std::uint32_t mMaxKeys;
};

} // namespace YSS
} // namespace QuendalCloud

/*
 * Declares the result of a channel-stat query. It holds the connection time, status and remote
 * address of the current push, plus its video and audio properties. All values are set from the
 * body at construction and read through const getters.
 */
#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// A channel's current stream: root "LiveChannelStat".
class GetLiveChannelStatResult : public YssResult
{
public:
    GetLiveChannelStatResult();
    explicit GetLiveChannelStatResult(const std::string& body);
    explicit GetLiveChannelStatResult(const std::shared_ptr<std::iostream>& body);
    ~GetLiveChannelStatResult() override;

    GetLiveChannelStatResult(const GetLiveChannelStatResult&) = default;
    GetLiveChannelStatResult(GetLiveChannelStatResult&&) = default;
    GetLiveChannelStatResult& operator=(const GetLiveChannelStatResult&) = default;
    GetLiveChannelStatResult& operator=(GetLiveChannelStatResult&&) = default;

    const std::string& ConnectedTime() const { return mConnectedTime; }
    // Unknown (99) when the body has no status.
    LiveChannelStatus Status() const { return mStatus; }
    const std::string& RemoteAddr() const { return mRemoteAddr; }
    // Video figures, which stay zero or empty when the body has no "Video" element.
    std::uint32_t Width() const { return mWidth; }
    std::uint32_t Height() const { return mHeight; }
    std::uint64_t FrameRate() const { return mFrameRate; }
    // Kept separate from AudioBandwidth, although both are read from a child named "Bandwidth".
    std::uint64_t VideoBandwidth() const { return mVideoBandwidth; }
    const std::string& VideoCodec() const { return mVideoCodec; }
    // Audio figures, which stay zero or empty when the body has no "Audio" element.
    std::uint64_t SampleRate() const { return mSampleRate; }
    std::uint64_t AudioBandwidth() const { return mAudioBandwidth; }
    const std::string& AudioCodec() const { return mAudioCodec; }
private:
    void Parse(const std::string& body);

    // Stored as the body's text, not converted to a time value.
    std::string mConnectedTime;
    LiveChannelStatus mStatus;
    std::string mRemoteAddr;
    // Width and height are 32-bit, unlike the other numeric fields.
    std::uint32_t mWidth;
    std::uint32_t mHeight;
    std::uint64_t mFrameRate;
    std::uint64_t mVideoBandwidth;
    std::string mVideoCodec;
    std::uint64_t mSampleRate;
    std::uint64_t mAudioBandwidth;
    std::string mAudioCodec;
};

} // namespace YSS
} // namespace QuendalCloud

#pragma once

#include <cstdint>
#include <string>

#include "storage/model/LiveChannelRequest.h"

namespace QuendalCloud {
namespace YSS {

// What a signed RTMP URL lets a streamer publish to: one channel's playlist
// until the expiry (seconds since 1970; the client refuses 0).
class GenerateRTMPSignedUrlRequest : public LiveChannelRequest
{
public:
    GenerateRTMPSignedUrlRequest(const std::string& bucket, const std::string& channelName,
                                 const std::string& playlistName, std::int64_t expires);
    ~GenerateRTMPSignedUrlRequest() override;

    const std::string& PlaylistName() const { return mPlaylistName; }
    void SetPlaylistName(const std::string& playlistName) { mPlaylistName = playlistName; }
    std::int64_t Expires() const { return mExpires; }
    void SetExpires(std::int64_t expires) { mExpires = expires; }

    // Only "playlistName", and nothing without one.
    ParameterMap CollectParameters() const override;

private:
    std::string mPlaylistName;
    std::int64_t mExpires;
};

} // namespace YSS
} // namespace QuendalCloud

/*
 * Holds the channel, playlist and expiry behind a signed RTMP URL and gives back the playlist as
 * the only query parameter.
 */
#include "storage/model/GenerateRTMPSignedUrlRequest.h"

namespace QuendalCloud {
namespace YSS {

GenerateRTMPSignedUrlRequest::GenerateRTMPSignedUrlRequest(const std::string& bucket, const std::string& channelName,
                                                           const std::string& playlistName, std::int64_t expires)
    : LiveChannelRequest(bucket, channelName), mPlaylistName(playlistName), mExpires(expires)
{
}

GenerateRTMPSignedUrlRequest::~GenerateRTMPSignedUrlRequest() = default;

ParameterMap GenerateRTMPSignedUrlRequest::CollectParameters() const
{
    ParameterMap parameters;
    // An empty playlist name gives an empty map. The expiry is never put in this map; Expires
    // gives it separately.
    if (!mPlaylistName.empty()) {
        parameters["playlistName"] = mPlaylistName;
    }
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud

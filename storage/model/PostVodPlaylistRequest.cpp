/*
 * Builds and checks a request that stores a VOD playlist for a channel's time span. The object key
 * is derived from the channel and playlist names.
 */
#include "storage/model/PostVodPlaylistRequest.h"

#include "storage/foundation/ModelErrors.h"
#include "storage/foundation/Validators.h"

namespace QuendalCloud {
namespace YSS {

PostVodPlaylistRequest::PostVodPlaylistRequest(const std::string& bucket, const std::string& channelName,
                                               const std::string& playlistName, std::uint64_t startTime,
                                               std::uint64_t endTime)
    : VodTimeSpanRequest(bucket, channelName, startTime, endTime), mPlaylistName(playlistName)
{
    // The key is fixed here at construction: channel "live" and playlist "a.m3u8" give the key
    // "live/a.m3u8".
    SetKey(channelName + "/" + playlistName);
}

PostVodPlaylistRequest::~PostVodPlaylistRequest() = default;

int PostVodPlaylistRequest::Validate() const
{
    // The span and base checks run first, so their error code wins over a bad playlist name.
    if (const int code = VodTimeSpanRequest::Validate()) {
        return code;
    }
    return IsValidPlaylistName(mPlaylistName) ? 0 : ModelErrorInvalidPlaylistName;
}

} // namespace YSS
} // namespace QuendalCloud

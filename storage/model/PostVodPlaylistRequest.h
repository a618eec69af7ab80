#pragma once

#include <cstdint>
#include <string>

#include "storage/model/VodTimeSpanRequest.h"

namespace QuendalCloud {
namespace YSS {

// Stores a playlist of a channel's recordings in a time span as the object
// channel "/" playlist name. Sent with POST.
class PostVodPlaylistRequest : public VodTimeSpanRequest
{
public:
    PostVodPlaylistRequest(const std::string& bucket, const std::string& channelName,
                           const std::string& playlistName, std::uint64_t startTime, std::uint64_t endTime);
    ~PostVodPlaylistRequest() override;

    const std::string& PlaylistName() const { return mPlaylistName; }

    // The span checks, then 101053 for a bad playlist name.
    int Validate() const override;

private:
    std::string mPlaylistName;
};

} // namespace YSS
} // namespace QuendalCloud

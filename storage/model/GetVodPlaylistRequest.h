#pragma once

#include <cstdint>
#include <string>

#include "storage/model/VodTimeSpanRequest.h"

namespace QuendalCloud {
namespace YSS {

// A playlist of a channel's recordings in a time span, answered at once. Sent with GET.
class GetVodPlaylistRequest : public VodTimeSpanRequest
{
public:
    GetVodPlaylistRequest(const std::string& bucket, const std::string& channelName, std::uint64_t startTime,
                          std::uint64_t endTime);
};

} // namespace YSS
} // namespace QuendalCloud

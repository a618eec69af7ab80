/*
 * Passes bucket, channel and the start and end times straight to VodTimeSpanRequest, adding no
 * fields or parameters of its own.
 */
#include "storage/model/GetVodPlaylistRequest.h"

namespace QuendalCloud {
namespace YSS {

GetVodPlaylistRequest::GetVodPlaylistRequest(const std::string& bucket, const std::string& channelName,
                                             std::uint64_t startTime, std::uint64_t endTime)
    : VodTimeSpanRequest(bucket, channelName, startTime, endTime)
{
}

} // namespace YSS
} // namespace QuendalCloud

#pragma once

#include <cstdint>
#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/LiveChannelOperationRequest.h"

namespace QuendalCloud {
namespace YSS {

// Creates (or reconfigures) a live channel. Sent with PUT.
class PutLiveChannelRequest : public LiveChannelOperationRequest
{
public:
    // Enabled, type HLS, 5-second fragments, 3 of them, "playlist.m3u8", no snapshots.
    PutLiveChannelRequest(const std::string& bucket, const std::string& channelName,
                          const std::string& type = "HLS");
    ~PutLiveChannelRequest() override;

    void SetStatus(LiveChannelStatus status) { mStatus = status; }
    void SetDescription(const std::string& description) { mDescription = description; }
    void SetChannelType(const std::string& type) { mType = type; }
    void SetFragDuration(std::uint64_t seconds) { mFragDuration = seconds; }
    void SetFragCount(std::uint64_t count) { mFragCount = count; }
    void SetPlaylistName(const std::string& playlistName) { mPlaylistName = playlistName; }
    // Snapshots of the stream written to another bucket every interval seconds.
    void SetSnapshot(const std::string& roleName, const std::string& destBucket, const std::string& notifyTopic,
                     std::uint64_t interval);

    // The channel checks, then 101046 status, 101049 description, 101050 type,
    // 101051 and 101052 fragments, 101053 playlist, 101048 and 101054 snapshot.
    int Validate() const override;
    std::string ComposeBody() const override;

private:
    LiveChannelStatus mStatus;
    std::string mDescription;
    std::string mType;
    std::uint64_t mFragDuration;
    std::uint64_t mFragCount;
    std::string mPlaylistName;
    bool mSnapshot;
    std::string mRoleName;
    std::string mDestBucket;
    std::string mNotifyTopic;
    std::uint64_t mInterval;
};

} // namespace YSS
} // namespace QuendalCloud

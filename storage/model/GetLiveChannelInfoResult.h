/*
 * Declares the result of a channel-configuration query. It holds read-only values set from the XML
 * body at construction, and copy and move are left to the compiler.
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

// A channel's configuration: root "LiveChannelConfiguration".
class GetLiveChannelInfoResult : public YssResult
{
public:
    GetLiveChannelInfoResult();
    explicit GetLiveChannelInfoResult(const std::string& body);
    explicit GetLiveChannelInfoResult(const std::shared_ptr<std::iostream>& body);
    ~GetLiveChannelInfoResult() override;

    GetLiveChannelInfoResult(const GetLiveChannelInfoResult&) = default;
    GetLiveChannelInfoResult(GetLiveChannelInfoResult&&) = default;
    GetLiveChannelInfoResult& operator=(const GetLiveChannelInfoResult&) = default;
    GetLiveChannelInfoResult& operator=(GetLiveChannelInfoResult&&) = default;

    // Type, playlist name and the two fragment values come from the "Target" element of the body.
    const std::string& Type() const { return mType; }
    // Unknown (99) when the body has no status.
    LiveChannelStatus Status() const { return mStatus; }
    const std::string& Description() const { return mDescription; }
    const std::string& PlaylistName() const { return mPlaylistName; }
    // Both fragment values are read as unsigned 64-bit numbers and are zero when the body has no
    // "Target".
    std::uint64_t FragDuration() const { return mFragDuration; }
    std::uint64_t FragCount() const { return mFragCount; }
private:
    void Parse(const std::string& body);

    std::string mType;
    // Starts as Unknown, and only ReadChildStatus in Parse changes it.
    LiveChannelStatus mStatus;
    std::string mDescription;
    std::string mPlaylistName;
    std::uint64_t mFragDuration;
    std::uint64_t mFragCount;
};

} // namespace YSS
} // namespace QuendalCloud

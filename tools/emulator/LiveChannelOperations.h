#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "tools/emulator/ObjectSideDocuments.h"

namespace YssEmulator {

class IncomingRequest;
class ObjectStore;
class Reply;
class ServerClock;

// Live channels, kept per bucket in memory: a channel answers what was put,
// never streams (its stat is idle, its history empty), and its recordings play
// back as a playlist of fragments over the asked span.
class LiveChannelOperations {
public:
    LiveChannelOperations(ObjectStore &store, const ServerClock &clock);

    void PutLiveChannel(IncomingRequest &request, Reply &reply);
    void PutLiveChannelStatus(IncomingRequest &request, Reply &reply);
    void DeleteLiveChannel(IncomingRequest &request, Reply &reply);
    void GetLiveChannelInfo(IncomingRequest &request, Reply &reply);
    void GetLiveChannelStat(IncomingRequest &request, Reply &reply);
    void GetLiveChannelHistory(IncomingRequest &request, Reply &reply);
    void ListLiveChannel(IncomingRequest &request, Reply &reply);
    // Stores the playlist as the object channel "/" playlist name.
    void PostVodPlaylist(IncomingRequest &request, Reply &reply);
    void GetVodPlaylist(IncomingRequest &request, Reply &reply);

private:
    struct Channel {
        LiveChannelConfig config;
        int64_t lastModified = 0;
    };

    // A copy of the channel; false (answered) when the bucket or channel is missing.
    bool FindChannel(IncomingRequest &request, Reply &reply, const std::string &name, Channel &channel);
    // The span of a vod request; false (answered) when it is not valid.
    bool ReadSpan(IncomingRequest &request, Reply &reply, uint64_t &start, uint64_t &end);
    std::string PublishUrl(const IncomingRequest &request, const std::string &name) const;
    std::string PlayUrl(const IncomingRequest &request, const std::string &name, const Channel &channel) const;

    ObjectStore &mStore;
    const ServerClock &mClock;
    std::mutex mMutex;
    std::map<std::string, std::map<std::string, Channel>> mChannels;  // bucket, channel name
};

}  // namespace YssEmulator

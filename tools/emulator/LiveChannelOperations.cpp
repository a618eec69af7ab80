/*
 * Serves live channel requests from an in-memory map of bucket to channel name, guarded by one
 * mutex. The object store is used only to check that a bucket exists and to store vod playlists.
 * Lookups go through FindChannel, which answers a missing bucket or channel itself and returns a
 * copy, so replies are built without holding the lock. Vod requests read a start and end time.
 * Playlist then turns the channel's fragment length into M3U8 text over that span, which is either
 * returned or stored as an object.
 */
#include "tools/emulator/LiveChannelOperations.h"

#include <algorithm>

#include "tools/emulator/IncomingRequest.h"
#include "tools/emulator/ObjectStore.h"
#include "tools/emulator/OperationSupport.h"
#include "tools/emulator/Reply.h"
#include "tools/emulator/ServerClock.h"
#include "tools/emulator/WireText.h"
#include "tools/emulator/XmlText.h"

namespace YssEmulator {

namespace {

constexpr uint64_t kMaxDocument = 64 * 1024;
// The vod span in seconds must be shorter than this one day.
constexpr uint64_t kMaxSpanSeconds = 24 * 60 * 60;
constexpr uint64_t kMaxListKeys = 1000;
const char kPlaylistType[] = "application/x-mpegURL";

// Fragments of the configured length over [start, end).
std::string Playlist(const LiveChannelConfig &config, uint64_t start, uint64_t end)
{
    // A fragment length of 0 counts as 1. Each fragment is named by its start time and the last
    // one is cut at end: with 5 s fragments over [0, 12), the entries are 0.ts and 5.ts of 5 s
    // each, then 10.ts of 2 s.
    const uint64_t fragment = std::max<uint64_t>(1, config.fragDuration);
    std::string text = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:" + std::to_string(fragment) +
                       "\n#EXT-X-MEDIA-SEQUENCE:0\n";
    for (uint64_t at = start; at < end; at += fragment) {
        text += "#EXTINF:" + std::to_string(std::min(fragment, end - at)) + ".000,\n" + std::to_string(at) + ".ts\n";
    }
    return text + "#EXT-X-ENDLIST\n";
}

}  // namespace

LiveChannelOperations::LiveChannelOperations(ObjectStore &store, const ServerClock &clock)
    : mStore(store), mClock(clock)
{
}

std::string LiveChannelOperations::PublishUrl(const IncomingRequest &request, const std::string &name) const
{
    return "rtmp://" + request.bucket + "." + request.host + "/live/" + name;
}

std::string LiveChannelOperations::PlayUrl(const IncomingRequest &request, const std::string &name,
                                           const Channel &channel) const
{
    // Ends with the channel's configured playlist name, placed under the channel name.
    return "http://" + request.bucket + "." + request.host + "/" + name + "/" + channel.config.playlistName;
}

bool LiveChannelOperations::FindChannel(IncomingRequest &request, Reply &reply, const std::string &name,
                                        Channel &channel)
{
    // The bucket is checked in the store before the channel map, so a missing bucket is answered
    // as NoSuchBucket and not NoSuchLiveChannel.
    if (!mStore.FindBucket(request.bucket)) {
        FailOnStore(reply, request, StoreStatus::NoSuchBucket);
        return false;
    }
    std::lock_guard<std::mutex> lock(mMutex);
    auto bucket = mChannels.find(request.bucket);
    if (bucket != mChannels.end()) {
        auto found = bucket->second.find(name);
        if (found != bucket->second.end()) {
            // A copy, so the caller can still use it after the lock is released.
            channel = found->second;
            return true;
        }
    }
    Fail(reply, request, 404, "NoSuchLiveChannel", "The specified live channel does not exist.",
         {{"LiveChannel", name}});
    return false;
}

void LiveChannelOperations::PutLiveChannel(IncomingRequest &request, Reply &reply)
{
    std::string body;
    // The document is read and parsed before the bucket check, so a bad document is answered
    // first.
    if (!ReadSmallBody(request, reply, kMaxDocument, "MalformedXML", "The configuration is too large.", body)) return;
    Channel channel;
    if (!ParseLiveChannelDocument(body, channel.config)) {
        Fail(reply, request, 400, "MalformedXML", "The live channel configuration is not valid.");
        return;
    }
    if (!mStore.FindBucket(request.bucket)) {
        FailOnStore(reply, request, StoreStatus::NoSuchBucket);
        return;
    }
    channel.lastModified = mClock.Now();
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Creates the bucket's map on first use and replaces any channel of the same name,
        // including its modification time.
        mChannels[request.bucket][request.key] = channel;
    }
    XmlText xml("CreateLiveChannelResult");
    xml.Open("PublishUrls").Element("Url", PublishUrl(request, request.key)).Close("PublishUrls");
    xml.Open("PlayUrls").Element("Url", PlayUrl(request, request.key, channel)).Close("PlayUrls");
    reply.SetTextBody(xml.Finish(), "application/xml");
}

void LiveChannelOperations::PutLiveChannelStatus(IncomingRequest &request, Reply &reply)
{
    const std::string status = request.Param("status");
    if (status != "enabled" && status != "disabled") {
        Fail(reply, request, 400, "InvalidArgument", "The status must be enabled or disabled.",
             {{"ArgumentName", "status"}, {"ArgumentValue", status}});
        return;
    }
    Channel channel;
    if (!FindChannel(request, reply, request.key, channel)) return;
    // The channel is looked up again under the lock so the stored entry changes and not the copy.
    std::lock_guard<std::mutex> lock(mMutex);
    Channel &kept = mChannels[request.bucket][request.key];
    kept.config.status = status;
    kept.lastModified = mClock.Now();
}

void LiveChannelOperations::DeleteLiveChannel(IncomingRequest &request, Reply &reply)
{
    Channel channel;
    if (!FindChannel(request, reply, request.key, channel)) return;
    std::lock_guard<std::mutex> lock(mMutex);
    mChannels[request.bucket].erase(request.key);
    // A successful delete answers with no body.
    reply.status = 204;
}

void LiveChannelOperations::GetLiveChannelInfo(IncomingRequest &request, Reply &reply)
{
    Channel channel;
    if (!FindChannel(request, reply, request.key, channel)) return;
    const LiveChannelConfig &config = channel.config;
    XmlText xml("LiveChannelConfiguration");
    xml.Element("Description", config.description).Element("Status", config.status);
    xml.Open("Target")
        .Element("Type", config.type)
        .Element("FragDuration", config.fragDuration)
        .Element("FragCount", config.fragCount)
        .Element("PlaylistName", config.playlistName)
        .Close("Target");
    reply.SetTextBody(xml.Finish(), "application/xml");
}

void LiveChannelOperations::GetLiveChannelStat(IncomingRequest &request, Reply &reply)
{
    Channel channel;
    if (!FindChannel(request, reply, request.key, channel)) return;
    XmlText xml("LiveChannelStat");
    // No channel ever streams, so the stat reads Disabled when the status is exactly "disabled"
    // and Idle otherwise.
    xml.Element("Status", channel.config.status == "disabled" ? "Disabled" : "Idle");
    reply.SetTextBody(xml.Finish(), "application/xml");
}

void LiveChannelOperations::GetLiveChannelHistory(IncomingRequest &request, Reply &reply)
{
    Channel channel;
    if (!FindChannel(request, reply, request.key, channel)) return;
    reply.SetTextBody(XmlText("LiveChannelHistory").Finish(), "application/xml");
}

void LiveChannelOperations::ListLiveChannel(IncomingRequest &request, Reply &reply)
{
    uint64_t maxKeys = 100;
    if (request.HasParam("max-keys") &&
        (!ParseUint64(request.Param("max-keys"), maxKeys) || maxKeys == 0 || maxKeys > kMaxListKeys)) {
        Fail(reply, request, 400, "InvalidArgument", "The max-keys is not valid.", {{"ArgumentName", "max-keys"}});
        return;
    }
    if (!mStore.FindBucket(request.bucket)) {
        FailOnStore(reply, request, StoreStatus::NoSuchBucket);
        return;
    }
    const std::string prefix = request.Param("prefix");
    const std::string marker = request.Param("marker");
    std::map<std::string, Channel> channels;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // The map is copied under the lock so the XML can be written without holding it.
        channels = mChannels[request.bucket];
    }
    XmlText xml("ListLiveChannelResult");
    xml.Element("Prefix", prefix).Element("Marker", marker).Element("MaxKeys", maxKeys);
    std::string body;
    uint64_t listed = 0;
    std::string last;
    bool truncated = false;
    // Listing starts strictly after marker, so the name given as marker is not listed again.
    for (auto it = channels.upper_bound(marker); it != channels.end(); ++it) {
        if (!StartsWith(it->first, prefix)) continue;
        // Meeting one more match after maxKeys is what marks the page as truncated: with channels
        // a, b and c and a max of 2, a and b are listed and NextMarker is b, so the next page
        // starts at c.
        if (listed == maxKeys) {
            truncated = true;
            break;
        }
        ++listed;
        last = it->first;
        xml.Open("LiveChannel")
            .Element("Name", it->first)
            .Element("Description", it->second.config.description)
            .Element("Status", it->second.config.status)
            .Element("LastModified", FormatIso8601(it->second.lastModified));
        xml.Open("PublishUrls").Element("Url", PublishUrl(request, it->first)).Close("PublishUrls");
        xml.Open("PlayUrls").Element("Url", PlayUrl(request, it->first, it->second)).Close("PlayUrls");
        xml.Close("LiveChannel");
    }
    xml.Element("IsTruncated", truncated ? "true" : "false");
    if (truncated) xml.Element("NextMarker", last);
    reply.SetTextBody(xml.Finish(), "application/xml");
}

bool LiveChannelOperations::ReadSpan(IncomingRequest &request, Reply &reply, uint64_t &start, uint64_t &end)
{
    if (ParseUint64(request.Param("startTime"), start) && ParseUint64(request.Param("endTime"), end) &&
        end > start && end - start < kMaxSpanSeconds) {
        return true;
    }
    Fail(reply, request, 400, "InvalidArgument", "The time span is not valid.",
         {{"StartTime", request.Param("startTime")}, {"EndTime", request.Param("endTime")}});
    return false;
}

void LiveChannelOperations::PostVodPlaylist(IncomingRequest &request, Reply &reply)
{
    // The key "chan/list.m3u8" splits into channel "chan" and playlist "list.m3u8"; without a
    // slash the playlist is empty and is refused below.
    const size_t slash = request.key.find('/');
    const std::string name = request.key.substr(0, slash);
    const std::string playlist = slash == std::string::npos ? std::string() : request.key.substr(slash + 1);
    uint64_t start = 0, end = 0;
    Channel channel;
    if (!ReadSpan(request, reply, start, end) || !FindChannel(request, reply, name, channel)) return;
    // The name needs at least one character before ".m3u8", so ".m3u8" alone fails; this check
    // runs only after the span and channel checks.
    if (playlist.size() < 6 || playlist.compare(playlist.size() - 5, 5, ".m3u8") != 0) {
        Fail(reply, request, 400, "InvalidArgument", "The playlist name is not valid.", {{"PlaylistName", playlist}});
        return;
    }
    StoredObject object;
    // The stored playlist carries the M3U8 content type, and the store's result goes to
    // FailOnStore.
    FailOnStore(reply, request,
                StoreTextObject(mStore, request, Playlist(channel.config, start, end), "Normal",
                                {{"Content-Type", kPlaylistType}}, mClock.Now(), object));
}

void LiveChannelOperations::GetVodPlaylist(IncomingRequest &request, Reply &reply)
{
    uint64_t start = 0, end = 0;
    Channel channel;
    if (!ReadSpan(request, reply, start, end) || !FindChannel(request, reply, request.key, channel)) return;
    // The same text PostVodPlaylist builds, returned directly instead of stored; here the key
    // names the channel itself.
    reply.SetTextBody(Playlist(channel.config, start, end), kPlaylistType);
}

}  // namespace YssEmulator

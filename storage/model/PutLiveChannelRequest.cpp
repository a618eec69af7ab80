/*
 * Holds a live channel's configuration, checks it against fixed limits and writes it as a
 * LiveChannelConfiguration XML document. The constructor fills in defaults, so a request needs
 * only a bucket and a channel. The setters overwrite single fields, and SetSnapshot switches on
 * the optional snapshot block. Validate and ComposeBody both read the same fields. Validate
 * returns at the first failing check, in this order: base, status, description, type, fragments,
 * playlist, snapshot.
 */
#include "storage/model/PutLiveChannelRequest.h"

#include "storage/foundation/ModelErrors.h"
#include "storage/foundation/Validators.h"
#include "storage/model/LiveChannelChecks.h"
#include "storage/model/XmlWriting.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// The description length is counted in bytes of the string, so multi-byte UTF-8 text reaches the
// limit sooner.
constexpr std::size_t kMaxDescription = 128;
constexpr std::uint64_t kMinFrag = 1;
constexpr std::uint64_t kMaxFrag = 100;

// An inclusive range of 1..100, shared by fragment duration, fragment count and snapshot interval:
// 0 and 101 fail, while 1 and 100 pass.
bool InFragRange(std::uint64_t value)
{
    return value >= kMinFrag && value <= kMaxFrag;
}

} // namespace

PutLiveChannelRequest::PutLiveChannelRequest(const std::string& bucket, const std::string& channelName,
                                             const std::string& type)
    : LiveChannelOperationRequest(bucket, channelName),
      mStatus(LiveChannelStatus::Enabled),
      mType(type),
      mFragDuration(5),
      mFragCount(3),
      mPlaylistName("playlist.m3u8"),
      mSnapshot(false),
      mInterval(0)
{
}

PutLiveChannelRequest::~PutLiveChannelRequest() = default;

// All four values are taken together. An empty role or topic is accepted here and caught only by
// Validate.
void PutLiveChannelRequest::SetSnapshot(const std::string& roleName, const std::string& destBucket,
                                        const std::string& notifyTopic, std::uint64_t interval)
{
    mSnapshot = true;
    mRoleName = roleName;
    mDestBucket = destBucket;
    mNotifyTopic = notifyTopic;
    mInterval = interval;
}

int PutLiveChannelRequest::Validate() const
{
    if (const int code = LiveChannelOperationRequest::Validate()) {
        return code;
    }
    if (!IsSettableLiveChannelStatus(mStatus)) {
        return ModelErrorInvalidLiveChannelStatus;
    }
    if (mDescription.size() > kMaxDescription) {
        return ModelErrorInvalidLiveChannelDescription;
    }
    // The type is compared exactly, so "hls" fails while the default "HLS" passes.
    if (mType != "HLS") {
        return ModelErrorInvalidChannelType;
    }
    if (!InFragRange(mFragDuration)) {
        return ModelErrorInvalidFragDuration;
    }
    if (!InFragRange(mFragCount)) {
        return ModelErrorInvalidFragCount;
    }
    if (!IsValidPlaylistName(mPlaylistName)) {
        return ModelErrorInvalidPlaylistName;
    }
    // Snapshot fields are checked only after SetSnapshot; otherwise they stay empty and 0 and are
    // never written.
    if (mSnapshot) {
        if (!IsValidBucketName(mDestBucket)) {
            return ModelErrorInvalidDestBucketName;
        }
        // The interval uses the same 1..100 range as the fragments, so an interval of 0 fails.
        if (mRoleName.empty() || mNotifyTopic.empty() || !InFragRange(mInterval)) {
            return ModelErrorInvalidSnapshot;
        }
    }
    return 0;
}

std::string PutLiveChannelRequest::ComposeBody() const
{
    // Elements are written in this fixed order with indents of 0, 2 and 4. Values are passed as
    // they stand, whether or not Validate was called.
    std::string body = kXmlDeclarationLine;
    body += XmlOpenLine(0, "LiveChannelConfiguration");
    body += XmlElementLine(2, "Description", mDescription);
    body += XmlElementLine(2, "Status", LiveChannelStatusToString(mStatus));
    body += XmlOpenLine(2, "Target");
    body += XmlElementLine(4, "Type", mType);
    body += XmlElementLine(4, "FragDuration", std::to_string(mFragDuration));
    body += XmlElementLine(4, "FragCount", std::to_string(mFragCount));
    body += XmlElementLine(4, "PlaylistName", mPlaylistName);
    body += XmlCloseLine(2, "Target");
    // The Snapshot block appears only after SetSnapshot, between Target and the closing root tag.
    if (mSnapshot) {
        body += XmlOpenLine(2, "Snapshot");
        body += XmlElementLine(4, "RoleName", mRoleName);
        body += XmlElementLine(4, "DestBucket", mDestBucket);
        body += XmlElementLine(4, "NotifyTopic", mNotifyTopic);
        body += XmlElementLine(4, "Interval", std::to_string(mInterval));
        body += XmlCloseLine(2, "Snapshot");
    }
    body += XmlCloseLine(0, "LiveChannelConfiguration");
    return body;
}

} // namespace YSS
} // namespace QuendalCloud

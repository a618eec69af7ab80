#include "storage/model/PutLiveChannelRequest.h"

#include "storage/foundation/Encoding.h"
#include "storage/foundation/ModelErrors.h"
#include "storage/foundation/Validators.h"
#include "storage/model/LiveChannelChecks.h"

namespace QuendalCloud {
namespace YSS {

namespace {

constexpr std::size_t kMaxDescription = 128;
constexpr std::uint64_t kMinFrag = 1;
constexpr std::uint64_t kMaxFrag = 100;

bool InFragRange(std::uint64_t value)
{
    return value >= kMinFrag && value <= kMaxFrag;
}

std::string Line(int depth, const char* name, const std::string& text)
{
    return std::string(static_cast<std::size_t>(depth) * 2, ' ') + "<" + name + ">" + XmlEscape(text) + "</" +
           name + ">\n";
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
    if (mSnapshot) {
        if (!IsValidBucketName(mDestBucket)) {
            return ModelErrorInvalidDestBucketName;
        }
        if (mRoleName.empty() || mNotifyTopic.empty() || !InFragRange(mInterval)) {
            return ModelErrorInvalidSnapshot;
        }
    }
    return 0;
}

std::string PutLiveChannelRequest::ComposeBody() const
{
    std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LiveChannelConfiguration>\n";
    body += Line(1, "Description", mDescription);
    body += Line(1, "Status", LiveChannelStatusToString(mStatus));
    body += "  <Target>\n";
    body += Line(2, "Type", mType);
    body += Line(2, "FragDuration", std::to_string(mFragDuration));
    body += Line(2, "FragCount", std::to_string(mFragCount));
    body += Line(2, "PlaylistName", mPlaylistName);
    body += "  </Target>\n";
    if (mSnapshot) {
        body += "  <Snapshot>\n";
        body += Line(2, "RoleName", mRoleName);
        body += Line(2, "DestBucket", mDestBucket);
        body += Line(2, "NotifyTopic", mNotifyTopic);
        body += Line(2, "Interval", std::to_string(mInterval));
        body += "  </Snapshot>\n";
    }
    body += "</LiveChannelConfiguration>\n";
    return body;
}

} // namespace YSS
} // namespace QuendalCloud

/*
 * Turns a channel-configuration XML body into a status, a description and target settings. The
 * default constructor sets the status to Unknown and both fragment values to zero. The body
 * constructors then call Parse.
 */
#include "storage/model/GetLiveChannelInfoResult.h"

#include <tinyxml2.h>

#include "storage/model/LiveChannelXml.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

GetLiveChannelInfoResult::GetLiveChannelInfoResult()
    : mStatus(LiveChannelStatus::Unknown), mFragDuration(0), mFragCount(0)
{
}

GetLiveChannelInfoResult::GetLiveChannelInfoResult(const std::string& body) : GetLiveChannelInfoResult()
{
    Parse(body);
}

GetLiveChannelInfoResult::GetLiveChannelInfoResult(const std::shared_ptr<std::iostream>& body) : GetLiveChannelInfoResult()
{
    // The stream is read whole into one string before parsing.
    Parse(ReadWholeStream(body));
}

GetLiveChannelInfoResult::~GetLiveChannelInfoResult() = default;

void GetLiveChannelInfoResult::Parse(const std::string& body)
{
    ParseXml(body, "LiveChannelConfiguration", ParseRule::RootMatch, [this](const tinyxml2::XMLElement& root) {
        ReadChildStatus(root, mStatus);
        ReadChildText(root, "Description", mDescription);
        // Type, playlist name and the fragment settings are read only under "Target". Without that
        // element they keep their constructor values: empty strings or zero.
        if (const tinyxml2::XMLElement* target = root.FirstChildElement("Target")) {
            ReadChildText(*target, "Type", mType);
            ReadChildText(*target, "PlaylistName", mPlaylistName);
            ReadChildUint64(*target, "FragDuration", mFragDuration);
            ReadChildUint64(*target, "FragCount", mFragCount);
        }
    });
}

} // namespace YSS
} // namespace QuendalCloud

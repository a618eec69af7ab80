/*
 * Turns a channel-stat XML body into connection, video and audio figures. The default constructor
 * zeroes every number and sets the status to Unknown. The body constructors then call Parse, which
 * reads the top-level fields first and then the optional "Video" and "Audio" groups.
 */
#include "storage/model/GetLiveChannelStatResult.h"

#include <tinyxml2.h>

#include "storage/model/LiveChannelXml.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

GetLiveChannelStatResult::GetLiveChannelStatResult()
    : mStatus(LiveChannelStatus::Unknown),
      mWidth(0),
      mHeight(0),
      mFrameRate(0),
      mVideoBandwidth(0),
      mSampleRate(0),
      mAudioBandwidth(0)
{
}

GetLiveChannelStatResult::GetLiveChannelStatResult(const std::string& body) : GetLiveChannelStatResult()
{
    Parse(body);
}

GetLiveChannelStatResult::GetLiveChannelStatResult(const std::shared_ptr<std::iostream>& body) : GetLiveChannelStatResult()
{
    Parse(ReadWholeStream(body));
}

GetLiveChannelStatResult::~GetLiveChannelStatResult() = default;

void GetLiveChannelStatResult::Parse(const std::string& body)
{
    ParseXml(body, "LiveChannelStat", ParseRule::RootMatch, [this](const tinyxml2::XMLElement& root) {
        ReadChildText(root, "ConnectedTime", mConnectedTime);
        ReadChildStatus(root, mStatus);
        ReadChildText(root, "RemoteAddr", mRemoteAddr);
        // Both groups have children named "Bandwidth" and "Codec", so the parent element decides
        // which field each value goes into. When a group is absent, its fields keep zero or empty.
        if (const tinyxml2::XMLElement* video = root.FirstChildElement("Video")) {
            // Width and height are read as 32-bit values, and the other numbers as 64-bit.
            ReadChildUint32(*video, "Width", mWidth);
            ReadChildUint32(*video, "Height", mHeight);
            ReadChildUint64(*video, "FrameRate", mFrameRate);
            ReadChildUint64(*video, "Bandwidth", mVideoBandwidth);
            ReadChildText(*video, "Codec", mVideoCodec);
        }
        if (const tinyxml2::XMLElement* audio = root.FirstChildElement("Audio")) {
            ReadChildUint64(*audio, "SampleRate", mSampleRate);
            ReadChildUint64(*audio, "Bandwidth", mAudioBandwidth);
            ReadChildText(*audio, "Codec", mAudioCodec);
        }
    });
}

} // namespace YSS
} // namespace QuendalCloud

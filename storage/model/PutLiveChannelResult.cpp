/*
 * Parses the body answered to a channel creation, given either as text or as a stream, into the
 * publish and play URLs.
 */
#include "storage/model/PutLiveChannelResult.h"

#include <tinyxml2.h>

#include "storage/model/LiveChannelXml.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

PutLiveChannelResult::PutLiveChannelResult()
{
}

PutLiveChannelResult::PutLiveChannelResult(const std::string& body) : PutLiveChannelResult()
{
    Parse(body);
}

PutLiveChannelResult::PutLiveChannelResult(const std::shared_ptr<std::iostream>& body) : PutLiveChannelResult()
{
    // The stream is read whole into one string first, so both body constructors share one parse
    // path.
    Parse(ReadWholeStream(body));
}

PutLiveChannelResult::~PutLiveChannelResult() = default;

void PutLiveChannelResult::Parse(const std::string& body)
{
    // Both URLs are read from under the CreateLiveChannelResult root. The WellFormed rule accepts
    // any well-formed body.
    ParseXml(body, "CreateLiveChannelResult", ParseRule::WellFormed, [this](const tinyxml2::XMLElement& root) {
        ReadUrlOf(root, "PublishUrls", mPublishUrl);
        ReadUrlOf(root, "PlayUrls", mPlayUrl);
    });
}

} // namespace YSS
} // namespace QuendalCloud

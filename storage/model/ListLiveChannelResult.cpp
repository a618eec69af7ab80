/*
 * Parses a live-channel listing page. It reads the prefix, markers, page size and truncation flag
 * from the root. It then builds one LiveChannelEntry per LiveChannel child, taking one publish URL
 * and one play URL from each entry's URL containers.
 */
#include "storage/model/ListLiveChannelResult.h"

#include <tinyxml2.h>

#include "storage/model/LiveChannelXml.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

ListLiveChannelResult::ListLiveChannelResult() : mMaxKeys(0), mIsTruncated(false)
{
}

ListLiveChannelResult::ListLiveChannelResult(const std::string& body) : ListLiveChannelResult()
{
    Parse(body);
}

ListLiveChannelResult::ListLiveChannelResult(const std::shared_ptr<std::iostream>& body) : ListLiveChannelResult()
{
    Parse(ReadWholeStream(body));
}

ListLiveChannelResult::~ListLiveChannelResult() = default;

void ListLiveChannelResult::Parse(const std::string& body)
{
    // Uses RootMatch on "ListLiveChannelResult".
    ParseXml(body, "ListLiveChannelResult", ParseRule::RootMatch, [this](const tinyxml2::XMLElement& root) {
        ReadChildText(root, "Prefix", mPrefix);
        ReadChildText(root, "Marker", mMarker);
        ReadChildText(root, "NextMarker", mNextMarker);
        ReadChildUint32(root, "MaxKeys", mMaxKeys);
        // Uses ReadChildXmlBool, while the inventory and bucket listings use ReadChildPrefixBool.
        ReadChildXmlBool(root, "IsTruncated", mIsTruncated);
        // Only children named LiveChannel are visited, in document order.
        for (const tinyxml2::XMLElement* channel = root.FirstChildElement("LiveChannel"); channel;
             channel = channel->NextSiblingElement("LiveChannel")) {
            LiveChannelEntry entry;
            ReadChildText(*channel, "Name", entry.name);
            ReadChildText(*channel, "Description", entry.description);
            ReadChildText(*channel, "Status", entry.status);
            ReadChildText(*channel, "LastModified", entry.lastModified);
            // Fills the single publishUrl field from the PublishUrls child. playUrl is filled the
            // same way from PlayUrls on the next line.
            ReadUrlOf(*channel, "PublishUrls", entry.publishUrl);
            ReadUrlOf(*channel, "PlayUrls", entry.playUrl);
            // The entry is complete before it is appended, so a partly read entry is never left in
            // the list.
            mLiveChannels.push_back(entry);
        }
    });
}

} // namespace YSS
} // namespace QuendalCloud

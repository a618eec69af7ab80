/*
 * Turns a channel-history XML body into a list of past push records. Both body constructors first
 * run the default constructor, then hand the text to Parse. Parse reads each record's start time,
 * end time and remote address and appends one entry per record.
 */
#include "storage/model/GetLiveChannelHistoryResult.h"

#include <tinyxml2.h>

#include "storage/model/LiveChannelXml.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

GetLiveChannelHistoryResult::GetLiveChannelHistoryResult()
{
}

GetLiveChannelHistoryResult::GetLiveChannelHistoryResult(const std::string& body) : GetLiveChannelHistoryResult()
{
    Parse(body);
}

GetLiveChannelHistoryResult::GetLiveChannelHistoryResult(const std::shared_ptr<std::iostream>& body) : GetLiveChannelHistoryResult()
{
    // The stream is read to its end into one string before parsing starts.
    Parse(ReadWholeStream(body));
}

GetLiveChannelHistoryResult::~GetLiveChannelHistoryResult() = default;

void GetLiveChannelHistoryResult::Parse(const std::string& body)
{
    ParseXml(body, "LiveChannelHistory", ParseRule::RootMatch, [this](const tinyxml2::XMLElement& root) {
        for (const tinyxml2::XMLElement* record = root.FirstChildElement("LiveRecord"); record;
             record = record->NextSiblingElement("LiveRecord")) {
            // These strings are new for each record, so a field missing from one record never
            // takes the previous record's value.
            std::string start;
            std::string end;
            std::string remote;
            ReadChildText(*record, "StartTime", start);
            ReadChildText(*record, "EndTime", end);
            ReadChildText(*record, "RemoteAddr", remote);
            mLiveRecords.emplace_back(start, end, remote);
        }
    });
}

} // namespace YSS
} // namespace QuendalCloud

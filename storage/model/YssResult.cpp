/*
 * Base of every result. The request id comes from the response headers, and ParseXml decides from
 * the body state and the rule whether the parse-done flag is raised.
 */
#include "storage/model/YssResult.h"

#include "storage/model/ResultHeaders.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

YssResult::YssResult() : mParseDone(false)
{
}

YssResult::YssResult(const HeaderMap& headers) : YssResult()
{
    ReadHeader(headers, "x-yss-request-id", mRequestId);
}

YssResult::~YssResult() = default;

void YssResult::ParseXml(const std::string& text, const char* rootName, ParseRule rule,
                         const std::function<void(const tinyxml2::XMLElement&)>& readRoot)
{
    const XmlBodyState state = ReadXmlBody(text, rootName, readRoot);
    // Under WellFormed, a foreign root counts as parsed even though readRoot never ran. The flag
    // is only raised here, never lowered.
    if (state == XmlBodyState::Read || (state == XmlBodyState::ForeignRoot && rule == ParseRule::WellFormed)) {
        mParseDone = true;
    }
}

} // namespace YSS
} // namespace QuendalCloud

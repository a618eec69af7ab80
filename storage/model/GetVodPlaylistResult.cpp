/*
 * Keeps a playlist body as raw text: both the string and the whole-stream constructors hand it to
 * Parse, which stores it unparsed and marks parsing done.
 */
#include "storage/model/GetVodPlaylistResult.h"

#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

GetVodPlaylistResult::GetVodPlaylistResult()
{
}

GetVodPlaylistResult::GetVodPlaylistResult(const std::string& body) : GetVodPlaylistResult()
{
    Parse(body);
}

GetVodPlaylistResult::GetVodPlaylistResult(const std::shared_ptr<std::iostream>& body) : GetVodPlaylistResult()
{
    Parse(ReadWholeStream(body));
}

GetVodPlaylistResult::~GetVodPlaylistResult() = default;

void GetVodPlaylistResult::Parse(const std::string& body)
{
    mPlaylist = body;
    // Nothing is checked, so any body, even an empty one, counts as parsed.
    SetParseDone(true);
}

} // namespace YSS
} // namespace QuendalCloud

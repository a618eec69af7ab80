/*
 * Holds one page of a bucket's live channels from a "ListLiveChannelResult" body. Copying and
 * moving are spelled out as defaulted, so the class stays copyable and movable. Parse fills the
 * fields once during construction.
 */
#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "storage/model/LiveChannelEntry.h"
#include "storage/foundation/EnumNames.h"
#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// A page of a bucket's channels: root "ListLiveChannelResult".
class ListLiveChannelResult : public YssResult
{
public:
    ListLiveChannelResult();
    explicit ListLiveChannelResult(const std::string& body);
    explicit ListLiveChannelResult(const std::shared_ptr<std::iostream>& body);
    // A user-declared destructor suppresses the implicit move operations. The defaulted copy and
    // move members below restore them.
    ~ListLiveChannelResult() override;

    ListLiveChannelResult(const ListLiveChannelResult&) = default;
    ListLiveChannelResult(ListLiveChannelResult&&) = default;
    ListLiveChannelResult& operator=(const ListLiveChannelResult&) = default;
    ListLiveChannelResult& operator=(ListLiveChannelResult&&) = default;

    const std::string& Prefix() const { return mPrefix; }
    const std::string& Marker() const { return mMarker; }
    const std::string& NextMarker() const { return mNextMarker; }
    const std::vector<LiveChannelEntry>& LiveChannelList() const { return mLiveChannels; }
    std::uint32_t MaxKeys() const { return mMaxKeys; }
    bool IsTruncated() const { return mIsTruncated; }
private:
    // Appends channels. It runs once per constructor.
    void Parse(const std::string& body);

    // Empty when the body has no Prefix element or nothing was parsed.
    std::string mPrefix;
    std::string mMarker;
    std::string mNextMarker;
    std::vector<LiveChannelEntry> mLiveChannels;
    // Defaults to 0 when no page has been parsed.
    std::uint32_t mMaxKeys;
    // When true, pass NextMarker to ListLiveChannelRequest::SetMarker to fetch the next page.
    bool mIsTruncated;
};

} // namespace YSS
} // namespace QuendalCloud

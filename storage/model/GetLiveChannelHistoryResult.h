/*
 * Declares the result of a channel-history query: a list of records filled in document order by
 * the body constructors. The default constructor leaves the list empty, and copy and move are left
 * to the compiler.
 */
#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "storage/model/LiveRecord.h"
#include "storage/foundation/EnumNames.h"
#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// A channel's past pushes: root "LiveChannelHistory", one record per "LiveRecord".
class GetLiveChannelHistoryResult : public YssResult
{
public:
    GetLiveChannelHistoryResult();
    explicit GetLiveChannelHistoryResult(const std::string& body);
    explicit GetLiveChannelHistoryResult(const std::shared_ptr<std::iostream>& body);
    ~GetLiveChannelHistoryResult() override;

    GetLiveChannelHistoryResult(const GetLiveChannelHistoryResult&) = default;
    GetLiveChannelHistoryResult(GetLiveChannelHistoryResult&&) = default;
    GetLiveChannelHistoryResult& operator=(const GetLiveChannelHistoryResult&) = default;
    GetLiveChannelHistoryResult& operator=(GetLiveChannelHistoryResult&&) = default;

    // Returns a reference into this object, so it stays valid only while the result lives.
    const std::vector<LiveRecord>& LiveRecordList() const { return mLiveRecords; }
private:
    // Appends to the list and is called only from the body constructors.
    void Parse(const std::string& body);

    std::vector<LiveRecord> mLiveRecords;
};

} // namespace YSS
} // namespace QuendalCloud

#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// The object's select metadata, read from the meta frame of the answer. Parsed
// only when the body ends cleanly after its last frame and every meta frame's
// checksum holds; the fields keep the last meta frame's values.
class CreateSelectObjectMetaResult : public YssResult
{
public:
    CreateSelectObjectMetaResult();
    CreateSelectObjectMetaResult(const std::string& bucket, const std::string& key, const std::string& requestId,
                                 const std::shared_ptr<std::iostream>& body);
    ~CreateSelectObjectMetaResult() override;

    CreateSelectObjectMetaResult(const CreateSelectObjectMetaResult&) = default;
    CreateSelectObjectMetaResult(CreateSelectObjectMetaResult&&) = default;
    CreateSelectObjectMetaResult& operator=(const CreateSelectObjectMetaResult&) = default;
    CreateSelectObjectMetaResult& operator=(CreateSelectObjectMetaResult&&) = default;

    const std::string& Bucket() const { return mBucket; }
    const std::string& Key() const { return mKey; }
    std::uint64_t Offset() const { return mOffset; }
    std::uint64_t TotalScanned() const { return mTotalScanned; }
    std::uint32_t Status() const { return mStatus; }
    std::uint32_t SplitsCount() const { return mSplits; }
    std::uint64_t RowsCount() const { return mRows; }
    std::uint32_t ColsCount() const { return mColumns; }
    const std::string& ErrorMessage() const { return mErrorMessage; }

private:
    // True when the frames were read to a clean end.
    bool ReadFrames(const std::string& body);
    bool ReadMetaPayload(const unsigned char* payload, std::uint64_t length, bool hasColumns);

    std::string mBucket;
    std::string mKey;
    std::uint64_t mOffset;
    std::uint64_t mTotalScanned;
    std::uint32_t mStatus;
    std::uint32_t mSplits;
    std::uint64_t mRows;
    std::uint32_t mColumns;
    std::string mErrorMessage;
};

} // namespace YSS
} // namespace QuendalCloud

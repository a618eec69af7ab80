#pragma once

#include <cstdint>
#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/YssRequest.h"

namespace QuendalCloud {
namespace YSS {

// What the resumable upload, download and copy requests share. The engines send
// part requests built from it, never this request itself. Each path-bearing
// setting has a narrow and a wide form; a request uses one width.
class YssResumableBaseRequest : public YssRequest
{
public:
    // The part size and thread count of the constructors that take none.
    static constexpr std::uint64_t DefaultPartSize = 8388608;
    static constexpr std::uint32_t DefaultThreadNum = 3;

    ~YssResumableBaseRequest() override;

    using YssRequest::SetBucket;
    using YssRequest::SetKey;

    std::uint64_t PartSize() const { return mPartSize; }
    void SetPartSize(std::uint64_t partSize) { mPartSize = partSize; }
    std::uint64_t ObjectSize() const { return mObjectSize; }
    void SetObjectSize(std::uint64_t objectSize) { mObjectSize = objectSize; }
    std::uint32_t ThreadNum() const { return mThreadNum; }
    void SetThreadNum(std::uint32_t threadNum) { mThreadNum = threadNum; }

    const std::string& CheckpointDir() const { return mCheckpointDir; }
    const std::wstring& CheckpointDirW() const { return mCheckpointDirW; }
    // Each form empties the other.
    void SetCheckpointDir(const std::string& dir);
    void SetCheckpointDir(const std::wstring& dir);
    bool HasCheckpointDir() const { return !mCheckpointDir.empty() || !mCheckpointDirW.empty(); }

    const std::string& ObjectMtime() const { return mObjectMtime; }
    void SetObjectMtime(const std::string& mtime) { mObjectMtime = mtime; }
    PayerType RequestPayer() const { return mRequestPayer; }
    void SetRequestPayer(PayerType payer) { mRequestPayer = payer; }
    std::uint64_t TrafficLimit() const { return mTrafficLimit; }
    void SetTrafficLimit(std::uint64_t limit) { mTrafficLimit = limit; }
    const std::string& VersionId() const { return mVersionId; }
    void SetVersionId(const std::string& versionId) { mVersionId = versionId; }

    // 101001 bucket, 101002 key, 101029 part size below 102400, 101030 no thread,
    // 101031 a checkpoint directory that does not exist.
    int Validate() const override;

protected:
    // A thread count of 0 becomes 1; no checkpoint directory.
    YssResumableBaseRequest(const std::string& bucket, const std::string& key, std::uint64_t partSize,
                            std::uint32_t threadNum);

    // 101069 when a path of one width meets a checkpoint directory of the other.
    int ValidatePathWidths(bool narrowPath, bool widePath) const;

private:
    std::uint64_t mPartSize;
    std::uint64_t mObjectSize;
    std::uint32_t mThreadNum;
    std::string mCheckpointDir;
    std::wstring mCheckpointDirW;
    std::string mObjectMtime;
    PayerType mRequestPayer;
    std::uint64_t mTrafficLimit;
    std::string mVersionId;
};

} // namespace YSS
} // namespace QuendalCloud

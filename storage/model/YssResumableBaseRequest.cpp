/*
 * Holds the settings shared by resumable transfers and checks them. The checkpoint directory lives
 * in at most one of a narrow and a wide string, because each setter empties the other.
 * ValidatePathWidths lets subclasses check their own paths against that width.
 */
#include "storage/model/YssResumableBaseRequest.h"

#include "storage/foundation/FileSystem.h"
#include "storage/foundation/ModelErrors.h"
#include "storage/foundation/Validators.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// This is the smallest part size Validate accepts: 102399 fails and 102400 passes.
constexpr std::uint64_t kMinPartSize = 102400;

} // namespace

YssResumableBaseRequest::YssResumableBaseRequest(const std::string& bucket, const std::string& key,
                                                 std::uint64_t partSize, std::uint32_t threadNum)
    : YssRequest(bucket, key),
      mPartSize(partSize),
      mObjectSize(0),
      mThreadNum(threadNum == 0 ? 1 : threadNum),
      mRequestPayer(PayerType::NotSet),
      mTrafficLimit(0)
{
}

YssResumableBaseRequest::~YssResumableBaseRequest() = default;

void YssResumableBaseRequest::SetCheckpointDir(const std::string& dir)
{
    mCheckpointDir = dir;
    mCheckpointDirW.clear();
}

void YssResumableBaseRequest::SetCheckpointDir(const std::wstring& dir)
{
    mCheckpointDirW = dir;
    mCheckpointDir.clear();
}

int YssResumableBaseRequest::Validate() const
{
    if (!IsValidBucketName(Bucket())) {
        return ModelErrorInvalidBucketName;
    }
    if (!IsValidObjectKey(Key())) {
        return ModelErrorInvalidObjectKey;
    }
    if (mPartSize < kMinPartSize) {
        return ModelErrorPartSizeTooSmall;
    }
    // Only SetThreadNum(0) after construction reaches this, since the constructor turns 0 into 1.
    if (mThreadNum == 0) {
        return ModelErrorThreadNumTooSmall;
    }
    // An empty directory means none was given and passes. Each width is checked with its own
    // existence test.
    if (!mCheckpointDir.empty() && !DirectoryExists(mCheckpointDir)) {
        return ModelErrorCheckpointDirNotExist;
    }
    if (!mCheckpointDirW.empty() && !DirectoryExistsW(mCheckpointDirW)) {
        return ModelErrorCheckpointDirNotExist;
    }
    return 0;
}

int YssResumableBaseRequest::ValidatePathWidths(bool narrowPath, bool widePath) const
{
    // Example: with narrowPath true and a wide checkpoint directory set, this returns the
    // mixed-type error. With both flags false, it always returns 0.
    if ((narrowPath && !mCheckpointDirW.empty()) || (widePath && !mCheckpointDir.empty())) {
        return ModelErrorMixedPathTypes;
    }
    return 0;
}

} // namespace YSS
} // namespace QuendalCloud

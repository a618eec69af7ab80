/*
 * Holds the settings for a resumable download of one object: target path, in narrow or wide form,
 * its ".temp" sibling, an optional byte range, conditional constraints and response header
 * overrides. Each public constructor delegates down to the private one, which marks the range as
 * unset. The path constructors then add the checkpoint directory and the paths. Validate runs the
 * base checks first, then the download checks in a fixed order, and last tries to open the
 * temporary file, so it is the only step that touches the file system.
 */
#include "storage/model/DownloadObjectRequest.h"

#include <fcntl.h>

#include "storage/foundation/ModelErrors.h"
#include "storage/foundation/RegularFile.h"
#include "storage/foundation/WideString.h"
#include "storage/model/ByteRange.h"

namespace QuendalCloud {
namespace YSS {

DownloadObjectRequest::DownloadObjectRequest(const std::string& bucket, const std::string& key,
                                             std::uint64_t partSize, std::uint32_t threadNum)
    : YssResumableBaseRequest(bucket, key, partSize, threadNum), mRangeIsSet(false), mRangeStart(-1), mRangeEnd(-1)
{
}

DownloadObjectRequest::DownloadObjectRequest(const std::string& bucket, const std::string& key,
                                             const std::string& filePath, const std::string& checkpointDir,
                                             std::uint64_t partSize, std::uint32_t threadNum)
    : DownloadObjectRequest(bucket, key, partSize, threadNum)
{
    SetCheckpointDir(checkpointDir);
    mFilePath = filePath;
    // For "a.bin" the temporary file is "a.bin.temp"; an empty path gives ".temp", which Validate
    // rejects because mFilePath is empty.
    mTempFilePath = filePath + ".temp";
}

DownloadObjectRequest::DownloadObjectRequest(const std::string& bucket, const std::string& key,
                                             const std::string& filePath, const std::string& checkpointDir)
    : DownloadObjectRequest(bucket, key, filePath, checkpointDir, DefaultPartSize, DefaultThreadNum)
{
}

DownloadObjectRequest::DownloadObjectRequest(const std::string& bucket, const std::string& key,
                                             const std::string& filePath)
    : DownloadObjectRequest(bucket, key, filePath, std::string())
{
}

DownloadObjectRequest::DownloadObjectRequest(const std::string& bucket, const std::string& key,
                                             const std::wstring& filePath, const std::wstring& checkpointDir,
                                             std::uint64_t partSize, std::uint32_t threadNum)
    : DownloadObjectRequest(bucket, key, partSize, threadNum)
{
    // Only the wide members are filled here, so the narrow path and temp path stay empty.
    SetCheckpointDir(checkpointDir);
    mFilePathW = filePath;
    mTempFilePathW = filePath + L".temp";
}

DownloadObjectRequest::DownloadObjectRequest(const std::string& bucket, const std::string& key,
                                             const std::wstring& filePath, const std::wstring& checkpointDir)
    : DownloadObjectRequest(bucket, key, filePath, checkpointDir, DefaultPartSize, DefaultThreadNum)
{
}

DownloadObjectRequest::DownloadObjectRequest(const std::string& bucket, const std::string& key,
                                             const std::wstring& filePath)
    : DownloadObjectRequest(bucket, key, filePath, std::wstring())
{
}

DownloadObjectRequest::~DownloadObjectRequest() = default;

// Stores the values unchecked; Validate decides whether they form a valid range.
void DownloadObjectRequest::SetRange(std::int64_t start, std::int64_t end)
{
    mRangeStart = start;
    mRangeEnd = end;
    mRangeIsSet = true;
}

void DownloadObjectRequest::AddResponseHeaders(ResponseHeaderOverride header, const std::string& value)
{
    // The header kind and value are written into mResponseHeaderParameters by
    // SetResponseHeaderOverride.
    SetResponseHeaderOverride(mResponseHeaderParameters, header, value);
}

int DownloadObjectRequest::Validate() const
{
    int code = YssResumableBaseRequest::Validate();
    if (code != 0) {
        return code;
    }
    // An unset range is never checked, so its -1 values cannot fail here.
    if (mRangeIsSet && !IsValidByteRange(mRangeStart, mRangeEnd)) {
        return ModelErrorInvalidDownloadRange;
    }
    if (mFilePath.empty() && mFilePathW.empty()) {
        return ModelErrorEmptyDownloadFilePath;
    }
    // Each constructor fills only one width, so the flags are narrow set and wide set, passed as
    // they stand.
    code = ValidatePathWidths(!mFilePath.empty(), !mFilePathW.empty());
    if (code != 0) {
        return code;
    }
    // The name is predictable: a link, FIFO or directory found there is refused
    // without being followed or waited on.
    RegularFile temp;
    // A wide temp path is converted to UTF-8 before opening. O_CREAT makes an empty file when it
    // is missing, so this const method can create one; O_APPEND without O_TRUNC keeps the bytes
    // already there.
    if (!temp.Open(mTempFilePathW.empty() ? mTempFilePath : WideToUtf8(mTempFilePathW), O_WRONLY | O_CREAT | O_APPEND,
                   RegularFile::Links::Refuse)) {
        return ModelErrorOpenTempFileFailed;
    }
    return 0;
}

} // namespace YSS
} // namespace QuendalCloud

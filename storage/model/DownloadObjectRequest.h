#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "storage/foundation/ParameterMap.h"
#include "storage/model/ResponseHeaderOverride.h"
#include "storage/model/YssResumableBaseRequest.h"

namespace QuendalCloud {
namespace YSS {

// The resumable download of one object into a local file, written first to the
// file path plus ".temp". Nothing is read from the file system at construction.
class DownloadObjectRequest : public YssResumableBaseRequest
{
public:
    DownloadObjectRequest(const std::string& bucket, const std::string& key, const std::string& filePath,
                          const std::string& checkpointDir, std::uint64_t partSize, std::uint32_t threadNum);
    DownloadObjectRequest(const std::string& bucket, const std::string& key, const std::string& filePath,
                          const std::string& checkpointDir);
    DownloadObjectRequest(const std::string& bucket, const std::string& key, const std::string& filePath);

    DownloadObjectRequest(const std::string& bucket, const std::string& key, const std::wstring& filePath,
                          const std::wstring& checkpointDir, std::uint64_t partSize, std::uint32_t threadNum);
    DownloadObjectRequest(const std::string& bucket, const std::string& key, const std::wstring& filePath,
                          const std::wstring& checkpointDir);
    DownloadObjectRequest(const std::string& bucket, const std::string& key, const std::wstring& filePath);

    ~DownloadObjectRequest() override;

    const std::string& FilePath() const { return mFilePath; }
    const std::wstring& FilePathW() const { return mFilePathW; }
    const std::string& TempFilePath() const { return mTempFilePath; }
    const std::wstring& TempFilePathW() const { return mTempFilePathW; }

    // End -1 reads to the end of the object.
    void SetRange(std::int64_t start, std::int64_t end);
    bool RangeIsSet() const { return mRangeIsSet; }
    std::pair<std::int64_t, std::int64_t> Range() const { return {mRangeStart, mRangeEnd}; }

    void SetModifiedSinceConstraint(const std::string& date) { mModifiedSince = date; }
    const std::string& ModifiedSinceConstraint() const { return mModifiedSince; }
    void SetUnmodifiedSinceConstraint(const std::string& date) { mUnmodifiedSince = date; }
    const std::string& UnmodifiedSinceConstraint() const { return mUnmodifiedSince; }
    void SetMatchingETagConstraints(const std::vector<std::string>& eTags) { mMatchingETags = eTags; }
    const std::vector<std::string>& MatchingETagConstraints() const { return mMatchingETags; }
    void SetNonmatchingETagConstraints(const std::vector<std::string>& eTags) { mNonmatchingETags = eTags; }
    const std::vector<std::string>& NonmatchingETagConstraints() const { return mNonmatchingETags; }

    void AddResponseHeaders(ResponseHeaderOverride header, const std::string& value);
    // Override parameter name to value.
    const ParameterMap& ResponseHeaderParameters() const { return mResponseHeaderParameters; }

    // The base checks, then 101038 bad range, 101039 no file path, 101069 mixed
    // widths, 101044 when the temporary file cannot be opened for appending (it is
    // created when missing and never truncated) or is not a regular file: a link,
    // FIFO or directory at its name is neither followed nor waited on.
    int Validate() const override;

private:
    DownloadObjectRequest(const std::string& bucket, const std::string& key, std::uint64_t partSize,
                          std::uint32_t threadNum);

    bool mRangeIsSet;
    std::int64_t mRangeStart;
    std::int64_t mRangeEnd;
    std::string mModifiedSince;
    std::string mUnmodifiedSince;
    std::vector<std::string> mMatchingETags;
    std::vector<std::string> mNonmatchingETags;
    std::string mFilePath;
    std::string mTempFilePath;
    ParameterMap mResponseHeaderParameters;
    std::wstring mFilePathW;
    std::wstring mTempFilePathW;
};

} // namespace YSS
} // namespace QuendalCloud

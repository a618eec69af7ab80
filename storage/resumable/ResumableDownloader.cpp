#include "storage/resumable/ResumableDownloader.h"

#include <algorithm>
#include <set>
#include <string>

#include "storage/client/YssClientImpl.h"
#include "storage/foundation/FileSystem.h"
#include "storage/foundation/ModelErrors.h"
#include "storage/model/ErrorMessages.h"
#include "storage/model/HeadObjectRequest.h"
#include "storage/model/NumberText.h"
#include "storage/model/RequestFlag.h"
#include "storage/resumable/CarriedSettings.h"
#include "storage/resumable/CheckpointFile.h"
#include "storage/resumable/PartSizing.h"
#include "storage/resumable/TransferFiles.h"

namespace QuendalCloud {
namespace YSS {

namespace {

constexpr const char kClientCrcHeader[] = "x-yss-hash-crc64ecma-by-client";
constexpr const char kObjectCrcHeader[] = "x-yss-hash-crc64ecma";

std::uint64_t ClientCrc64(const ObjectMeta& meta)
{
    const HeaderMap& headers = meta.SystemMetaData();
    const auto found = headers.find(kClientCrcHeader);
    return found == headers.end() ? 0 : TextToUint64(found->second);
}

} // namespace

ResumableDownloader::ResumableDownloader(const DownloadObjectRequest& request, const YssClientImpl* client,
                                         std::uint64_t objectSize, const std::string& sourceTag)
    : ResumableBaseWorker(client, objectSize, request.PartSize()),
      mRequest(request),
      mSourceTag(sourceTag),
      mFirstByte(0),
      mLastByte(static_cast<std::int64_t>(objectSize) - 1),
      mFetchedAny(false)
{
    if (request.RangeIsSet()) {
        mFirstByte = request.Range().first;
        // A range reaching past the object ends with it, as an HTTP range does.
        if (request.Range().second >= 0 && request.Range().second < mLastByte) {
            mLastByte = request.Range().second;
        }
    }
    mDownloadSize = std::max<std::int64_t>(mLastByte - mFirstByte + 1, 0);
}

ResumableDownloader::~ResumableDownloader() = default;

std::string ResumableDownloader::TempFilePathUtf8() const
{
    return mRequest.TempFilePathW().empty() ? mRequest.TempFilePath() : ToUtf8Path(mRequest.TempFilePathW());
}

std::string ResumableDownloader::TargetPathUtf8() const
{
    return mRequest.FilePathW().empty() ? mRequest.FilePath() : ToUtf8Path(mRequest.FilePathW());
}

void ResumableDownloader::BuildRecordPath()
{
    std::string source = "yss://" + mRequest.Bucket() + "/" + mRequest.Key();
    if (!mRequest.VersionId().empty()) {
        source += "?versionId=" + mRequest.VersionId();
    }
    AssignRecordPath(mRequest, source, TargetPathUtf8());
}

int ResumableDownloader::LoadRecord()
{
    return LoadRecordFile(ModelErrorParseDownloadRecordFailed, [this](const Json::Value& json) -> int {
        if (json["rangeStart"].isNull() != json["rangeEnd"].isNull()) {
            return ModelErrorInvalidDownloadRecordRange;
        }
        if (!mRecord.FromJson(json)) {
            return ModelErrorParseDownloadRecordFailed;
        }
        mPartSize = mRecord.partSize;
        return 0;
    });
}

int ResumableDownloader::ValidateRecord()
{
    if (mRecord.size != mObjectSize || mRecord.mtime != mSourceTag) {
        return ModelErrorDownloadSourceModified;
    }
    // A record of a range never stands for the whole object, nor the reverse.
    const auto range = mRequest.Range();
    if (mRequest.RangeIsSet() != mRecord.hasRange ||
        (mRecord.hasRange && (mRecord.rangeStart != range.first || mRecord.rangeEnd != range.second))) {
        return ModelErrorDownloadRangeModified;
    }
    const bool foreign = mRecord.opType != DownloadCheckpoint::OpType || mRecord.bucket != mRequest.Bucket() ||
                         mRecord.key != mRequest.Key() || mRecord.filePath != TargetPathUtf8();
    if (foreign || !SealMatches(mRecord.ToJson(), mRecord.md5Sum) ||
        PartCount(static_cast<std::uint64_t>(mDownloadSize), mPartSize) > MaxPartCount) {
        return -1;
    }
    // The record is only as good as the temporary file behind it, which must
    // end where the download ends: bytes past it would survive the rename.
    return TempFileHoldsRecordedParts() && FitFileSize(TempFilePathUtf8(), mDownloadSize) ? 0 : -1;
}

bool ResumableDownloader::TempFileHoldsRecordedParts()
{
    const auto size = static_cast<std::uint64_t>(mDownloadSize);
    const bool checkCrc = mClient->Configuration().enableCrc64;
    const std::string tempPath = TempFilePathUtf8();
    std::set<std::int64_t> seen;
    for (DownloadPart& part : mRecord.parts) {
        const auto number = static_cast<std::uint64_t>(part.PartNumber());
        if (!seen.insert(part.PartNumber()).second || part.Size() <= 0 ||
            static_cast<std::uint64_t>(part.Size()) != PartLength(size, mPartSize, number)) {
            return false;
        }
        const auto filePosition = static_cast<std::int64_t>((number - 1) * mPartSize);
        std::uint64_t crc = 0;
        if (!ComputeFileRangeCrc64(tempPath, filePosition, part.Size(), crc) ||
            (checkCrc && crc != part.CRC64())) {
            return false;
        }
        part = DownloadPart(part.PartNumber(), mFirstByte + filePosition, part.Size(), part.CRC64());
    }
    return true;
}

void ResumableDownloader::FillRecord()
{
    mRecord = DownloadCheckpoint();
    mRecord.opType = DownloadCheckpoint::OpType;
    mRecord.bucket = mRequest.Bucket();
    mRecord.key = mRequest.Key();
    mRecord.filePath = TargetPathUtf8();
    mRecord.mtime = mSourceTag;
    mRecord.size = mObjectSize;
    mRecord.partSize = mPartSize;
    mRecord.hasRange = mRequest.RangeIsSet();
    mRecord.rangeStart = mRecord.hasRange ? mRequest.Range().first : 0;
    mRecord.rangeEnd = mRecord.hasRange ? mRequest.Range().second : -1;
}

int ResumableDownloader::Prepare(YssError& error)
{
    DeterminePartSize();
    // Bytes of an earlier attempt must not survive in the new download.
    if (!ResetFileSize(TempFilePathUtf8(), mDownloadSize)) {
        error = YssError("ValidateError", TransferErrorMessage(ModelErrorOpenTempFileFailed));
        return -1;
    }
    FillRecord();
    WriteRecord(mRecord.ToJson());
    return 0;
}

const YssResumableBaseRequest& ResumableDownloader::TransferRequest() const
{
    return mRequest;
}

std::uint64_t ResumableDownloader::ProgressTotal() const
{
    return static_cast<std::uint64_t>(mDownloadSize);
}

GetObjectOutcome ResumableDownloader::GetObjectWrap(const GetObjectRequest& request) const
{
    return mClient->GetObject(request);
}

int ResumableDownloader::GetPartsToDownload()
{
    std::set<std::int64_t> done;
    if (mHasRecord) {
        mFinished = mRecord.parts;
        for (const DownloadPart& part : mRecord.parts) {
            done.insert(part.PartNumber());
            mConsumedSize += static_cast<std::uint64_t>(part.Size());
        }
    }
    // Unsigned steps: a part size may be as large as the type allows.
    const auto first = static_cast<std::uint64_t>(mFirstByte);
    const auto end = first + static_cast<std::uint64_t>(mDownloadSize);
    std::int32_t number = 1;
    for (std::uint64_t offset = first; offset < end; ++number) {
        const std::uint64_t size = std::min(mPartSize, end - offset);
        if (done.count(number) == 0) {
            mToDo.emplace_back(number, static_cast<std::int64_t>(offset), static_cast<std::int64_t>(size), 0);
        }
        offset += size;
    }
    return 0;
}

std::shared_ptr<std::iostream> ResumableDownloader::PartStreamFactory(std::int64_t filePosition) const
{
    auto stream = OpenFileStream(mRequest.TempFilePath(), mRequest.TempFilePathW(),
                                 std::ios::in | std::ios::out | std::ios::binary);
    stream->seekp(filePosition);
    return stream;
}

GetObjectRequest ResumableDownloader::BuildPartRequest(const DownloadPart& part)
{
    GetObjectRequest request(mRequest.Bucket(), mRequest.Key(), mRequest.ModifiedSinceConstraint(),
                             mRequest.UnmodifiedSinceConstraint(), mRequest.MatchingETagConstraints(),
                             mRequest.NonmatchingETagConstraints(), mRequest.ResponseHeaderParameters());
    const std::int64_t filePosition = part.Offset() - mFirstByte;
    request.SetResponseStreamCreator([this, filePosition] { return PartStreamFactory(filePosition); });
    request.SetRange(part.Offset(), part.Offset() + part.Size() - 1);
    request.SetFlags(request.Flags() | RequestFlag::CheckCrc64 | RequestFlag::ClientCrc64Header);
    WatchPartProgress(request);
    CarryPayerAndTrafficLimit(mRequest, request);
    CarryVersionId(mRequest, request);
    return request;
}

void ResumableDownloader::DownloadPartTask()
{
    DownloadPart part;
    while (TakeNextPart(mToDo, part)) {
        YssError error;
        ObjectMeta meta;
        bool fetched = false;
        {
            // The part's file stream closes with the outcome, before the record names the part.
            const GetObjectOutcome outcome = GetObjectWrap(BuildPartRequest(part));
            const auto& body = outcome.result().Content();
            fetched = outcome.isSuccess() && body && BodyWritten(*body);
            if (fetched) {
                meta = outcome.result().MetaData();
            } else {
                error = outcome.isSuccess() ? BodyNotWrittenError() : outcome.error();
            }
        }
        std::lock_guard<std::mutex> lock(mLock);
        if (!fetched) {
            RecordPartFailure(error);
            continue;
        }
        part.SetCRC64(ClientCrc64(meta));
        if (!mFetchedAny) {
            mFirstMeta = meta;
            mFetchedAny = true;
        }
        mFinished.push_back(part);
        if (HasRecordPath()) {
            mRecord.parts = mFinished;
            WriteRecord(mRecord.ToJson());
        }
    }
}

bool ResumableDownloader::RenameTempFile() const
{
    return RenameWithoutReplace(TempFilePathUtf8(), TargetPathUtf8());
}

GetObjectOutcome ResumableDownloader::Download()
{
    YssError error;
    if (ResumeOrPrepare(error) != 0) {
        return error;
    }
    GetPartsToDownload();
    RunPartThreads(mRequest.ThreadNum(), mToDo.size(), [this] { DownloadPartTask(); });
    SortByPartNumber(mFinished);
    if (RunFailed(PartNumbers(mFinished), PartCount(static_cast<std::uint64_t>(mDownloadSize), mPartSize), error)) {
        return error;
    }
    return Finish();
}

GetObjectOutcome ResumableDownloader::Finish()
{
    ObjectMeta meta = mFirstMeta;
    if (!mFetchedAny) {
        HeadObjectRequest head(mRequest.Bucket(), mRequest.Key());
        CarryRequestPayer(mRequest, head);
        CarryVersionId(mRequest, head);
        const ObjectMetaOutcome outcome = mClient->HeadObject(head);
        if (!outcome.isSuccess()) {
            return outcome.error();
        }
        meta = outcome.result();
    }
    meta.SetContentLength(mDownloadSize);
    if (mRequest.RangeIsSet()) {
        meta.AddHeader("Content-Range", "bytes " + std::to_string(mFirstByte) + "-" + std::to_string(mLastByte) +
                                            "/" + std::to_string(mObjectSize));
    } else {
        // An object stored without its CRC-64 cannot be compared.
        if (mClient->Configuration().enableCrc64 && meta.HasSystemHeader(kObjectCrcHeader) &&
            FoldPartCrc64(mFinished) != meta.CRC64()) {
            DiscardRecord();
            return YssError("CrcCheckError", "ResumableDownload object CRC checksum fail.");
        }
        meta.RemoveHeader("Content-Range");
    }
    meta.RemoveHeader(kClientCrcHeader);
    if (!RenameTempFile()) {
        return YssError("RenameError", "rename temp file failed");
    }
    RemoveRecordFile();
    return GetObjectResult(mRequest.Bucket(), mRequest.Key(), meta);
}

} // namespace YSS
} // namespace QuendalCloud

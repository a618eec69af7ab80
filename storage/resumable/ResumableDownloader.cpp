/*
 * Downloads one object, or a byte range of it, in ranged parts into a temporary file that a
 * checkpoint record lets a later call resume. Download claims the run; then ResumeOrPrepare either
 * loads and validates a record (LoadRecord, ValidateRecord) or, through Prepare, empties the
 * temporary file and writes a fresh record. GetPartsToDownload plans the parts still missing, and
 * part threads run DownloadPartTask, writing each answer into its own window of the file and
 * adding the part to mFinished under mLock while mFlusher keeps rewriting the record. Finish
 * checks the whole object's CRC-64, renames the file over the target and removes the record; a
 * failed run goes through KeepOnlyResumable instead.
 */
#include "storage/resumable/ResumableDownloader.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <set>
#include <string>

#include "storage/client/YssClientImpl.h"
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
// About what a download cut off may lose of its finished parts.
constexpr std::chrono::milliseconds kRecordInterval(1000);

// The part's CRC-64 from the header that the ClientCrc64Header flag asks for, or 0 when the answer
// lacks it; the value is stored in the record and compared again on resume.
std::uint64_t ClientCrc64(const ObjectMeta& meta)
{
    const HeaderMap& headers = meta.SystemMetaData();
    const auto found = headers.find(kClientCrcHeader);
    return found == headers.end() ? 0 : TextToUint64(found->second);
}

} // namespace

ResumableDownloader::ResumableDownloader(const DownloadObjectRequest& request, const YssClientImpl* client,
                                         std::uint64_t objectSize, const std::string& sourceTag,
                                         const std::string& eTag, const std::string& versionId)
    : ResumableBaseWorker(client, objectSize, request.PartSize()),
      mRequest(request),
      mSourceTag(sourceTag),
      mETag(eTag),
      mVersionId(versionId),
      mTemp(request),
      mFirstByte(0),
      mLastByte(static_cast<std::int64_t>(objectSize) - 1),
      mFetchedAny(false),
      mSourceChanged(false),
      mFlusher(kRecordInterval, [this] { WriteFinishedParts(); })
{
    // Example: objectSize 1000 and range (100, 5000) keep mLastByte at 999 and give a download
    // size of 900; range (100, -1) does the same, since a negative end means "to the end".
    if (request.RangeIsSet()) {
        mFirstByte = request.Range().first;
        // A range reaching past the object ends with it, as an HTTP range does.
        if (request.Range().second >= 0 && request.Range().second < mLastByte) {
            mLastByte = request.Range().second;
        }
    }
    // A range whose start lies past its end, say (900, 200), gives 1 - 700 = -699, clamped to 0.
    mDownloadSize = std::max<std::int64_t>(mLastByte - mFirstByte + 1, 0);
}

ResumableDownloader::~ResumableDownloader() = default;

GetObjectRequest ResumableDownloader::SourceRequest(const DownloadObjectRequest& request, const std::string& eTag,
                                                    const std::string& versionId)
{
    GetObjectRequest get(request.Bucket(), request.Key(), request.ModifiedSinceConstraint(),
                         request.UnmodifiedSinceConstraint(), request.MatchingETagConstraints(),
                         request.NonmatchingETagConstraints(), request.ResponseHeaderParameters());
    // Without it, a part fetched after the object was replaced would come
    // from the new version.
    if (get.MatchingETagConstraints().empty() && !eTag.empty()) {
        get.AddMatchingETagConstraint(eTag);
    }
    CarryPayerAndTrafficLimit(request, get);
    CarryVersionId(request, get);
    // A version id set on the request itself was already carried and wins; the metadata's id only
    // fills in when the caller gave none.
    if (request.VersionId().empty() && !versionId.empty()) {
        get.SetVersionId(versionId);
    }
    return get;
}

std::string ResumableDownloader::TempFilePathUtf8() const
{
    return mTemp.Path();
}

std::string ResumableDownloader::TargetPathUtf8() const
{
    return mRequest.FilePathW().empty() ? mRequest.FilePath() : ToUtf8Path(mRequest.FilePathW());
}

void ResumableDownloader::BuildRecordPath()
{
    // The record is named after the source, including its version id, and the target, so another
    // version or another target never picks up this record.
    std::string source = "yss://" + mRequest.Bucket() + "/" + mRequest.Key();
    if (!mRequest.VersionId().empty()) {
        source += "?versionId=" + mRequest.VersionId();
    }
    AssignRecordPath(mRequest, source, TargetPathUtf8());
}

int ResumableDownloader::LoadRecord()
{
    return LoadRecordFile(ModelErrorParseDownloadRecordFailed, [this](const Json::Value& json) -> int {
        // A record holding only one end of a range is refused with its own error before it is
        // parsed.
        if (json["rangeStart"].isNull() != json["rangeEnd"].isNull()) {
            return ModelErrorInvalidDownloadRecordRange;
        }
        if (!mRecord.FromJson(json)) {
            return ModelErrorParseDownloadRecordFailed;
        }
        // A resume keeps the part size the temporary file was written under, even when the request
        // now asks for another one.
        mPartSize = mRecord.partSize;
        return 0;
    });
}

int ResumableDownloader::ValidateRecord()
{
    // Size and tag must equal the metadata read for this call; either differing means the object
    // was replaced since the record was written.
    if (mRecord.size != mObjectSize || mRecord.mtime != mSourceTag) {
        return ModelErrorDownloadSourceModified;
    }
    // A record of a range never stands for the whole object, nor the reverse.
    const auto range = mRequest.Range();
    if (mRequest.RangeIsSet() != mRecord.hasRange ||
        (mRecord.hasRange && (mRecord.rangeStart != range.first || mRecord.rangeEnd != range.second))) {
        return ModelErrorDownloadRangeModified;
    }
    // A record of another operation, bucket, key or target, a record whose seal does not match its
    // contents, or a plan of too many parts is refused without naming a reason.
    const bool foreign = mRecord.opType != DownloadCheckpoint::OpType || mRecord.bucket != mRequest.Bucket() ||
                         mRecord.key != mRequest.Key() || mRecord.filePath != TargetPathUtf8();
    if (foreign || !SealMatches(mRecord.ToJson(), mRecord.md5Sum) ||
        PartCount(static_cast<std::uint64_t>(mDownloadSize), mPartSize) > MaxPartCount) {
        return -1;
    }
    // The record is only as good as the temporary file behind it, which must
    // end where the download ends: bytes past it would survive the rename.
    return mTemp.Open(false) && TempFileHoldsRecordedParts() && mTemp.Fit(mDownloadSize) ? 0 : -1;
}

// Example: a download of 2500 bytes with a part size of 1000 plans part 3 as 500 bytes at file
// position 2000; a recorded part 3 of any other size, a repeated number or bytes whose CRC differs
// fails the check.
bool ResumableDownloader::TempFileHoldsRecordedParts()
{
    const auto size = static_cast<std::uint64_t>(mDownloadSize);
    const bool checkCrc = mClient->Configuration().enableCrc64;
    std::set<std::int64_t> seen;
    for (DownloadPart& part : mRecord.parts) {
        const auto number = static_cast<std::uint64_t>(part.PartNumber());
        if (!seen.insert(part.PartNumber()).second || part.Size() <= 0 ||
            static_cast<std::uint64_t>(part.Size()) != PartLength(size, mPartSize, number)) {
            return false;
        }
        const auto filePosition = static_cast<std::int64_t>((number - 1) * mPartSize);
        std::uint64_t crc = 0;
        if (!mTemp.RangeCrc64(filePosition, part.Size(), crc) ||
            (checkCrc && crc != part.CRC64())) {
            return false;
        }
        // The object offset is the range start plus the file position: with a range starting at
        // 100, part 3 lies at 2100.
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
    // A record without a range stores 0 and -1 here, so ValidateRecord still compares it with the
    // request's range setting.
    mRecord.rangeEnd = mRecord.hasRange ? mRequest.Range().second : -1;
}

int ResumableDownloader::Prepare(YssError& error)
{
    // The part size is settled first, because FillRecord writes it into the record that a resume
    // lays its plan out from.
    DeterminePartSize();
    // Bytes of an earlier attempt must not survive in the new download; a
    // link or FIFO planted at the name is refused, never followed.
    if (!mTemp.Open(true) || !mTemp.Reset(mDownloadSize)) {
        error = YssError("ValidateError", TransferErrorMessage(ModelErrorOpenTempFileFailed));
        return -1;
    }
    FillRecord();
    // The record exists before any part is fetched, so the flusher and KeepOnlyResumable only ever
    // rewrite its part list.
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
            // Resumed bytes count as already transferred, so progress starts from them.
            mConsumedSize += static_cast<std::uint64_t>(part.Size());
        }
    }
    // Unsigned steps: a part size may be as large as the type allows.
    const auto first = static_cast<std::uint64_t>(mFirstByte);
    const auto end = first + static_cast<std::uint64_t>(mDownloadSize);
    std::int32_t number = 1;
    // Example: first byte 100, size 2500, part size 1000 give parts 1 at 100, 2 at 1100 and 3 at
    // 2100 of 500 bytes; the number goes up even for skipped parts, so it matches
    // TempFileHoldsRecordedParts' plan.
    for (std::uint64_t offset = first; offset < end; ++number) {
        const std::uint64_t size = std::min(mPartSize, end - offset);
        if (done.count(number) == 0) {
            // The CRC is 0 until the part's answer supplies it.
            mToDo.emplace_back(number, static_cast<std::int64_t>(offset), static_cast<std::int64_t>(size), 0);
        }
        offset += size;
    }
    return 0;
}

GetObjectRequest ResumableDownloader::BuildPartRequest(const DownloadPart& part, PartProgress& progress,
                                                      std::shared_ptr<FileWindowStream>& stream)
{
    GetObjectRequest request = SourceRequest(mRequest, mETag, mVersionId);
    // The part's place in the temporary file counts from the download's first byte, not from the
    // object's.
    const std::int64_t filePosition = part.Offset() - mFirstByte;
    const std::int64_t size = part.Size();
    // The transport asks again for each attempt; the last stream is the one that counts.
    request.SetResponseStreamCreator([this, filePosition, size, &stream]() -> std::shared_ptr<std::iostream> {
        // Each attempt's window replaces the caller's stream through the reference, so PartFailure
        // reads the counts of the last attempt only.
        return stream = mTemp.Window(filePosition, size);
    });
    // HTTP ranges are inclusive: offset 2100 and size 500 ask for bytes 2100-2599.
    request.SetRange(part.Offset(), part.Offset() + part.Size() - 1);
    request.SetFlags(request.Flags() | RequestFlag::CheckCrc64 | RequestFlag::ClientCrc64Header);
    WatchPartProgress(request, progress);
    return request;
}

RangeAnswer ResumableDownloader::Asked(const DownloadPart& part) const
{
    return RangeAnswer{part.Offset(), part.Size(), mObjectSize};
}

std::optional<YssError> ResumableDownloader::PartFailure(const DownloadPart& part, const GetObjectOutcome& outcome,
                                                         const std::shared_ptr<FileWindowStream>& stream) const
{
    const bool overflowed = stream && stream->Overflowed();
    if (!outcome.isSuccess()) {
        // More bytes than the window holds makes the failure a too-long answer rather than
        // whatever the transport reported.
        return overflowed ? Asked(part).TooLong() : outcome.error();
    }
    const auto& body = outcome.result().Content();
    if (!body || !BodyWritten(*body)) {
        return BodyNotWrittenError();
    }
    // On success the answer's range headers and the bytes written must match what was asked.
    return Asked(part).Check(outcome.result().MetaData(), stream ? stream->Written() : 0, overflowed);
}

void ResumableDownloader::DownloadPartTask()
{
    DownloadPart part;
    while (TakeNextPart(mToDo, part)) {
        std::optional<YssError> error;
        ObjectMeta meta;
        PartProgress progress(this, part.Size());
        {
            // The part's file stream closes with the outcome, before the record names the part.
            std::shared_ptr<FileWindowStream> stream;
            // The fetch runs outside mLock, so parts download concurrently; only the bookkeeping
            // below is serialized.
            const GetObjectOutcome outcome = GetObjectWrap(BuildPartRequest(part, progress, stream));
            error = PartFailure(part, outcome, stream);
            if (!error) {
                meta = outcome.result().MetaData();
            }
        }
        std::lock_guard<std::mutex> lock(mLock);
        SettlePart(progress, !error);
        // The ETag condition that SourceRequest adds fails once the object is replaced, which ends
        // the whole run.
        if (error && error->Code() == "PreconditionFailed") {
            // Parts of two versions never make one file.
            mSourceChanged = true;
            EndRun(*error);
            continue;
        }
        if (error) {
            RecordPartFailure(*error);
            continue;
        }
        part.SetCRC64(ClientCrc64(meta));
        // The first answer's metadata serves as the result, which spares Finish a HEAD request.
        if (!mFetchedAny) {
            mFirstMeta = meta;
            mFetchedAny = true;
        }
        mFinished.push_back(part);
        mFlusher.Changed();
    }
}

bool ResumableDownloader::RenameTempFile()
{
    return mTemp.ReplaceTarget(TargetPathUtf8());
}

void ResumableDownloader::WriteFinishedParts()
{
    // The record's other members stay as they are while the parts are fetched.
    DownloadCheckpoint record = mRecord;
    {
        std::lock_guard<std::mutex> lock(mLock);
        // Only the part list is read under the lock; the file write happens outside it, so part
        // threads are not held up by disk I/O.
        record.parts = mFinished;
    }
    WriteRecord(record.ToJson());
}

void ResumableDownloader::KeepOnlyResumable()
{
    // A changed source drops both record and file; otherwise the record keeps its parts and the
    // file stays, unless there is no record path for anything to resume from.
    if (mSourceChanged) {
        DiscardRecord();
    } else if (HasRecordPath()) {
        WriteFinishedParts();
    }
    if (mSourceChanged || !HasRecordPath()) {
        mTemp.Remove();
    }
}

GetObjectOutcome ResumableDownloader::Download()
{
    const RunClaim claim(*this);
    YssError error;
    if (ResumeOrPrepare(error) != 0) {
        return error;
    }
    GetPartsToDownload();
    if (HasRecordPath()) {
        // Without a record path there is nothing for the flusher to write.
        mFlusher.Start();
    }
    RunPartThreads(mRequest.ThreadNum(), mToDo.size(), [this] { DownloadPartTask(); });
    // From here on the record is written, or removed, by this thread alone.
    mFlusher.Stop();
    // Threads finish in any order, while combining part CRCs depends on part order.
    SortByPartNumber(mFinished);
    if (RunFailed(PartNumbers(mFinished), PartCount(static_cast<std::uint64_t>(mDownloadSize), mPartSize), error)) {
        KeepOnlyResumable();
        return error;
    }
    return Finish();
}

GetObjectOutcome ResumableDownloader::Finish()
{
    ObjectMeta meta = mFirstMeta;
    // Every part came from the record, so no answer supplied metadata and a HEAD request fetches
    // it.
    if (!mFetchedAny) {
        HeadObjectRequest head(mRequest.Bucket(), mRequest.Key());
        CarryRequestPayer(mRequest, head);
        CarryVersionId(mRequest, head);
        const ObjectMetaOutcome outcome = mClient->HeadObject(head);
        if (!outcome.isSuccess()) {
            KeepOnlyResumable();
            return outcome.error();
        }
        meta = outcome.result();
    }
    // The result reports the bytes downloaded, not the object's size.
    meta.SetContentLength(mDownloadSize);
    if (mRequest.RangeIsSet()) {
        // Example: range 100-2599 of a 10000-byte object gives "bytes 100-2599/10000".
        meta.AddHeader("Content-Range", "bytes " + std::to_string(mFirstByte) + "-" + std::to_string(mLastByte) +
                                            "/" + std::to_string(mObjectSize));
    } else {
        // An object stored without its CRC-64 cannot be compared.
        if (mClient->Configuration().enableCrc64 && meta.HasSystemHeader(kObjectCrcHeader) &&
            FoldPartCrc64(mFinished) != meta.CRC64()) {
            // Bytes known to be wrong: nothing may resume from them.
            DiscardRecord();
            mTemp.Remove();
            return YssError("CrcCheckError", "ResumableDownload object CRC checksum fail.");
        }
        meta.RemoveHeader("Content-Range");
    }
    // This header described a single part's bytes, not the file that is returned.
    meta.RemoveHeader(kClientCrcHeader);
    if (!RenameTempFile()) {
        // The record and the whole temporary file let a later call try the rename again.
        KeepOnlyResumable();
        return YssError("RenameError", "rename temp file failed");
    }
    // The record goes only after the rename, so a failure before it still leaves something to
    // resume from.
    RemoveRecordFile();
    return GetObjectResult(mRequest.Bucket(), mRequest.Key(), meta);
}

} // namespace YSS
} // namespace QuendalCloud

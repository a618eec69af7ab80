/*
 * Runs a resumable multipart upload of one local file on the shared base worker, whose record
 * hooks are the overrides here: record path, loading, validation and a fresh start. Upload claims
 * the run, resumes or prepares, lists the parts the service already holds and rechecks them
 * against the file. It then sends the rest on part threads and completes. The file watch is asked
 * before each part is read and again before completion, so a file changed mid-run ends the run.
 * Part CRC-64s, from the service or read back from the file, are folded to check the finished
 * object, and the record is removed once the object is confirmed.
 */
#include "storage/resumable/ResumableUploader.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "storage/client/YssClientImpl.h"
#include "storage/foundation/FileSystem.h"
#include "storage/foundation/ModelErrors.h"
#include "storage/resumable/CarriedSettings.h"
#include "storage/resumable/CheckpointFile.h"
#include "storage/resumable/PartSizing.h"
#include "storage/resumable/TransferFiles.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// Completion headers taken over from the upload's own metadata.
constexpr const char* kCompletionHeaders[] = {"x-yss-object-acl", "x-yss-callback",
                                              "x-yss-callback-var", "x-yss-pub-key-url"};

} // namespace

ResumableUploader::ResumableUploader(const UploadObjectRequest& request, const YssClientImpl* client)
    : ResumableBaseWorker(client, request.ObjectSize(), request.PartSize()),
      mRequest(&request),
      mFileWatch(request)
{
    // A non-empty narrow path is examined first; if neither path can be examined, the size taken
    // from the request stays.
    std::int64_t lastModified = 0;
    std::int64_t size = 0;
    const bool examined = !request.FilePath().empty()
                              ? GetPathInfo(request.FilePath(), lastModified, size)
                              : !request.FilePathW().empty() && GetPathInfoW(request.FilePathW(), lastModified, size);
    // A file resized since the request was built is sized as it is now; the watch's AsExamined
    // then disagrees with the request's size, so the first part check ends the run.
    if (examined) {
        mObjectSize = static_cast<std::uint64_t>(size);
    }
}

ResumableUploader::~ResumableUploader() = default;

void ResumableUploader::BuildRecordPath()
{
    AssignRecordPath(*mRequest, FilePathUtf8(), "yss://" + mRequest->Bucket() + "/" + mRequest->Key());
}

int ResumableUploader::LoadRecord()
{
    // On success the earlier run's part size and upload ID replace this run's, so offsets are cut
    // as the stored parts were.
    return LoadRecordFile(ModelErrorParseUploadRecordFailed, [this](const Json::Value& json) -> int {
        if (!RecordFromJson(json)) {
            return ModelErrorParseUploadRecordFailed;
        }
        mPartSize = mRecord.partSize;
        mUploadId = mRecord.uploadId;
        return 0;
    });
}

int ResumableUploader::ValidateRecord()
{
    // Any mismatch here means the stored parts may come from different bytes; the identity is
    // compared only when the record carries one.
    if (mRecord.size != mObjectSize || mRecord.mtime != mRequest->ObjectMtime() ||
        (!mRecord.fileIdentity.empty() && mRecord.fileIdentity != mFileWatch.Identity())) {
        return ModelErrorUploadFileModified;
    }
    // A record of another transfer under this name is never resumed.
    const bool foreign = mRecord.opType != UploadCheckpoint::OpType || mRecord.bucket != mRequest->Bucket() ||
                         mRecord.key != mRequest->Key() || mRecord.filePath != mRequest->FilePath();
    // The seal is recomputed over the parsed members, so a hand-edited record fails; a stored part
    // size that would need more than MaxPartCount parts for this file's size also rejects it.
    if (foreign || !SealMatches(RecordToJson(), mRecord.md5Sum) ||
        PartCount(mObjectSize, mPartSize) > MaxPartCount) {
        return ModelErrorUploadRecordInvalid;
    }
    return 0;
}

int ResumableUploader::Prepare(YssError& error)
{
    // The part size is fixed before initiation because the record written below stores it for
    // every later resume.
    DeterminePartSize();
    const auto send = [this](const InitiateMultipartUploadRequest& request) {
        return InitiateMultipartUploadWrap(request);
    };
    if (StartMultipartUpload(send, *mRequest, mRequest->MetaData(), mUploadId, error) != 0) {
        return -1;
    }
    // The record is written straight after initiation so the upload ID survives a crash; without a
    // record path nothing is persisted.
    if (HasRecordPath()) {
        InitRecord(mUploadId);
        WriteRecord(RecordToJson());
    }
    return 0;
}

const YssResumableBaseRequest& ResumableUploader::TransferRequest() const
{
    return *mRequest;
}

std::uint64_t ResumableUploader::ExpectedCrc64() const
{
    std::uint64_t crc = 0;
    // Covers the whole file from offset 0; a file that cannot be read in full yields 0.
    return ComputeFileRangeCrc64(FilePathUtf8(), 0, static_cast<std::int64_t>(mObjectSize), crc) ? crc : 0;
}

// The four wrappers are virtual, so a derived class can reroute each service call.
InitiateMultipartUploadOutcome ResumableUploader::InitiateMultipartUploadWrap(
    const InitiateMultipartUploadRequest& request) const
{
    return mClient->InitiateMultipartUpload(request);
}

PutObjectOutcome ResumableUploader::UploadPartWrap(const UploadPartRequest& request) const
{
    return mClient->UploadPart(request);
}

ListPartsOutcome ResumableUploader::ListPartsWrap(const ListPartsRequest& request) const
{
    return mClient->ListParts(request);
}

CompleteMultipartUploadOutcome ResumableUploader::CompleteMultipartUploadWrap(
    const CompleteMultipartUploadRequest& request) const
{
    return mClient->CompleteMultipartUpload(request);
}

void ResumableUploader::InitRecord(const std::string& uploadId)
{
    // mtime is the request's text, not the watch's stamp, so ValidateRecord compares like with
    // like.
    mRecord.opType = UploadCheckpoint::OpType;
    mRecord.uploadId = uploadId;
    mRecord.filePath = mRequest->FilePath();
    mRecord.bucket = mRequest->Bucket();
    mRecord.key = mRequest->Key();
    mRecord.mtime = mRequest->ObjectMtime();
    mRecord.size = mObjectSize;
    mRecord.partSize = mPartSize;
    mRecord.fileIdentity = mFileWatch.Identity();
}

bool ResumableUploader::RecordFromJson(const Json::Value& json)
{
    return mRecord.FromJson(json);
}

Json::Value ResumableUploader::RecordToJson() const
{
    return mRecord.ToJson();
}

int ResumableUploader::GetPartsToUpload(YssError& error)
{
    const auto send = [this](const ListPartsRequest& page) { return ListPartsWrap(page); };
    // mDone receives the parts the service lists and mToDo the rest; only the listed ones need
    // rechecking.
    if (PlanUploadParts(send, *mRequest, mUploadId, mDone, mToDo, error) != 0) {
        return -1;
    }
    RecheckListedParts();
    return 0;
}

void ResumableUploader::RecheckListedParts()
{
    if (mDone.empty()) {
        return;
    }
    const bool checksOn = mClient->Configuration().enableCrc64;
    const std::string path = FilePathUtf8();
    // char, not bool: threads write distinct elements at once, which vector<bool>'s packed bits
    // would not allow.
    std::vector<char> matches(mDone.size(), 0);
    // Each thread claims indices by atomic post-increment, so every listed part is checked by
    // exactly one thread.
    std::atomic<std::size_t> next(0);
    // Reading the parts back is the bulk of a resume: the part threads share it.
    RunPartThreads(mRequest->ThreadNum(), mDone.size(), [&] {
        for (std::size_t i = next++; i < mDone.size(); i = next++) {
            Part& part = mDone[i];
            // A CRC-64 of 0 is read as the service giving none.
            const bool listed = part.CRC64() != 0;
            if (!listed && checksOn) {
                continue;
            }
            // Computed unsigned before the cast; e.g. part 3 with 8 MiB parts starts at 16 MiB.
            const auto offset =
                static_cast<std::int64_t>(static_cast<std::uint64_t>(part.PartNumber() - 1) * mPartSize);
            std::uint64_t crc = 0;
            // A range the file can no longer supply in full, as with a shorter file, also fails to
            // match.
            matches[i] = ComputeFileRangeCrc64(path, offset, part.Size(), crc) && (!listed || crc == part.CRC64());
            if (matches[i] && !listed) {
                // Kept unchecked: the whole-object check then still compares the file with the object.
                part.SetCRC64(crc);
            }
        }
    });
    // Runs after the part threads return, so no lock is needed for the lists.
    PartList kept;
    for (std::size_t i = 0; i < mDone.size(); ++i) {
        const Part& part = mDone[i];
        if (matches[i]) {
            kept.push_back(part);
            continue;
        }
        // Only the number and size are carried over; the ETag and CRC-64 of the rejected copy are
        // dropped.
        Part again;
        again.SetPartNumber(part.PartNumber());
        again.SetSize(part.Size());
        mToDo.push_back(again);
        // The bytes of a rejected part no longer count as done, so progress does not overstate.
        mConsumedSize -= static_cast<std::uint64_t>(part.Size());
    }
    mDone.swap(kept);
    // Rejected parts were appended after the unlisted ones; sorting restores ascending order.
    SortByPartNumber(mToDo);
}

std::string ResumableUploader::FilePathUtf8() const
{
    return mFileWatch.Path();
}

void ResumableUploader::UploadPartTask()
{
    Part part;
    while (TakeNextPart(mToDo, part)) {
        // Before reading, a vanished file counts as changed: nothing of it could be sent.
        if (mFileWatch.Changed(true)) {
            std::lock_guard<std::mutex> lock(mLock);
            EndRun(UploadFileWatch::ChangedError());
            return;
        }
        // Each part opens its own stream, so threads never share a read position.
        auto content = OpenFileStream(mRequest->FilePath(), mRequest->FilePathW(), std::ios::in | std::ios::binary);
        content->seekg(static_cast<std::streamoff>((part.PartNumber() - 1) * mPartSize));
        UploadPartRequest request(mRequest->Bucket(), mRequest->Key(), part.PartNumber(), mUploadId, content);
        request.SetContentLength(static_cast<std::uint64_t>(part.Size()));
        PartProgress progress(this, part.Size());
        WatchPartProgress(request, progress);
        CarryPayerAndTrafficLimit(*mRequest, request);
        const PutObjectOutcome outcome = UploadPartWrap(request);
        // A file gone keeps its part's own failure.
        const bool fileChanged = mFileWatch.Changed(false);

        std::lock_guard<std::mutex> lock(mLock);
        // Progress and the lists are shared by all part threads, hence the lock.
        SettlePart(progress, outcome.isSuccess());
        if (outcome.isSuccess()) {
            part.SetETag(outcome.result().ETag());
            part.SetCRC64(outcome.result().CRC64());
            FillUnansweredCrc64(part);
            mDone.push_back(part);
        } else {
            RecordPartFailure(outcome.error());
        }
        // The part's own result is settled first; the run is ended afterwards.
        if (fileChanged) {
            EndRun(UploadFileWatch::ChangedError());
        }
    }
}

CompleteMultipartUploadRequest ResumableUploader::BuildCompleteRequest() const
{
    // mDone is sorted by part number before this is built.
    CompleteMultipartUploadRequest request(mRequest->Bucket(), mRequest->Key(), mDone, mUploadId);
    const HeaderMap& headers = mRequest->MetaData().SystemMetaData();
    // Only these system headers of the upload's metadata are carried over; any absent one is
    // skipped.
    for (const char* name : kCompletionHeaders) {
        const auto found = headers.find(name);
        if (found != headers.end()) {
            request.MetaData().AddHeader(name, found->second);
        }
    }
    CarryEncodingAndPayer(*mRequest, request);
    return request;
}

void ResumableUploader::FillUnansweredCrc64(Part& part) const
{
    std::uint64_t crc = 0;
    const auto offset = static_cast<std::int64_t>(static_cast<std::uint64_t>(part.PartNumber() - 1) * mPartSize);
    // Only a CRC-64 the service left at 0 is filled in.
    if (part.CRC64() == 0 && ComputeFileRangeCrc64(FilePathUtf8(), offset, part.Size(), crc)) {
        part.SetCRC64(crc);
    }
}

PutObjectOutcome ResumableUploader::CompletionFailed(const YssError& error)
{
    ObjectMeta stored;
    // When the error gives no sign that this upload's object was stored, it is returned unchanged.
    if (!StoredBeforeAnswerLost(error, FoldPartCrc64(mDone), stored)) {
        return error;
    }
    return StoredObjectFound(stored);
}

PutObjectOutcome ResumableUploader::StoredObjectFound(const ObjectMeta& stored)
{
    RemoveRecordFile();
    return PutObjectResult(stored.SystemMetaData());
}

PutObjectOutcome ResumableUploader::CompletionAnswered(const CompleteMultipartUploadResult& result)
{
    // mDone is sorted, so the fold follows the object's byte order.
    const std::uint64_t fold = FoldPartCrc64(mDone);
    ObjectMeta stored;
    YssError error;
    // The record stays while the object is unconfirmed: the next run asks again.
    if (ConfirmCompletion(result, fold, stored, error) != 0) {
        return error;
    }
    // The record goes either way: a finished upload cannot be resumed.
    RemoveRecordFile();
    // A CRC-64 the service did not give is unknown: what it did give is checked.
    const std::uint64_t serviceCrc = result.CRC64() != 0 ? result.CRC64() : stored.CRC64();
    if (serviceCrc != 0 && serviceCrc != fold) {
        return YssError("CrcCheckError", "ResumableUpload Object CRC Checksum fail.");
    }
    // A result that does not name the object answers with the stored object's metadata and the
    // result's body.
    if (!result.NamesObject()) {
        return PutObjectResult(stored.SystemMetaData(), result.Content());
    }
    HeaderMap headers;
    headers["ETag"] = result.ETag();
    headers["x-yss-hash-crc64ecma"] = std::to_string(result.CRC64());
    headers["x-yss-request-id"] = result.RequestId();
    if (!result.VersionId().empty()) {
        headers["x-yss-version-id"] = result.VersionId();
    }
    return PutObjectResult(headers, result.Content());
}

PutObjectOutcome ResumableUploader::Upload()
{
    // Held for the whole call; ends with the scope on every return.
    const RunClaim claim(*this);
    YssError error;
    // Evaluated in order; the first step that fails leaves its error in error.
    if (TooLargeForParts(error) || ResumeOrPrepare(error) != 0 || GetPartsToUpload(error) != 0) {
        return error;
    }
    // An object already found to be this upload's is returned without sending any part.
    if (mFoundStored) {
        return StoredObjectFound(mStoredObject);
    }
    RunPartThreads(mRequest->ThreadNum(), mToDo.size(), [this] { UploadPartTask(); });
    // Threads append in finish order; completion and the CRC fold need ascending order.
    SortByPartNumber(mDone);
    // Fails when a part failed or the finished part numbers do not reach the expected count.
    if (RunFailed(PartNumbers(mDone), PartCount(mObjectSize, mPartSize), error)) {
        return error;
    }
    // The record stays: the next run sees the change and starts afresh.
    if (mFileWatch.Changed(true)) {
        return UploadFileWatch::ChangedError();
    }
    const CompleteMultipartUploadOutcome outcome = CompleteMultipartUploadWrap(BuildCompleteRequest());
    if (!outcome.isSuccess()) {
        return CompletionFailed(outcome.error());
    }
    return CompletionAnswered(outcome.result());
}

} // namespace YSS
} // namespace QuendalCloud

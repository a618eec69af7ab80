/*
 * Copies an object from a source bucket and key to a destination through a multipart upload whose
 * parts are service-side range copies, resuming from a checkpoint record named after source (with
 * its version) and destination. Copy claims the record, resumes or starts an upload, lists the
 * parts already copied, copies the rest on part threads, then completes the upload and checks its
 * CRC-64 against the source's. The record keeps the upload id, part size, source size and tag, and
 * is checked against the current source and request before reuse. A source replaced mid-copy ends
 * the run and aborts the upload.
 */
#include "storage/resumable/ResumableCopier.h"

#include "storage/client/YssClientImpl.h"
#include "storage/foundation/ModelErrors.h"
#include "storage/model/AbortMultipartUploadRequest.h"
#include "storage/model/CompleteMultipartUploadRequest.h"
#include "storage/model/HeadObjectRequest.h"
#include "storage/model/InitiateMultipartUploadRequest.h"
#include "storage/model/ListPartsRequest.h"
#include "storage/resumable/CarriedSettings.h"
#include "storage/resumable/CheckpointFile.h"
#include "storage/resumable/PartSizing.h"

namespace QuendalCloud {
namespace YSS {

ResumableCopier::ResumableCopier(const MultiCopyObjectRequest& request, const YssClientImpl* client,
                                 std::uint64_t objectSize, const std::string& sourceTag,
                                 std::uint64_t sourceCrc64, const std::string& sourceETag,
                                 const std::string& sourceVersionId)
    : ResumableBaseWorker(client, objectSize, request.PartSize()),
      mRequest(request),
      mSourceTag(sourceTag),
      mSourceCrc64(sourceCrc64),
      mSourceETag(sourceETag),
      mSourceVersionId(sourceVersionId)
{
}

ResumableCopier::~ResumableCopier() = default;

void ResumableCopier::BuildRecordPath()
{
    // The version joins the name only when one was asked for, so copies of different versions keep
    // separate records.
    std::string source = "yss://" + mRequest.SourceBucket() + "/" + mRequest.SourceKey();
    if (!mRequest.VersionId().empty()) {
        source += "?versionId=" + mRequest.VersionId();
    }
    AssignRecordPath(mRequest, source, "yss://" + mRequest.Bucket() + "/" + mRequest.Key());
}

int ResumableCopier::LoadRecord()
{
    return LoadRecordFile(ModelErrorParseCopyRecordFailed, [this](const Json::Value& json) -> int {
        if (!mRecord.FromJson(json)) {
            return ModelErrorParseCopyRecordFailed;
        }
        // The record's part size replaces the request's; DiscardRecord restores the request's if
        // validation fails.
        mPartSize = mRecord.partSize;
        mUploadId = mRecord.uploadId;
        return 0;
    });
}

int ResumableCopier::ValidateRecord()
{
    // A changed size or tag means the source changed, so the record's parts cannot be reused.
    if (mRecord.size != mObjectSize || mRecord.mtime != mSourceTag) {
        return ModelErrorCopySourceModified;
    }
    const bool foreign = mRecord.opType != CopyCheckpoint::OpType || mRecord.srcBucket != mRequest.SourceBucket() ||
                         mRecord.srcKey != mRequest.SourceKey() || mRecord.bucket != mRequest.Bucket() ||
                         mRecord.key != mRequest.Key();
    // The seal must match the record's JSON, and its part size must still fit within MaxPartCount
    // parts.
    if (foreign || !SealMatches(mRecord.ToJson(), mRecord.md5Sum) ||
        PartCount(mObjectSize, mPartSize) > MaxPartCount) {
        return ModelErrorCopyRecordInvalid;
    }
    return 0;
}

int ResumableCopier::Prepare(YssError& error)
{
    DeterminePartSize();
    ObjectMeta meta = mRequest.MetaData();
    const HeaderMap& headers = meta.SystemMetaData();
    // With no metadata directive, or COPY, the user metadata comes from a HEAD of the source; any
    // other directive keeps the request's own.
    const auto directive = headers.find("x-yss-metadata-directive");
    if (directive == headers.end() || directive->second == "COPY") {
        HeadObjectRequest head(mRequest.SourceBucket(), mRequest.SourceKey());
        CarryRequestPayer(mRequest, head);
        CarryVersionId(mRequest, head);
        const ObjectMetaOutcome source = mClient->HeadObject(head);
        if (!source.isSuccess()) {
            error = source.error();
            return -1;
        }
        meta.UserMetaData() = source.result().UserMetaData();
    }
    const auto send = [this](const InitiateMultipartUploadRequest& request) {
        return mClient->InitiateMultipartUpload(request);
    };
    if (StartMultipartUpload(send, mRequest, meta, mUploadId, error) != 0) {
        return -1;
    }
    // The record is written only after the upload exists, so it always names a started upload.
    if (HasRecordPath()) {
        InitRecord(mUploadId);
        WriteRecord(mRecord.ToJson());
    }
    return 0;
}

const YssResumableBaseRequest& ResumableCopier::TransferRequest() const
{
    return mRequest;
}

std::uint64_t ResumableCopier::ExpectedCrc64() const
{
    return mSourceCrc64;
}

void ResumableCopier::InitRecord(const std::string& uploadId)
{
    mRecord.opType = CopyCheckpoint::OpType;
    mRecord.uploadId = uploadId;
    mRecord.srcBucket = mRequest.SourceBucket();
    mRecord.srcKey = mRequest.SourceKey();
    mRecord.bucket = mRequest.Bucket();
    mRecord.key = mRequest.Key();
    mRecord.mtime = mSourceTag;
    mRecord.size = mObjectSize;
    mRecord.partSize = mPartSize;
}

int ResumableCopier::GetPartsToCopy(YssError& error)
{
    const auto send = [this](const ListPartsRequest& page) { return mClient->ListParts(page); };
    return PlanUploadParts(send, mRequest, mUploadId, mFinished, mToDo, error);
}

UploadPartCopyRequest ResumableCopier::BuildPartCopyRequest(const Part& part) const
{
    // Without it, a part copied after the source was replaced would come from
    // the new version.
    const std::string& ifMatch = mRequest.SourceIfMatch().empty() ? mSourceETag : mRequest.SourceIfMatch();
    UploadPartCopyRequest request(mRequest.Bucket(), mRequest.Key(), mRequest.SourceBucket(), mRequest.SourceKey(),
                                  mUploadId, part.PartNumber(), ifMatch, mRequest.SourceIfNoneMatch(),
                                  mRequest.SourceIfModifiedSince(), mRequest.SourceIfUnmodifiedSince());
    // Part n starts at (n-1) times mPartSize, end inclusive: with 8 MiB parts, part 3 covers 16
    // MiB through 16 MiB plus its size minus 1.
    const std::uint64_t start = static_cast<std::uint64_t>(part.PartNumber() - 1) * mPartSize;
    request.SetCopySourceRange(start, start + static_cast<std::uint64_t>(part.Size()) - 1);
    CarryPayerAndTrafficLimit(mRequest, request);
    CarryVersionId(mRequest, request);
    // A request naming no version is held to the source version seen at start, when there was one.
    if (mRequest.VersionId().empty() && !mSourceVersionId.empty()) {
        request.SetVersionId(mSourceVersionId);
    }
    return request;
}

void ResumableCopier::CopyPartTask()
{
    Part part;
    while (TakeNextPart(mToDo, part)) {
        // The copy runs without the mutex; its result is recorded under it.
        const UploadPartCopyOutcome outcome = mClient->UploadPartCopy(BuildPartCopyRequest(part));

        std::lock_guard<std::mutex> lock(mLock);
        if (!outcome.isSuccess() && outcome.error().Code() == "PreconditionFailed") {
            // Parts of two versions never make one object.
            EndRun(outcome.error());
            continue;
        }
        if (!outcome.isSuccess()) {
            RecordPartFailure(outcome.error());
            continue;
        }
        part.SetETag(outcome.result().ETag());
        // mFinished changes only under the mutex; Copy sorts it after the threads end.
        mFinished.push_back(part);
        // The service moves the bytes: progress comes a whole part at a time.
        PartProgress progress(this, part.Size());
        SettlePart(progress, true);
    }
}

CompleteMultipartUploadRequest ResumableCopier::BuildCompleteRequest() const
{
    CompleteMultipartUploadRequest request(mRequest.Bucket(), mRequest.Key(), mFinished, mUploadId);
    const HeaderMap& headers = mRequest.MetaData().SystemMetaData();
    // The ACL from the request's system metadata is set on the completion.
    const auto acl = headers.find("x-yss-object-acl");
    if (acl != headers.end()) {
        request.SetAcl(AclFromString(acl->second.c_str()));
    }
    CarryEncodingAndPayer(mRequest, request);
    return request;
}

void ResumableCopier::AbandonUpload()
{
    // Its parts come from a source version that is gone: nothing can resume
    // from them, so they are not left to lie on the service.
    AbortMultipartUploadRequest abort(mRequest.Bucket(), mRequest.Key(), mUploadId);
    CarryRequestPayer(mRequest, abort);
    // The abort's outcome is not checked; the record is removed either way.
    mClient->AbortMultipartUpload(abort);
    RemoveRecordFile();
}

CopyObjectOutcome ResumableCopier::CompletionFailed(const YssError& error)
{
    ObjectMeta stored;
    // Only a NoSuchUpload whose object under the key matches in size and CRC-64 turns a failed
    // completion into success.
    if (!StoredBeforeAnswerLost(error, mSourceCrc64, stored)) {
        return error;
    }
    return StoredObjectFound(stored);
}

CopyObjectOutcome ResumableCopier::StoredObjectFound(const ObjectMeta& stored)
{
    // A found object ends the transfer, so its record goes.
    RemoveRecordFile();
    CopyObjectResult result(stored.SystemMetaData(), nullptr);
    result.SetETag(stored.ETag());
    result.SetLastModified(stored.LastModified());
    return result;
}

CopyObjectOutcome ResumableCopier::Copy()
{
    // The claim is released when Copy returns, on every path.
    const RunClaim claim(*this);
    YssError error;
    // Each step fills error on failure, and || skips the ones after it.
    if (TooLargeForParts(error) || ResumeOrPrepare(error) != 0 || GetPartsToCopy(error) != 0) {
        return error;
    }
    // An earlier run completed the upload but lost the answer.
    if (mFoundStored) {
        return StoredObjectFound(mStoredObject);
    }
    RunPartThreads(mRequest.ThreadNum(), mToDo.size(), [this] { CopyPartTask(); });
    // Sorted so the completion lists parts in order and RunFailed can check numbers 1 through the
    // count.
    SortByPartNumber(mFinished);
    if (RunFailed(PartNumbers(mFinished), PartCount(mObjectSize, mPartSize), error)) {
        // Only a source changed mid-copy aborts the upload; other failures keep it and the record
        // for the next run.
        if (error.Code() == "PreconditionFailed") {
            AbandonUpload();
        }
        return error;
    }
    const CompleteMultipartUploadOutcome outcome = mClient->CompleteMultipartUpload(BuildCompleteRequest());
    if (!outcome.isSuccess()) {
        return CompletionFailed(outcome.error());
    }
    ObjectMeta stored;
    // The record stays while the copy is unconfirmed: the next run asks again.
    if (ConfirmCompletion(outcome.result(), mSourceCrc64, stored, error) != 0) {
        return error;
    }
    // An answer naming no object means ConfirmCompletion filled stored from a HEAD.
    if (!outcome.result().NamesObject()) {
        return StoredObjectFound(stored);
    }
    // The record goes before the CRC check, so a mismatch also leaves none behind.
    RemoveRecordFile();
    if (!CrcAgrees(outcome.result().CRC64(), mSourceCrc64)) {
        return YssError("CrcCheckError", "ResumableCopy object CRC checksum fail.");
    }

    const CompleteMultipartUploadResult& completed = outcome.result();
    CopyObjectResult result;
    result.SetRequestId(completed.RequestId());
    result.SetVersionId(completed.VersionId());
    result.SetETag(completed.ETag());
    // A HEAD of the new object supplies the last-modified time; if it fails the time stays unset
    // but the copy still succeeds.
    HeadObjectRequest head(mRequest.Bucket(), mRequest.Key());
    CarryRequestPayer(mRequest, head);
    if (!completed.VersionId().empty()) {
        head.SetVersionId(completed.VersionId());
    }
    const ObjectMetaOutcome destination = mClient->HeadObject(head);
    if (destination.isSuccess()) {
        result.SetLastModified(destination.result().LastModified());
    }
    return result;
}

} // namespace YSS
} // namespace QuendalCloud

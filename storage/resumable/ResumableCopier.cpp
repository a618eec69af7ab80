#include "storage/resumable/ResumableCopier.h"

#include <algorithm>

#include "storage/client/YssClientImpl.h"
#include "storage/foundation/ModelErrors.h"
#include "storage/model/CompleteMultipartUploadRequest.h"
#include "storage/model/HeadObjectRequest.h"
#include "storage/model/InitiateMultipartUploadRequest.h"
#include "storage/model/ListPartsRequest.h"
#include "storage/model/UploadPartCopyRequest.h"
#include "storage/resumable/CheckpointFile.h"
#include "storage/resumable/MultipartPlan.h"
#include "storage/resumable/PartSizing.h"

namespace QuendalCloud {
namespace YSS {

ResumableCopier::ResumableCopier(const MultiCopyObjectRequest& request, const YssClientImpl* client,
                                 std::uint64_t objectSize, const std::string& sourceTag)
    : ResumableBaseWorker(objectSize, request.PartSize()),
      mRequest(request),
      mClient(client),
      mSourceTag(sourceTag)
{
}

ResumableCopier::~ResumableCopier() = default;

void ResumableCopier::BuildRecordPath()
{
    std::string source = "yss://" + mRequest.SourceBucket() + "/" + mRequest.SourceKey();
    if (!mRequest.VersionId().empty()) {
        source += "?versionId=" + mRequest.VersionId();
    }
    AssignRecordPath(mRequest, source, "yss://" + mRequest.Bucket() + "/" + mRequest.Key());
}

int ResumableCopier::LoadRecord()
{
    Json::Value json;
    const RecordReadStatus status = ReadRecordFile(mRecordPath, mRecordPathW, json);
    if (status == RecordReadStatus::Missing) {
        return 0;
    }
    if (status == RecordReadStatus::Unparsable || !mRecord.FromJson(json)) {
        return ModelErrorParseCopyRecordFailed;
    }
    mPartSize = mRecord.partSize;
    mUploadId = mRecord.uploadId;
    mHasRecord = true;
    return 0;
}

int ResumableCopier::ValidateRecord()
{
    if (mRecord.size != mObjectSize || mRecord.mtime != mSourceTag) {
        return ModelErrorCopySourceModified;
    }
    const bool foreign = mRecord.opType != CopyCheckpoint::OpType || mRecord.srcBucket != mRequest.SourceBucket() ||
                         mRecord.srcKey != mRequest.SourceKey() || mRecord.bucket != mRequest.Bucket() ||
                         mRecord.key != mRequest.Key();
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
    const auto directive = headers.find("x-yss-metadata-directive");
    if (directive == headers.end() || directive->second == "COPY") {
        HeadObjectRequest head(mRequest.SourceBucket(), mRequest.SourceKey());
        if (mRequest.RequestPayer() == PayerType::Requester) {
            head.SetRequestPayer(PayerType::Requester);
        }
        if (!mRequest.VersionId().empty()) {
            head.SetVersionId(mRequest.VersionId());
        }
        const ObjectMetaOutcome source = mClient->HeadObject(head);
        if (!source.isSuccess()) {
            error = source.error();
            return -1;
        }
        meta.UserMetaData() = source.result().UserMetaData();
    }
    InitiateMultipartUploadRequest request(mRequest.Bucket(), mRequest.Key(), meta);
    if (!mRequest.EncodingType().empty()) {
        request.SetEncodingType(mRequest.EncodingType());
    }
    if (mRequest.RequestPayer() == PayerType::Requester) {
        request.SetRequestPayer(PayerType::Requester);
    }
    const InitiateMultipartUploadOutcome outcome = mClient->InitiateMultipartUpload(request);
    if (!outcome.isSuccess()) {
        error = outcome.error();
        return -1;
    }
    mUploadId = outcome.result().UploadId();
    if (HasRecordPath()) {
        InitRecord(mUploadId);
        WriteRecord(mRecord.ToJson());
    }
    return 0;
}

bool ResumableCopier::RequestsEnabled() const
{
    return mClient->IsRequestEnabled();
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
    PartList listed;
    if (mHasRecord) {
        ListPartsRequest request(mRequest.Bucket(), mRequest.Key(), mUploadId);
        if (!mRequest.EncodingType().empty()) {
            request.SetEncodingType(mRequest.EncodingType());
        }
        if (mRequest.RequestPayer() == PayerType::Requester) {
            request.SetRequestPayer(PayerType::Requester);
        }
        const auto send = [this](const ListPartsRequest& page) { return mClient->ListParts(page); };
        if (ListResumedParts(send, request, listed, error) != 0) {
            return -1;
        }
    }
    PartList todo;
    std::uint64_t doneBytes = 0;
    PlanParts(mObjectSize, mPartSize, listed, mFinished, todo, doneBytes);
    mToDo.assign(todo.begin(), todo.end());
    mConsumedSize += doneBytes;
    return 0;
}

void ResumableCopier::CopyPartTask()
{
    Part part;
    while (TakeNextPart(mToDo, part)) {
        UploadPartCopyRequest request(mRequest.Bucket(), mRequest.Key(), mRequest.SourceBucket(),
                                      mRequest.SourceKey(), mUploadId, part.PartNumber(), mRequest.SourceIfMatch(),
                                      mRequest.SourceIfNoneMatch(), mRequest.SourceIfModifiedSince(),
                                      mRequest.SourceIfUnmodifiedSince());
        const std::uint64_t start = static_cast<std::uint64_t>(part.PartNumber() - 1) * mPartSize;
        request.SetCopySourceRange(start, start + static_cast<std::uint64_t>(part.Size()) - 1);
        if (mRequest.RequestPayer() == PayerType::Requester) {
            request.SetRequestPayer(PayerType::Requester);
        }
        if (mRequest.TrafficLimit() != 0) {
            request.SetTrafficLimit(mRequest.TrafficLimit());
        }
        if (!mRequest.VersionId().empty()) {
            request.SetVersionId(mRequest.VersionId());
        }
        const UploadPartCopyOutcome outcome = mClient->UploadPartCopy(request);

        std::lock_guard<std::mutex> lock(mLock);
        if (!outcome.isSuccess()) {
            RecordPartFailure(outcome.error());
            continue;
        }
        part.SetETag(outcome.result().ETag());
        mFinished.push_back(part);
        const ProgressHook& hook = mRequest.ProgressHook();
        if (hook.handler) {
            mConsumedSize = std::min<std::uint64_t>(mConsumedSize + static_cast<std::uint64_t>(part.Size()),
                                                    mObjectSize);
            hook.handler(static_cast<std::size_t>(part.Size()), static_cast<std::int64_t>(mConsumedSize),
                         static_cast<std::int64_t>(mObjectSize), hook.userData);
        }
    }
}

CompleteMultipartUploadRequest ResumableCopier::BuildCompleteRequest() const
{
    CompleteMultipartUploadRequest request(mRequest.Bucket(), mRequest.Key(), mFinished, mUploadId);
    const HeaderMap& headers = mRequest.MetaData().SystemMetaData();
    const auto acl = headers.find("x-yss-object-acl");
    if (acl != headers.end()) {
        request.SetAcl(AclFromString(acl->second.c_str()));
    }
    if (!mRequest.EncodingType().empty()) {
        request.SetEncodingType(mRequest.EncodingType());
    }
    if (mRequest.RequestPayer() == PayerType::Requester) {
        request.SetRequestPayer(PayerType::Requester);
    }
    return request;
}

CopyObjectOutcome ResumableCopier::Copy()
{
    YssError error;
    if (ResumeOrPrepare(error) != 0 || GetPartsToCopy(error) != 0) {
        return error;
    }
    RunPartThreads(mRequest.ThreadNum(), mToDo.size(), [this] { CopyPartTask(); });
    SortByPartNumber(mFinished);
    if (RunFailed(PartNumbers(mFinished), PartCount(mObjectSize, mPartSize), error)) {
        return error;
    }
    const CompleteMultipartUploadOutcome outcome = mClient->CompleteMultipartUpload(BuildCompleteRequest());
    if (!outcome.isSuccess()) {
        return outcome.error();
    }
    RemoveRecordFile();

    const CompleteMultipartUploadResult& completed = outcome.result();
    CopyObjectResult result;
    result.SetRequestId(completed.RequestId());
    result.SetVersionId(completed.VersionId());
    result.SetETag(completed.ETag());
    HeadObjectRequest head(mRequest.Bucket(), mRequest.Key());
    if (mRequest.RequestPayer() == PayerType::Requester) {
        head.SetRequestPayer(PayerType::Requester);
    }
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

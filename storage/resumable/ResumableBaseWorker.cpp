/*
 * Holds the steps the derived transfer engines share. ResumeOrPrepare claims the checkpoint record
 * through a lock file beside it, then loads and validates it, or discards it and calls Prepare.
 * PlanListedParts splits the part plan using the service's listing, and RunPartThreads runs the
 * engine's task on part threads. Those threads share mLock for progress (accepted bytes plus
 * in-flight bytes), failures and the stop flag. RunFailed then decides the run's outcome. HEAD
 * checks on size and CRC-64 tell whether a lost completion answer already stored the object.
 */
#include "storage/resumable/ResumableBaseWorker.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#include "storage/client/YssClientImpl.h"
#include "storage/foundation/FileSystem.h"
#include "storage/foundation/SdkLog.h"
#include "storage/foundation/WideString.h"
#include "storage/model/YssResumableBaseRequest.h"
#include "storage/resumable/CarriedSettings.h"
#include "storage/resumable/CheckpointFile.h"
#include "storage/resumable/PartSizing.h"

namespace QuendalCloud {
namespace YSS {

namespace {

constexpr const char kLogTag[] = "ResumableBaseWorker";

} // namespace

ResumableBaseWorker::ResumableBaseWorker(const YssClientImpl* client, std::uint64_t objectSize,
                                         std::uint64_t partSize)
    : mClient(client),
      mHasRecord(false),
      mObjectSize(objectSize),
      mConsumedSize(0),
      mInFlightSize(0),
      mPartSize(partSize),
      mRequestPartSize(partSize),
      mStopped(false),
      mFoundStored(false),
      mEndedWithError(false),
      mRecordWarned(false)
{
}

ResumableBaseWorker::~ResumableBaseWorker() = default;

std::uint64_t ResumableBaseWorker::ProgressTotal() const
{
    return mObjectSize;
}

std::uint64_t ResumableBaseWorker::ExpectedCrc64() const
{
    return 0;
}

ObjectMetaOutcome ResumableBaseWorker::HeadObjectWrap(const HeadObjectRequest& request) const
{
    return mClient->HeadObject(request);
}

int ResumableBaseWorker::ResumeOrPrepare(YssError& error)
{
    // The path must exist before it is claimed, and a record is read only once claimed. A load
    // failure and an invalid record both delete the file and fall through to Prepare, so a bad
    // record never fails the run by itself.
    BuildRecordPath();
    if (ClaimRecord(error) != 0) {
        return -1;
    }
    if (HasRecordPath() && LoadRecord() != 0) {
        DiscardRecord();
    }
    if (mHasRecord) {
        if (ValidateRecord() == 0) {
            return 0;
        }
        DiscardRecord();
    }
    return Prepare(error) == 0 ? 0 : -1;
}

int ResumableBaseWorker::ClaimRecord(YssError& error)
{
    if (!HasRecordPath()) {
        return 0;
    }
    const std::string record = RecordFile();
    // The record itself is replaced by every write: the claim lives beside it.
    switch (mRecordClaim.Take(record + ".lock", FileClaim::Ending::Remove)) {
    case FileClaim::Result::Held:
        return 0;
    case FileClaim::Result::Busy:
        error = InUseError(record);
        return -1;
    case FileClaim::Result::Failed:
        break;
    }
    // A failed claim keeps the record paths when the derived engine's own files already tie the
    // record to this run.
    if (RecordHeldThroughItsFiles()) {
        // Its writes warn of themselves when they fail.
        return 0;
    }
    WarnRecordUnwritable(mRecordClaim.Reason());
    // Clearing both paths makes HasRecordPath false, so this run neither loads, writes nor removes
    // a record.
    mRecordPath.clear();
    mRecordPathW.clear();
    return 0;
}

YssError ResumableBaseWorker::InUseError(const std::string& path)
{
    return YssError("FileInUseError", "Another transfer is using " + path + "; this one left it untouched.");
}

std::string ResumableBaseWorker::RecordFile() const
{
    // The wide path wins when set and is converted to UTF-8, as the lock name and the warning
    // need.
    return mRecordPathW.empty() ? mRecordPath : ToUtf8Path(mRecordPathW);
}

void ResumableBaseWorker::WarnRecordUnwritable(int reason) const
{
    // exchange sets the flag even when logging is off, so at most one warning is attempted per
    // worker; later failures stay silent.
    if (mRecordWarned.exchange(true) || GetSdkLogCallback() == nullptr || GetSdkLogLevel() < LogLevelWarn) {
        return;
    }
    const std::string why = std::error_code(reason, std::generic_category()).message();
    SdkLog(LogLevelWarn, kLogTag, "Cannot write the checkpoint record %s: %s. The transfer goes on; if it "
           "is cut off, the next run may have to start it again.", RecordFile().c_str(), why.c_str());
}

std::uint64_t ResumableBaseWorker::DeterminePartSize()
{
    mPartSize = FitPartSize(mObjectSize, mPartSize);
    return PartCount(mObjectSize, mPartSize);
}

bool ResumableBaseWorker::HasRecordPath() const
{
    return !mRecordPath.empty() || !mRecordPathW.empty();
}

void ResumableBaseWorker::RemoveRecordFile()
{
    if (!mRecordPath.empty()) {
        RemoveFile(mRecordPath);
    }
    if (!mRecordPathW.empty()) {
        RemoveFileW(mRecordPathW);
    }
}

std::string ResumableBaseWorker::ToUtf8Path(const std::wstring& path)
{
    return WideToUtf8(path);
}

std::wstring ResumableBaseWorker::ToWidePath(const std::string& path)
{
    return Utf8ToWide(path);
}

void ResumableBaseWorker::AssignRecordPath(const YssResumableBaseRequest& request,
                                           const std::string& first, const std::string& second)
{
    const std::string name = CheckpointFileName(first, second);
    const std::wstring& wideDir = request.CheckpointDirW();
    const std::string& dir = request.CheckpointDir();
    if (!wideDir.empty()) {
        // A "/" is added only when the directory lacks one: "ck" and "ck/" with name N both give
        // "ck/N". The wide directory wins, so only one path is set here.
        mRecordPathW = wideDir + (wideDir.back() == L'/' ? L"" : L"/") + ToWidePath(name);
    } else if (!dir.empty()) {
        mRecordPath = dir + (dir.back() == '/' ? "" : "/") + name;
    }
}

int ResumableBaseWorker::LoadRecordFile(int parseError, const std::function<int(const Json::Value&)>& take)
{
    Json::Value json;
    const RecordReadStatus status = ReadRecordFile(mRecordPath, mRecordPathW, json);
    // A missing file is success without a record: mHasRecord stays false and ResumeOrPrepare goes
    // on to Prepare.
    if (status == RecordReadStatus::Missing) {
        return 0;
    }
    if (status == RecordReadStatus::Unparsable) {
        return parseError;
    }
    // Starting from parseError means a take that throws reports the file as unparsable.
    int code = parseError;
    try {
        code = take(json);
    } catch (const std::exception&) {
        // A record the reader cannot walk is as unparsable as one it cannot read.
    }
    if (code == 0) {
        mHasRecord = true;
    }
    return code;
}

void ResumableBaseWorker::DiscardRecord()
{
    RemoveRecordFile();
    mHasRecord = false;
    // LoadRecord may have replaced the part size with the record's, so the request's comes back.
    mPartSize = mRequestPartSize;
}

void ResumableBaseWorker::WriteRecord(const Json::Value& record) const
{
    int reason = 0;
    // Without a path nothing is written and nothing is logged.
    if (HasRecordPath() && !WriteSealedRecord(record, mRecordPath, mRecordPathW, &reason)) {
        WarnRecordUnwritable(reason);
    }
}

bool ResumableBaseWorker::SealMatches(const Json::Value& record, const std::string& seal)
{
    return SealRecord(record) == seal;
}

int ResumableBaseWorker::PlanListedParts(const ListPartsSender& send, const ListPartsRequest& request,
                                         PartList& done, std::deque<Part>& todo, YssError& error)
{
    PartList listed;
    if (mHasRecord && ListResumedParts(send, request, listed, error) != 0) {
        return -1;
    }
    if (mFoundStored) {
        return 0;
    }
    PartList planned;
    std::uint64_t doneBytes = 0;
    PlanParts(mObjectSize, mPartSize, listed, done, planned, doneBytes);
    todo.assign(planned.begin(), planned.end());
    // Resumed parts count as consumed before any thread starts, so progress picks up where the
    // last run stopped.
    mConsumedSize += doneBytes;
    return 0;
}

int ResumableBaseWorker::ListResumedParts(const ListPartsSender& send, const ListPartsRequest& request,
                                          PartList& listed, YssError& error)
{
    // The record's plan bounds the listing: a service that never ends it fails the run.
    if (ListAllParts(send, request, PartCount(mObjectSize, mPartSize), listed, error) == 0) {
        return 0;
    }
    // Only NoSuchUpload leads to recovery; any other listing error fails the run.
    if (!IsNoSuchUpload(error)) {
        return -1;
    }
    // The upload may be gone because it was completed while its answer was lost.
    // The expected CRC-64 may cost a read of the whole file: only when needed.
    ObjectMeta found;
    // A same-size object whose CRC-64 is unknown or agrees counts as this transfer's; the error is
    // cleared so the caller sees success.
    if (HeadSameSize(found) && (found.CRC64() == 0 || CrcAgrees(found.CRC64(), ExpectedCrc64()))) {
        mStoredObject = found;
        mFoundStored = true;
        error = YssError();
        return 0;
    }
    // The record names an upload that can never be completed.
    DiscardRecord();
    listed.clear();
    error = YssError();
    // With listed cleared, PlanListedParts then plans every part of the new upload that Prepare
    // starts.
    return Prepare(error) == 0 ? 0 : -1;
}

// A non-positive part size becomes 0, so the part adds nothing to progress.
ResumableBaseWorker::PartProgress::PartProgress(ResumableBaseWorker* owner, std::int64_t partSize)
    : worker(owner), size(partSize > 0 ? static_cast<std::uint64_t>(partSize) : 0)
{
}

std::uint64_t ResumableBaseWorker::ProgressNow() const
{
    // Clamping keeps the count within ProgressTotal even if accepted and in-flight bytes sum past
    // it.
    return std::min(mConsumedSize + mInFlightSize, ProgressTotal());
}

void ResumableBaseWorker::TellProgress(std::uint64_t before) const
{
    const ProgressHook& hook = TransferRequest().ProgressHook();
    if (hook.handler) {
        const std::uint64_t now = ProgressNow();
        // The increment is the growth since before, or 0 when the count fell, as after a retry
        // gives bytes back: before 300, now 250 reports 0 and 250.
        hook.handler(static_cast<std::size_t>(now > before ? now - before : 0), static_cast<std::int64_t>(now),
                     static_cast<std::int64_t>(ProgressTotal()), hook.userData);
    }
}

void ResumableBaseWorker::WatchPartProgress(ServiceRequest& request, PartProgress& progress)
{
    if (TransferRequest().ProgressHook().handler) {
        request.SetTransferProgress({&ResumableBaseWorker::OnPartProgress, &progress});
    }
}

void ResumableBaseWorker::OnPartProgress(std::size_t, std::int64_t transferred, std::int64_t, void* userData)
{
    // The transport counts each attempt from 0, so a retry starts the part over.
    auto* progress = static_cast<PartProgress*>(userData);
    ResumableBaseWorker* self = progress->worker;
    std::lock_guard<std::mutex> lock(self->mLock);
    const std::uint64_t before = self->ProgressNow();
    const auto counted = static_cast<std::uint64_t>(std::max<std::int64_t>(transferred, 0));
    // Capped at the part's size so one part never counts more than its bytes.
    const std::uint64_t moved = std::min(counted, progress->size);
    // The part's previous count is swapped for the new one: a part at 400 whose retry reports 100
    // takes 300 off the in-flight total.
    self->mInFlightSize = self->mInFlightSize - progress->moved + moved;
    progress->moved = moved;
    self->TellProgress(before);
}

void ResumableBaseWorker::SettlePart(PartProgress& progress, bool accepted)
{
    const std::uint64_t before = ProgressNow();
    // In-flight bytes always leave; an accepted part then adds its full size, so a part that moved
    // 900 of 1000 counts 1000.
    mInFlightSize -= progress.moved;
    progress.moved = 0;
    if (accepted) {
        mConsumedSize += progress.size;
    }
    // The hook hears only of a change, so a refused part that had moved nothing stays silent.
    if (ProgressNow() != before) {
        TellProgress(before);
    }
}

void ResumableBaseWorker::RecordPartFailure(const YssError& error)
{
    // Once requests are disabled, any failure counts as a stop whatever its code.
    if (IsStopError(error) || !RequestsEnabled()) {
        mStopped = true;
    } else {
        // The part failed for good (its retries are spent), so the run has
        // failed: no new part starts, those in flight end, the run reports.
        mFailures.push_back(error);
    }
}

void ResumableBaseWorker::EndRun(const YssError& error)
{
    // A part that failed ends the run too, but this failure explains it better.
    if (!mEndedWithError) {
        // Only the first EndRun goes to the front, where RunFailed reads it.
        mEndedWithError = true;
        mFailures.insert(mFailures.begin(), error);
    }
}

bool ResumableBaseWorker::RunFailed(const std::set<std::int64_t>& doneNumbers, std::uint64_t count,
                                    YssError& error) const
{
    // A stop outranks any kept failure.
    if (mStopped || !RequestsEnabled()) {
        error = StoppedError();
    } else if (!mFailures.empty()) {
        error = mFailures.front();
    } else if (!CoversAllParts(doneNumbers, count)) {
        // Only a part left behind by a pause can be missing here.
        error = StoppedError();
    } else {
        return false;
    }
    return true;
}

void ResumableBaseWorker::RunPartThreads(std::uint32_t threadNum, std::size_t parts,
                                         const std::function<void()>& task)
{
    // Surplus threads would only find the list empty.
    const std::size_t count = std::min<std::size_t>(std::max<std::uint32_t>(threadNum, 1), parts);
    std::vector<std::thread> threads;
    threads.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        try {
            threads.emplace_back(task);
        } catch (const std::system_error&) {
            // The first thread that cannot start ends the loop; those already running share the
            // list.
            break;
        }
    }
    if (threads.empty() && count > 0) {
        // If no thread started at all, the task runs here so the parts still get done.
        task();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

YssError ResumableBaseWorker::StoppedError()
{
    return YssError("ClientError:100002", "Disable all requests by upper.");
}

bool ResumableBaseWorker::IsStopError(const YssError& error)
{
    // 200042: the transport aborted the transfer, which it does only on disable.
    return error.Code() == "ClientError:100002" || error.Code() == "ClientError:200042";
}

bool ResumableBaseWorker::RequestsEnabled() const
{
    return mClient->IsRequestEnabled();
}

bool ResumableBaseWorker::IsNoSuchUpload(const YssError& error)
{
    return error.Code() == "NoSuchUpload";
}

bool ResumableBaseWorker::TooLargeForParts(YssError& error) const
{
    // Checked before any request, so an object no plan can hold fails without touching the
    // service.
    if (mObjectSize <= MaxPartCount * MaxPartSize) {
        return false;
    }
    error = YssError("ValidateError", "The object size " + std::to_string(mObjectSize) +
                                          " is larger than 10000 parts of 5 GiB can hold.");
    return true;
}

bool ResumableBaseWorker::HeadSameSize(ObjectMeta& stored) const
{
    const YssResumableBaseRequest& request = TransferRequest();
    HeadObjectRequest head(request.Bucket(), request.Key());
    CarryRequestPayer(request, head);
    const ObjectMetaOutcome outcome = HeadObjectWrap(head);
    // A failed HEAD and a size mismatch both mean the object is not this transfer's.
    if (!outcome.isSuccess() || outcome.result().ContentLength() != static_cast<std::int64_t>(mObjectSize)) {
        return false;
    }
    stored = outcome.result();
    return true;
}

bool ResumableBaseWorker::CrcAgrees(std::uint64_t stored, std::uint64_t expected)
{
    // For example, stored 0 and expected 5 agree; 5 and 6 do not.
    return stored == 0 || expected == 0 || stored == expected;
}

bool ResumableBaseWorker::FindOwnObject(std::uint64_t crc64, ObjectMeta& stored) const
{
    ObjectMeta found;
    if (!HeadSameSize(found) || !CrcAgrees(found.CRC64(), crc64)) {
        return false;
    }
    stored = found;
    return true;
}

bool ResumableBaseWorker::StoredBeforeAnswerLost(const YssError& completionError, std::uint64_t crc64,
                                                 ObjectMeta& stored) const
{
    return IsNoSuchUpload(completionError) && FindOwnObject(crc64, stored);
}

int ResumableBaseWorker::ConfirmCompletion(const CompleteMultipartUploadResult& result, std::uint64_t crc64,
                                           ObjectMeta& stored, YssError& error) const
{
    // An answer that names the object is taken without a HEAD; otherwise FindOwnObject fills
    // stored.
    if (result.NamesObject() || FindOwnObject(crc64, stored)) {
        return 0;
    }
    error = YssError("CompleteMultipartUploadError",
                     "The completion answer names no object, and the object under the key is not this upload's.");
    return -1;
}

} // namespace YSS
} // namespace QuendalCloud

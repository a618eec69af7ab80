#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <json/value.h>

#include "storage/client/YssError.h"
#include "storage/client/YssOutcomes.h"
#include "storage/foundation/FileClaim.h"
#include "storage/model/HeadObjectRequest.h"
#include "storage/model/CompleteMultipartUploadResult.h"
#include "storage/model/InitiateMultipartUploadRequest.h"
#include "storage/model/ListPartsRequest.h"
#include "storage/model/ObjectMeta.h"
#include "storage/model/PartList.h"
#include "storage/model/YssResumableBaseRequest.h"
#include "storage/resumable/CarriedSettings.h"
#include "storage/resumable/MultipartPlan.h"

namespace QuendalCloud {
namespace YSS {

class YssClientImpl;

using InitiateSender = std::function<InitiateMultipartUploadOutcome(const InitiateMultipartUploadRequest&)>;

// What the upload, download and copy engines share: the client, the checkpoint
// file's path, the part-count rule, the transfer's one mutex, progress and the
// resume-or-start-afresh step. A worker is owned by its entry point for one call.
class ResumableBaseWorker
{
public:
    ResumableBaseWorker(const ResumableBaseWorker&) = delete;
    ResumableBaseWorker& operator=(const ResumableBaseWorker&) = delete;

    // 0 ready (resumed or freshly prepared), -1 failed with the error filled.
    virtual int ResumeOrPrepare(YssError& error);
    // Enlarges the part size until the object needs at most 10000 parts; the count.
    virtual std::uint64_t DeterminePartSize();
    // Fills one of the two record paths; nothing without a checkpoint directory.
    virtual void BuildRecordPath() = 0;
    // 0 (also when there is no file), or a code for a file that cannot be used.
    virtual int LoadRecord() = 0;
    // A fresh start: 0, or -1 with the error filled.
    virtual int Prepare(YssError& error) = 0;
    // 0 when the loaded record may be resumed, else a code.
    virtual int ValidateRecord() = 0;
    virtual bool HasRecordPath() const;
    virtual void RemoveRecordFile();
    virtual ObjectMetaOutcome HeadObjectWrap(const HeadObjectRequest& request) const;

    // Claims the record for this run, once its path is built: 0 held (or no
    // record to hold), -1 with the error while another run holds it. A record
    // that cannot be claimed, and that the run does not hold otherwise, is
    // left alone: the run goes on without one, reading, writing and removing none.
    int ClaimRecord(YssError& error);
    // The failure of a run that would share a file another run holds.
    static YssError InUseError(const std::string& path);

    static std::string ToUtf8Path(const std::wstring& path);
    static std::wstring ToWidePath(const std::string& path);

    std::uint64_t ObjectSize() const { return mObjectSize; }
    std::uint64_t PartSize() const { return mPartSize; }
    const std::string& RecordPath() const { return mRecordPath; }
    const std::wstring& RecordPathW() const { return mRecordPathW; }

protected:
    // Lives as long as a run: the record's claim ends with it.
    class RunClaim
    {
    public:
        explicit RunClaim(ResumableBaseWorker& worker) : mWorker(worker) {}
        ~RunClaim() { mWorker.mRecordClaim.Release(); }
        RunClaim(const RunClaim&) = delete;
        RunClaim& operator=(const RunClaim&) = delete;

    private:
        ResumableBaseWorker& mWorker;
    };

    ResumableBaseWorker(const YssClientImpl* client, std::uint64_t objectSize, std::uint64_t partSize);
    ~ResumableBaseWorker();

    // The caller's request, whose progress hook hears of every part.
    virtual const YssResumableBaseRequest& TransferRequest() const = 0;
    // True when the run already holds a file that no other run sharing its
    // record could do without, so the record is its own even unclaimed.
    virtual bool RecordHeldThroughItsFiles() const { return false; }
    // The byte count progress is reported against.
    virtual std::uint64_t ProgressTotal() const;
    // CRC-64 of the whole object this transfer stores; 0 when unknown.
    virtual std::uint64_t ExpectedCrc64() const;

    // Places the file named after the two texts in the request's checkpoint
    // directory (the wide one when set), joined with "/".
    void AssignRecordPath(const YssResumableBaseRequest& request, const std::string& first,
                          const std::string& second);
    // Reads the record file for LoadRecord: 0 when there is none, parseError when
    // it is not one JSON object, else take's answer for the JSON: 0 when it took
    // the record, which then counts as loaded, or a code.
    int LoadRecordFile(int parseError, const std::function<int(const Json::Value&)>& take);
    // Deletes the record file and forgets it, its part size included.
    void DiscardRecord();
    // Seals the record and writes it when there is a record path; a file that
    // cannot be written is skipped, with a warning the first time in the run.
    virtual void WriteRecord(const Json::Value& record) const;
    // True when the record's seal matches the rest of it.
    static bool SealMatches(const Json::Value& record, const std::string& seal);

    // Starts a multipart upload of the request's object with the meta, its
    // encoding type and payer; 0 with the upload id, or -1 with the error.
    template <typename Request>
    static int StartMultipartUpload(const InitiateSender& send, const Request& request, const ObjectMeta& meta,
                                    std::string& uploadId, YssError& error);
    // Splits the multipart plan: with a loaded record, the parts the service
    // still holds for uploadId (listed with the request's encoding type and
    // payer) are done and their bytes consumed; every other part is to do.
    // 0, or -1 with the listing's error.
    template <typename Request>
    int PlanUploadParts(const ListPartsSender& send, const Request& request, const std::string& uploadId,
                        PartList& done, std::deque<Part>& todo, YssError& error);
    // The same with the listing request built.
    int PlanListedParts(const ListPartsSender& send, const ListPartsRequest& request, PartList& done,
                        std::deque<Part>& todo, YssError& error);
    // Lists the parts of a resumed multipart upload; when the service no longer
    // knows the upload, the record is discarded and Prepare starts afresh.
    // 0, or -1 with the error.
    int ListResumedParts(const ListPartsSender& send, const ListPartsRequest& request, PartList& listed,
                         YssError& error);

    // Progress is the bytes of accepted parts plus those the part requests in
    // flight have moved in their current attempt: a failed attempt gives its
    // bytes back, so the count never runs ahead of what the service may hold.
    // One per running part request; the transport's progress user data.
    struct PartProgress
    {
        PartProgress(ResumableBaseWorker* owner, std::int64_t partSize);

        ResumableBaseWorker* worker;
        std::uint64_t size;
        // Bytes of the current attempt, at most the part's size.
        std::uint64_t moved = 0;
    };
    // Has the part request report its bytes into the progress, when the caller
    // set a hook.
    void WatchPartProgress(ServiceRequest& request, PartProgress& progress);
    // With the mutex held, once the part request has ended: its bytes leave the
    // in-flight count and, when the part was accepted, join the accepted ones.
    // The caller's hook hears of any change.
    void SettlePart(PartProgress& progress, bool accepted);

    // Part threads: the next part of the to-do list, or false when the list is
    // empty, the run was ended, or requests are disabled (which stops the run).
    // Takes the mutex.
    template <typename PartType>
    bool TakeNextPart(std::deque<PartType>& todo, PartType& part);
    // Part threads, with the mutex held: a part refused or aborted because
    // requests were disabled stops the run, any other failure is kept and
    // ends the run.
    void RecordPartFailure(const YssError& error);
    // Part threads, with the mutex held: a failure that no further part can
    // mend ends the run; it becomes the run's failure and no part is taken.
    void EndRun(const YssError& error);
    // After the part threads: true with the stop error for a stopped run, else
    // with the first failure in finishing order, else with the stop error when a
    // part of 1..count is not done; false when every part is there.
    bool RunFailed(const std::set<std::int64_t>& doneNumbers, std::uint64_t count, YssError& error) const;

    // Runs the task on one thread per part, at most threadNum, and joins them
    // all; on the caller's thread when no thread can be started.
    static void RunPartThreads(std::uint32_t threadNum, std::size_t parts,
                               const std::function<void()>& task);
    // The error of a run stopped by disabled requests.
    static YssError StoppedError();
    // True for a part refused or aborted because requests were disabled.
    static bool IsStopError(const YssError& error);
    // Whether the client still takes requests.
    virtual bool RequestsEnabled() const;
    // True for the service's answer to an upload id it does not know.
    static bool IsNoSuchUpload(const YssError& error);
    // Refuses, before any request, an object that MaxPartCount parts of the
    // largest part size cannot hold.
    bool TooLargeForParts(YssError& error) const;
    // True, with its metadata, when the object under the transfer's key has the
    // object size.
    bool HeadSameSize(ObjectMeta& stored) const;
    // A CRC-64 that either side does not know (0) cannot tell the objects apart.
    static bool CrcAgrees(std::uint64_t stored, std::uint64_t expected);
    // True, with its metadata, when the object under the transfer's key is this
    // transfer's: it has the object size and, when both it and crc64 are known,
    // that CRC-64.
    bool FindOwnObject(std::uint64_t crc64, ObjectMeta& stored) const;
    // A completion whose answer was lost after the service stored the object is
    // sent again (by the transport or the retry loop) and then finds no upload.
    // True, with the stored object's metadata, when the completion failed so and
    // the object under the key is this transfer's.
    bool StoredBeforeAnswerLost(const YssError& completionError, std::uint64_t crc64, ObjectMeta& stored) const;
    // A completion answered with success counts when its answer names the
    // object; otherwise only when the object under the key is this transfer's
    // (stored then holds its metadata). 0, or -1 with the error.
    int ConfirmCompletion(const CompleteMultipartUploadResult& result, std::uint64_t crc64, ObjectMeta& stored,
                          YssError& error) const;

    const YssClientImpl* mClient;
    bool mHasRecord;
    std::string mRecordPath;
    std::wstring mRecordPathW;
    std::mutex mLock;
    std::uint64_t mObjectSize;
    // Bytes of the parts accepted (resumed ones included); with the mutex held
    // while the part threads run, as is the in-flight count.
    std::uint64_t mConsumedSize;
    std::uint64_t mInFlightSize;
    std::uint64_t mPartSize;
    // The request's part size, back in force when a record is discarded.
    const std::uint64_t mRequestPartSize;
    // Part threads' results, guarded by the mutex while they run; once there
    // is one, the run has ended and no part is taken any more.
    std::vector<YssError> mFailures;
    bool mStopped;
    // Set on resume when the record's upload is gone because it was completed
    // (its answer lost): mStoredObject is then the transfer's object.
    bool mFoundStored;
    ObjectMeta mStoredObject;
    // EndRun has put its error first.
    bool mEndedWithError;

private:
    // The record's path as the file system takes it.
    std::string RecordFile() const;
    // Once a run: a crash may now cost the run's progress.
    void WarnRecordUnwritable(int reason) const;

    FileClaim mRecordClaim;
    mutable std::atomic<bool> mRecordWarned;

    static void OnPartProgress(std::size_t increment, std::int64_t transferred, std::int64_t total,
                               void* userData);
    // Accepted plus in-flight bytes, never past the total.
    std::uint64_t ProgressNow() const;
    // Tells the caller's hook the count, and how far it grew since before.
    void TellProgress(std::uint64_t before) const;
};

template <typename Request>
int ResumableBaseWorker::StartMultipartUpload(const InitiateSender& send, const Request& request,
                                              const ObjectMeta& meta, std::string& uploadId, YssError& error)
{
    InitiateMultipartUploadRequest initiate(request.Bucket(), request.Key(), meta);
    CarryEncodingAndPayer(request, initiate);
    const InitiateMultipartUploadOutcome outcome = send(initiate);
    if (!outcome.isSuccess()) {
        error = outcome.error();
        return -1;
    }
    uploadId = outcome.result().UploadId();
    return 0;
}

template <typename Request>
int ResumableBaseWorker::PlanUploadParts(const ListPartsSender& send, const Request& request,
                                         const std::string& uploadId, PartList& done, std::deque<Part>& todo,
                                         YssError& error)
{
    ListPartsRequest list(request.Bucket(), request.Key(), uploadId);
    CarryEncodingAndPayer(request, list);
    return PlanListedParts(send, list, done, todo, error);
}

template <typename PartType>
bool ResumableBaseWorker::TakeNextPart(std::deque<PartType>& todo, PartType& part)
{
    std::lock_guard<std::mutex> lock(mLock);
    if (todo.empty() || !mFailures.empty()) {
        return false;
    }
    if (!RequestsEnabled()) {
        // The part stays undone; the run must not count as finished.
        mStopped = true;
        return false;
    }
    part = todo.front();
    todo.pop_front();
    return true;
}

} // namespace YSS
} // namespace QuendalCloud

#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <json/value.h>

#include "storage/client/YssOutcomes.h"
#include "storage/model/CompleteMultipartUploadRequest.h"
#include "storage/model/HeadObjectRequest.h"
#include "storage/model/InitiateMultipartUploadRequest.h"
#include "storage/model/ListPartsRequest.h"
#include "storage/model/PartList.h"
#include "storage/model/UploadObjectRequest.h"
#include "storage/model/UploadPartRequest.h"
#include "storage/resumable/ResumableBaseWorker.h"
#include "storage/resumable/UploadCheckpoint.h"
#include "storage/resumable/UploadFileWatch.h"

namespace QuendalCloud {
namespace YSS {

class YssClientImpl;

// Uploads one local file as a multipart upload, continuing the upload that the
// checkpoint record names when the file is unchanged.
class ResumableUploader : public ResumableBaseWorker
{
public:
    // The object size becomes the file's present size when it can be read.
    ResumableUploader(const UploadObjectRequest& request, const YssClientImpl* client);
    ~ResumableUploader();

    PutObjectOutcome Upload();

    void BuildRecordPath() override;
    int LoadRecord() override;
    int Prepare(YssError& error) override;
    int ValidateRecord() override;

    virtual InitiateMultipartUploadOutcome InitiateMultipartUploadWrap(
        const InitiateMultipartUploadRequest& request) const;
    virtual PutObjectOutcome UploadPartWrap(const UploadPartRequest& request) const;
    virtual ListPartsOutcome ListPartsWrap(const ListPartsRequest& request) const;
    virtual CompleteMultipartUploadOutcome CompleteMultipartUploadWrap(
        const CompleteMultipartUploadRequest& request) const;
    virtual void InitRecord(const std::string& uploadId);
    // False when the JSON is not a usable record.
    virtual bool RecordFromJson(const Json::Value& json);
    virtual Json::Value RecordToJson() const;

    const std::string& UploadId() const { return mUploadId; }

protected:
    const YssResumableBaseRequest& TransferRequest() const override;
    // The file's own CRC-64, read back from it.
    std::uint64_t ExpectedCrc64() const override;

private:
    // Fills the done and to-do lists; -1 with the error when listing failed.
    int GetPartsToUpload(YssError& error);
    // A resumed part the service lists is kept only when its CRC-64 is that of
    // the same range of the file now; a part stored damaged, or one of a file
    // changed within the second its modification time keeps, goes back to the
    // to-do list, as does one listed without a CRC-64 while checks are on
    // (with checks off it is kept, with the file's CRC-64).
    void RecheckListedParts();
    std::string FilePathUtf8() const;
    void UploadPartTask();
    CompleteMultipartUploadRequest BuildCompleteRequest() const;
    // The outcome of a completion that failed with the error: success when the
    // object stored under the key is this upload's after all.
    PutObjectOutcome CompletionFailed(const YssError& error);
    // Success with the metadata of the object found to be this upload's.
    PutObjectOutcome StoredObjectFound(const ObjectMeta& stored);
    // The outcome of a completion the service answered with success.
    PutObjectOutcome CompletionAnswered(const CompleteMultipartUploadResult& result);
    // A part the service answered without a CRC-64 takes the CRC-64 of the
    // file's bytes it was read from (the file watch vouches for them), so that
    // the whole object can still be checked; the service's own is never replaced.
    void FillUnansweredCrc64(Part& part) const;

    const UploadObjectRequest* mRequest;
    // The file as this run found it.
    UploadFileWatch mFileWatch;
    UploadCheckpoint mRecord;
    std::string mUploadId;

    // Guarded by the base mutex while the part threads run.
    std::deque<Part> mToDo;
    PartList mDone;
};

} // namespace YSS
} // namespace QuendalCloud

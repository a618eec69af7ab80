#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "storage/client/YssOutcomes.h"
#include "storage/model/CompleteMultipartUploadRequest.h"
#include "storage/model/MultiCopyObjectRequest.h"
#include "storage/model/PartList.h"
#include "storage/model/UploadPartCopyRequest.h"
#include "storage/resumable/CopyCheckpoint.h"
#include "storage/resumable/ResumableBaseWorker.h"

namespace QuendalCloud {
namespace YSS {

class YssClientImpl;

// Copies one object into another inside the service, part by part, continuing
// the multipart upload that the checkpoint record names while the source is
// unchanged.
class ResumableCopier : public ResumableBaseWorker
{
public:
    // objectSize, sourceTag (ETag, else Last-Modified) and sourceCrc64 (0 when
    // unknown) describe the source as its metadata reported it for this call;
    // every part copies that version: its ETag and version id, when known.
    ResumableCopier(const MultiCopyObjectRequest& request, const YssClientImpl* client,
                    std::uint64_t objectSize, const std::string& sourceTag, std::uint64_t sourceCrc64,
                    const std::string& sourceETag = std::string(), const std::string& sourceVersionId = std::string());
    ~ResumableCopier();

    CopyObjectOutcome Copy();

    void BuildRecordPath() override;
    int LoadRecord() override;
    int Prepare(YssError& error) override;
    int ValidateRecord() override;

    // Fills the finished and to-do lists; -1 with the error when listing failed.
    int GetPartsToCopy(YssError& error);
    void InitRecord(const std::string& uploadId);

    const std::string& UploadId() const { return mUploadId; }

protected:
    const YssResumableBaseRequest& TransferRequest() const override;
    // The source's CRC-64 as its metadata reported it.
    std::uint64_t ExpectedCrc64() const override;

private:
    void CopyPartTask();
    UploadPartCopyRequest BuildPartCopyRequest(const Part& part) const;
    CompleteMultipartUploadRequest BuildCompleteRequest() const;
    // Aborts the multipart upload and drops its record.
    void AbandonUpload();
    // The outcome of a completion that failed with the error: success when the
    // object stored under the key is the source's copy after all.
    CopyObjectOutcome CompletionFailed(const YssError& error);
    // Success with the metadata of the object found to be the source's copy.
    CopyObjectOutcome StoredObjectFound(const ObjectMeta& stored);

    MultiCopyObjectRequest mRequest;
    CopyCheckpoint mRecord;
    std::string mUploadId;
    std::string mSourceTag;
    std::uint64_t mSourceCrc64;
    std::string mSourceETag;
    std::string mSourceVersionId;

    // Guarded by the base mutex while the part threads run.
    std::deque<Part> mToDo;
    PartList mFinished;
};

} // namespace YSS
} // namespace QuendalCloud

#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "storage/client/YssOutcomes.h"
#include "storage/model/DownloadObjectRequest.h"
#include "storage/model/GetObjectRequest.h"
#include "storage/model/ObjectMeta.h"
#include "storage/resumable/DownloadCheckpoint.h"
#include "storage/resumable/DownloadPart.h"
#include "storage/resumable/DownloadTempFile.h"
#include "storage/resumable/RangeAnswer.h"
#include "storage/resumable/RecordFlusher.h"
#include "storage/resumable/ResumableBaseWorker.h"

namespace QuendalCloud {
namespace YSS {

class YssClientImpl;

// Fetches one object (or a byte range of it) in ranged parts into the target
// path plus ".temp", which replaces the target once every part is there.
class ResumableDownloader : public ResumableBaseWorker
{
public:
    // objectSize and sourceTag (ETag, else Last-Modified) describe the object as
    // its metadata reported it for this call; every part asks for that version:
    // its ETag and version id, when known.
    ResumableDownloader(const DownloadObjectRequest& request, const YssClientImpl* client,
                        std::uint64_t objectSize, const std::string& sourceTag,
                        const std::string& eTag = std::string(), const std::string& versionId = std::string());
    ~ResumableDownloader();

    // A GetObject of the download's object with its conditions and settings,
    // asking for the version with the ETag (unless the caller set ETags of
    // its own) and the version id, when not empty.
    static GetObjectRequest SourceRequest(const DownloadObjectRequest& request, const std::string& eTag,
                                          const std::string& versionId);

    GetObjectOutcome Download();

    void BuildRecordPath() override;
    int LoadRecord() override;
    int Prepare(YssError& error) override;
    int ValidateRecord() override;

    virtual GetObjectOutcome GetObjectWrap(const GetObjectRequest& request) const;

    // Takes the resumed parts as finished and fills the to-do list with the rest of the plan.
    int GetPartsToDownload();
    // Replaces an existing target file in one step.
    bool RenameTempFile();

    std::int64_t DownloadSize() const { return mDownloadSize; }

protected:
    const YssResumableBaseRequest& TransferRequest() const override;
    // The record is named after the target, whose temporary file the run has claimed.
    bool RecordHeldThroughItsFiles() const override { return true; }
    // Only the bytes of the range are transferred.
    std::uint64_t ProgressTotal() const override;

private:
    void DownloadPartTask();
    GetObjectRequest BuildPartRequest(const DownloadPart& part, PartProgress& progress,
                                      std::shared_ptr<FileWindowStream>& stream);
    // The part's bytes in the object, as its answer must show them.
    RangeAnswer Asked(const DownloadPart& part) const;
    // The failure of the part's answer, if any; it reads only the part's own outcome and stream.
    std::optional<YssError> PartFailure(const DownloadPart& part, const GetObjectOutcome& outcome,
                                        const std::shared_ptr<FileWindowStream>& stream) const;
    // Leaves what a later call can resume from, the record naming every part
    // finished, and removes what it cannot.
    void KeepOnlyResumable();
    // Writes the record with the parts finished so far.
    void WriteFinishedParts();
    void FillRecord();
    // True when every recorded part fits the plan and the temporary file still
    // holds its bytes; gives the recorded parts their offsets.
    bool TempFileHoldsRecordedParts();
    std::string TempFilePathUtf8() const;
    std::string TargetPathUtf8() const;
    GetObjectOutcome Finish();

    DownloadObjectRequest mRequest;
    DownloadCheckpoint mRecord;
    std::int64_t mDownloadSize;
    std::string mSourceTag;
    std::string mETag;
    std::string mVersionId;
    DownloadTempFile mTemp;
    // First and last byte of the download in the object.
    std::int64_t mFirstByte;
    std::int64_t mLastByte;

    // Guarded by the base mutex while the part threads run.
    std::deque<DownloadPart> mToDo;
    std::vector<DownloadPart> mFinished;
    ObjectMeta mFirstMeta;
    bool mFetchedAny;
    // The object changed on the service since the download started.
    bool mSourceChanged;
    RecordFlusher mFlusher;
};

} // namespace YSS
} // namespace QuendalCloud

#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "storage/client/YssOutcomes.h"
#include "storage/model/DownloadObjectRequest.h"
#include "storage/model/GetObjectRequest.h"
#include "storage/model/ObjectMeta.h"
#include "storage/resumable/DownloadCheckpoint.h"
#include "storage/resumable/DownloadPart.h"
#include "storage/resumable/ResumableBaseWorker.h"

namespace QuendalCloud {
namespace YSS {

class YssClientImpl;

// Fetches one object (or a byte range of it) in ranged parts into the target
// path plus ".temp", renamed to the target once every part is there.
class ResumableDownloader : public ResumableBaseWorker
{
public:
    // objectSize and sourceTag (ETag, else Last-Modified) describe the object as
    // its metadata reported it for this call.
    ResumableDownloader(const DownloadObjectRequest& request, const YssClientImpl* client,
                        std::uint64_t objectSize, const std::string& sourceTag);
    ~ResumableDownloader();

    GetObjectOutcome Download();

    void BuildRecordPath() override;
    int LoadRecord() override;
    int Prepare(YssError& error) override;
    int ValidateRecord() override;

    virtual GetObjectOutcome GetObjectWrap(const GetObjectRequest& request) const;

    // Takes the resumed parts as finished and fills the to-do list with the rest of the plan.
    int GetPartsToDownload();
    // Never replaces an existing target file.
    bool RenameTempFile() const;

    std::int64_t DownloadSize() const { return mDownloadSize; }

protected:
    const YssResumableBaseRequest& TransferRequest() const override;
    // Only the bytes of the range are transferred.
    std::uint64_t ProgressTotal() const override;

private:
    void DownloadPartTask();
    GetObjectRequest BuildPartRequest(const DownloadPart& part, PartProgress& progress);
    // A stream on the temporary file, positioned for writing at filePosition.
    std::shared_ptr<std::iostream> PartStreamFactory(std::int64_t filePosition) const;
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
    // First and last byte of the download in the object.
    std::int64_t mFirstByte;
    std::int64_t mLastByte;

    // Guarded by the base mutex while the part threads run.
    std::deque<DownloadPart> mToDo;
    std::vector<DownloadPart> mFinished;
    ObjectMeta mFirstMeta;
    bool mFetchedAny;
};

} // namespace YSS
} // namespace QuendalCloud

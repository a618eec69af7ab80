#pragma once

#include "storage/client/YssOutcomes.h"
#include "storage/model/DownloadObjectRequest.h"
#include "storage/model/MultiCopyObjectRequest.h"
#include "storage/model/UploadObjectRequest.h"

namespace QuendalCloud {
namespace YSS {

class YssClientImpl;

// The client's three resumable operations after their request validated: decide
// whether the transfer is worth doing in parts, then run one ordinary operation
// or the engine.

// A file larger than one part goes through ResumableUploader, else one PutObject.
PutObjectOutcome StartResumableUpload(const YssClientImpl& client, const UploadObjectRequest& request);
// An object of at least one part goes through ResumableDownloader, else one GetObject.
GetObjectOutcome StartResumableDownload(const YssClientImpl& client, const DownloadObjectRequest& request);
// A source of at least one part goes through ResumableCopier, else one CopyObject.
CopyObjectOutcome StartResumableCopy(const YssClientImpl& client, const MultiCopyObjectRequest& request);

} // namespace YSS
} // namespace QuendalCloud

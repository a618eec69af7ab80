#include "storage/resumable/ResumableEntries.h"

#include <algorithm>
#include <fstream>
#include <optional>

#include "storage/client/YssClientImpl.h"
#include "storage/foundation/FileClaim.h"
#include "storage/foundation/FileSystem.h"
#include "storage/model/CopyObjectRequest.h"
#include "storage/model/GetObjectMetaRequest.h"
#include "storage/model/GetObjectRequest.h"
#include "storage/model/PutObjectRequest.h"
#include "storage/model/RequestFlag.h"
#include "storage/foundation/ModelErrors.h"
#include "storage/model/ErrorMessages.h"
#include "storage/resumable/CarriedSettings.h"
#include "storage/resumable/DownloadTempFile.h"
#include "storage/resumable/RangeAnswer.h"
#include "storage/resumable/ResumableCopier.h"
#include "storage/resumable/ResumableDownloader.h"
#include "storage/resumable/ResumableUploader.h"
#include "storage/resumable/TransferFiles.h"
#include "storage/resumable/UploadFileWatch.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// What tells two versions of the source apart when their sizes agree.
std::string SourceTag(const ObjectMeta& meta)
{
    return meta.ETag().empty() ? meta.LastModified() : meta.ETag();
}

ObjectMetaOutcome ReadSourceMeta(const YssClientImpl& client, const YssResumableBaseRequest& request,
                                 const std::string& bucket, const std::string& key)
{
    GetObjectMetaRequest metaRequest(bucket, key);
    CarryRequestPayer(request, metaRequest);
    CarryVersionId(request, metaRequest);
    return client.GetObjectMeta(metaRequest);
}

// The object's length reaches at least one part (never for an unknown length).
bool WorthParts(std::int64_t length, std::uint64_t partSize)
{
    return length >= 0 && static_cast<std::uint64_t>(length) >= partSize;
}

// The bytes a download of the whole object, or of its range, has to receive.
RangeAnswer AskedBytes(const DownloadObjectRequest& request, std::int64_t length)
{
    const std::int64_t first = request.RangeIsSet() ? request.Range().first : 0;
    std::int64_t last = length - 1;
    if (request.RangeIsSet() && request.Range().second >= 0 && request.Range().second < last) {
        last = request.Range().second;
    }
    return RangeAnswer{first, std::max<std::int64_t>(last - first + 1, 0), static_cast<std::uint64_t>(length)};
}

// The temporary file belongs to one run from before the object is looked up
// until the run's end, on either road. Validation leaves it empty; a run that
// ends before its first part removes it then, while a file with bytes may be
// what a record resumes from. Whatever stands at the name once the run has
// renamed or removed its own file is another run's.
bool ClaimTempFile(const DownloadObjectRequest& request, FileClaim& claim, YssError& error)
{
    const std::string path = DownloadTempFile(request).Path();
    switch (claim.Take(path, FileClaim::Ending::RemoveEmpty)) {
    case FileClaim::Result::Held:
        return true;
    case FileClaim::Result::Busy:
        error = ResumableBaseWorker::InUseError(path);
        return false;
    case FileClaim::Result::Failed:
        break;
    }
    error = YssError("ValidateError", TransferErrorMessage(ModelErrorOpenTempFileFailed));
    return false;
}

// One GetObject into the temporary file, which replaces the target only once
// it holds the whole answer: a failure leaves the target as it was.
GetObjectOutcome DownloadInOnePiece(const YssClientImpl& client, const DownloadObjectRequest& request,
                                    const ObjectMeta& source)
{
    DownloadTempFile temp(request);
    if (!temp.Open(true) || !temp.Reset(0)) {
        return YssError("ValidateError", TransferErrorMessage(ModelErrorOpenTempFileFailed));
    }
    GetObjectRequest get = ResumableDownloader::SourceRequest(request, source.ETag(), source.VersionId());
    // A whole object's body is compared with the service's CRC-64 before it
    // may replace the target.
    get.SetFlags(get.Flags() | RequestFlag::CheckCrc64);
    if (request.RangeIsSet()) {
        get.SetRange(request.Range().first, request.Range().second);
    }
    CarryProgressHook(request, get);
    const RangeAnswer asked = AskedBytes(request, source.ContentLength());
    // The transport's only calls of the creator happen on this thread.
    std::shared_ptr<FileWindowStream> stream;
    get.SetResponseStreamCreator([&temp, &stream, asked]() -> std::shared_ptr<std::iostream> {
        return stream = temp.Window(0, asked.length);
    });
    GetObjectOutcome outcome = client.GetObject(get);
    std::optional<YssError> failure;
    if (!outcome.isSuccess()) {
        failure = stream && stream->Overflowed() ? asked.TooLong() : outcome.error();
    } else if (stream && !BodyWritten(*stream)) {
        failure = BodyNotWrittenError();
    } else {
        failure = asked.Check(outcome.result().MetaData(), stream ? stream->Written() : 0, false);
    }
    if (!failure && !temp.ReplaceTarget(request.FilePathW().empty()
                                            ? request.FilePath()
                                            : ResumableBaseWorker::ToUtf8Path(request.FilePathW()))) {
        failure = YssError("RenameError", "rename temp file failed");
    }
    if (failure) {
        // Nothing resumes a download of one piece.
        temp.Remove();
        return *failure;
    }
    return outcome;
}

} // namespace

PutObjectOutcome StartResumableUpload(const YssClientImpl& client, const UploadObjectRequest& request)
{
    if (request.ObjectSize() > request.PartSize()) {
        ResumableUploader uploader(request, &client);
        return uploader.Upload();
    }
    const UploadFileWatch watch(request);
    auto content = OpenFileStream(request.FilePath(), request.FilePathW(), std::ios::in | std::ios::binary);
    PutObjectRequest put(request.Bucket(), request.Key(), content, request.MetaData());
    CarryProgressHook(request, put);
    CarryPayerAndTrafficLimit(request, put);
    const PutObjectOutcome outcome = client.PutObject(put);
    // An open file that is removed is still read whole.
    if (watch.Changed(false)) {
        return UploadFileWatch::ChangedError();
    }
    return outcome;
}

GetObjectOutcome StartResumableDownload(const YssClientImpl& client, const DownloadObjectRequest& request)
{
    FileClaim temp;
    YssError error;
    if (!ClaimTempFile(request, temp, error)) {
        return error;
    }
    const ObjectMetaOutcome meta = ReadSourceMeta(client, request, request.Bucket(), request.Key());
    if (!meta.isSuccess()) {
        return meta.error();
    }
    const std::int64_t length = meta.result().ContentLength();
    // A range that starts past the object is the service's to refuse.
    const bool rangeOutside = request.RangeIsSet() && request.Range().first >= length;
    if (WorthParts(length, request.PartSize()) && !rangeOutside) {
        ResumableDownloader downloader(request, &client, static_cast<std::uint64_t>(length),
                                       SourceTag(meta.result()), meta.result().ETag(), meta.result().VersionId());
        return downloader.Download();
    }
    // A record that a download in parts left for the same object and target
    // (under a smaller part size, say) names the temporary file that this
    // download renames or removes: nothing resumes from it any more.
    ResumableDownloader parts(request, &client, 0, std::string());
    parts.BuildRecordPath();
    if (parts.ClaimRecord(error) != 0) {
        return error;
    }
    GetObjectOutcome outcome = DownloadInOnePiece(client, request, meta.result());
    parts.RemoveRecordFile();
    return outcome;
}

CopyObjectOutcome StartResumableCopy(const YssClientImpl& client, const MultiCopyObjectRequest& request)
{
    const ObjectMetaOutcome meta = ReadSourceMeta(client, request, request.SourceBucket(), request.SourceKey());
    if (!meta.isSuccess()) {
        return meta.error();
    }
    const std::int64_t length = meta.result().ContentLength();
    if (WorthParts(length, request.PartSize())) {
        ResumableCopier copier(request, &client, static_cast<std::uint64_t>(length), SourceTag(meta.result()),
                               meta.result().CRC64(), meta.result().ETag(), meta.result().VersionId());
        return copier.Copy();
    }
    CopyObjectRequest copy(request.Bucket(), request.Key(), request.MetaData());
    copy.SetCopySource(request.SourceBucket(), request.SourceKey());
    CarryPayerAndTrafficLimit(request, copy);
    CarryVersionId(request, copy);
    return client.CopyObject(copy);
}

} // namespace YSS
} // namespace QuendalCloud

#include "storage/resumable/ResumableEntries.h"

#include <fstream>

#include "storage/client/YssClientImpl.h"
#include "storage/foundation/FileSystem.h"
#include "storage/model/CopyObjectRequest.h"
#include "storage/model/GetObjectMetaRequest.h"
#include "storage/model/GetObjectRequest.h"
#include "storage/model/PutObjectRequest.h"
#include "storage/resumable/CarriedSettings.h"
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

GetObjectOutcome DownloadInOnePiece(const YssClientImpl& client, const DownloadObjectRequest& request)
{
    GetObjectRequest get(request.Bucket(), request.Key(), request.ModifiedSinceConstraint(),
                         request.UnmodifiedSinceConstraint(), request.MatchingETagConstraints(),
                         request.NonmatchingETagConstraints(), request.ResponseHeaderParameters());
    if (request.RangeIsSet()) {
        get.SetRange(request.Range().first, request.Range().second);
    }
    CarryProgressHook(request, get);
    CarryPayerAndTrafficLimit(request, get);
    CarryVersionId(request, get);
    const std::string path = request.FilePath();
    const std::wstring widePath = request.FilePathW();
    const auto openTarget = [path, widePath]() -> std::shared_ptr<std::iostream> {
        return OpenFileStream(path, widePath, std::ios::out | std::ios::binary | std::ios::trunc);
    };
    // The transport's only call of the creator happens on this thread.
    auto target = std::make_shared<std::shared_ptr<std::iostream>>();
    get.SetResponseStreamCreator([openTarget, target]() { return *target = openTarget(); });
    GetObjectOutcome outcome = client.GetObject(get);

    if (!request.TempFilePath().empty() && PathExists(request.TempFilePath())) {
        RemoveFile(request.TempFilePath());
    } else if (!request.TempFilePathW().empty() && PathExistsW(request.TempFilePathW())) {
        RemoveFileW(request.TempFilePathW());
    }
    if (!outcome.isSuccess()) {
        return outcome;
    }
    if (!*target) {
        // An empty body never asks for its stream, yet the file must exist and
        // no older content may stay in it.
        openTarget();
    } else if (!BodyWritten(**target)) {
        return BodyNotWrittenError();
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
    const ObjectMetaOutcome meta = ReadSourceMeta(client, request, request.Bucket(), request.Key());
    if (!meta.isSuccess()) {
        return meta.error();
    }
    const std::int64_t length = meta.result().ContentLength();
    // A range that starts past the object is the service's to refuse.
    const bool rangeOutside = request.RangeIsSet() && request.Range().first >= length;
    if (WorthParts(length, request.PartSize()) && !rangeOutside) {
        ResumableDownloader downloader(request, &client, static_cast<std::uint64_t>(length),
                                       SourceTag(meta.result()));
        return downloader.Download();
    }
    return DownloadInOnePiece(client, request);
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
                               meta.result().CRC64());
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

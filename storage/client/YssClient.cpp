#include "storage/client/YssClient.h"

#include <future>
#include <ios>
#include <utility>

#include "storage/foundation/FileSystem.h"
#include "storage/foundation/SimpleCredentialsProvider.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// Upload bodies and download targets are opened without sharing restrictions.
std::shared_ptr<std::iostream> OpenUploadFile(const std::string& filePath)
{
    return OpenFileStream(filePath, std::wstring(), std::ios_base::in | std::ios_base::binary);
}

StreamCreator DownloadFileCreator(const std::string& filePath)
{
    return [filePath]() -> std::shared_ptr<std::iostream> {
        return OpenFileStream(filePath, std::wstring(),
                              std::ios_base::out | std::ios_base::trunc | std::ios_base::binary);
    };
}

StreamCreator UrlDownloadFileCreator(const std::string& filePath)
{
    return [filePath]() -> std::shared_ptr<std::iostream> {
        return OpenFileStream(filePath, std::wstring(),
                              std::ios_base::in | std::ios_base::out | std::ios_base::trunc |
                                  std::ios_base::binary);
    };
}

// An empty body never reaches the stream creator, which would leave an older,
// longer file (or no file) behind a successful download.
template <typename Request, typename Send>
GetObjectOutcome DownloadToFile(Request request, const StreamCreator& openFile, const Send& send)
{
    auto opened = std::make_shared<std::shared_ptr<std::iostream>>();
    request.SetResponseStreamCreator([openFile, opened]() { return *opened = openFile(); });
    GetObjectOutcome outcome = send(request);
    if (outcome.isSuccess() && outcome.result().Content() != *opened) {
        openFile();
    }
    return outcome;
}

StreamCreator CallerStreamCreator(const std::shared_ptr<std::iostream>& content)
{
    return [content]() { return content; };
}

} // namespace

YssClient::YssClient(const std::string& endpoint, const std::string& accessKeyId,
                     const std::string& accessKeySecret, const std::string& securityToken,
                     const ClientOptions& configuration)
    : YssClient(endpoint,
                std::make_shared<SimpleCredentialsProvider>(accessKeyId, accessKeySecret, securityToken),
                configuration)
{
}

YssClient::YssClient(const std::string& endpoint, const std::string& accessKeyId,
                     const std::string& accessKeySecret, const ClientOptions& configuration)
    : YssClient(endpoint, accessKeyId, accessKeySecret, std::string(), configuration)
{
}

YssClient::YssClient(const std::string& endpoint, const Credentials& credentials,
                     const ClientOptions& configuration)
    : YssClient(endpoint, std::make_shared<SimpleCredentialsProvider>(credentials), configuration)
{
}

YssClient::YssClient(const std::string& endpoint,
                     const std::shared_ptr<CredentialsProvider>& credentialsProvider,
                     const ClientOptions& configuration)
    : mClient(std::make_shared<YssClientImpl>(endpoint, credentialsProvider, configuration))
{
}

YssClient::~YssClient() = default;

// Object operations.

PutObjectOutcome YssClient::PutObject(const PutObjectRequest& request) const
{
    return mClient->PutObject(request);
}

PutObjectOutcome YssClient::PutObject(const std::string& bucket, const std::string& key,
                                      const std::string& filePath) const
{
    return PutObject(PutObjectRequest(bucket, key, OpenUploadFile(filePath)));
}

PutObjectOutcome YssClient::PutObject(const std::string& bucket, const std::string& key,
                                      const std::string& filePath, const ObjectMeta& meta) const
{
    return PutObject(PutObjectRequest(bucket, key, OpenUploadFile(filePath), meta));
}

PutObjectOutcome YssClient::PutObject(const std::string& bucket, const std::string& key,
                                      const std::shared_ptr<std::iostream>& content) const
{
    return PutObject(PutObjectRequest(bucket, key, content));
}

PutObjectOutcome YssClient::PutObject(const std::string& bucket, const std::string& key,
                                      const std::shared_ptr<std::iostream>& content,
                                      const ObjectMeta& meta) const
{
    return PutObject(PutObjectRequest(bucket, key, content, meta));
}

GetObjectOutcome YssClient::GetObject(const GetObjectRequest& request) const
{
    return mClient->GetObject(request);
}

GetObjectOutcome YssClient::GetObject(const std::string& bucket, const std::string& key) const
{
    return GetObject(GetObjectRequest(bucket, key));
}

GetObjectOutcome YssClient::GetObject(const std::string& bucket, const std::string& key,
                                      const std::string& filePath) const
{
    return DownloadToFile(GetObjectRequest(bucket, key), DownloadFileCreator(filePath),
                          [this](const GetObjectRequest& request) { return GetObject(request); });
}

GetObjectOutcome YssClient::GetObject(const std::string& bucket, const std::string& key,
                                      const std::shared_ptr<std::iostream>& content) const
{
    GetObjectRequest request(bucket, key);
    request.SetResponseStreamCreator(CallerStreamCreator(content));
    return GetObject(request);
}

ObjectMetaOutcome YssClient::GetObjectMeta(const GetObjectMetaRequest& request) const
{
    return mClient->GetObjectMeta(request);
}

ObjectMetaOutcome YssClient::GetObjectMeta(const std::string& bucket, const std::string& key) const
{
    return GetObjectMeta(GetObjectMetaRequest(bucket, key));
}

ObjectMetaOutcome YssClient::HeadObject(const HeadObjectRequest& request) const
{
    return mClient->HeadObject(request);
}

ObjectMetaOutcome YssClient::HeadObject(const std::string& bucket, const std::string& key) const
{
    return HeadObject(HeadObjectRequest(bucket, key));
}

DeleteObjectOutcome YssClient::DeleteObject(const DeleteObjectRequest& request) const
{
    return mClient->DeleteObject(request);
}

DeleteObjectOutcome YssClient::DeleteObject(const std::string& bucket, const std::string& key) const
{
    return DeleteObject(DeleteObjectRequest(bucket, key));
}

CopyObjectOutcome YssClient::CopyObject(const CopyObjectRequest& request) const
{
    return mClient->CopyObject(request);
}

// Object side.

DeleteObjectsOutcome YssClient::DeleteObjects(const DeleteObjectsRequest& request) const
{
    return mClient->DeleteObjects(request);
}

DeleteObjectsOutcome YssClient::DeleteObjects(const std::string& bucket, const std::vector<std::string>& keys) const
{
    DeleteObjectsRequest request(bucket);
    request.SetKeyList(keys);
    return DeleteObjects(request);
}

DeleteObjectVersionsOutcome YssClient::DeleteObjectVersions(const DeleteObjectVersionsRequest& request) const
{
    return mClient->DeleteObjectVersions(request);
}

DeleteObjectVersionsOutcome YssClient::DeleteObjectVersions(const std::string& bucket,
                                                            const std::vector<VersionedKey>& objects) const
{
    DeleteObjectVersionsRequest request(bucket);
    request.SetObjects(objects);
    return DeleteObjectVersions(request);
}

RestoreObjectOutcome YssClient::RestoreObject(const RestoreObjectRequest& request) const
{
    return mClient->RestoreObject(request);
}

RestoreObjectOutcome YssClient::RestoreObject(const std::string& bucket, const std::string& key) const
{
    return RestoreObject(RestoreObjectRequest(bucket, key));
}

GetObjectAclOutcome YssClient::GetObjectAcl(const GetObjectAclRequest& request) const
{
    return mClient->GetObjectAcl(request);
}

SetObjectAclOutcome YssClient::SetObjectAcl(const SetObjectAclRequest& request) const
{
    return mClient->SetObjectAcl(request);
}

AppendObjectOutcome YssClient::AppendObject(const AppendObjectRequest& request) const
{
    return mClient->AppendObject(request);
}

CreateSymlinkOutcome YssClient::CreateSymlink(const CreateSymlinkRequest& request) const
{
    return mClient->CreateSymlink(request);
}

GetSymlinkOutcome YssClient::GetSymlink(const GetSymlinkRequest& request) const
{
    return mClient->GetSymlink(request);
}

GetObjectTaggingOutcome YssClient::GetObjectTagging(const GetObjectTaggingRequest& request) const
{
    return mClient->GetObjectTagging(request);
}

SetObjectTaggingOutcome YssClient::SetObjectTagging(const SetObjectTaggingRequest& request) const
{
    return mClient->SetObjectTagging(request);
}

DeleteObjectTaggingOutcome YssClient::DeleteObjectTagging(const DeleteObjectTaggingRequest& request) const
{
    return mClient->DeleteObjectTagging(request);
}

GetObjectOutcome YssClient::ProcessObject(const ProcessObjectRequest& request) const
{
    return mClient->ProcessObject(request);
}

GetObjectOutcome YssClient::SelectObject(const SelectObjectRequest& request) const
{
    return mClient->SelectObject(request);
}

CreateSelectObjectMetaOutcome YssClient::CreateSelectObjectMeta(const CreateSelectObjectMetaRequest& request) const
{
    return mClient->CreateSelectObjectMeta(request);
}

PutLiveChannelOutcome YssClient::PutLiveChannel(const PutLiveChannelRequest& request) const
{
    return mClient->PutLiveChannel(request);
}

VoidOutcome YssClient::PutLiveChannelStatus(const PutLiveChannelStatusRequest& request) const
{
    return mClient->PutLiveChannelStatus(request);
}

VoidOutcome YssClient::DeleteLiveChannel(const DeleteLiveChannelRequest& request) const
{
    return mClient->DeleteLiveChannel(request);
}

GetLiveChannelInfoOutcome YssClient::GetLiveChannelInfo(const GetLiveChannelInfoRequest& request) const
{
    return mClient->GetLiveChannelInfo(request);
}

GetLiveChannelStatOutcome YssClient::GetLiveChannelStat(const GetLiveChannelStatRequest& request) const
{
    return mClient->GetLiveChannelStat(request);
}

GetLiveChannelHistoryOutcome YssClient::GetLiveChannelHistory(const GetLiveChannelHistoryRequest& request) const
{
    return mClient->GetLiveChannelHistory(request);
}

ListLiveChannelOutcome YssClient::ListLiveChannel(const ListLiveChannelRequest& request) const
{
    return mClient->ListLiveChannel(request);
}

VoidOutcome YssClient::PostVodPlaylist(const PostVodPlaylistRequest& request) const
{
    return mClient->PostVodPlaylist(request);
}

GetVodPlaylistOutcome YssClient::GetVodPlaylist(const GetVodPlaylistRequest& request) const
{
    return mClient->GetVodPlaylist(request);
}

StringOutcome YssClient::GenerateSignedUrl(const SignedUrlRequest& request) const
{
    return mClient->GenerateSignedUrl(request);
}

StringOutcome YssClient::GenerateSignedUrl(const std::string& bucket, const std::string& key) const
{
    return GenerateSignedUrl(SignedUrlRequest(bucket, key));
}

StringOutcome YssClient::GenerateSignedUrl(const std::string& bucket, const std::string& key,
                                           std::int64_t expires) const
{
    return GenerateSignedUrl(bucket, key, expires, HttpMethod::Get);
}

StringOutcome YssClient::GenerateSignedUrl(const std::string& bucket, const std::string& key, std::int64_t expires,
                                           HttpMethod method) const
{
    SignedUrlRequest request(bucket, key, method);
    request.SetExpires(expires);
    return GenerateSignedUrl(request);
}

StringOutcome YssClient::GenerateRTMPSignedUrl(const GenerateRTMPSignedUrlRequest& request) const
{
    return mClient->GenerateRTMPSignedUrl(request);
}

GetObjectOutcome YssClient::GetObjectByUrl(const GetObjectByUrlRequest& request) const
{
    return mClient->GetObjectByUrl(request);
}

GetObjectOutcome YssClient::GetObjectByUrl(const std::string& url) const
{
    return GetObjectByUrl(GetObjectByUrlRequest(url));
}

GetObjectOutcome YssClient::GetObjectByUrl(const std::string& url, const std::string& filePath) const
{
    return DownloadToFile(GetObjectByUrlRequest(url), UrlDownloadFileCreator(filePath),
                          [this](const GetObjectByUrlRequest& request) { return GetObjectByUrl(request); });
}

PutObjectOutcome YssClient::PutObjectByUrl(const PutObjectByUrlRequest& request) const
{
    return mClient->PutObjectByUrl(request);
}

PutObjectOutcome YssClient::PutObjectByUrl(const std::string& url, const std::string& filePath) const
{
    return PutObjectByUrl(PutObjectByUrlRequest(url, OpenUploadFile(filePath)));
}

PutObjectOutcome YssClient::PutObjectByUrl(const std::string& url, const std::string& filePath,
                                           const ObjectMeta& meta) const
{
    return PutObjectByUrl(PutObjectByUrlRequest(url, OpenUploadFile(filePath), meta));
}

PutObjectOutcome YssClient::PutObjectByUrl(const std::string& url,
                                           const std::shared_ptr<std::iostream>& content) const
{
    return PutObjectByUrl(PutObjectByUrlRequest(url, content));
}

PutObjectOutcome YssClient::PutObjectByUrl(const std::string& url, const std::shared_ptr<std::iostream>& content,
                                           const ObjectMeta& meta) const
{
    return PutObjectByUrl(PutObjectByUrlRequest(url, content, meta));
}

// Asynchronous and callable forms.

template <typename Request, typename Result, typename Operation>
void YssClient::RunAsync(Operation operation, const Request& request, const AsyncHandler<Request, Result>& handler,
                         const std::shared_ptr<const AsyncContext>& context) const
{
    mClient->ExecuteAsync(std::make_unique<ExecutorTask>([this, operation, request, handler, context]() {
        const Result outcome = operation(request);
        if (handler) {
            handler(this, request, outcome, context);
        }
    }));
}

template <typename Request, typename Operation>
auto YssClient::RunCallable(Operation operation, const Request& request) const
    -> std::future<decltype(operation(request))>
{
    using Result = decltype(operation(request));
    auto task = std::make_shared<std::packaged_task<Result()>>([operation, request]() { return operation(request); });
    std::future<Result> future = task->get_future();
    mClient->ExecuteAsync(std::make_unique<ExecutorTask>([task]() { (*task)(); }));
    return future;
}

void YssClient::GetObjectAsync(const GetObjectRequest& request,
                               const AsyncHandler<GetObjectRequest, GetObjectOutcome>& handler,
                               const std::shared_ptr<const AsyncContext>& context) const
{
    RunAsync([this](const GetObjectRequest& copy) { return GetObject(copy); }, request, handler, context);
}

void YssClient::PutObjectAsync(const PutObjectRequest& request,
                               const AsyncHandler<PutObjectRequest, PutObjectOutcome>& handler,
                               const std::shared_ptr<const AsyncContext>& context) const
{
    RunAsync([this](const PutObjectRequest& copy) { return PutObject(copy); }, request, handler, context);
}

void YssClient::UploadPartAsync(const UploadPartRequest& request,
                                const AsyncHandler<UploadPartRequest, PutObjectOutcome>& handler,
                                const std::shared_ptr<const AsyncContext>& context) const
{
    RunAsync([this](const UploadPartRequest& copy) { return UploadPart(copy); }, request, handler, context);
}

void YssClient::UploadPartCopyAsync(const UploadPartCopyRequest& request,
                                    const AsyncHandler<UploadPartCopyRequest, UploadPartCopyOutcome>& handler,
                                    const std::shared_ptr<const AsyncContext>& context) const
{
    RunAsync([this](const UploadPartCopyRequest& copy) { return UploadPartCopy(copy); }, request, handler,
             context);
}

std::future<GetObjectOutcome> YssClient::GetObjectCallable(const GetObjectRequest& request) const
{
    return RunCallable([this](const GetObjectRequest& copy) { return GetObject(copy); }, request);
}

std::future<PutObjectOutcome> YssClient::PutObjectCallable(const PutObjectRequest& request) const
{
    return RunCallable([this](const PutObjectRequest& copy) { return PutObject(copy); }, request);
}

std::future<PutObjectOutcome> YssClient::UploadPartCallable(const UploadPartRequest& request) const
{
    return RunCallable([this](const UploadPartRequest& copy) { return UploadPart(copy); }, request);
}

std::future<UploadPartCopyOutcome> YssClient::UploadPartCopyCallable(const UploadPartCopyRequest& request) const
{
    return RunCallable([this](const UploadPartCopyRequest& copy) { return UploadPartCopy(copy); }, request);
}

bool YssClient::ObjectExists(const std::string& bucket, const std::string& key) const
{
    return GetObjectMeta(bucket, key).isSuccess();
}

CopyObjectOutcome YssClient::ReplaceObjectMeta(const std::string& bucket, const std::string& key,
                                               const ObjectMeta& meta) const
{
    CopyObjectRequest request(bucket, key, meta);
    request.SetCopySource(bucket, key);
    request.SetMetadataDirective(CopyDirective::Replace);
    return CopyObject(request);
}

// Multipart operations.

InitiateMultipartUploadOutcome YssClient::InitiateMultipartUpload(
    const InitiateMultipartUploadRequest& request) const
{
    return mClient->InitiateMultipartUpload(request);
}

PutObjectOutcome YssClient::UploadPart(const UploadPartRequest& request) const
{
    return mClient->UploadPart(request);
}

UploadPartCopyOutcome YssClient::UploadPartCopy(const UploadPartCopyRequest& request) const
{
    return mClient->UploadPartCopy(request);
}

ListPartsOutcome YssClient::ListParts(const ListPartsRequest& request) const
{
    return mClient->ListParts(request);
}

CompleteMultipartUploadOutcome YssClient::CompleteMultipartUpload(
    const CompleteMultipartUploadRequest& request) const
{
    return mClient->CompleteMultipartUpload(request);
}

VoidOutcome YssClient::AbortMultipartUpload(const AbortMultipartUploadRequest& request) const
{
    return mClient->AbortMultipartUpload(request);
}

// Resumable transfers.

PutObjectOutcome YssClient::ResumableUploadObject(const UploadObjectRequest& request) const
{
    return mClient->ResumableUploadObject(request);
}

GetObjectOutcome YssClient::ResumableDownloadObject(const DownloadObjectRequest& request) const
{
    return mClient->ResumableDownloadObject(request);
}

CopyObjectOutcome YssClient::ResumableCopyObject(const MultiCopyObjectRequest& request) const
{
    return mClient->ResumableCopyObject(request);
}

void YssClient::DisableRequest()
{
    mClient->DisableRequest();
}

void YssClient::EnableRequest()
{
    mClient->EnableRequest();
}

} // namespace YSS
} // namespace QuendalCloud

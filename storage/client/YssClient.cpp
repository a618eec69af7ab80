#include "storage/client/YssClient.h"

#include <ios>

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

// Bucket operations.

ListObjectsOutcome YssClient::ListObjects(const ListObjectsRequest& request) const
{
    return mClient->ListObjects(request);
}

ListObjectsOutcome YssClient::ListObjects(const std::string& bucket) const
{
    return ListObjects(ListObjectsRequest(bucket));
}

ListObjectsOutcome YssClient::ListObjects(const std::string& bucket, const std::string& prefix) const
{
    ListObjectsRequest request(bucket);
    request.SetPrefix(prefix);
    return ListObjects(request);
}

ListObjectVersionsOutcome YssClient::ListObjectVersions(const ListObjectVersionsRequest& request) const
{
    return mClient->ListObjectVersions(request);
}

ListObjectVersionsOutcome YssClient::ListObjectVersions(const std::string& bucket) const
{
    return ListObjectVersions(ListObjectVersionsRequest(bucket));
}

ListObjectVersionsOutcome YssClient::ListObjectVersions(const std::string& bucket,
                                                        const std::string& prefix) const
{
    ListObjectVersionsRequest request(bucket);
    request.SetPrefix(prefix);
    return ListObjectVersions(request);
}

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
    // An empty body never reaches the stream creator, which would leave an
    // older, longer file (or no file) behind a successful download.
    const StreamCreator openFile = DownloadFileCreator(filePath);
    auto opened = std::make_shared<std::shared_ptr<std::iostream>>();
    GetObjectRequest request(bucket, key);
    request.SetResponseStreamCreator([openFile, opened]() { return *opened = openFile(); });
    GetObjectOutcome outcome = GetObject(request);
    if (outcome.isSuccess() && outcome.result().Content() != *opened) {
        openFile();
    }
    return outcome;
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

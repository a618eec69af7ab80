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

ListBucketsOutcome YssClient::ListBuckets(const ListBucketsRequest& request) const
{
    return mClient->ListBuckets(request);
}

ListBucketsOutcome YssClient::ListBuckets() const
{
    return ListBuckets(ListBucketsRequest());
}

CreateBucketOutcome YssClient::CreateBucket(const CreateBucketRequest& request) const
{
    return mClient->CreateBucket(request);
}

CreateBucketOutcome YssClient::CreateBucket(const std::string& bucket, StorageClassType storageClass) const
{
    return CreateBucket(CreateBucketRequest(bucket, storageClass));
}

CreateBucketOutcome YssClient::CreateBucket(const std::string& bucket, StorageClassType storageClass,
                                            AclType acl) const
{
    return CreateBucket(CreateBucketRequest(bucket, storageClass, acl));
}

VoidOutcome YssClient::DeleteBucket(const DeleteBucketRequest& request) const
{
    return mClient->DeleteBucket(request);
}

VoidOutcome YssClient::DeleteBucket(const std::string& bucket) const
{
    return DeleteBucket(DeleteBucketRequest(bucket));
}

VoidOutcome YssClient::SetBucketAcl(const SetBucketAclRequest& request) const
{
    return mClient->SetBucketAcl(request);
}

VoidOutcome YssClient::SetBucketAcl(const std::string& bucket, AclType acl) const
{
    return SetBucketAcl(SetBucketAclRequest(bucket, acl));
}

GetBucketAclOutcome YssClient::GetBucketAcl(const GetBucketAclRequest& request) const
{
    return mClient->GetBucketAcl(request);
}

GetBucketAclOutcome YssClient::GetBucketAcl(const std::string& bucket) const
{
    return GetBucketAcl(GetBucketAclRequest(bucket));
}

GetBucketLocationOutcome YssClient::GetBucketLocation(const GetBucketLocationRequest& request) const
{
    return mClient->GetBucketLocation(request);
}

GetBucketLocationOutcome YssClient::GetBucketLocation(const std::string& bucket) const
{
    return GetBucketLocation(GetBucketLocationRequest(bucket));
}

GetBucketInfoOutcome YssClient::GetBucketInfo(const GetBucketInfoRequest& request) const
{
    return mClient->GetBucketInfo(request);
}

GetBucketInfoOutcome YssClient::GetBucketInfo(const std::string& bucket) const
{
    return GetBucketInfo(GetBucketInfoRequest(bucket));
}

GetBucketStatOutcome YssClient::GetBucketStat(const GetBucketStatRequest& request) const
{
    return mClient->GetBucketStat(request);
}

GetBucketStatOutcome YssClient::GetBucketStat(const std::string& bucket) const
{
    return GetBucketStat(GetBucketStatRequest(bucket));
}

VoidOutcome YssClient::SetBucketLogging(const SetBucketLoggingRequest& request) const
{
    return mClient->SetBucketLogging(request);
}

VoidOutcome YssClient::SetBucketLogging(const std::string& bucket, const std::string& targetBucket,
                                        const std::string& targetPrefix) const
{
    return SetBucketLogging(SetBucketLoggingRequest(bucket, targetBucket, targetPrefix));
}

GetBucketLoggingOutcome YssClient::GetBucketLogging(const GetBucketLoggingRequest& request) const
{
    return mClient->GetBucketLogging(request);
}

GetBucketLoggingOutcome YssClient::GetBucketLogging(const std::string& bucket) const
{
    return GetBucketLogging(GetBucketLoggingRequest(bucket));
}

VoidOutcome YssClient::DeleteBucketLogging(const DeleteBucketLoggingRequest& request) const
{
    return mClient->DeleteBucketLogging(request);
}

VoidOutcome YssClient::DeleteBucketLogging(const std::string& bucket) const
{
    return DeleteBucketLogging(DeleteBucketLoggingRequest(bucket));
}

VoidOutcome YssClient::SetBucketWebsite(const SetBucketWebsiteRequest& request) const
{
    return mClient->SetBucketWebsite(request);
}

VoidOutcome YssClient::SetBucketWebsite(const std::string& bucket, const std::string& indexDocument) const
{
    SetBucketWebsiteRequest request(bucket);
    request.SetIndexDocument(indexDocument);
    return SetBucketWebsite(request);
}

VoidOutcome YssClient::SetBucketWebsite(const std::string& bucket, const std::string& indexDocument,
                                        const std::string& errorDocument) const
{
    SetBucketWebsiteRequest request(bucket);
    request.SetIndexDocument(indexDocument);
    request.SetErrorDocument(errorDocument);
    return SetBucketWebsite(request);
}

GetBucketWebsiteOutcome YssClient::GetBucketWebsite(const GetBucketWebsiteRequest& request) const
{
    return mClient->GetBucketWebsite(request);
}

GetBucketWebsiteOutcome YssClient::GetBucketWebsite(const std::string& bucket) const
{
    return GetBucketWebsite(GetBucketWebsiteRequest(bucket));
}

VoidOutcome YssClient::DeleteBucketWebsite(const DeleteBucketWebsiteRequest& request) const
{
    return mClient->DeleteBucketWebsite(request);
}

VoidOutcome YssClient::DeleteBucketWebsite(const std::string& bucket) const
{
    return DeleteBucketWebsite(DeleteBucketWebsiteRequest(bucket));
}

VoidOutcome YssClient::SetBucketReferer(const SetBucketRefererRequest& request) const
{
    return mClient->SetBucketReferer(request);
}

VoidOutcome YssClient::SetBucketReferer(const std::string& bucket,
                                        const std::vector<std::string>& refererList, bool allowEmptyReferer) const
{
    return SetBucketReferer(SetBucketRefererRequest(bucket, refererList, allowEmptyReferer));
}

GetBucketRefererOutcome YssClient::GetBucketReferer(const GetBucketRefererRequest& request) const
{
    return mClient->GetBucketReferer(request);
}

GetBucketRefererOutcome YssClient::GetBucketReferer(const std::string& bucket) const
{
    return GetBucketReferer(GetBucketRefererRequest(bucket));
}

VoidOutcome YssClient::SetBucketCors(const SetBucketCorsRequest& request) const
{
    return mClient->SetBucketCors(request);
}

VoidOutcome YssClient::SetBucketCors(const std::string& bucket, const std::vector<CorsRule>& rules) const
{
    SetBucketCorsRequest request(bucket);
    request.SetCorsRules(rules);
    return SetBucketCors(request);
}

GetBucketCorsOutcome YssClient::GetBucketCors(const GetBucketCorsRequest& request) const
{
    return mClient->GetBucketCors(request);
}

GetBucketCorsOutcome YssClient::GetBucketCors(const std::string& bucket) const
{
    return GetBucketCors(GetBucketCorsRequest(bucket));
}

VoidOutcome YssClient::DeleteBucketCors(const DeleteBucketCorsRequest& request) const
{
    return mClient->DeleteBucketCors(request);
}

VoidOutcome YssClient::DeleteBucketCors(const std::string& bucket) const
{
    return DeleteBucketCors(DeleteBucketCorsRequest(bucket));
}

VoidOutcome YssClient::SetBucketStorageCapacity(const SetBucketStorageCapacityRequest& request) const
{
    return mClient->SetBucketStorageCapacity(request);
}

VoidOutcome YssClient::SetBucketStorageCapacity(const std::string& bucket, std::int64_t storageCapacity) const
{
    return SetBucketStorageCapacity(SetBucketStorageCapacityRequest(bucket, storageCapacity));
}

GetBucketStorageCapacityOutcome YssClient::GetBucketStorageCapacity(
    const GetBucketStorageCapacityRequest& request) const
{
    return mClient->GetBucketStorageCapacity(request);
}

GetBucketStorageCapacityOutcome YssClient::GetBucketStorageCapacity(const std::string& bucket) const
{
    return GetBucketStorageCapacity(GetBucketStorageCapacityRequest(bucket));
}

VoidOutcome YssClient::SetBucketLifecycle(const SetBucketLifecycleRequest& request) const
{
    return mClient->SetBucketLifecycle(request);
}

GetBucketLifecycleOutcome YssClient::GetBucketLifecycle(const GetBucketLifecycleRequest& request) const
{
    return mClient->GetBucketLifecycle(request);
}

GetBucketLifecycleOutcome YssClient::GetBucketLifecycle(const std::string& bucket) const
{
    return GetBucketLifecycle(GetBucketLifecycleRequest(bucket));
}

VoidOutcome YssClient::DeleteBucketLifecycle(const DeleteBucketLifecycleRequest& request) const
{
    return mClient->DeleteBucketLifecycle(request);
}

VoidOutcome YssClient::DeleteBucketLifecycle(const std::string& bucket) const
{
    return DeleteBucketLifecycle(DeleteBucketLifecycleRequest(bucket));
}

VoidOutcome YssClient::SetBucketPolicy(const SetBucketPolicyRequest& request) const
{
    return mClient->SetBucketPolicy(request);
}

GetBucketPolicyOutcome YssClient::GetBucketPolicy(const GetBucketPolicyRequest& request) const
{
    return mClient->GetBucketPolicy(request);
}

VoidOutcome YssClient::DeleteBucketPolicy(const DeleteBucketPolicyRequest& request) const
{
    return mClient->DeleteBucketPolicy(request);
}

VoidOutcome YssClient::SetBucketPayment(const SetBucketPaymentRequest& request) const
{
    return mClient->SetBucketPayment(request);
}

GetBucketPaymentOutcome YssClient::GetBucketPayment(const GetBucketPaymentRequest& request) const
{
    return mClient->GetBucketPayment(request);
}

VoidOutcome YssClient::SetBucketEncryption(const SetBucketEncryptionRequest& request) const
{
    return mClient->SetBucketEncryption(request);
}

GetBucketEncryptionOutcome YssClient::GetBucketEncryption(const GetBucketEncryptionRequest& request) const
{
    return mClient->GetBucketEncryption(request);
}

VoidOutcome YssClient::DeleteBucketEncryption(const DeleteBucketEncryptionRequest& request) const
{
    return mClient->DeleteBucketEncryption(request);
}

VoidOutcome YssClient::SetBucketTagging(const SetBucketTaggingRequest& request) const
{
    return mClient->SetBucketTagging(request);
}

GetBucketTaggingOutcome YssClient::GetBucketTagging(const GetBucketTaggingRequest& request) const
{
    return mClient->GetBucketTagging(request);
}

VoidOutcome YssClient::DeleteBucketTagging(const DeleteBucketTaggingRequest& request) const
{
    return mClient->DeleteBucketTagging(request);
}

VoidOutcome YssClient::SetBucketQosInfo(const SetBucketQosInfoRequest& request) const
{
    return mClient->SetBucketQosInfo(request);
}

GetBucketQosInfoOutcome YssClient::GetBucketQosInfo(const GetBucketQosInfoRequest& request) const
{
    return mClient->GetBucketQosInfo(request);
}

VoidOutcome YssClient::DeleteBucketQosInfo(const DeleteBucketQosInfoRequest& request) const
{
    return mClient->DeleteBucketQosInfo(request);
}

GetUserQosInfoOutcome YssClient::GetUserQosInfo(const GetUserQosInfoRequest& request) const
{
    return mClient->GetUserQosInfo(request);
}

VoidOutcome YssClient::SetBucketVersioning(const SetBucketVersioningRequest& request) const
{
    return mClient->SetBucketVersioning(request);
}

GetBucketVersioningOutcome YssClient::GetBucketVersioning(const GetBucketVersioningRequest& request) const
{
    return mClient->GetBucketVersioning(request);
}

VoidOutcome YssClient::SetBucketInventoryConfiguration(const SetBucketInventoryConfigurationRequest& request) const
{
    return mClient->SetBucketInventoryConfiguration(request);
}

GetBucketInventoryConfigurationOutcome YssClient::GetBucketInventoryConfiguration(
    const GetBucketInventoryConfigurationRequest& request) const
{
    return mClient->GetBucketInventoryConfiguration(request);
}

VoidOutcome YssClient::DeleteBucketInventoryConfiguration(
    const DeleteBucketInventoryConfigurationRequest& request) const
{
    return mClient->DeleteBucketInventoryConfiguration(request);
}

ListBucketInventoryConfigurationsOutcome YssClient::ListBucketInventoryConfigurations(
    const ListBucketInventoryConfigurationsRequest& request) const
{
    return mClient->ListBucketInventoryConfigurations(request);
}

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

ListMultipartUploadsOutcome YssClient::ListMultipartUploads(const ListMultipartUploadsRequest& request) const
{
    return mClient->ListMultipartUploads(request);
}

bool YssClient::BucketExists(const std::string& bucket) const
{
    return GetBucketAcl(bucket).isSuccess();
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

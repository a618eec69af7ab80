/*
 * Implements the public client as a thin front over a shared YssClientImpl. Each request-taking
 * method forwards to the impl method of the same name, and each plain-argument overload builds a
 * request and calls that request form, so every operation has one path to the impl. File-path
 * overloads turn paths into streams: uploads open the file for reading at once, while downloads
 * give the request a stream creator that opens and truncates the target only when run.
 * DownloadToFile also runs that creator itself when the result's stream is not the one the creator
 * produced. Asynchronous and callable forms copy the request into a task queued through the impl's
 * ExecuteAsync and report through a handler or a std::future.
 */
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
    // The file is opened here, before the request is built, in binary read mode so the bytes go up
    // unchanged; the returned stream becomes the request body.
    return OpenFileStream(filePath, std::wstring(), std::ios_base::in | std::ios_base::binary);
}

// Returns a creator rather than a stream, so the target file is not touched until the creator
// runs; the path is captured by value, so the creator stays valid after the caller's string is
// gone.
StreamCreator DownloadFileCreator(const std::string& filePath)
{
    return [filePath]() -> std::shared_ptr<std::iostream> {
        // Each run opens the path anew with trunc, so every run empties the file first; running
        // the creator twice throws away whatever the first stream received.
        return OpenFileStream(filePath, std::wstring(),
                              std::ios_base::out | std::ios_base::trunc | std::ios_base::binary);
    };
}

// Same deferred pattern as DownloadFileCreator, used by the URL download path.
StreamCreator UrlDownloadFileCreator(const std::string& filePath)
{
    return [filePath]() -> std::shared_ptr<std::iostream> {
        // Adds in to the mode, so the stream can be read back as well as written; trunc still
        // empties the file on every run.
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
    // A heap slot shared by this function and the wrapping lambda, so the stream the creator made
    // is visible here after send returns, however often the request copies the lambda.
    auto opened = std::make_shared<std::shared_ptr<std::iostream>>();
    // Each run stores the new stream in the shared slot and returns it, so the request sees the
    // same stream it would have seen without the wrapper. The request is a by-value copy, so the
    // caller's request keeps its own creator.
    request.SetResponseStreamCreator([openFile, opened]() { return *opened = openFile(); });
    // send is the public request-form operation, GetObject or GetObjectByUrl, and it finishes
    // before the check below runs.
    GetObjectOutcome outcome = send(request);
    // Compares the stream in the result with the last one the creator handed out; if the creator
    // never ran, the slot still holds an empty pointer. A failed outcome skips this step and
    // leaves the file as the send left it.
    if (outcome.isSuccess() && outcome.result().Content() != *opened) {
        // Runs the creator once more only for its side effect of creating and truncating the file;
        // the stream it returns is dropped at once and nothing is written to it.
        openFile();
    }
    // The outcome is returned unchanged, so the extra file step alters neither its success flag
    // nor its content stream.
    return outcome;
}

// Every run returns the same caller-owned stream, with no reopening or truncation, so the caller
// still holds the stream once the download is done.
StreamCreator CallerStreamCreator(const std::shared_ptr<std::iostream>& content)
{
    return [content]() { return content; };
}

} // namespace

// Builds a credentials provider from the three strings and delegates, so each constructor ends in
// the provider form below.
YssClient::YssClient(const std::string& endpoint, const std::string& accessKeyId,
                     const std::string& accessKeySecret, const std::string& securityToken,
                     const ClientOptions& configuration)
    : YssClient(endpoint,
                std::make_shared<SimpleCredentialsProvider>(accessKeyId, accessKeySecret, securityToken),
                configuration)
{
}

// Without a token, delegates to the token form with an empty token string.
YssClient::YssClient(const std::string& endpoint, const std::string& accessKeyId,
                     const std::string& accessKeySecret, const ClientOptions& configuration)
    : YssClient(endpoint, accessKeyId, accessKeySecret, std::string(), configuration)
{
}

// Wraps an existing Credentials value in a provider and delegates.
YssClient::YssClient(const std::string& endpoint, const Credentials& credentials,
                     const ClientOptions& configuration)
    : YssClient(endpoint, std::make_shared<SimpleCredentialsProvider>(credentials), configuration)
{
}

// The only constructor that creates the impl; endpoint, provider and options all go to
// YssClientImpl, and each operation in this file reaches it through mClient.
YssClient::YssClient(const std::string& endpoint,
                     const std::shared_ptr<CredentialsProvider>& credentialsProvider,
                     const ClientOptions& configuration)
    : mClient(std::make_shared<YssClientImpl>(endpoint, credentialsProvider, configuration))
{
}

// mClient is a shared_ptr, so destroying the client releases only this client's share of the impl.
YssClient::~YssClient() = default;

// Bucket operations.

ListBucketsOutcome YssClient::ListBuckets(const ListBucketsRequest& request) const
{
    // Request forms forward straight to the impl; the plain-argument overloads come back through
    // them, so a change made in a request form reaches both.
    return mClient->ListBuckets(request);
}

ListBucketsOutcome YssClient::ListBuckets() const
{
    // Uses a default-constructed request, so every listing option keeps that request's default.
    return ListBuckets(ListBucketsRequest());
}

CreateBucketOutcome YssClient::CreateBucket(const CreateBucketRequest& request) const
{
    return mClient->CreateBucket(request);
}

CreateBucketOutcome YssClient::CreateBucket(const std::string& bucket, StorageClassType storageClass) const
{
    // Leaves the ACL to whatever the two-argument CreateBucketRequest constructor sets; the form
    // below passes one explicitly.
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
    // targetBucket and targetPrefix are passed as given; no check is made here, an empty prefix
    // included.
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
    // Only the index document is set; the error document keeps the request's default, unlike the
    // three-argument form below.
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
    // The referer list and the empty-referer flag go into the request as given, with no check on
    // an empty list here.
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
    // Rules go in through a setter rather than the constructor; an empty vector is forwarded as it
    // is.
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
    // storageCapacity is passed through with no range check here.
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

// Lifecycle set and the policy, payment, encryption, tagging, QoS, versioning and inventory calls
// below have only request forms in this class.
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
    // Only the prefix is set; other listing options keep the request's defaults, and one call
    // returns one listing response, with no paging loop here.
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
    // Same as the prefix form of ListObjects, but over object versions.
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
    // Existence is read from a GetBucketAcl call: any failed outcome, whatever its cause, gives
    // false, and the ACL data itself is discarded.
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
    // The upload file is opened before the request is built, so the request is built even when the
    // path cannot be opened, carrying whatever stream OpenFileStream returned.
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
    // No stream creator is set here, so where the body goes is left to GetObjectRequest's defaults
    // and the impl.
    return GetObject(GetObjectRequest(bucket, key));
}

GetObjectOutcome YssClient::GetObject(const std::string& bucket, const std::string& key,
                                      const std::string& filePath) const
{
    // The target is opened only when the creator runs, inside the send or in DownloadToFile's
    // follow-up; the lambda routes the send through the public request form.
    return DownloadToFile(GetObjectRequest(bucket, key), DownloadFileCreator(filePath),
                          [this](const GetObjectRequest& request) { return GetObject(request); });
}

GetObjectOutcome YssClient::GetObject(const std::string& bucket, const std::string& key,
                                      const std::shared_ptr<std::iostream>& content) const
{
    // The caller's stream becomes the target through CallerStreamCreator; unlike the file-path
    // form, no follow-up step runs after the send.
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

// Keys go in through SetKeyList; duplicates and an empty list are forwarded without a check here.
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
    // Version entries go in through SetObjects and are forwarded as given, an empty vector
    // included.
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
    // Without an expiry argument, the expiry is whatever SignedUrlRequest's two-argument
    // constructor sets.
    return GenerateSignedUrl(SignedUrlRequest(bucket, key));
}

StringOutcome YssClient::GenerateSignedUrl(const std::string& bucket, const std::string& key,
                                           std::int64_t expires) const
{
    // Defaults the method to Get and goes through the four-argument form.
    return GenerateSignedUrl(bucket, key, expires, HttpMethod::Get);
}

StringOutcome YssClient::GenerateSignedUrl(const std::string& bucket, const std::string& key, std::int64_t expires,
                                           HttpMethod method) const
{
    // The method goes into the constructor and the expiry through a setter; both reach the impl
    // through the request form.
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
    // Same as the file-path form of GetObject, but the creator also opens the file for reading and
    // the send goes through GetObjectByUrl.
    return DownloadToFile(GetObjectByUrlRequest(url), UrlDownloadFileCreator(filePath),
                          [this](const GetObjectByUrlRequest& request) { return GetObjectByUrl(request); });
}

PutObjectOutcome YssClient::PutObjectByUrl(const PutObjectByUrlRequest& request) const
{
    return mClient->PutObjectByUrl(request);
}

PutObjectOutcome YssClient::PutObjectByUrl(const std::string& url, const std::string& filePath) const
{
    // The file is opened at once, as in PutObject's file-path form, and its stream becomes the
    // body of the URL upload.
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
    // The task holds the operation and copies of request, handler and context, so the caller's
    // objects may go away once this returns; the client must stay alive until the task has run,
    // since the task calls through this.
    mClient->ExecuteAsync(std::make_unique<ExecutorTask>([this, operation, request, handler, context]() {
        // Runs on whatever thread ExecuteAsync uses; a failed call shows up in the outcome passed
        // to the handler, not to the caller of RunAsync.
        const Result outcome = operation(request);
        // An empty handler is allowed: the operation still runs and its outcome is dropped.
        if (handler) {
            // The handler gets the client, the task's copy of the request, the outcome and the
            // context exactly as the caller passed it, which may be null.
            handler(this, request, outcome, context);
        }
    }));
}

// The result type is taken from the operation, so one template serves every callable form;
// packaged_task is move-only, so it is held through a shared_ptr to keep the queued lambda
// copyable.
template <typename Request, typename Operation>
auto YssClient::RunCallable(Operation operation, const Request& request) const
    -> std::future<decltype(operation(request))>
{
    using Result = decltype(operation(request));
    // The request is copied into the task, so the caller's request may change or go away once this
    // returns.
    auto task = std::make_shared<std::packaged_task<Result()>>([operation, request]() { return operation(request); });
    // The future is taken before the task is queued, so it exists even if the task runs at once;
    // an exception from the operation is stored and rethrown by get, and if the task is destroyed
    // without running, get reports a broken promise.
    std::future<Result> future = task->get_future();
    // Queued through the same impl executor as RunAsync; this lambda captures only the task, and
    // the operation inside it captures this.
    mClient->ExecuteAsync(std::make_unique<ExecutorTask>([task]() { (*task)(); }));
    return future;
}

void YssClient::GetObjectAsync(const GetObjectRequest& request,
                               const AsyncHandler<GetObjectRequest, GetObjectOutcome>& handler,
                               const std::shared_ptr<const AsyncContext>& context) const
{
    // The lambda takes the task's copy and calls the public GetObject, so the async form gets the
    // same handling as the sync form, including any stream creator the request carries.
    RunAsync([this](const GetObjectRequest& copy) { return GetObject(copy); }, request, handler, context);
}

void YssClient::ListObjectsAsync(const ListObjectsRequest& request,
                                 const AsyncHandler<ListObjectsRequest, ListObjectsOutcome>& handler,
                                 const std::shared_ptr<const AsyncContext>& context) const
{
    RunAsync([this](const ListObjectsRequest& copy) { return ListObjects(copy); }, request, handler, context);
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
    // Each part goes through its own task and its own handler call; nothing here collects part
    // outcomes for a later completion.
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
    // Same operation lambda as the async form; only the reporting differs, a future in place of a
    // handler.
    return RunCallable([this](const GetObjectRequest& copy) { return GetObject(copy); }, request);
}

std::future<ListObjectsOutcome> YssClient::ListObjectsCallable(const ListObjectsRequest& request) const
{
    return RunCallable([this](const ListObjectsRequest& copy) { return ListObjects(copy); }, request);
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
    // Existence is read from GetObjectMeta: any failure, including one unrelated to the key being
    // absent, gives false.
    return GetObjectMeta(bucket, key).isSuccess();
}

CopyObjectOutcome YssClient::ReplaceObjectMeta(const std::string& bucket, const std::string& key,
                                               const ObjectMeta& meta) const
{
    // Copies the object onto itself: source and target are the same bucket and key, and the
    // Replace directive takes meta in place of the stored metadata instead of carrying the old
    // metadata over.
    CopyObjectRequest request(bucket, key, meta);
    request.SetCopySource(bucket, key);
    request.SetMetadataDirective(CopyDirective::Replace);
    return CopyObject(request);
}

// Multipart operations.

InitiateMultipartUploadOutcome YssClient::InitiateMultipartUpload(
    const InitiateMultipartUploadRequest& request) const
{
    // Multipart calls have only request forms; the order of initiate, upload parts, then complete
    // or abort is kept by the caller, since nothing in this class tracks an upload across calls.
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
    // Resumable transfers are forwarded whole; whatever resuming is done happens inside the impl,
    // not in this class.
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
    // Non-const, unlike the operations, and forwarded to the shared impl.
    mClient->DisableRequest();
}

void YssClient::EnableRequest()
{
    // Counterpart of DisableRequest, forwarded the same way.
    mClient->EnableRequest();
}

} // namespace YSS
} // namespace QuendalCloud

/*
 * Declares YssClient, the object callers use for every storage operation: bucket settings, object
 * reads and writes, live channels, presigned URLs, multipart uploads and resumable transfers. An
 * instance holds its YssClientImpl through mClient. That implementation keeps the endpoint,
 * credentials provider, signer and executor, and it validates each request, signs it, sends it
 * with retries and turns the answer into the typed outcome. Most operations take either a prepared
 * request object or a few plain values such as a bucket name and key. The Async and Callable forms
 * go through the private RunAsync and RunCallable templates. DisableRequest and EnableRequest
 * switch the whole client between refusing and accepting work.
 */
#pragma once

#include <future>
#include <iostream>
#include <memory>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "storage/client/AsyncHandler.h"
#include "storage/client/YssClientImpl.h"
#include "storage/client/YssOutcomes.h"
#include "storage/foundation/ClientOptions.h"
#include "storage/foundation/Credentials.h"
#include "storage/foundation/CredentialsProvider.h"
#include "storage/model/ObjectMeta.h"

namespace QuendalCloud {
namespace YSS {

// The public face of the storage client. Every operation forwards to the
// shared implementation; the convenience forms build the request first.
class YssClient
{
public:
    // The four constructors differ only in how credentials are given: a key pair with a security
    // token, the key pair alone, a ready Credentials value, or a provider; configuration and
    // endpoint are taken the same way in each.
    YssClient(const std::string& endpoint, const std::string& accessKeyId,
              const std::string& accessKeySecret, const std::string& securityToken,
              const ClientOptions& configuration);
    YssClient(const std::string& endpoint, const std::string& accessKeyId,
              const std::string& accessKeySecret, const ClientOptions& configuration);
    YssClient(const std::string& endpoint, const Credentials& credentials,
              const ClientOptions& configuration);
    // The implementation asks its credentials provider for credentials afresh on each signed
    // request and on each generated URL, so a provider that changes what it returns takes effect
    // from the next call onwards.
    YssClient(const std::string& endpoint,
              const std::shared_ptr<CredentialsProvider>& credentialsProvider,
              const ClientOptions& configuration);
    // Virtual, so deleting a derived client through a YssClient pointer runs the derived
    // destructor as well.
    virtual ~YssClient();

    // A copy would share mClient with the original, so disabling requests on one facade would
    // silently disable the other as well.
    YssClient(const YssClient&) = delete;
    YssClient& operator=(const YssClient&) = delete;

    // Bucket operations.
    ListBucketsOutcome ListBuckets(const ListBucketsRequest& request) const;
    ListBucketsOutcome ListBuckets() const;
    CreateBucketOutcome CreateBucket(const CreateBucketRequest& request) const;
    // storageClass picks the class the bucket is created with, and the three-argument form also
    // sets its ACL in the same call; the implementation sends PUT for both.
    CreateBucketOutcome CreateBucket(const std::string& bucket, StorageClassType storageClass) const;
    CreateBucketOutcome CreateBucket(const std::string& bucket, StorageClassType storageClass, AclType acl) const;
    VoidOutcome DeleteBucket(const DeleteBucketRequest& request) const;
    VoidOutcome DeleteBucket(const std::string& bucket) const;
    VoidOutcome SetBucketAcl(const SetBucketAclRequest& request) const;
    VoidOutcome SetBucketAcl(const std::string& bucket, AclType acl) const;
    // For these bucket reads the implementation checks the parsed body and, when it cannot be
    // read, reports the same ListObject parse failure that ListObjects uses, so the error text
    // does not name the operation.
    GetBucketAclOutcome GetBucketAcl(const GetBucketAclRequest& request) const;
    GetBucketAclOutcome GetBucketAcl(const std::string& bucket) const;
    GetBucketLocationOutcome GetBucketLocation(const GetBucketLocationRequest& request) const;
    GetBucketLocationOutcome GetBucketLocation(const std::string& bucket) const;
    GetBucketInfoOutcome GetBucketInfo(const GetBucketInfoRequest& request) const;
    GetBucketInfoOutcome GetBucketInfo(const std::string& bucket) const;
    GetBucketStatOutcome GetBucketStat(const GetBucketStatRequest& request) const;
    GetBucketStatOutcome GetBucketStat(const std::string& bucket) const;
    VoidOutcome SetBucketLogging(const SetBucketLoggingRequest& request) const;
    VoidOutcome SetBucketLogging(const std::string& bucket, const std::string& targetBucket,
                                 const std::string& targetPrefix) const;
    GetBucketLoggingOutcome GetBucketLogging(const GetBucketLoggingRequest& request) const;
    GetBucketLoggingOutcome GetBucketLogging(const std::string& bucket) const;
    VoidOutcome DeleteBucketLogging(const DeleteBucketLoggingRequest& request) const;
    VoidOutcome DeleteBucketLogging(const std::string& bucket) const;
    VoidOutcome SetBucketWebsite(const SetBucketWebsiteRequest& request) const;
    VoidOutcome SetBucketWebsite(const std::string& bucket, const std::string& indexDocument) const;
    VoidOutcome SetBucketWebsite(const std::string& bucket, const std::string& indexDocument,
                                 const std::string& errorDocument) const;
    GetBucketWebsiteOutcome GetBucketWebsite(const GetBucketWebsiteRequest& request) const;
    GetBucketWebsiteOutcome GetBucketWebsite(const std::string& bucket) const;
    VoidOutcome DeleteBucketWebsite(const DeleteBucketWebsiteRequest& request) const;
    VoidOutcome DeleteBucketWebsite(const std::string& bucket) const;
    VoidOutcome SetBucketReferer(const SetBucketRefererRequest& request) const;
    VoidOutcome SetBucketReferer(const std::string& bucket, const std::vector<std::string>& refererList,
                                 bool allowEmptyReferer) const;
    GetBucketRefererOutcome GetBucketReferer(const GetBucketRefererRequest& request) const;
    GetBucketRefererOutcome GetBucketReferer(const std::string& bucket) const;
    VoidOutcome SetBucketCors(const SetBucketCorsRequest& request) const;
    VoidOutcome SetBucketCors(const std::string& bucket, const std::vector<CorsRule>& rules) const;
    GetBucketCorsOutcome GetBucketCors(const GetBucketCorsRequest& request) const;
    GetBucketCorsOutcome GetBucketCors(const std::string& bucket) const;
    VoidOutcome DeleteBucketCors(const DeleteBucketCorsRequest& request) const;
    VoidOutcome DeleteBucketCors(const std::string& bucket) const;
    VoidOutcome SetBucketStorageCapacity(const SetBucketStorageCapacityRequest& request) const;
    VoidOutcome SetBucketStorageCapacity(const std::string& bucket, std::int64_t storageCapacity) const;
    GetBucketStorageCapacityOutcome GetBucketStorageCapacity(const GetBucketStorageCapacityRequest& request) const;
    GetBucketStorageCapacityOutcome GetBucketStorageCapacity(const std::string& bucket) const;
    // Setting a lifecycle takes only a request object, while reading or deleting one also has a
    // bucket-name form.
    VoidOutcome SetBucketLifecycle(const SetBucketLifecycleRequest& request) const;
    GetBucketLifecycleOutcome GetBucketLifecycle(const GetBucketLifecycleRequest& request) const;
    GetBucketLifecycleOutcome GetBucketLifecycle(const std::string& bucket) const;
    VoidOutcome DeleteBucketLifecycle(const DeleteBucketLifecycleRequest& request) const;
    VoidOutcome DeleteBucketLifecycle(const std::string& bucket) const;
    // From policy through inventory configuration, each operation is declared only in its
    // request-object form; there is no bucket-name shortcut to extend.
    VoidOutcome SetBucketPolicy(const SetBucketPolicyRequest& request) const;
    GetBucketPolicyOutcome GetBucketPolicy(const GetBucketPolicyRequest& request) const;
    VoidOutcome DeleteBucketPolicy(const DeleteBucketPolicyRequest& request) const;
    VoidOutcome SetBucketPayment(const SetBucketPaymentRequest& request) const;
    GetBucketPaymentOutcome GetBucketPayment(const GetBucketPaymentRequest& request) const;
    VoidOutcome SetBucketEncryption(const SetBucketEncryptionRequest& request) const;
    GetBucketEncryptionOutcome GetBucketEncryption(const GetBucketEncryptionRequest& request) const;
    VoidOutcome DeleteBucketEncryption(const DeleteBucketEncryptionRequest& request) const;
    VoidOutcome SetBucketTagging(const SetBucketTaggingRequest& request) const;
    GetBucketTaggingOutcome GetBucketTagging(const GetBucketTaggingRequest& request) const;
    VoidOutcome DeleteBucketTagging(const DeleteBucketTaggingRequest& request) const;
    VoidOutcome SetBucketQosInfo(const SetBucketQosInfoRequest& request) const;
    GetBucketQosInfoOutcome GetBucketQosInfo(const GetBucketQosInfoRequest& request) const;
    VoidOutcome DeleteBucketQosInfo(const DeleteBucketQosInfoRequest& request) const;
    GetUserQosInfoOutcome GetUserQosInfo(const GetUserQosInfoRequest& request) const;
    VoidOutcome SetBucketVersioning(const SetBucketVersioningRequest& request) const;
    GetBucketVersioningOutcome GetBucketVersioning(const GetBucketVersioningRequest& request) const;
    VoidOutcome SetBucketInventoryConfiguration(const SetBucketInventoryConfigurationRequest& request) const;
    GetBucketInventoryConfigurationOutcome GetBucketInventoryConfiguration(
        const GetBucketInventoryConfigurationRequest& request) const;
    VoidOutcome DeleteBucketInventoryConfiguration(const DeleteBucketInventoryConfigurationRequest& request) const;
    ListBucketInventoryConfigurationsOutcome ListBucketInventoryConfigurations(
        const ListBucketInventoryConfigurationsRequest& request) const;
    // Each call returns what one answer holds; the implementation runs a page check on the parsed
    // list before handing it back.
    ListObjectsOutcome ListObjects(const ListObjectsRequest& request) const;
    ListObjectsOutcome ListObjects(const std::string& bucket) const;
    ListObjectsOutcome ListObjects(const std::string& bucket, const std::string& prefix) const;
    ListObjectVersionsOutcome ListObjectVersions(const ListObjectVersionsRequest& request) const;
    ListObjectVersionsOutcome ListObjectVersions(const std::string& bucket) const;
    ListObjectVersionsOutcome ListObjectVersions(const std::string& bucket, const std::string& prefix) const;
    // Only the request form exists; a parse failure here carries the code "ListMultipartUploads"
    // rather than a ParseXMLError code.
    ListMultipartUploadsOutcome ListMultipartUploads(const ListMultipartUploadsRequest& request) const;
    // True exactly when reading the bucket's ACL succeeds: a refused or failed
    // read counts as absent too.
    bool BucketExists(const std::string& bucket) const;

    // Object operations.
    PutObjectOutcome PutObject(const PutObjectRequest& request) const;
    // The filePath forms send a file and the content forms send a stream; meta supplies the
    // object's metadata. The stream is held through a shared_ptr, so the request can keep it alive
    // while the body is read during sending.
    PutObjectOutcome PutObject(const std::string& bucket, const std::string& key,
                               const std::string& filePath) const;
    PutObjectOutcome PutObject(const std::string& bucket, const std::string& key,
                               const std::string& filePath, const ObjectMeta& meta) const;
    PutObjectOutcome PutObject(const std::string& bucket, const std::string& key,
                               const std::shared_ptr<std::iostream>& content) const;
    PutObjectOutcome PutObject(const std::string& bucket, const std::string& key,
                               const std::shared_ptr<std::iostream>& content,
                               const ObjectMeta& meta) const;

    // The filePath and content forms name a destination for the downloaded data; the request form
    // sets everything through GetObjectRequest.
    GetObjectOutcome GetObject(const GetObjectRequest& request) const;
    GetObjectOutcome GetObject(const std::string& bucket, const std::string& key) const;
    GetObjectOutcome GetObject(const std::string& bucket, const std::string& key,
                               const std::string& filePath) const;
    GetObjectOutcome GetObject(const std::string& bucket, const std::string& key,
                               const std::shared_ptr<std::iostream>& content) const;

    // In the implementation GetObjectMeta and HeadObject both send HEAD and build their ObjectMeta
    // result the same way; only the request type differs.
    ObjectMetaOutcome GetObjectMeta(const GetObjectMetaRequest& request) const;
    ObjectMetaOutcome GetObjectMeta(const std::string& bucket, const std::string& key) const;
    ObjectMetaOutcome HeadObject(const HeadObjectRequest& request) const;
    ObjectMetaOutcome HeadObject(const std::string& bucket, const std::string& key) const;

    // The implementation sends DELETE and builds DeleteObjectResult from the answer's headers
    // alone.
    DeleteObjectOutcome DeleteObject(const DeleteObjectRequest& request) const;
    DeleteObjectOutcome DeleteObject(const std::string& bucket, const std::string& key) const;

    // One request copies in a single call; ResumableCopyObject further down covers copies that go
    // through a resumable transfer.
    CopyObjectOutcome CopyObject(const CopyObjectRequest& request) const;

    // Object side: the remaining object operations, select and live channels.
    DeleteObjectsOutcome DeleteObjects(const DeleteObjectsRequest& request) const;
    // The implementation sends the whole key list in one POST and reads the per-key outcome from
    // the answer body, failing the call when that body cannot be parsed.
    DeleteObjectsOutcome DeleteObjects(const std::string& bucket, const std::vector<std::string>& keys) const;
    DeleteObjectVersionsOutcome DeleteObjectVersions(const DeleteObjectVersionsRequest& request) const;
    DeleteObjectVersionsOutcome DeleteObjectVersions(const std::string& bucket,
                                                     const std::vector<VersionedKey>& objects) const;
    RestoreObjectOutcome RestoreObject(const RestoreObjectRequest& request) const;
    RestoreObjectOutcome RestoreObject(const std::string& bucket, const std::string& key) const;
    GetObjectAclOutcome GetObjectAcl(const GetObjectAclRequest& request) const;
    SetObjectAclOutcome SetObjectAcl(const SetObjectAclRequest& request) const;
    // The implementation sends POST and runs a parse check on the header-built AppendObjectResult,
    // so an answer missing the headers it needs fails the call.
    AppendObjectOutcome AppendObject(const AppendObjectRequest& request) const;
    CreateSymlinkOutcome CreateSymlink(const CreateSymlinkRequest& request) const;
    GetSymlinkOutcome GetSymlink(const GetSymlinkRequest& request) const;
    GetObjectTaggingOutcome GetObjectTagging(const GetObjectTaggingRequest& request) const;
    SetObjectTaggingOutcome SetObjectTagging(const SetObjectTaggingRequest& request) const;
    DeleteObjectTaggingOutcome DeleteObjectTagging(const DeleteObjectTaggingRequest& request) const;
    // ProcessObject and SelectObject answer with object data, hence GetObjectOutcome; both send
    // POST.
    GetObjectOutcome ProcessObject(const ProcessObjectRequest& request) const;
    // When the exchange fails and the request's stream buffer recorded an error, that stream error
    // is reported in place of the transport error, under the code SelectObjectError.
    GetObjectOutcome SelectObject(const SelectObjectRequest& request) const;
    CreateSelectObjectMetaOutcome CreateSelectObjectMeta(const CreateSelectObjectMetaRequest& request) const;

    PutLiveChannelOutcome PutLiveChannel(const PutLiveChannelRequest& request) const;
    VoidOutcome PutLiveChannelStatus(const PutLiveChannelStatusRequest& request) const;
    VoidOutcome DeleteLiveChannel(const DeleteLiveChannelRequest& request) const;
    GetLiveChannelInfoOutcome GetLiveChannelInfo(const GetLiveChannelInfoRequest& request) const;
    GetLiveChannelStatOutcome GetLiveChannelStat(const GetLiveChannelStatRequest& request) const;
    GetLiveChannelHistoryOutcome GetLiveChannelHistory(const GetLiveChannelHistoryRequest& request) const;
    ListLiveChannelOutcome ListLiveChannel(const ListLiveChannelRequest& request) const;
    VoidOutcome PostVodPlaylist(const PostVodPlaylistRequest& request) const;
    GetVodPlaylistOutcome GetVodPlaylist(const GetVodPlaylistRequest& request) const;

    // Presigned URLs: made here, used by anybody, also by the two by-URL operations.
    StringOutcome GenerateSignedUrl(const SignedUrlRequest& request) const;
    // In the implementation the expiry that is signed and placed in the query is the Expires
    // header of the request's metadata, and the method signed is the request's method; the bucket
    // and key must pass the name checks or no URL is made.
    StringOutcome GenerateSignedUrl(const std::string& bucket, const std::string& key) const;
    StringOutcome GenerateSignedUrl(const std::string& bucket, const std::string& key, std::int64_t expires) const;
    StringOutcome GenerateSignedUrl(const std::string& bucket, const std::string& key, std::int64_t expires,
                                    HttpMethod method) const;
    // Besides invalid bucket, channel or playlist names, an Expires of 0 is refused before
    // anything is signed.
    StringOutcome GenerateRTMPSignedUrl(const GenerateRTMPSignedUrlRequest& request) const;

    // These send to the given URL as it stands, unsigned, after checking only that it parses and
    // uses HTTP or HTTPS; the put forms also refuse a body that fails its own validation.
    GetObjectOutcome GetObjectByUrl(const GetObjectByUrlRequest& request) const;
    GetObjectOutcome GetObjectByUrl(const std::string& url) const;
    GetObjectOutcome GetObjectByUrl(const std::string& url, const std::string& filePath) const;
    PutObjectOutcome PutObjectByUrl(const PutObjectByUrlRequest& request) const;
    PutObjectOutcome PutObjectByUrl(const std::string& url, const std::string& filePath) const;
    PutObjectOutcome PutObjectByUrl(const std::string& url, const std::string& filePath,
                                    const ObjectMeta& meta) const;
    PutObjectOutcome PutObjectByUrl(const std::string& url, const std::shared_ptr<std::iostream>& content) const;
    PutObjectOutcome PutObjectByUrl(const std::string& url, const std::shared_ptr<std::iostream>& content,
                                    const ObjectMeta& meta) const;

    // Asynchronous forms: a copy of the request runs on an executor thread,
    // which then calls the handler (when there is one) exactly once. Callable
    // forms: the outcome comes through the future. Either way the facade must
    // outlive the operation.
    void GetObjectAsync(const GetObjectRequest& request,
                        const AsyncHandler<GetObjectRequest, GetObjectOutcome>& handler,
                        const std::shared_ptr<const AsyncContext>& context = nullptr) const;
    void ListObjectsAsync(const ListObjectsRequest& request,
                          const AsyncHandler<ListObjectsRequest, ListObjectsOutcome>& handler,
                          const std::shared_ptr<const AsyncContext>& context = nullptr) const;
    void PutObjectAsync(const PutObjectRequest& request,
                        const AsyncHandler<PutObjectRequest, PutObjectOutcome>& handler,
                        const std::shared_ptr<const AsyncContext>& context = nullptr) const;
    void UploadPartAsync(const UploadPartRequest& request,
                         const AsyncHandler<UploadPartRequest, PutObjectOutcome>& handler,
                         const std::shared_ptr<const AsyncContext>& context = nullptr) const;
    void UploadPartCopyAsync(const UploadPartCopyRequest& request,
                             const AsyncHandler<UploadPartCopyRequest, UploadPartCopyOutcome>& handler,
                             const std::shared_ptr<const AsyncContext>& context = nullptr) const;
    // Each returns at once; get() on the future blocks until the outcome has been set.
    std::future<GetObjectOutcome> GetObjectCallable(const GetObjectRequest& request) const;
    std::future<ListObjectsOutcome> ListObjectsCallable(const ListObjectsRequest& request) const;
    std::future<PutObjectOutcome> PutObjectCallable(const PutObjectRequest& request) const;
    std::future<PutObjectOutcome> UploadPartCallable(const UploadPartRequest& request) const;
    std::future<UploadPartCopyOutcome> UploadPartCopyCallable(const UploadPartCopyRequest& request) const;

    // True exactly when reading the object's metadata succeeds.
    bool ObjectExists(const std::string& bucket, const std::string& key) const;
    // Copies the object onto itself with the metadata replaced.
    CopyObjectOutcome ReplaceObjectMeta(const std::string& bucket, const std::string& key,
                                        const ObjectMeta& meta) const;

    // Multipart operations.
    InitiateMultipartUploadOutcome InitiateMultipartUpload(
        const InitiateMultipartUploadRequest& request) const;
    // The implementation builds the part's result from the answer's headers only, so the outcome
    // type is shared with PutObject.
    PutObjectOutcome UploadPart(const UploadPartRequest& request) const;
    UploadPartCopyOutcome UploadPartCopy(const UploadPartCopyRequest& request) const;
    ListPartsOutcome ListParts(const ListPartsRequest& request) const;
    // The implementation sends POST and builds the result from body, headers and request id; its
    // parse failure has an empty message, so the message comes from the answer itself.
    CompleteMultipartUploadOutcome CompleteMultipartUpload(
        const CompleteMultipartUploadRequest& request) const;
    // The implementation sends DELETE for the upload named by the request.
    VoidOutcome AbortMultipartUpload(const AbortMultipartUploadRequest& request) const;

    // Resumable transfers.
    PutObjectOutcome ResumableUploadObject(const UploadObjectRequest& request) const;
    GetObjectOutcome ResumableDownloadObject(const DownloadObjectRequest& request) const;
    CopyObjectOutcome ResumableCopyObject(const MultiCopyObjectRequest& request) const;

    // Request disabling: refuses new attempts, ends retry waits and aborts
    // running transfers until EnableRequest.
    void DisableRequest();
    // Lifts the refusal set by DisableRequest, so new attempts go out again.
    void EnableRequest();

private:
    // Template behind the Async forms: operation is applied to a copy of request, and the Result
    // it yields is what handler receives along with context.
    template <typename Request, typename Result, typename Operation>
    void RunAsync(Operation operation, const Request& request, const AsyncHandler<Request, Result>& handler,
                  const std::shared_ptr<const AsyncContext>& context) const;
    // Template behind the Callable forms: the future's type is whatever operation(request)
    // returns, e.g. GetObjectOutcome for GetObjectCallable.
    template <typename Request, typename Operation>
    auto RunCallable(Operation operation, const Request& request) const
        -> std::future<decltype(operation(request))>;

    // The implementation every public method reaches; it holds the endpoint, credentials provider,
    // HMAC-SHA1 signer and executor set up in its constructor.
    std::shared_ptr<YssClientImpl> mClient;
};

} // namespace YSS
} // namespace QuendalCloud

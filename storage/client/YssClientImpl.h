/*
 * Declares the storage client that carries out every bucket, object, multipart, live-channel,
 * signed-URL and resumable operation as a const method that takes a model request and returns a
 * typed outcome. It plugs into Client through two overrides. ComposeHttpRequest builds each HTTP
 * request through the protected steps below, and HasResponseError judges each answer. The private
 * Perform template pairs one send with one result type, so most operations reduce to choosing a
 * request, an HTTP method and a Source. The only state the threads share is four const members set
 * at construction: the endpoint, the credentials provider, the signer and the executor.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "storage/client/BucketOutcomes.h"
#include "storage/client/Client.h"
#include "storage/client/YssOutcomes.h"
#include "storage/foundation/CredentialsProvider.h"
#include "storage/foundation/Executor.h"
#include "storage/foundation/HmacSha1Signer.h"
#include "storage/model/AbortMultipartUploadRequest.h"
#include "storage/model/CompleteMultipartUploadRequest.h"
#include "storage/model/CopyObjectRequest.h"
#include "storage/model/DeleteObjectRequest.h"
#include "storage/model/DownloadObjectRequest.h"
#include "storage/model/GetObjectMetaRequest.h"
#include "storage/model/GetObjectRequest.h"
#include "storage/model/HeadObjectRequest.h"
#include "storage/model/InitiateMultipartUploadRequest.h"
#include "storage/model/ListPartsRequest.h"
#include "storage/model/MultiCopyObjectRequest.h"
#include "storage/model/PutObjectRequest.h"
#include "storage/model/UploadObjectRequest.h"
#include "storage/model/UploadPartCopyRequest.h"
#include "storage/model/UploadPartRequest.h"
#include "storage/model/YssRequest.h"
#include "storage/model/AppendObjectRequest.h"
#include "storage/model/CreateSelectObjectMetaRequest.h"
#include "storage/model/CreateSymlinkRequest.h"
#include "storage/model/DeleteLiveChannelRequest.h"
#include "storage/model/DeleteObjectTaggingRequest.h"
#include "storage/model/DeleteObjectVersionsRequest.h"
#include "storage/model/DeleteObjectsRequest.h"
#include "storage/model/GenerateRTMPSignedUrlRequest.h"
#include "storage/model/GetLiveChannelHistoryRequest.h"
#include "storage/model/GetLiveChannelInfoRequest.h"
#include "storage/model/GetLiveChannelStatRequest.h"
#include "storage/model/GetObjectAclRequest.h"
#include "storage/model/GetObjectByUrlRequest.h"
#include "storage/model/GetObjectTaggingRequest.h"
#include "storage/model/GetSymlinkRequest.h"
#include "storage/model/GetVodPlaylistRequest.h"
#include "storage/model/ListLiveChannelRequest.h"
#include "storage/model/PostVodPlaylistRequest.h"
#include "storage/model/ProcessObjectRequest.h"
#include "storage/model/PutLiveChannelRequest.h"
#include "storage/model/PutLiveChannelStatusRequest.h"
#include "storage/model/PutObjectByUrlRequest.h"
#include "storage/model/RestoreObjectRequest.h"
#include "storage/model/SelectObjectRequest.h"
#include "storage/model/SetObjectAclRequest.h"
#include "storage/model/SetObjectTaggingRequest.h"
#include "storage/model/SignedUrlRequest.h"

namespace QuendalCloud {
namespace YSS {

// The storage client proper: turns a request of the data model into a signed
// HTTP request, sends it through the retry loop and turns the answer into an
// outcome. One instance is shared by the facade, its asynchronous tasks and
// the resumable engines; every operation may run on many threads at once.
class YssClientImpl : public Client
{
public:
    // The four data members are const, so whatever the constructor puts in them stays for the
    // client's whole life. Using another endpoint or credentials source means building another
    // instance.
    YssClientImpl(const std::string& endpoint,
                  const std::shared_ptr<CredentialsProvider>& credentialsProvider,
                  const ClientOptions& configuration);
    // Overrides Client's virtual destructor, so deleting a YssClientImpl through a Client pointer
    // runs this destructor as well.
    ~YssClientImpl() override;

    // Validates, sends with retries and hands back the raw exchange.
    YssOutcome ExecuteRequest(const YssRequest& request, HttpMethod method) const;
    // 0 when the task went to the executor, 1 (task not run) without one.
    int ExecuteAsync(std::unique_ptr<ExecutorTask> task) const;

    // Converts a transport-level RequestError into the YssError that Perform's outcomes carry on
    // their error side, so callers see one error type however a request failed.
    YssError BuildYssError(const RequestError& error) const;

    // Bucket operations.
    ListBucketsOutcome ListBuckets(const ListBucketsRequest& request) const;
    // In the bucket group, set and delete calls answer with VoidOutcome, which holds only success
    // or an error, while each get has its own outcome type for what it reads back.
    CreateBucketOutcome CreateBucket(const CreateBucketRequest& request) const;
    VoidOutcome DeleteBucket(const DeleteBucketRequest& request) const;
    VoidOutcome SetBucketAcl(const SetBucketAclRequest& request) const;
    GetBucketAclOutcome GetBucketAcl(const GetBucketAclRequest& request) const;
    GetBucketLocationOutcome GetBucketLocation(const GetBucketLocationRequest& request) const;
    GetBucketInfoOutcome GetBucketInfo(const GetBucketInfoRequest& request) const;
    GetBucketStatOutcome GetBucketStat(const GetBucketStatRequest& request) const;
    VoidOutcome SetBucketLogging(const SetBucketLoggingRequest& request) const;
    GetBucketLoggingOutcome GetBucketLogging(const GetBucketLoggingRequest& request) const;
    VoidOutcome DeleteBucketLogging(const DeleteBucketLoggingRequest& request) const;
    VoidOutcome SetBucketWebsite(const SetBucketWebsiteRequest& request) const;
    GetBucketWebsiteOutcome GetBucketWebsite(const GetBucketWebsiteRequest& request) const;
    VoidOutcome DeleteBucketWebsite(const DeleteBucketWebsiteRequest& request) const;
    VoidOutcome SetBucketReferer(const SetBucketRefererRequest& request) const;
    GetBucketRefererOutcome GetBucketReferer(const GetBucketRefererRequest& request) const;
    VoidOutcome SetBucketCors(const SetBucketCorsRequest& request) const;
    GetBucketCorsOutcome GetBucketCors(const GetBucketCorsRequest& request) const;
    VoidOutcome DeleteBucketCors(const DeleteBucketCorsRequest& request) const;
    VoidOutcome SetBucketStorageCapacity(const SetBucketStorageCapacityRequest& request) const;
    // The declaration is split over two lines only for length; it follows the same get pattern as
    // its neighbours.
    GetBucketStorageCapacityOutcome GetBucketStorageCapacity(
        const GetBucketStorageCapacityRequest& request) const;
    VoidOutcome SetBucketLifecycle(const SetBucketLifecycleRequest& request) const;
    GetBucketLifecycleOutcome GetBucketLifecycle(const GetBucketLifecycleRequest& request) const;
    VoidOutcome DeleteBucketLifecycle(const DeleteBucketLifecycleRequest& request) const;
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
    VoidOutcome DeleteBucketInventoryConfiguration(
        const DeleteBucketInventoryConfigurationRequest& request) const;
    ListBucketInventoryConfigurationsOutcome ListBucketInventoryConfigurations(
        const ListBucketInventoryConfigurationsRequest& request) const;
    // The listing calls close the bucket group. Each returns its own outcome type, since objects,
    // versions and multipart uploads are listed through separate request types.
    ListObjectsOutcome ListObjects(const ListObjectsRequest& request) const;
    ListObjectVersionsOutcome ListObjectVersions(const ListObjectVersionsRequest& request) const;
    ListMultipartUploadsOutcome ListMultipartUploads(const ListMultipartUploadsRequest& request) const;

    // Object operations.
    PutObjectOutcome PutObject(const PutObjectRequest& request) const;
    // ProcessObject, SelectObject, GetObjectByUrl and ResumableDownloadObject return this same
    // GetObjectOutcome, so a caller reads all their results the same way.
    GetObjectOutcome GetObject(const GetObjectRequest& request) const;
    // GetObjectMeta and HeadObject share ObjectMetaOutcome but take distinct request types, so
    // which one runs depends on the request the caller builds.
    ObjectMetaOutcome GetObjectMeta(const GetObjectMetaRequest& request) const;
    ObjectMetaOutcome HeadObject(const HeadObjectRequest& request) const;
    DeleteObjectOutcome DeleteObject(const DeleteObjectRequest& request) const;
    // ResumableCopyObject returns this same CopyObjectOutcome, so a single-shot copy and a
    // resumable one look alike to the caller.
    CopyObjectOutcome CopyObject(const CopyObjectRequest& request) const;

    // Object side: the remaining object operations, select and live channels.
    DeleteObjectsOutcome DeleteObjects(const DeleteObjectsRequest& request) const;
    DeleteObjectVersionsOutcome DeleteObjectVersions(const DeleteObjectVersionsRequest& request) const;
    RestoreObjectOutcome RestoreObject(const RestoreObjectRequest& request) const;
    GetObjectAclOutcome GetObjectAcl(const GetObjectAclRequest& request) const;
    // Unlike SetBucketAcl, which returns VoidOutcome, the object-level setter has its own outcome
    // type. The object tagging calls below, the delete included, follow the same pattern.
    SetObjectAclOutcome SetObjectAcl(const SetObjectAclRequest& request) const;
    AppendObjectOutcome AppendObject(const AppendObjectRequest& request) const;
    CreateSymlinkOutcome CreateSymlink(const CreateSymlinkRequest& request) const;
    GetSymlinkOutcome GetSymlink(const GetSymlinkRequest& request) const;
    GetObjectTaggingOutcome GetObjectTagging(const GetObjectTaggingRequest& request) const;
    SetObjectTaggingOutcome SetObjectTagging(const SetObjectTaggingRequest& request) const;
    DeleteObjectTaggingOutcome DeleteObjectTagging(const DeleteObjectTaggingRequest& request) const;
    // Returns a GetObjectOutcome rather than a type of its own, so its result is read like a plain
    // download.
    GetObjectOutcome ProcessObject(const ProcessObjectRequest& request) const;
    // Releases the request's frame decoder; a transfer that its checksum
    // stopped fails with "SelectObjectError".
    GetObjectOutcome SelectObject(const SelectObjectRequest& request) const;
    CreateSelectObjectMetaOutcome CreateSelectObjectMeta(const CreateSelectObjectMetaRequest& request) const;
    // Creating a channel has its own outcome type, while the status change, the deletion and the
    // playlist post below return only VoidOutcome.
    PutLiveChannelOutcome PutLiveChannel(const PutLiveChannelRequest& request) const;
    VoidOutcome PutLiveChannelStatus(const PutLiveChannelStatusRequest& request) const;
    VoidOutcome DeleteLiveChannel(const DeleteLiveChannelRequest& request) const;
    GetLiveChannelInfoOutcome GetLiveChannelInfo(const GetLiveChannelInfoRequest& request) const;
    GetLiveChannelStatOutcome GetLiveChannelStat(const GetLiveChannelStatRequest& request) const;
    GetLiveChannelHistoryOutcome GetLiveChannelHistory(const GetLiveChannelHistoryRequest& request) const;
    ListLiveChannelOutcome ListLiveChannel(const ListLiveChannelRequest& request) const;
    VoidOutcome PostVodPlaylist(const PostVodPlaylistRequest& request) const;
    GetVodPlaylistOutcome GetVodPlaylist(const GetVodPlaylistRequest& request) const;

    // Through a presigned URL: not validated, not signed.
    GetObjectOutcome GetObjectByUrl(const GetObjectByUrlRequest& request) const;
    // Shares PutObjectOutcome with PutObject, UploadPart and ResumableUploadObject.
    PutObjectOutcome PutObjectByUrl(const PutObjectByUrlRequest& request) const;

    // URLs that carry their own signature; nothing is sent.
    StringOutcome GenerateSignedUrl(const SignedUrlRequest& request) const;
    // Returns the URL text in a StringOutcome, the same type GenerateSignedUrl uses.
    StringOutcome GenerateRTMPSignedUrl(const GenerateRTMPSignedUrlRequest& request) const;

    // Multipart operations.
    InitiateMultipartUploadOutcome InitiateMultipartUpload(
        const InitiateMultipartUploadRequest& request) const;
    // Each uploaded part is answered with a PutObjectOutcome, the same type a whole-object put
    // returns.
    PutObjectOutcome UploadPart(const UploadPartRequest& request) const;
    UploadPartCopyOutcome UploadPartCopy(const UploadPartCopyRequest& request) const;
    ListPartsOutcome ListParts(const ListPartsRequest& request) const;
    CompleteMultipartUploadOutcome CompleteMultipartUpload(
        const CompleteMultipartUploadRequest& request) const;
    // Abort is the only multipart call that returns VoidOutcome. Initiate, part copy, listing and
    // complete each carry their own outcome.
    VoidOutcome AbortMultipartUpload(const AbortMultipartUploadRequest& request) const;

    // Resumable transfers.
    PutObjectOutcome ResumableUploadObject(const UploadObjectRequest& request) const;
    // The resumable download returns the same GetObjectOutcome as GetObject, so callers need not
    // tell the resumable path from the single-request path by result type.
    GetObjectOutcome ResumableDownloadObject(const DownloadObjectRequest& request) const;
    CopyObjectOutcome ResumableCopyObject(const MultiCopyObjectRequest& request) const;

    // These two are the only members, apart from construction and destruction, that are not const.
    // They therefore cannot be called through a const reference to the client, while every
    // operation above can.
    void DisableRequest();
    void EnableRequest();

protected:
    // Overrides the base class hook. The model request arrives by const reference, and a new
    // HttpRequest is handed back as a shared pointer.
    std::shared_ptr<HttpRequest> ComposeHttpRequest(const std::string& endpoint,
                                                    const ServiceRequest& request,
                                                    HttpMethod method) const override;
    // Override through which the base class asks whether a response counts as a failure. It is
    // given only the response, not the request that produced it.
    bool HasResponseError(const std::shared_ptr<HttpResponse>& response) const override;

    // Steps of composition, in the order ComposeHttpRequest runs them.
    void AddCommonHeaders(const std::shared_ptr<HttpRequest>& httpRequest,
                          const HeaderMap& headers) const;
    // Second step. sendContentMd5 is passed per call, so each operation decides whether a
    // Content-MD5 accompanies its body.
    void SetRequestBody(const std::shared_ptr<HttpRequest>& httpRequest,
                        const std::shared_ptr<std::iostream>& body, bool sendContentMd5) const;
    // Third step. The headers and body are already on the HTTP request when it runs, and the URL
    // is set only afterwards by SetRequestUrl.
    void SignRequest(const std::shared_ptr<HttpRequest>& httpRequest,
                     const ServiceRequest& request) const;
    // Fourth step. It takes the endpoint as an argument rather than reading mEndpoint, and the
    // ServiceRequest supplies the rest of the address.
    void SetRequestUrl(const std::shared_ptr<HttpRequest>& httpRequest,
                       const std::string& endpoint, const ServiceRequest& request) const;
    // Last step, run once the URL is in place. Settings are copied from the model request onto the
    // HTTP request.
    void CopyTransferSettings(const std::shared_ptr<HttpRequest>& httpRequest,
                              const ServiceRequest& request) const;

private:
    // The error that ends a request whose endpoint, or whole-URL path, does not
    // parse as a URL; none when it does.
    std::optional<YssError> TargetUrlError(const ServiceRequest& request) const;

    // Adds the expiry, the key id and the signature of the canonical string to
    // the parameters; the URL's query, "?" included.
    std::string SignIntoQuery(const std::string& canonicalString, const Credentials& credentials,
                              const std::string& expires, ParameterMap& parameters) const;

    // One operation: send with the method, build the result with Source, and
    // fail with Check's code and message when the result did not understand
    // the response.
    template <typename Source, typename Request, typename Check>
    Outcome<YssError, typename Source::Result> Perform(const Request& request, HttpMethod method,
                                                       const Check& check) const;
    // Overload without a Check argument. The outcome type is still Outcome<YssError, typename
    // Source::Result>, so both overloads hand callers the same kind of result for a given Source.
    template <typename Source, typename Request>
    Outcome<YssError, typename Source::Result> Perform(const Request& request,
                                                       HttpMethod method) const;

    // Const, like the three members below. No operation can reseat them, and the class cannot be
    // copy-assigned.
    const std::string mEndpoint;
    // Held through a shared pointer, so the provider stays alive as long as this client or any
    // other owner keeps a reference.
    const std::shared_ptr<CredentialsProvider> mCredentialsProvider;
    // One HMAC-SHA1 signer, fixed at construction and used by every thread that runs operations on
    // this client.
    const std::shared_ptr<HmacSha1Signer> mSigner;
    // A const shared pointer, so whether an executor exists is settled at construction for every
    // later ExecuteAsync call.
    const std::shared_ptr<Executor> mExecutor;
};

} // namespace YSS
} // namespace QuendalCloud

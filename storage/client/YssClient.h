#pragma once

#include <future>
#include <iostream>
#include <memory>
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
    YssClient(const std::string& endpoint, const std::string& accessKeyId,
              const std::string& accessKeySecret, const std::string& securityToken,
              const ClientOptions& configuration);
    YssClient(const std::string& endpoint, const std::string& accessKeyId,
              const std::string& accessKeySecret, const ClientOptions& configuration);
    YssClient(const std::string& endpoint, const Credentials& credentials,
              const ClientOptions& configuration);
    YssClient(const std::string& endpoint,
              const std::shared_ptr<CredentialsProvider>& credentialsProvider,
              const ClientOptions& configuration);
    virtual ~YssClient();

    YssClient(const YssClient&) = delete;
    YssClient& operator=(const YssClient&) = delete;

    // Object operations.
    PutObjectOutcome PutObject(const PutObjectRequest& request) const;
    PutObjectOutcome PutObject(const std::string& bucket, const std::string& key,
                               const std::string& filePath) const;
    PutObjectOutcome PutObject(const std::string& bucket, const std::string& key,
                               const std::string& filePath, const ObjectMeta& meta) const;
    PutObjectOutcome PutObject(const std::string& bucket, const std::string& key,
                               const std::shared_ptr<std::iostream>& content) const;
    PutObjectOutcome PutObject(const std::string& bucket, const std::string& key,
                               const std::shared_ptr<std::iostream>& content,
                               const ObjectMeta& meta) const;

    GetObjectOutcome GetObject(const GetObjectRequest& request) const;
    GetObjectOutcome GetObject(const std::string& bucket, const std::string& key) const;
    GetObjectOutcome GetObject(const std::string& bucket, const std::string& key,
                               const std::string& filePath) const;
    GetObjectOutcome GetObject(const std::string& bucket, const std::string& key,
                               const std::shared_ptr<std::iostream>& content) const;

    ObjectMetaOutcome GetObjectMeta(const GetObjectMetaRequest& request) const;
    ObjectMetaOutcome GetObjectMeta(const std::string& bucket, const std::string& key) const;
    ObjectMetaOutcome HeadObject(const HeadObjectRequest& request) const;
    ObjectMetaOutcome HeadObject(const std::string& bucket, const std::string& key) const;

    DeleteObjectOutcome DeleteObject(const DeleteObjectRequest& request) const;
    DeleteObjectOutcome DeleteObject(const std::string& bucket, const std::string& key) const;

    CopyObjectOutcome CopyObject(const CopyObjectRequest& request) const;

    // Object side: the remaining object operations, select and live channels.
    DeleteObjectsOutcome DeleteObjects(const DeleteObjectsRequest& request) const;
    DeleteObjectsOutcome DeleteObjects(const std::string& bucket, const std::vector<std::string>& keys) const;
    DeleteObjectVersionsOutcome DeleteObjectVersions(const DeleteObjectVersionsRequest& request) const;
    DeleteObjectVersionsOutcome DeleteObjectVersions(const std::string& bucket,
                                                     const std::vector<VersionedKey>& objects) const;
    RestoreObjectOutcome RestoreObject(const RestoreObjectRequest& request) const;
    RestoreObjectOutcome RestoreObject(const std::string& bucket, const std::string& key) const;
    GetObjectAclOutcome GetObjectAcl(const GetObjectAclRequest& request) const;
    SetObjectAclOutcome SetObjectAcl(const SetObjectAclRequest& request) const;
    AppendObjectOutcome AppendObject(const AppendObjectRequest& request) const;
    CreateSymlinkOutcome CreateSymlink(const CreateSymlinkRequest& request) const;
    GetSymlinkOutcome GetSymlink(const GetSymlinkRequest& request) const;
    GetObjectTaggingOutcome GetObjectTagging(const GetObjectTaggingRequest& request) const;
    SetObjectTaggingOutcome SetObjectTagging(const SetObjectTaggingRequest& request) const;
    DeleteObjectTaggingOutcome DeleteObjectTagging(const DeleteObjectTaggingRequest& request) const;
    GetObjectOutcome ProcessObject(const ProcessObjectRequest& request) const;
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
    StringOutcome GenerateSignedUrl(const std::string& bucket, const std::string& key) const;
    StringOutcome GenerateSignedUrl(const std::string& bucket, const std::string& key, std::int64_t expires) const;
    StringOutcome GenerateSignedUrl(const std::string& bucket, const std::string& key, std::int64_t expires,
                                    HttpMethod method) const;
    StringOutcome GenerateRTMPSignedUrl(const GenerateRTMPSignedUrlRequest& request) const;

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
    void PutObjectAsync(const PutObjectRequest& request,
                        const AsyncHandler<PutObjectRequest, PutObjectOutcome>& handler,
                        const std::shared_ptr<const AsyncContext>& context = nullptr) const;
    void UploadPartAsync(const UploadPartRequest& request,
                         const AsyncHandler<UploadPartRequest, PutObjectOutcome>& handler,
                         const std::shared_ptr<const AsyncContext>& context = nullptr) const;
    void UploadPartCopyAsync(const UploadPartCopyRequest& request,
                             const AsyncHandler<UploadPartCopyRequest, UploadPartCopyOutcome>& handler,
                             const std::shared_ptr<const AsyncContext>& context = nullptr) const;
    std::future<GetObjectOutcome> GetObjectCallable(const GetObjectRequest& request) const;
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
    PutObjectOutcome UploadPart(const UploadPartRequest& request) const;
    UploadPartCopyOutcome UploadPartCopy(const UploadPartCopyRequest& request) const;
    ListPartsOutcome ListParts(const ListPartsRequest& request) const;
    CompleteMultipartUploadOutcome CompleteMultipartUpload(
        const CompleteMultipartUploadRequest& request) const;
    VoidOutcome AbortMultipartUpload(const AbortMultipartUploadRequest& request) const;

    // Resumable transfers.
    PutObjectOutcome ResumableUploadObject(const UploadObjectRequest& request) const;
    GetObjectOutcome ResumableDownloadObject(const DownloadObjectRequest& request) const;
    CopyObjectOutcome ResumableCopyObject(const MultiCopyObjectRequest& request) const;

    // Request disabling: refuses new attempts, ends retry waits and aborts
    // running transfers until EnableRequest.
    void DisableRequest();
    void EnableRequest();

private:
    template <typename Request, typename Result, typename Operation>
    void RunAsync(Operation operation, const Request& request, const AsyncHandler<Request, Result>& handler,
                  const std::shared_ptr<const AsyncContext>& context) const;
    template <typename Request, typename Operation>
    auto RunCallable(Operation operation, const Request& request) const
        -> std::future<decltype(operation(request))>;

    std::shared_ptr<YssClientImpl> mClient;
};

} // namespace YSS
} // namespace QuendalCloud

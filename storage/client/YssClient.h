#pragma once

#include <iostream>
#include <memory>
#include <string>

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

    // Bucket operations.
    ListObjectsOutcome ListObjects(const ListObjectsRequest& request) const;
    ListObjectsOutcome ListObjects(const std::string& bucket) const;
    ListObjectsOutcome ListObjects(const std::string& bucket, const std::string& prefix) const;
    ListObjectVersionsOutcome ListObjectVersions(const ListObjectVersionsRequest& request) const;
    ListObjectVersionsOutcome ListObjectVersions(const std::string& bucket) const;
    ListObjectVersionsOutcome ListObjectVersions(const std::string& bucket, const std::string& prefix) const;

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
    std::shared_ptr<YssClientImpl> mClient;
};

} // namespace YSS
} // namespace QuendalCloud

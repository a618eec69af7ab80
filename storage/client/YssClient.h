#pragma once

#include <iostream>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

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
    ListBucketsOutcome ListBuckets(const ListBucketsRequest& request) const;
    ListBucketsOutcome ListBuckets() const;
    CreateBucketOutcome CreateBucket(const CreateBucketRequest& request) const;
    CreateBucketOutcome CreateBucket(const std::string& bucket, StorageClassType storageClass) const;
    CreateBucketOutcome CreateBucket(const std::string& bucket, StorageClassType storageClass, AclType acl) const;
    VoidOutcome DeleteBucket(const DeleteBucketRequest& request) const;
    VoidOutcome DeleteBucket(const std::string& bucket) const;
    VoidOutcome SetBucketAcl(const SetBucketAclRequest& request) const;
    VoidOutcome SetBucketAcl(const std::string& bucket, AclType acl) const;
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
    VoidOutcome SetBucketLifecycle(const SetBucketLifecycleRequest& request) const;
    GetBucketLifecycleOutcome GetBucketLifecycle(const GetBucketLifecycleRequest& request) const;
    GetBucketLifecycleOutcome GetBucketLifecycle(const std::string& bucket) const;
    VoidOutcome DeleteBucketLifecycle(const DeleteBucketLifecycleRequest& request) const;
    VoidOutcome DeleteBucketLifecycle(const std::string& bucket) const;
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
    ListObjectsOutcome ListObjects(const ListObjectsRequest& request) const;
    ListObjectsOutcome ListObjects(const std::string& bucket) const;
    ListObjectsOutcome ListObjects(const std::string& bucket, const std::string& prefix) const;
    ListObjectVersionsOutcome ListObjectVersions(const ListObjectVersionsRequest& request) const;
    ListObjectVersionsOutcome ListObjectVersions(const std::string& bucket) const;
    ListObjectVersionsOutcome ListObjectVersions(const std::string& bucket, const std::string& prefix) const;
    ListMultipartUploadsOutcome ListMultipartUploads(const ListMultipartUploadsRequest& request) const;
    // True exactly when reading the bucket's ACL succeeds: a refused or failed
    // read counts as absent too.
    bool BucketExists(const std::string& bucket) const;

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

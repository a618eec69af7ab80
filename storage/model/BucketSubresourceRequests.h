/*
 * Declares requests that each address a single bucket setting by naming it as a query parameter.
 * Every Get and Delete class below passes only its bucket and a fixed string literal to
 * BucketSubresourceRequest, whose ExtraParameters emits that string with an empty value.
 * DeleteBucketRequest instead derives straight from YssBucketRequest and adds no parameter. Adding
 * a setting means adding one such subclass with its literal.
 */
#pragma once

#include <string>

#include "storage/model/YssBucketRequest.h"

namespace QuendalCloud {
namespace YSS {

// A body-less request on one sub-resource of a bucket: its only parameter is the
// sub-resource, with an empty value.
class BucketSubresourceRequest : public YssBucketRequest
{
public:
    // The pointer is stored, not copied, so the text must outlive the request; the string literals
    // passed below have static storage and do.
    BucketSubresourceRequest(const std::string& bucket, const char* subresource);
    ~BucketSubresourceRequest() override;

    ParameterMap ExtraParameters() const override;

private:
    // Not owned; it is used as the only key of the map that ExtraParameters returns.
    const char* mSubresource;
};

// Deletes the bucket itself; it must be empty.
class DeleteBucketRequest : public YssBucketRequest
{
public:
    // Without a sub-resource parameter, the request addresses the bucket as a whole.
    explicit DeleteBucketRequest(const std::string& bucket) : YssBucketRequest(bucket) {}
};

// The reads and deletes of single bucket settings, each named after its operation.

class DeleteBucketLoggingRequest : public BucketSubresourceRequest
{
public:
    // Uses the same "logging" parameter as GetBucketLoggingRequest, so the parameter map alone
    // does not tell a delete from a read of one setting.
    explicit DeleteBucketLoggingRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "logging") {}
};

class DeleteBucketWebsiteRequest : public BucketSubresourceRequest
{
public:
    explicit DeleteBucketWebsiteRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "website") {}
};

class DeleteBucketLifecycleRequest : public BucketSubresourceRequest
{
public:
    explicit DeleteBucketLifecycleRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "lifecycle") {}
};

class DeleteBucketCorsRequest : public BucketSubresourceRequest
{
public:
    explicit DeleteBucketCorsRequest(const std::string& bucket) : BucketSubresourceRequest(bucket, "cors") {}
};

class DeleteBucketEncryptionRequest : public BucketSubresourceRequest
{
public:
    explicit DeleteBucketEncryptionRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "encryption") {}
};

class DeleteBucketPolicyRequest : public BucketSubresourceRequest
{
public:
    explicit DeleteBucketPolicyRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "policy") {}
};

class DeleteBucketQosInfoRequest : public BucketSubresourceRequest
{
public:
    // Uses "qosInfo", not the "qos" that GetBucketStorageCapacityRequest uses.
    explicit DeleteBucketQosInfoRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "qosInfo") {}
};

class DeleteBucketTaggingRequest : public BucketSubresourceRequest
{
public:
    explicit DeleteBucketTaggingRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "tagging") {}
};

class GetBucketAclRequest : public BucketSubresourceRequest
{
public:
    explicit GetBucketAclRequest(const std::string& bucket) : BucketSubresourceRequest(bucket, "acl") {}
};

class GetBucketLocationRequest : public BucketSubresourceRequest
{
public:
    // Like acl and bucketInfo, "location" is only read through these classes.
    explicit GetBucketLocationRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "location") {}
};

class GetBucketInfoRequest : public BucketSubresourceRequest
{
public:
    // "bucketInfo" is in camel case; parameter names are passed exactly as written.
    explicit GetBucketInfoRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "bucketInfo") {}
};

class GetBucketLoggingRequest : public BucketSubresourceRequest
{
public:
    explicit GetBucketLoggingRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "logging") {}
};

class GetBucketWebsiteRequest : public BucketSubresourceRequest
{
public:
    explicit GetBucketWebsiteRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "website") {}
};

class GetBucketRefererRequest : public BucketSubresourceRequest
{
public:
    // Like "stat", "referer" appears only in a Get class.
    explicit GetBucketRefererRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "referer") {}
};

class GetBucketLifecycleRequest : public BucketSubresourceRequest
{
public:
    // Shares "lifecycle" with DeleteBucketLifecycleRequest.
    explicit GetBucketLifecycleRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "lifecycle") {}
};

class GetBucketStatRequest : public BucketSubresourceRequest
{
public:
    // Reads "stat", a sub-resource with no Delete counterpart among these classes.
    explicit GetBucketStatRequest(const std::string& bucket) : BucketSubresourceRequest(bucket, "stat") {}
};

class GetBucketCorsRequest : public BucketSubresourceRequest
{
public:
    explicit GetBucketCorsRequest(const std::string& bucket) : BucketSubresourceRequest(bucket, "cors") {}
};

class GetBucketStorageCapacityRequest : public BucketSubresourceRequest
{
public:
    // Storage capacity is read through the "qos" sub-resource, which is distinct from the
    // "qosInfo" of GetBucketQosInfoRequest.
    explicit GetBucketStorageCapacityRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "qos") {}
};

class GetBucketEncryptionRequest : public BucketSubresourceRequest
{
public:
    explicit GetBucketEncryptionRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "encryption") {}
};

class GetBucketPolicyRequest : public BucketSubresourceRequest
{
public:
    // The policy literal matches DeleteBucketPolicyRequest's, so both target the same setting.
    explicit GetBucketPolicyRequest(const std::string& bucket) : BucketSubresourceRequest(bucket, "policy") {}
};

class GetBucketQosInfoRequest : public BucketSubresourceRequest
{
public:
    explicit GetBucketQosInfoRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "qosInfo") {}
};

class GetBucketPaymentRequest : public BucketSubresourceRequest
{
public:
    // The payment setting is named "requestPayment" on the wire, not "payment".
    explicit GetBucketPaymentRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "requestPayment") {}
};

class GetBucketTaggingRequest : public BucketSubresourceRequest
{
public:
    explicit GetBucketTaggingRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "tagging") {}
};

class GetBucketVersioningRequest : public BucketSubresourceRequest
{
public:
    // "versioning" likewise appears only as a read here.
    explicit GetBucketVersioningRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "versioning") {}
};

} // namespace YSS
} // namespace QuendalCloud

#pragma once

#include "storage/client/Outcome.h"
#include "storage/client/YssError.h"
#include "storage/model/BucketSubresourceRequests.h"
#include "storage/model/CreateBucketRequest.h"
#include "storage/model/GetBucketAclResult.h"
#include "storage/model/GetBucketCorsResult.h"
#include "storage/model/GetBucketEncryptionResult.h"
#include "storage/model/GetBucketInfoResult.h"
#include "storage/model/GetBucketInventoryConfigurationResult.h"
#include "storage/model/GetBucketLifecycleResult.h"
#include "storage/model/GetBucketLocationResult.h"
#include "storage/model/GetBucketLoggingResult.h"
#include "storage/model/GetBucketPaymentResult.h"
#include "storage/model/GetBucketPolicyResult.h"
#include "storage/model/GetBucketQosInfoResult.h"
#include "storage/model/GetBucketRefererResult.h"
#include "storage/model/GetBucketStatResult.h"
#include "storage/model/GetBucketStorageCapacityResult.h"
#include "storage/model/GetBucketTaggingResult.h"
#include "storage/model/GetBucketVersioningResult.h"
#include "storage/model/GetBucketWebsiteResult.h"
#include "storage/model/GetUserQosInfoRequest.h"
#include "storage/model/GetUserQosInfoResult.h"
#include "storage/model/InventoryRequests.h"
#include "storage/model/ListBucketInventoryConfigurationsResult.h"
#include "storage/model/ListBucketsRequest.h"
#include "storage/model/ListBucketsResult.h"
#include "storage/model/ListMultipartUploadsRequest.h"
#include "storage/model/ListMultipartUploadsResult.h"
#include "storage/model/ListObjectVersionsRequest.h"
#include "storage/model/ListObjectVersionsResult.h"
#include "storage/model/ListObjectsRequest.h"
#include "storage/model/ListObjectsResult.h"
#include "storage/model/ListedBucket.h"
#include "storage/model/SetBucketAclRequest.h"
#include "storage/model/SetBucketCorsRequest.h"
#include "storage/model/SetBucketEncryptionRequest.h"
#include "storage/model/SetBucketLifecycleRequest.h"
#include "storage/model/SetBucketLoggingRequest.h"
#include "storage/model/SetBucketPaymentRequest.h"
#include "storage/model/SetBucketPolicyRequest.h"
#include "storage/model/SetBucketQosInfoRequest.h"
#include "storage/model/SetBucketRefererRequest.h"
#include "storage/model/SetBucketStorageCapacityRequest.h"
#include "storage/model/SetBucketTaggingRequest.h"
#include "storage/model/SetBucketVersioningRequest.h"
#include "storage/model/SetBucketWebsiteRequest.h"
#include "storage/model/VoidResult.h"

namespace QuendalCloud {
namespace YSS {

// The return types of the bucket operations.
using ListBucketsOutcome = Outcome<YssError, ListBucketsResult>;
using CreateBucketOutcome = Outcome<YssError, ListedBucket>;
using GetBucketAclOutcome = Outcome<YssError, GetBucketAclResult>;
using GetBucketLocationOutcome = Outcome<YssError, GetBucketLocationResult>;
using GetBucketInfoOutcome = Outcome<YssError, GetBucketInfoResult>;
using GetBucketStatOutcome = Outcome<YssError, GetBucketStatResult>;
using GetBucketLoggingOutcome = Outcome<YssError, GetBucketLoggingResult>;
using GetBucketWebsiteOutcome = Outcome<YssError, GetBucketWebsiteResult>;
using GetBucketRefererOutcome = Outcome<YssError, GetBucketRefererResult>;
using GetBucketCorsOutcome = Outcome<YssError, GetBucketCorsResult>;
using GetBucketStorageCapacityOutcome = Outcome<YssError, GetBucketStorageCapacityResult>;
using GetBucketLifecycleOutcome = Outcome<YssError, GetBucketLifecycleResult>;
using GetBucketPolicyOutcome = Outcome<YssError, GetBucketPolicyResult>;
using GetBucketPaymentOutcome = Outcome<YssError, GetBucketPaymentResult>;
using GetBucketEncryptionOutcome = Outcome<YssError, GetBucketEncryptionResult>;
using GetBucketTaggingOutcome = Outcome<YssError, GetBucketTaggingResult>;
using GetBucketQosInfoOutcome = Outcome<YssError, GetBucketQosInfoResult>;
using GetUserQosInfoOutcome = Outcome<YssError, GetUserQosInfoResult>;
using GetBucketVersioningOutcome = Outcome<YssError, GetBucketVersioningResult>;
using GetBucketInventoryConfigurationOutcome = Outcome<YssError, GetBucketInventoryConfigurationResult>;
using ListBucketInventoryConfigurationsOutcome = Outcome<YssError, ListBucketInventoryConfigurationsResult>;
using ListObjectsOutcome = Outcome<YssError, ListObjectsResult>;
using ListObjectVersionsOutcome = Outcome<YssError, ListObjectVersionsResult>;
using ListMultipartUploadsOutcome = Outcome<YssError, ListMultipartUploadsResult>;

} // namespace YSS
} // namespace QuendalCloud

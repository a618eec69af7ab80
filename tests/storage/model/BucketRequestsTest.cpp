/*
 * Table-driven tests for bucket-level requests. kBucketCases and kSettingsCases each describe a
 * request built through the shared factories, with the query parameters, headers and body it must
 * render and the code its validation must return. Both tables run through the shared
 * RequestRendering parameterized test. A separate test checks which requests carry the
 * SendContentMd5 flag. kValidationCases feeds BucketValidation, which only calls Validate and
 * expects the code of the first failing check. Rule, Cors, Lifecycle and the small rule builders
 * keep the table rows short.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "storage/model/BucketSubresourceRequests.h"
#include "storage/model/CreateBucketRequest.h"
#include "storage/model/GetUserQosInfoRequest.h"
#include "storage/model/InventoryRequests.h"
#include "storage/model/ListBucketsRequest.h"
#include "storage/model/ListMultipartUploadsRequest.h"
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
#include "tests/storage/model/RequestFactories.h"
#include "tests/storage/model/RequestRendering.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

// Every character element text must escape, and the quotes that stay as they are.
const std::string kOdd = "a&b<c>\"d\"'e'";
// kOdd with '&', '<' and '>' turned into entity references and both kinds of quote left alone,
// which is the escaping each element value below is expected to receive.
const std::string kOddEscaped = "a&amp;b&lt;c&gt;\"d\"'e'";

// Prefixes the expected body with the shared kDeclaration, so rows only spell out the elements.
std::string Body(const std::string& lines)
{
    return kDeclaration + lines;
}

// Builds a CORS rule from the lists in order. maxAge defaults to -1, which the validation rows
// accept, while -2 and 1000000000 fail. 999999999 passes and is written. 0 passes but is left out
// of the body.
CorsRule Rule(std::vector<std::string> origins, std::vector<std::string> methods,
              std::vector<std::string> headers = {}, std::vector<std::string> expose = {}, int maxAge = -1)
{
    CorsRule rule;
    for (const auto& origin : origins) {
        rule.AddAllowedOrigin(origin);
    }
    for (const auto& method : methods) {
        rule.AddAllowedMethod(method);
    }
    for (const auto& header : headers) {
        rule.AddAllowedHeader(header);
    }
    for (const auto& header : expose) {
        rule.AddExposeHeader(header);
    }
    rule.SetMaxAgeSeconds(maxAge);
    return rule;
}

// The lambda captures the rules by value, so the stored factory still owns them after this call
// returns. Lifecycle below does the same.
auto Cors(std::vector<CorsRule> rules)
{
    return OnBucket<SetBucketCorsRequest>([rules](SetBucketCorsRequest& r) { r.SetCorsRules(rules); });
}

// Each row gives a name, a request factory, the expected query parameters, headers, body and
// validation code, with 0 meaning it passes. The expected body is listed even when the code is a
// failure, as in LoggingWithoutTarget and CreateBadName. A logging prefix starting with a digit
// fails while "Log-1" passes.
const RequestCase kBucketCases[] = {
    {"ListBucketsNothingSet", Make<ListBucketsRequest>(kNothing), {}, kXmlType, "", 0},
    {"ListBucketsEmptyPrefixAndMarker", Make<ListBucketsRequest>(kNothing, "", "", 100),
     {{"prefix", ""}, {"marker", ""}, {"max-keys", "100"}}, kXmlType, "", 0},
    {"ListBucketsTagWithoutKey", Make<ListBucketsRequest>([](ListBucketsRequest& r) { r.SetTag(Tag("", "v")); }),
     {}, kXmlType, "", 0},
    {"ListBucketsTagKeyOnly", Make<ListBucketsRequest>([](ListBucketsRequest& r) { r.SetTag(Tag("k", "")); }),
     {{"tag-key", "k"}}, kXmlType, "", 0},
    {"ListBucketsTagAndNegativeMaxKeys",
     Make<ListBucketsRequest>([](ListBucketsRequest& r) {
         // With both key and value set, two parameters are sent. Per the rows above, a key-only
         // tag sends just tag-key and a tag without a key sends neither.
         r.SetTag(Tag("k", "v"));
         // A negative max-keys is still sent as written, "-1".
         r.SetMaxKeys(-1);
     }),
     {{"tag-key", "k"}, {"tag-value", "v"}, {"max-keys", "-1"}}, kXmlType, "", 0},
    {"CreateWithoutAcl", Make<CreateBucketRequest>(kNothing, kBucket, StorageClassType::IA), {}, kXmlType,
     Body("<CreateBucketConfiguration>\n<StorageClass>IA</StorageClass>\n</CreateBucketConfiguration>"), 0},
    {"CreateWithAclAndRedundancy",
     Make<CreateBucketRequest>([](CreateBucketRequest& r) { r.SetDataRedundancyType(RedundancyType::ZRS); }, kBucket,
                               StorageClassType::ColdArchive, AclType::Private),
     {}, XmlPlus({{"x-yss-acl", "private"}}),
     Body("<CreateBucketConfiguration>\n<StorageClass>ColdArchive</StorageClass>\n"
          "<DataRedundancyType>ZRS</DataRedundancyType>\n</CreateBucketConfiguration>"),
     0},
    {"CreateBadName", Make<CreateBucketRequest>(kNothing, "-bad", StorageClassType::Standard), {}, kXmlType,
     Body("<CreateBucketConfiguration>\n<StorageClass>Standard</StorageClass>\n</CreateBucketConfiguration>"),
     101001},
    {"DeleteBucket", OnBucket<DeleteBucketRequest>(kNothing), {}, kXmlType, "", 0},
    {"SetAclPublicRead", Make<SetBucketAclRequest>(kNothing, kBucket, AclType::PublicRead), {{"acl", ""}},
     XmlPlus({{"x-yss-acl", "public-read"}}), "", 0},
    {"SetAclDefaultSendsNoHeader", Make<SetBucketAclRequest>(kNothing, kBucket, AclType::Default), {{"acl", ""}},
     kXmlType, "", 0},
    {"LoggingEscaped", Make<SetBucketLoggingRequest>(kNothing, kBucket, "logs", "Log-1"), {{"logging", ""}},
     kXmlType,
     Body("<BucketLoggingStatus>\n<LoggingEnabled>\n<TargetBucket>logs</TargetBucket>\n"
          "<TargetPrefix>Log-1</TargetPrefix>\n</LoggingEnabled>\n</BucketLoggingStatus>\n"),
     0},
    {"LoggingWithoutTarget", OnBucket<SetBucketLoggingRequest>(kNothing), {{"logging", ""}}, kXmlType,
     Body("<BucketLoggingStatus>\n<LoggingEnabled>\n<TargetBucket></TargetBucket>\n<TargetPrefix></TargetPrefix>\n"
          "</LoggingEnabled>\n</BucketLoggingStatus>\n"),
     101001},
    {"LoggingPrefixStartingWithADigit", Make<SetBucketLoggingRequest>(kNothing, kBucket, "logs", "1log"),
     {{"logging", ""}}, kXmlType,
     Body("<BucketLoggingStatus>\n<LoggingEnabled>\n<TargetBucket>logs</TargetBucket>\n"
          "<TargetPrefix>1log</TargetPrefix>\n</LoggingEnabled>\n</BucketLoggingStatus>\n"),
     101011},
    {"WebsiteIndexOnly",
     OnBucket<SetBucketWebsiteRequest>([](SetBucketWebsiteRequest& r) { r.SetIndexDocument("index.html"); }),
     {{"website", ""}}, kXmlType,
     Body("<WebsiteConfiguration>\n  <IndexDocument>\n    <Suffix>index.html</Suffix>\n  </IndexDocument>\n"
          "</WebsiteConfiguration>\n"),
     0},
    {"WebsiteBothEscaped",
     OnBucket<SetBucketWebsiteRequest>([](SetBucketWebsiteRequest& r) {
         r.SetIndexDocument(kOdd + ".html");
         // Both names are escaped inside their elements. WebsiteIndexOnly shows that the
         // ErrorDocument element only appears once an error document has been set.
         r.SetErrorDocument("<e>.html");
     }),
     {{"website", ""}}, kXmlType,
     Body("<WebsiteConfiguration>\n  <IndexDocument>\n    <Suffix>" + kOddEscaped +
          ".html</Suffix>\n  </IndexDocument>\n  <ErrorDocument>\n    <Key>&lt;e&gt;.html</Key>\n"
          "  </ErrorDocument>\n</WebsiteConfiguration>\n"),
     0},
    {"WebsiteEmptyIndex", OnBucket<SetBucketWebsiteRequest>(kNothing), {{"website", ""}}, kXmlType,
     Body("<WebsiteConfiguration>\n  <IndexDocument>\n    <Suffix></Suffix>\n  </IndexDocument>\n"
          "</WebsiteConfiguration>\n"),
     101013},
    {"WebsiteIndexIsOnlyTheSuffix",
     OnBucket<SetBucketWebsiteRequest>([](SetBucketWebsiteRequest& r) { r.SetIndexDocument(".html"); }),
     {{"website", ""}}, kXmlType,
     Body("<WebsiteConfiguration>\n  <IndexDocument>\n    <Suffix>.html</Suffix>\n  </IndexDocument>\n"
          "</WebsiteConfiguration>\n"),
     101014},
    {"WebsiteEmptyErrorDocument",
     OnBucket<SetBucketWebsiteRequest>([](SetBucketWebsiteRequest& r) {
         r.SetIndexDocument("a.html");
         // An error document set to the empty string still writes an empty Key element, and
         // validation then fails instead of dropping it.
         r.SetErrorDocument("");
     }),
     {{"website", ""}}, kXmlType,
     Body("<WebsiteConfiguration>\n  <IndexDocument>\n    <Suffix>a.html</Suffix>\n  </IndexDocument>\n"
          "  <ErrorDocument>\n    <Key></Key>\n  </ErrorDocument>\n</WebsiteConfiguration>\n"),
     101015},
    {"RefererEmptyListNoEmpty", Make<SetBucketRefererRequest>(kNothing, kBucket, std::vector<std::string>(), false),
     {{"referer", ""}}, kXmlType,
     Body("<RefererConfiguration>\n  <AllowEmptyReferer>false</AllowEmptyReferer>\n  <RefererList>\n"
          "  </RefererList>\n</RefererConfiguration>\n"),
     0},
    {"RefererEscaped", Make<SetBucketRefererRequest>(kNothing, kBucket, std::vector<std::string>{kOdd, "x"}),
     {{"referer", ""}}, kXmlType,
     Body("<RefererConfiguration>\n  <AllowEmptyReferer>true</AllowEmptyReferer>\n  <RefererList>\n"
          "    <Referer>" + kOddEscaped + "</Referer>\n    <Referer>x</Referer>\n"
          "  </RefererList>\n</RefererConfiguration>\n"),
     0},
    {"CorsEveryListEscapedAndMaxAge",
     Cors({Rule({kOdd, "*"}, {" GET ", "HEAD"}, {"*", kOdd}, {"x-a"}, 999999999)}), {{"cors", ""}}, kXmlType,
     Body("<CORSConfiguration>\n  <CORSRule>\n    <AllowedOrigin>" + kOddEscaped +
          "</AllowedOrigin>\n    <AllowedOrigin>*</AllowedOrigin>\n    <AllowedMethod> GET </AllowedMethod>\n"
          "    <AllowedMethod>HEAD</AllowedMethod>\n    <AllowedHeader>*</AllowedHeader>\n    <AllowedHeader>" +
          kOddEscaped +
          "</AllowedHeader>\n    <ExposeHeader>x-a</ExposeHeader>\n    <MaxAgeSeconds>999999999</MaxAgeSeconds>\n"
          "  </CORSRule>\n</CORSConfiguration>\n"),
     0},
    {"CorsMaxAgeZeroIsNotWritten", Cors({Rule({"a"}, {"PUT"}, {}, {}, 0)}), {{"cors", ""}}, kXmlType,
     Body("<CORSConfiguration>\n  <CORSRule>\n    <AllowedOrigin>a</AllowedOrigin>\n"
          "    <AllowedMethod>PUT</AllowedMethod>\n  </CORSRule>\n</CORSConfiguration>\n"),
     0},
    {"CorsNoRules", Cors({}), {{"cors", ""}}, kXmlType, Body("<CORSConfiguration>\n</CORSConfiguration>\n"), 0},
};

// Runs each row through the RequestRendering test body under the Buckets prefix, with CaseName
// supplying the per-row test names.
INSTANTIATE_TEST_SUITE_P(Buckets, RequestRendering, ::testing::ValuesIn(kBucketCases), CaseName);

// Wraps a rule list into a lifecycle request factory, copying the list into the lambda the same
// way Cors does.
auto Lifecycle(LifecycleRuleList rules)
{
    return OnBucket<SetBucketLifecycleRequest>([rules](SetBucketLifecycleRequest& r) { r.SetLifecycleRules(rules); });
}

// Covers requests that carry only their subresource, as one empty-valued query parameter, with no
// body, the plain header set and a passing validation.
template <typename Request>
RequestCase Subresource(const char* name, const char* subresource)
{
    return {name, OnBucket<Request>(kNothing), {{subresource, ""}}, kXmlType, "", 0};
}

// Sets each lifecycle field once. The expected body shows Days under Expiration and NoncurrentDays
// for the noncurrent parts, and the false delete marker is left out.
LifecycleRule EveryLifecycleField()
{
    LifecycleRule rule;
    rule.SetID(kOdd);
    rule.SetPrefix("p/");
    rule.SetStatus(RuleStatus::Disabled);
    rule.Tags().push_back(Tag("k&", "<v>"));
    rule.Expiration().SetDays(30);
    rule.SetExpiredObjectDeleteMarker(false);
    // A transition keyed by a date string renders as CreatedBeforeDate. The noncurrent one below
    // uses a day count instead.
    rule.TransitionList().push_back(LifecycleTransition(LifecycleExpiry("2026-01-01"), StorageClassType::IA));
    rule.AbortMultipartUpload().SetDays(2);
    rule.NoncurrentVersionExpiration().SetDays(9);
    rule.NoncurrentVersionTransitionList().push_back(LifecycleTransition(LifecycleExpiry(4), StorageClassType::Archive));
    return rule;
}

// The destination bucket "dest" is expected to render with the qrn:yss::: prefix, and the default
// service encryption as an empty SSE-YSS element beside the KMS key. The id is escaped in the body
// but listed unescaped as the inventoryId parameter.
InventoryConfiguration KmsInventory()
{
    InventoryBucketDestination bucket;
    bucket.SetFormat(InventoryFormat::CSV);
    bucket.SetAccountId(kOdd);
    bucket.SetRoleArn("r");
    bucket.SetBucket("dest");
    bucket.SetPrefix("p");
    // The key id "k<1>" is expected in the body as k&lt;1&gt;.
    InventoryEncryption encryption(InventoryKmsEncryption("k<1>"));
    encryption.SetServiceEncryption(InventoryServiceEncryption());
    bucket.SetEncryption(encryption);
    InventoryConfiguration configuration;
    configuration.SetId("id&1");
    configuration.SetIsEnabled(true);
    configuration.SetFilter(InventoryFilter("f/"));
    configuration.SetDestination(InventoryDestination(bucket));
    configuration.SetSchedule(InventoryFrequency::Daily);
    configuration.SetIncludedObjectVersions(InventoryIncludedObjectVersions::All);
    configuration.SetOptionalFields({InventoryOptionalField::Size, InventoryOptionalField::EncryptionStatus});
    return configuration;
}

// Only two limits are set. The expected body writes TotalQps 5, the intranet upload bandwidth of
// 0, and -1 for each of the seven unset limits.
QosConfiguration TwoLimits()
{
    QosConfiguration qos;
    qos.SetTotalQps(5);
    // Zero is written as a real limit here, unlike a CORS max age of 0.
    qos.SetIntranetUploadBandwidth(0);
    return qos;
}

// Subresource names don't always follow the request name: storage capacity uses qos while QoS info
// uses qosInfo, and GetUserQosInfo has no bucket at all. PolicyAsItIs expects the policy text as
// the whole body, with no declaration and no escaping. AES256 drops a KMS key that was set. An
// empty tag value still writes an empty Value element.
const RequestCase kSettingsCases[] = {
    Subresource<DeleteBucketLoggingRequest>("DeleteLogging", "logging"),
    Subresource<DeleteBucketWebsiteRequest>("DeleteWebsite", "website"),
    Subresource<DeleteBucketLifecycleRequest>("DeleteLifecycle", "lifecycle"),
    Subresource<DeleteBucketCorsRequest>("DeleteCors", "cors"),
    Subresource<DeleteBucketEncryptionRequest>("DeleteEncryption", "encryption"),
    Subresource<DeleteBucketPolicyRequest>("DeletePolicy", "policy"),
    Subresource<DeleteBucketQosInfoRequest>("DeleteQosInfo", "qosInfo"),
    Subresource<DeleteBucketTaggingRequest>("DeleteTagging", "tagging"),
    Subresource<GetBucketAclRequest>("GetAcl", "acl"),
    Subresource<GetBucketLocationRequest>("GetLocation", "location"),
    Subresource<GetBucketInfoRequest>("GetInfo", "bucketInfo"),
    Subresource<GetBucketLoggingRequest>("GetLogging", "logging"),
    Subresource<GetBucketWebsiteRequest>("GetWebsite", "website"),
    Subresource<GetBucketRefererRequest>("GetReferer", "referer"),
    Subresource<GetBucketLifecycleRequest>("GetLifecycle", "lifecycle"),
    Subresource<GetBucketStatRequest>("GetStat", "stat"),
    Subresource<GetBucketCorsRequest>("GetCors", "cors"),
    Subresource<GetBucketStorageCapacityRequest>("GetStorageCapacity", "qos"),
    Subresource<GetBucketEncryptionRequest>("GetEncryption", "encryption"),
    Subresource<GetBucketPolicyRequest>("GetPolicy", "policy"),
    Subresource<GetBucketQosInfoRequest>("GetQosInfo", "qosInfo"),
    Subresource<GetBucketPaymentRequest>("GetPayment", "requestPayment"),
    Subresource<GetBucketTaggingRequest>("GetTagging", "tagging"),
    Subresource<GetBucketVersioningRequest>("GetVersioning", "versioning"),
    {"GetUserQosInfoHasNoBucket", Make<GetUserQosInfoRequest>(kNothing), {{"qosInfo", ""}}, kXmlType, "", 0},
    {"StorageCapacityZero", Make<SetBucketStorageCapacityRequest>(kNothing, kBucket, std::int64_t{0}), {{"qos", ""}},
     kXmlType, Body("<BucketUserQos>\n  <StorageCapacity>0</StorageCapacity>\n</BucketUserQos>\n"), 0},
    {"PolicyAsItIs", Make<SetBucketPolicyRequest>(kNothing, kBucket, "{\"a\": \"<&>\"}\n"), {{"policy", ""}},
     kXmlType, "{\"a\": \"<&>\"}\n", 0},
    {"PaymentRequester", Make<SetBucketPaymentRequest>(kNothing, kBucket, PayerType::Requester),
     {{"requestPayment", ""}}, kXmlType,
     Body("<RequestPaymentConfiguration>\n  <Payer>Requester</Payer>\n</RequestPaymentConfiguration>\n"), 0},
    {"EncryptionKmsWithKey",
     Make<SetBucketEncryptionRequest>([](SetBucketEncryptionRequest& r) { r.SetKMSMasterKeyID(kOdd); }, kBucket,
                                      SseAlgorithm::KMS),
     {{"encryption", ""}}, kXmlType,
     Body("<ServerSideEncryptionRule>\n  <ApplyServerSideEncryptionByDefault>\n    <SSEAlgorithm>KMS</SSEAlgorithm>\n"
          "    <KMSMasterKeyID>" + kOddEscaped +
          "</KMSMasterKeyID>\n  </ApplyServerSideEncryptionByDefault>\n</ServerSideEncryptionRule>\n"),
     0},
    {"EncryptionAesIgnoresAKey",
     Make<SetBucketEncryptionRequest>([](SetBucketEncryptionRequest& r) { r.SetKMSMasterKeyID("k"); }, kBucket,
                                      SseAlgorithm::AES256),
     {{"encryption", ""}}, kXmlType,
     Body("<ServerSideEncryptionRule>\n  <ApplyServerSideEncryptionByDefault>\n    <SSEAlgorithm>AES256</SSEAlgorithm>\n"
          "  </ApplyServerSideEncryptionByDefault>\n</ServerSideEncryptionRule>\n"),
     0},
    {"TaggingEscaped", Make<SetBucketTaggingRequest>(kNothing, kBucket, TagSet{Tag(kOdd, kOdd), Tag("k", "")}),
     {{"tagging", ""}}, kXmlType,
     Body("<Tagging>\n  <TagSet>\n    <Tag>\n      <Key>" + kOddEscaped + "</Key>\n      <Value>" + kOddEscaped +
          "</Value>\n    </Tag>\n    <Tag>\n      <Key>k</Key>\n      <Value></Value>\n    </Tag>\n  </TagSet>\n"
          "</Tagging>\n"),
     0},
    {"QosInfoEveryLimit", Make<SetBucketQosInfoRequest>(kNothing, kBucket, TwoLimits()), {{"qosInfo", ""}}, kXmlType,
     Body("<QoSConfiguration>\n  <TotalUploadBandwidth>-1</TotalUploadBandwidth>\n"
          "  <IntranetUploadBandwidth>0</IntranetUploadBandwidth>\n  <ExtranetUploadBandwidth>-1</ExtranetUploadBandwidth>\n"
          "  <TotalDownloadBandwidth>-1</TotalDownloadBandwidth>\n  <IntranetDownloadBandwidth>-1</IntranetDownloadBandwidth>\n"
          "  <ExtranetDownloadBandwidth>-1</ExtranetDownloadBandwidth>\n  <TotalQps>5</TotalQps>\n"
          "  <IntranetQps>-1</IntranetQps>\n  <ExtranetQps>-1</ExtranetQps>\n</QoSConfiguration>\n"),
     0},
    {"VersioningEnabled", Make<SetBucketVersioningRequest>(kNothing, kBucket, VersioningStatus::Enabled),
     {{"versioning", ""}}, kXmlType,
     Body("<VersioningConfiguration>\n  <Status>Enabled</Status>\n</VersioningConfiguration>\n"), 0},
    {"LifecycleEveryField", Lifecycle({EveryLifecycleField()}), {{"lifecycle", ""}}, kXmlType,
     Body("<LifecycleConfiguration>\n  <Rule>\n    <ID>" + kOddEscaped +
          "</ID>\n    <Prefix>p/</Prefix>\n    <Status>Disabled</Status>\n"
          "    <Tag>\n      <Key>k&amp;</Key>\n      <Value>&lt;v&gt;</Value>\n    </Tag>\n"
          "    <Expiration>\n      <Days>30</Days>\n    </Expiration>\n"
          "    <Transition>\n      <CreatedBeforeDate>2026-01-01</CreatedBeforeDate>\n"
          "      <StorageClass>IA</StorageClass>\n    </Transition>\n"
          "    <AbortMultipartUpload>\n      <Days>2</Days>\n    </AbortMultipartUpload>\n"
          "    <NoncurrentVersionExpiration>\n      <NoncurrentDays>9</NoncurrentDays>\n"
          "    </NoncurrentVersionExpiration>\n"
          "    <NoncurrentVersionTransition>\n      <NoncurrentDays>4</NoncurrentDays>\n"
          "      <StorageClass>Archive</StorageClass>\n    </NoncurrentVersionTransition>\n"
          "  </Rule>\n</LifecycleConfiguration>\n"),
     0},
    {"LifecycleDeleteMarkerOnly",
     Lifecycle({[] {
         // A default rule with only the delete marker set renders an empty ID and Prefix, status
         // Enabled, and an Expiration that holds just the marker.
         LifecycleRule rule;
         rule.SetExpiredObjectDeleteMarker(true);
         return rule;
     }()}),
     {{"lifecycle", ""}}, kXmlType,
     Body("<LifecycleConfiguration>\n  <Rule>\n    <ID></ID>\n    <Prefix></Prefix>\n    <Status>Enabled</Status>\n"
          "    <Expiration>\n      <ExpiredObjectDeleteMarker>true</ExpiredObjectDeleteMarker>\n"
          "    </Expiration>\n  </Rule>\n</LifecycleConfiguration>\n"),
     0},
    {"InventoryEveryField", Make<SetBucketInventoryConfigurationRequest>(kNothing, kBucket, KmsInventory()),
     {{"inventory", ""}, {"inventoryId", "id&1"}}, kXmlType,
     Body("<InventoryConfiguration>\n  <Id>id&amp;1</Id>\n  <IsEnabled>true</IsEnabled>\n"
          "  <Filter>\n    <Prefix>f/</Prefix>\n  </Filter>\n  <Destination>\n    <YSSBucketDestination>\n"
          "      <Format>CSV</Format>\n      <AccountId>" + kOddEscaped + "</AccountId>\n"
          "      <RoleArn>r</RoleArn>\n      <Bucket>qrn:yss:::dest</Bucket>\n      <Prefix>p</Prefix>\n"
          "      <Encryption>\n        <SSE-KMS>\n          <KeyId>k&lt;1&gt;</KeyId>\n        </SSE-KMS>\n"
          "        <SSE-YSS/>\n      </Encryption>\n    </YSSBucketDestination>\n  </Destination>\n"
          "  <Schedule>\n    <Frequency>Daily</Frequency>\n  </Schedule>\n"
          "  <IncludedObjectVersions>All</IncludedObjectVersions>\n  <OptionalFields>\n"
          "    <Field>Size</Field>\n    <Field>EncryptionStatus</Field>\n  </OptionalFields>\n"
          "</InventoryConfiguration>\n"),
     0},
    {"InventoryGetById", Make<GetBucketInventoryConfigurationRequest>(kNothing, kBucket, "a b"),
     {{"inventory", ""}, {"inventoryId", "a b"}}, kXmlType, "", 0},
    {"InventoryListFirstPage", OnBucket<ListBucketInventoryConfigurationsRequest>(kNothing), {{"inventory", ""}},
     kXmlType, "", 0},
    {"InventoryListNextPage",
     OnBucket<ListBucketInventoryConfigurationsRequest>(
         [](ListBucketInventoryConfigurationsRequest& r) { r.SetContinuationToken("t&1"); }),
     {{"inventory", ""}, {"continuation-token", "t&1"}}, kXmlType, "", 0},
    {"UploadsNothingSet", OnBucket<ListMultipartUploadsRequest>(kNothing), {{"uploads", ""}}, kXmlType, "", 0},
    {"UploadsEverySetValue",
     OnBucket<ListMultipartUploadsRequest>([](ListMultipartUploadsRequest& r) {
         r.SetDelimiter("/");
         r.SetKeyMarker("k");
         r.SetMaxUploads(1);
         // A prefix set to the empty string is still sent, as in ListBucketsEmptyPrefixAndMarker.
         // UploadsNothingSet shows that unset values send nothing.
         r.SetPrefix("");
         r.SetEncodingType("url");
         r.SetUploadIdMarker("u");
     }),
     {{"uploads", ""},
      {"delimiter", "/"},
      {"key-marker", "k"},
      {"max-uploads", "1"},
      {"prefix", ""},
      {"encoding-type", "url"},
      {"upload-id-marker", "u"}},
     kXmlType,
     "",
     0},
};

// A second instantiation of the same rendering test, prefixed Settings.
INSTANTIATE_TEST_SUITE_P(Settings, RequestRendering, ::testing::ValuesIn(kSettingsCases), CaseName);

// Five settings requests report exactly SendContentMd5, while the create, CORS and ACL-read
// requests report no flags.
TEST(BucketRequestFlagsTest, OnlyTheSettingsBodiesAskForContentMd5)
{
    EXPECT_EQ(RequestFlag::SendContentMd5, SetBucketLoggingRequest(kBucket).Flags());
    EXPECT_EQ(RequestFlag::SendContentMd5, SetBucketWebsiteRequest(kBucket).Flags());
    EXPECT_EQ(RequestFlag::SendContentMd5, SetBucketRefererRequest(kBucket).Flags());
    EXPECT_EQ(RequestFlag::SendContentMd5, SetBucketStorageCapacityRequest(kBucket, 1).Flags());
    EXPECT_EQ(RequestFlag::SendContentMd5, SetBucketLifecycleRequest(kBucket).Flags());
    EXPECT_EQ(0, CreateBucketRequest(kBucket).Flags());
    EXPECT_EQ(0, SetBucketCorsRequest(kBucket).Flags());
    EXPECT_EQ(0, GetBucketAclRequest(kBucket).Flags());
}

// Validation alone, where the body says nothing new: each row's first failing test wins.
struct ValidationCase
{
    const char* name;
    // Builds a new request on each call, and the unique_ptr hands its ownership to the test body.
    std::function<std::unique_ptr<YssRequest>()> make;
    // The code Validate must return, 0 when every check passes.
    int code;
};

// Lets gtest print a parameter by its name in failure messages instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const ValidationCase& c)
{
    return out << c.name;
}

// A rule with a prefix and an expiration in days, which counts as an action.
LifecycleRule Expiring(const std::string& prefix, int days = 30)
{
    LifecycleRule rule;
    rule.SetPrefix(prefix);
    rule.Expiration().SetDays(days);
    return rule;
}

// count copies of a rule that passes on its own, so only the rule count can fail. Ten pass and
// eleven fail.
std::vector<CorsRule> ValidRules(std::size_t count)
{
    return std::vector<CorsRule>(count, Rule({"*"}, {"GET"}));
}

// Days and the delete marker in the same expiration, which the validation rejects.
LifecycleRule MarkerAndDays()
{
    LifecycleRule rule = Expiring("p/");
    rule.SetExpiredObjectDeleteMarker(true);
    return rule;
}

// A prefix and a tag but no action, which the validation rejects.
LifecycleRule OnlyTagged()
{
    LifecycleRule rule;
    rule.SetPrefix("p/");
    rule.Tags().push_back(Tag("k", "v"));
    return rule;
}

// The rows pin down the order of checks. The bucket name is checked before the rule list and the
// rule count before any single rule. Rules are checked in list order, so CorsRulesInOrder reports
// the first rule's missing method, not the second's missing origin. Only a bare "*" counts as an
// origin wildcard, and blanks around a method don't fail it.
const ValidationCase kValidationCases[] = {
    {"CorsTenRulesPass", Cors(ValidRules(10)), 0},
    {"CorsElevenRulesFailBeforeAnyRule", Cors([] {
         auto rules = ValidRules(11);
         // The first of eleven valid rules is emptied, yet the count code still comes back, which
         // shows the count is checked first.
         rules[0] = Rule({}, {});
         return rules;
     }()),
     101003},
    {"CorsRulesInOrder", Cors({Rule({"a"}, {}), Rule({}, {"GET"})}), 101006},
    {"CorsEmptyOrigins", Cors({Rule({}, {"GET"})}), 101004},
    {"CorsTwoOriginWildcards", Cors({Rule({"*", "*"}, {"GET"})}), 101005},
    {"CorsOneWildcardAndAnAsteriskInside", Cors({Rule({"*", "http://*.a.com"}, {"GET"})}), 0},
    {"CorsLowerCaseMethod", Cors({Rule({"a"}, {"get"})}), 101007},
    {"CorsBlanksAroundAMethod", Cors({Rule({"a"}, {"\tDELETE  "})}), 0},
    {"CorsTwoHeaderWildcards", Cors({Rule({"a"}, {"POST"}, {"*", "*"})}), 101008},
    {"CorsExposeWildcard", Cors({Rule({"a"}, {"POST"}, {}, {"*"})}), 101009},
    {"CorsMaxAgeMinusTwo", Cors({Rule({"a"}, {"POST"}, {}, {}, -2)}), 101010},
    {"CorsMaxAgeAboveTheLimit", Cors({Rule({"a"}, {"POST"}, {}, {}, 1000000000)}), 101010},
    {"CorsBadBucketFirst", OnBucket<SetBucketCorsRequest>([](SetBucketCorsRequest& r) { r.SetCorsRules(ValidRules(11)); },
                                                          "B"),
     101001},
    {"CapacityZero", Make<SetBucketStorageCapacityRequest>(kNothing, kBucket, std::int64_t{0}), 0},
    {"CapacityMinusOne", Make<SetBucketStorageCapacityRequest>(kNothing, kBucket, std::int64_t{-1}), 101012},
    {"LifecycleNoRules", Lifecycle({}), 101023},
    {"LifecycleThousandRules", Lifecycle(LifecycleRuleList(1000, Expiring("p/"))), 0},
    {"LifecycleTooManyRulesBeforeAnyRule", Lifecycle(LifecycleRuleList(1001, LifecycleRule())), 101022},
    {"LifecycleRuleWithoutAction", Lifecycle({Expiring("a/"), OnlyTagged()}), 101026},
    {"LifecycleDaysAndDeleteMarker", Lifecycle({MarkerAndDays()}), 101024},
    {"LifecycleRulesBeforeThePrefixConflict", Lifecycle({Expiring(""), LifecycleRule()}), 101026},
    {"LifecycleWholeBucketBesidePrefixes", Lifecycle({Expiring("a/"), Expiring("")}), 101025},
    {"LifecycleOneWholeBucketRule", Lifecycle({Expiring("")}), 0},
    {"TaggingEmptyKey", OnBucket<SetBucketTaggingRequest>([](SetBucketTaggingRequest& r) { r.AddTag(Tag("", "v")); }),
     101066},
    {"TaggingLongValue",
     OnBucket<SetBucketTaggingRequest>([](SetBucketTaggingRequest& r) { r.AddTag(Tag("k", std::string(257, 'v'))); }),
     101067},
    {"InventoryWithoutId", Make<GetBucketInventoryConfigurationRequest>(kNothing, kBucket, ""), 101000},
    {"InventoryBadBucketFirst", Make<DeleteBucketInventoryConfigurationRequest>(kNothing, "x", ""), 101001},
};

class BucketValidation : public ::testing::TestWithParam<ValidationCase>
{
};

TEST_P(BucketValidation, FirstFailingTestGivesTheCode)
{
    // make() builds a new request for this run, and only Validate's return code is compared.
    EXPECT_EQ(GetParam().code, GetParam().make()->Validate());
}

// Each row name becomes a test name, so it must be unique and made only of letters, digits and
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Rules, BucketValidation, ::testing::ValuesIn(kValidationCases),
                         [](const ::testing::TestParamInfo<ValidationCase>& info) { return info.param.name; });

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud

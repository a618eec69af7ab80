/*
 * Checks bucket-level client operations against scripted HTTP answers instead of the emulator.
 * kRows lists each operation with its HTTP method, a call through YssClientImpl that Answer
 * reduces, and the error code and message the row carries, or two nulls where it carries none. The
 * OperationRows suite runs ExpectAnswerAsTheRowSays once per row and names each instance with
 * RowName. BucketOperationsTest queues answers with http->Then before each call and checks what
 * the client keeps: the request ID, the parse flag, a policy taken verbatim, a lifecycle that
 * cannot be read, and requests refused before anything is sent.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OperationRow.h"
#include "ScriptedClientFixture.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

// The bucket name that every row and helper sends.
constexpr const char* kB = "bucket";

// Builds the website request with an index document, since that row needs more than a bucket name.
SetBucketWebsiteRequest Website()
{
    SetBucketWebsiteRequest request(kB);
    request.SetIndexDocument("index.html");
    return request;
}

// One rule with a one-day expiration, so the lifecycle request holds a rule with an action.
SetBucketLifecycleRequest Lifecycle()
{
    LifecycleRule rule;
    rule.Expiration().SetDays(1);
    SetBucketLifecycleRequest request(kB);
    request.AddLifecycleRule(rule);
    return request;
}

// The ID "id" matches the one that the get and delete inventory rows ask for.
InventoryConfiguration Inventory()
{
    InventoryConfiguration configuration;
    configuration.SetId("id");
    return configuration;
}

// Read rows carry a parse-failure code and message that vary by operation: most use ParseXMLError,
// but ListMultipartUploads uses its own name as the code and "Parse Error" as the message. Set,
// create and delete rows carry two nulls.
const OperationRow kRows[] = {
    {"ListBuckets", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.ListBuckets(ListBucketsRequest())); },
     "ParseXMLError", "Parsing ListBuckets result fail."},
    {"CreateBucket", HttpMethod::Put,
     [](const YssClientImpl& c) { return Answer(c.CreateBucket(CreateBucketRequest(kB))); },
     nullptr, nullptr},
    {"DeleteBucket", HttpMethod::Delete,
     [](const YssClientImpl& c) { return Answer(c.DeleteBucket(DeleteBucketRequest(kB))); },
     nullptr, nullptr},
    {"SetBucketAcl", HttpMethod::Put,
     [](const YssClientImpl& c) { return Answer(c.SetBucketAcl(SetBucketAclRequest(kB, AclType::Private))); },
     nullptr, nullptr},
    {"GetBucketAcl", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.GetBucketAcl(GetBucketAclRequest(kB))); },
     "ParseXMLError", "Parsing ListObject result fail."},
    {"GetBucketLocation", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.GetBucketLocation(GetBucketLocationRequest(kB))); },
     "ParseXMLError", "Parsing ListObject result fail."},
    {"GetBucketInfo", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.GetBucketInfo(GetBucketInfoRequest(kB))); },
     "ParseXMLError", "Parsing ListObject result fail."},
    {"GetBucketStat", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.GetBucketStat(GetBucketStatRequest(kB))); },
     "ParseXMLError", "Parsing ListObject result fail."},
    {"SetBucketLogging", HttpMethod::Put,
     [](const YssClientImpl& c) { return Answer(c.SetBucketLogging(SetBucketLoggingRequest(kB, kB, ""))); },
     nullptr, nullptr},
    {"GetBucketLogging", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.GetBucketLogging(GetBucketLoggingRequest(kB))); },
     "ParseXMLError", "Parsing ListObject result fail."},
    {"DeleteBucketLogging", HttpMethod::Delete,
     [](const YssClientImpl& c) { return Answer(c.DeleteBucketLogging(DeleteBucketLoggingRequest(kB))); },
     nullptr, nullptr},
    {"SetBucketWebsite", HttpMethod::Put,
     [](const YssClientImpl& c) { return Answer(c.SetBucketWebsite(Website())); },
     nullptr, nullptr},
    {"GetBucketWebsite", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.GetBucketWebsite(GetBucketWebsiteRequest(kB))); },
     "ParseXMLError", "Parsing ListObject result fail."},
    {"DeleteBucketWebsite", HttpMethod::Delete,
     [](const YssClientImpl& c) { return Answer(c.DeleteBucketWebsite(DeleteBucketWebsiteRequest(kB))); },
     nullptr, nullptr},
    {"SetBucketReferer", HttpMethod::Put,
     [](const YssClientImpl& c) { return Answer(c.SetBucketReferer(SetBucketRefererRequest(kB))); },
     nullptr, nullptr},
    {"GetBucketReferer", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.GetBucketReferer(GetBucketRefererRequest(kB))); },
     "ParseXMLError", "Parsing ListObject result fail."},
    {"SetBucketCors", HttpMethod::Put,
     [](const YssClientImpl& c) { return Answer(c.SetBucketCors(SetBucketCorsRequest(kB))); },
     nullptr, nullptr},
    {"GetBucketCors", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.GetBucketCors(GetBucketCorsRequest(kB))); },
     "ParseXMLError", "Parsing ListObject result fail."},
    {"DeleteBucketCors", HttpMethod::Delete,
     [](const YssClientImpl& c) { return Answer(c.DeleteBucketCors(DeleteBucketCorsRequest(kB))); },
     nullptr, nullptr},
    {"SetBucketStorageCapacity", HttpMethod::Put,
     [](const YssClientImpl& c) {
         return Answer(c.SetBucketStorageCapacity(SetBucketStorageCapacityRequest(kB, 1)));
     },
     nullptr, nullptr},
    {"GetBucketStorageCapacity", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.GetBucketStorageCapacity(GetBucketStorageCapacityRequest(kB))); },
     "ParseXMLError", "Parsing ListObject result fail."},
    {"SetBucketLifecycle", HttpMethod::Put,
     [](const YssClientImpl& c) { return Answer(c.SetBucketLifecycle(Lifecycle())); },
     nullptr, nullptr},
    {"GetBucketLifecycle", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.GetBucketLifecycle(GetBucketLifecycleRequest(kB))); },
     "ParseXMLError", "Parsing ListObject result fail."},
    {"DeleteBucketLifecycle", HttpMethod::Delete,
     [](const YssClientImpl& c) { return Answer(c.DeleteBucketLifecycle(DeleteBucketLifecycleRequest(kB))); },
     nullptr, nullptr},
    {"SetBucketPolicy", HttpMethod::Put,
     [](const YssClientImpl& c) { return Answer(c.SetBucketPolicy(SetBucketPolicyRequest(kB, "{}"))); },
     nullptr, nullptr},
    // Its pair is never used: any body is a policy.
    {"GetBucketPolicy", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.GetBucketPolicy(GetBucketPolicyRequest(kB))); },
     nullptr, nullptr},
    {"DeleteBucketPolicy", HttpMethod::Delete,
     [](const YssClientImpl& c) { return Answer(c.DeleteBucketPolicy(DeleteBucketPolicyRequest(kB))); },
     nullptr, nullptr},
    {"SetBucketPayment", HttpMethod::Put,
     [](const YssClientImpl& c) {
         return Answer(c.SetBucketPayment(SetBucketPaymentRequest(kB, PayerType::Requester)));
     },
     nullptr, nullptr},
    {"GetBucketPayment", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.GetBucketPayment(GetBucketPaymentRequest(kB))); },
     "ParseXMLError", "Parsing GetBucketPayment result fail."},
    {"SetBucketEncryption", HttpMethod::Put,
     [](const YssClientImpl& c) { return Answer(c.SetBucketEncryption(SetBucketEncryptionRequest(kB))); },
     nullptr, nullptr},
    {"GetBucketEncryption", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.GetBucketEncryption(GetBucketEncryptionRequest(kB))); },
     "ParseXMLError", "Parsing GetBucketEncryption result fail."},
    {"DeleteBucketEncryption", HttpMethod::Delete,
     [](const YssClientImpl& c) { return Answer(c.DeleteBucketEncryption(DeleteBucketEncryptionRequest(kB))); },
     nullptr, nullptr},
    {"SetBucketTagging", HttpMethod::Put,
     [](const YssClientImpl& c) { return Answer(c.SetBucketTagging(SetBucketTaggingRequest(kB))); },
     nullptr, nullptr},
    {"GetBucketTagging", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.GetBucketTagging(GetBucketTaggingRequest(kB))); },
     "ParseXMLError", "Parsing GetBucketTagging result fail."},
    {"DeleteBucketTagging", HttpMethod::Delete,
     [](const YssClientImpl& c) { return Answer(c.DeleteBucketTagging(DeleteBucketTaggingRequest(kB))); },
     nullptr, nullptr},
    {"SetBucketQosInfo", HttpMethod::Put,
     [](const YssClientImpl& c) {
         return Answer(c.SetBucketQosInfo(SetBucketQosInfoRequest(kB, QosConfiguration())));
     },
     nullptr, nullptr},
    {"GetBucketQosInfo", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.GetBucketQosInfo(GetBucketQosInfoRequest(kB))); },
     "ParseXMLError", "Parsing GetBucketQosInfo result fail."},
    {"DeleteBucketQosInfo", HttpMethod::Delete,
     [](const YssClientImpl& c) { return Answer(c.DeleteBucketQosInfo(DeleteBucketQosInfoRequest(kB))); },
     nullptr, nullptr},
    {"GetUserQosInfo", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.GetUserQosInfo(GetUserQosInfoRequest())); },
     "ParseXMLError", "Parsing GetUserQosInfo result fail."},
    {"SetBucketVersioning", HttpMethod::Put,
     [](const YssClientImpl& c) {
         return Answer(c.SetBucketVersioning(SetBucketVersioningRequest(kB, VersioningStatus::Enabled)));
     },
     nullptr, nullptr},
    {"GetBucketVersioning", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.GetBucketVersioning(GetBucketVersioningRequest(kB))); },
     "ParseXMLError", "Parsing GetBucketVersioning result fail."},
    {"SetBucketInventoryConfiguration", HttpMethod::Put,
     [](const YssClientImpl& c) {
         return Answer(c.SetBucketInventoryConfiguration(SetBucketInventoryConfigurationRequest(kB, Inventory())));
     },
     nullptr, nullptr},
    {"GetBucketInventoryConfiguration", HttpMethod::Get,
     [](const YssClientImpl& c) {
         return Answer(c.GetBucketInventoryConfiguration(GetBucketInventoryConfigurationRequest(kB, "id")));
     },
     "ParseXMLError", "Parsing GetBucketInventoryConfiguration result fail."},
    {"DeleteBucketInventoryConfiguration", HttpMethod::Delete,
     [](const YssClientImpl& c) {
         return Answer(c.DeleteBucketInventoryConfiguration(DeleteBucketInventoryConfigurationRequest(kB, "id")));
     },
     nullptr, nullptr},
    {"ListBucketInventoryConfigurations", HttpMethod::Get,
     [](const YssClientImpl& c) {
         return Answer(c.ListBucketInventoryConfigurations(ListBucketInventoryConfigurationsRequest(kB)));
     },
     "ParseXMLError", "Parsing ListBucketInventoryConfigurations result fail."},
    {"ListObjects", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.ListObjects(ListObjectsRequest(kB))); },
     "ParseXMLError", "Parsing ListObject result fail."},
    {"ListObjectVersions", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.ListObjectVersions(ListObjectVersionsRequest(kB))); },
     "ParseXMLError", "Parsing ListObjectVersions result fail."},
    {"ListMultipartUploads", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.ListMultipartUploads(ListMultipartUploadsRequest(kB))); },
     "ListMultipartUploads", "Parse Error"},
};

using BucketOperationRows = OperationRows;

// One instance runs per row of kRows, using the shared OperationRows fixture.
TEST_P(BucketOperationRows, SendTheirMethodAndAnswerAsTheirRowSays)
{
    ExpectAnswerAsTheRowSays();
}

// RowName turns each row into its instance name.
INSTANTIATE_TEST_SUITE_P(Table, BucketOperationRows, ::testing::ValuesIn(kRows), RowName);

// Fixture for single calls with scripted answers; it adds nothing to ScriptedClientFixture.
class BucketOperationsTest : public ScriptedClientFixture
{
};

TEST_F(BucketOperationsTest, VoidAndCreateAnswersKeepOnlyWhatTheirShapeSays)
{
    // Queues one answer for the next request: status 200, a request ID header and no body; the
    // request ID is read from that header.
    http->Then(ScriptedHttpClient::Respond(200, HeaderMap{{"x-yss-request-id", "rid-1"}}));
    const VoidOutcome deleted = Client().DeleteBucket(DeleteBucketRequest(kB));
    ASSERT_TRUE(deleted.isSuccess());
    EXPECT_EQ("rid-1", deleted.result().RequestId());
    // ParseDone stays false because a void answer has no body to parse.
    EXPECT_FALSE(deleted.result().ParseDone());

    // CreateBucket is given a listing body and keeps nothing from it: the name stays empty, and
    // the storage class is Standard even though IA was requested.
    http->Then(ScriptedHttpClient::Respond(
        200, HeaderMap{{"x-yss-request-id", "rid-2"}},
        "<ListAllMyBucketsResult><Buckets><Bucket><Name>n</Name></Bucket></Buckets></ListAllMyBucketsResult>"));
    const CreateBucketOutcome created = Client().CreateBucket(CreateBucketRequest(kB, StorageClassType::IA));
    ASSERT_TRUE(created.isSuccess());
    EXPECT_TRUE(created.result().Name().empty());
    EXPECT_EQ(StorageClassType::Standard, created.result().StorageClass());

    // Any well-formed listing body is understood; the policy is any body at all.
    http->Then(ScriptedHttpClient::Respond(200, HeaderMap{{"x-yss-request-id", "rid-3"}}, "<Error/>"));
    const ListBucketsOutcome listed = Client().ListBuckets(ListBucketsRequest());
    ASSERT_TRUE(listed.isSuccess());
    // A 200 answer whose body is <Error/> still succeeds and carries the request ID from its
    // header.
    EXPECT_EQ("rid-3", listed.result().RequestId());
    http->Then(ScriptedHttpClient::Respond(200, HeaderMap(), "not xml"));
    const GetBucketPolicyOutcome policy = Client().GetBucketPolicy(GetBucketPolicyRequest(kB));
    ASSERT_TRUE(policy.isSuccess());
    // The policy text is the body exactly as sent, even when it is not XML.
    EXPECT_EQ("not xml", policy.result().Policy());
}

TEST_F(BucketOperationsTest, LifecycleWithAnUnreadableDayCountIsAParseFailure)
{
    // The day count is too large to read, so the whole answer fails to parse despite its status of
    // 200.
    http->Then(ScriptedHttpClient::Respond(
        200, HeaderMap{{"x-yss-request-id", "rid"}},
        "<LifecycleConfiguration><Rule><Expiration><Days>99999999999</Days></Expiration></Rule>"
        "</LifecycleConfiguration>"));
    const GetBucketLifecycleOutcome got = Client().GetBucketLifecycle(GetBucketLifecycleRequest(kB));
    ASSERT_FALSE(got.isSuccess());
    EXPECT_EQ("ParseXMLError", got.error().Code());
    // No partly read rules are kept after the failure.
    EXPECT_TRUE(got.result().LifecycleRules().empty());
}

TEST_F(BucketOperationsTest, InvalidRequestsAreNotSent)
{
    // A CORS rule with no allowed origins fails validation, and the message names the empty field.
    SetBucketCorsRequest cors(kB);
    cors.AddCorsRule(CorsRule());
    const VoidOutcome refused = Client().SetBucketCors(cors);
    EXPECT_EQ("ValidateError", refused.error().Code());
    EXPECT_EQ("CORSRule.AllowedOrigins should not be empty.", refused.error().Message());
    // A bucket name with capitals and underscores is refused with the same code.
    EXPECT_EQ("ValidateError", Client().GetBucketAcl(GetBucketAclRequest("Not_A_Bucket")).error().Code());
    // No request reached the scripted client, so both refusals happened before anything was sent.
    EXPECT_TRUE(http->Requests().empty());
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud

/*
 * Tests the root YssRequest and its bucket and object subclasses. kBaseCases feeds the shared
 * RequestRendering suite: each case gives a factory, expected query parameters, headers, body and
 * model error code, where 0 means no error. Direct tests cover the root's defaults, the
 * response-stream factory, setters, copying, and how error codes map to messages.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "storage/foundation/ModelErrors.h"
#include "storage/model/ErrorMessages.h"
#include "storage/model/YssBucketRequest.h"
#include "storage/model/YssObjectRequest.h"
#include "tests/storage/model/RequestRendering.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {


// A family request that names its own content type in lower case and has a body.
class TypedObjectRequest : public YssObjectRequest
{
public:
    using YssObjectRequest::YssObjectRequest;

    // Starts from the parent's headers so family headers stay. The lower-case "content-type" key
    // checks that rendering keeps a request's own content type rather than adding the default
    // Content-Type.
    HeaderMap ExtraHeaders() const override
    {
        HeaderMap headers = YssObjectRequest::ExtraHeaders();
        headers["content-type"] = "text/plain";
        return headers;
    }
    std::string ComposeBody() const override { return "<a>\n</a>"; }
};

// Sets payer and version after construction; the defaults leave the payer NotSet and the version
// empty.
std::unique_ptr<YssObjectRequest> ObjectRequest(const std::string& bucket, const std::string& key,
                                                PayerType payer = PayerType::NotSet,
                                                const std::string& versionId = std::string())
{
    auto request = std::make_unique<YssObjectRequest>(bucket, key);
    request->SetRequestPayer(payer);
    request->SetVersionId(versionId);
    return request;
}

// Only the Requester payer adds a header; BucketOwner renders like NotSet. A version id becomes a
// query parameter. When both bucket and key are bad the bucket error is reported, so the bucket is
// checked first.
const RequestCase kBaseCases[] = {
    {"DefaultRequest", [] { return std::make_unique<YssRequest>(); }, {}, kXmlType, "", 0},
    {"BucketRequest", [] { return std::make_unique<YssBucketRequest>("my-bucket"); }, {}, kXmlType, "", 0},
    {"BucketRequestBadName", [] { return std::make_unique<YssBucketRequest>("My_Bucket"); }, {}, kXmlType, "",
     ModelErrorInvalidBucketName},
    {"ObjectRequest", [] { return ObjectRequest("my-bucket", "a/b.txt"); }, {}, kXmlType, "", 0},
    {"ObjectPayerBucketOwner", [] { return ObjectRequest("my-bucket", "k", PayerType::BucketOwner); }, {},
     kXmlType, "", 0},
    {"ObjectPayerRequester",
     [] { return ObjectRequest("my-bucket", "k", PayerType::Requester); },
     {},
     {{"Content-Type", "application/xml"}, {"x-yss-request-payer", "requester"}},
     "",
     0},
    {"ObjectVersionId", [] { return ObjectRequest("my-bucket", "k", PayerType::NotSet, "v1"); },
     {{"versionId", "v1"}}, kXmlType, "", 0},
    {"ObjectBadBucketAndKeyReportsBucket", [] { return ObjectRequest("x", ""); }, {}, kXmlType, "",
     ModelErrorInvalidBucketName},
    {"ObjectBadKey", [] { return ObjectRequest("my-bucket", "\\k"); }, {}, kXmlType, "",
     ModelErrorInvalidObjectKey},
    {"ObjectKeyWithLeadingSlash", [] { return ObjectRequest("my-bucket", "/k"); }, {}, kXmlType, "", 0},
    {"OwnLowerCaseContentTypeKept",
     [] { return std::make_unique<TypedObjectRequest>("my-bucket", "k"); },
     {},
     {{"content-type", "text/plain"}},
     "<a>\n</a>",
     0},
};

// CaseName builds each test's name from its case.
INSTANTIATE_TEST_SUITE_P(Base, RequestRendering, ::testing::ValuesIn(kBaseCases), CaseName);

TEST(ServiceRequestTest, DefaultsOfTheRoot)
{
    YssRequest request;
    EXPECT_EQ(0, request.Flags());
    EXPECT_EQ("/", request.Path());
    EXPECT_TRUE(request.Bucket().empty());
    EXPECT_TRUE(request.Key().empty());
    EXPECT_FALSE(request.ProgressHook().handler);
    EXPECT_EQ(nullptr, request.ProgressHook().userData);
}

TEST(ServiceRequestTest, DefaultResponseStreamIsANewWritableMemoryStreamPerCall)
{
    YssRequest request;
    // Each call must give a distinct stream, so the body written to one is not seen in the other.
    auto first = request.ResponseStreamCreator()();
    auto second = request.ResponseStreamCreator()();
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first.get(), second.get());
    *first << "body";
    EXPECT_EQ("body", StreamText(first));
    EXPECT_EQ("", StreamText(second));
}

TEST(ServiceRequestTest, SettersReplaceFlagsPathCreatorAndProgress)
{
    YssRequest request;
    // Flags form a bitmask; setting two and clearing one must leave exactly CheckCrc64.
    request.SetFlags(request.Flags() | RequestFlag::CheckCrc64 | RequestFlag::ClientCrc64Header);
    request.SetFlags(request.Flags() & ~RequestFlag::ClientCrc64Header);
    EXPECT_EQ(RequestFlag::CheckCrc64, request.Flags());

    // The path is stored as given, even a full URL.
    request.SetPath("http://127.0.0.1/x");
    EXPECT_EQ("http://127.0.0.1/x", request.Path());

    auto stream = std::make_shared<std::stringstream>();
    request.SetResponseStreamCreator([stream] { return stream; });
    EXPECT_EQ(stream, request.ResponseStreamCreator()());

    int calls = 0;
    int marker = 0;
    ProgressHook hook;
    hook.handler = [&calls](std::size_t, std::int64_t, std::int64_t, void*) { ++calls; };
    hook.userData = &marker;
    request.SetTransferProgress(hook);
    // Calls the stored hook through the getter, showing the handler and user data are kept as set.
    request.ProgressHook().handler(1, 1, 2, request.ProgressHook().userData);
    EXPECT_EQ(1, calls);
    EXPECT_EQ(&marker, request.ProgressHook().userData);
}

TEST(ServiceRequestTest, CopiesAreIndependentValues)
{
    YssObjectRequest original("my-bucket", "k");
    // Changing the copy must leave the original's key and empty version id untouched.
    YssObjectRequest copy = original;
    copy.SetVersionId("v2");
    copy.SetKey("other");
    EXPECT_TRUE(original.VersionId().empty());
    EXPECT_EQ("k", original.Key());
}

TEST(ErrorMessagesTest, BothLookupsUseTheModelTable)
{
    // EXPECT_STREQ compares text, so both lookups must give the model table's message for the same
    // code.
    EXPECT_STREQ(GetModelErrorMessage(101001), RequestErrorMessage(101001));
    EXPECT_STREQ(GetModelErrorMessage(101028), TransferErrorMessage(101028));
    EXPECT_STREQ("Open upload file failed.", TransferErrorMessage(101028));
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud

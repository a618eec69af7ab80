/*
 * Tests the object request and result models. A table of GetObjectRequest cases is fed to the
 * shared RequestRendering suite. Direct tests then check request flags, range and override
 * handling, PutObject content-type choice, setters and body-stream validation. They also check how
 * GetObjectResult and PutObjectResult read response headers. Each rendering case builds a fresh
 * request through its factory, so no request state carries from one case to the next.
 */
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "storage/foundation/ModelErrors.h"
#include "storage/model/CompleteMultipartUploadRequest.h"
#include "storage/model/CreateSelectObjectMetaRequest.h"
#include "storage/model/GetObjectByUrlRequest.h"
#include "storage/model/GetObjectRequest.h"
#include "storage/model/GetObjectResult.h"
#include "storage/model/HeadObjectRequest.h"
#include "storage/model/InitiateMultipartUploadRequest.h"
#include "storage/model/ListPartsRequest.h"
#include "storage/model/ProcessObjectRequest.h"
#include "storage/model/PutObjectRequest.h"
#include "storage/model/PutObjectResult.h"
#include "storage/model/SelectObjectRequest.h"
#include "storage/model/UploadPartRequest.h"
#include "tests/storage/model/RequestRendering.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {


// Wraps a per-case setup lambda in a factory that builds a GetObjectRequest for key "photo.jpg" in
// kBucket, applies the setup and returns it as the base YssRequest. The setup is copied into the
// factory, so the case table can hold it as a plain value.
template <typename Setup>
std::function<std::unique_ptr<YssRequest>()> Get(Setup setup)
{
    return [setup] {
        auto request = std::make_unique<GetObjectRequest>(kBucket, "photo.jpg");
        setup(*request);
        return std::unique_ptr<YssRequest>(std::move(request));
    };
}

// Adds the Content-Type that every GetObject request sends to a case's expected headers, so each
// case lists only what its own setup adds.
HeaderMap XmlPlus(HeaderMap headers)
{
    headers["Content-Type"] = "application/xml";
    return headers;
}

// Each case gives a name, a request factory, the expected query parameters, the expected headers,
// an empty string and the expected validation code. An end of -1 renders an open range such as
// "bytes=0-". A reversed range, a negative start or an end below -1 is still rendered as given but
// fails validation with ModelErrorInvalidRange. An empty key fails with
// ModelErrorInvalidObjectKey.
const RequestCase kGetCases[] = {
    {"Plain", Get([](GetObjectRequest&) {}), {}, kXmlType, "", 0},
    {"RangeToEnd", Get([](GetObjectRequest& r) { r.SetRange(0, -1); }), {}, XmlPlus({{"Range", "bytes=0-"}}), "",
     0},
    {"RangeClosed", Get([](GetObjectRequest& r) { r.SetRange(100, 199); }), {},
     XmlPlus({{"Range", "bytes=100-199"}}), "", 0},
    {"OneByteRange", Get([](GetObjectRequest& r) { r.SetRange(5, 5); }), {}, XmlPlus({{"Range", "bytes=5-5"}}),
     "", 0},
    {"ReversedRange", Get([](GetObjectRequest& r) { r.SetRange(5, 4); }), {}, XmlPlus({{"Range", "bytes=5-4"}}),
     "", ModelErrorInvalidRange},
    {"NegativeStart", Get([](GetObjectRequest& r) { r.SetRange(-1, 10); }), {},
     XmlPlus({{"Range", "bytes=-1-10"}}), "", ModelErrorInvalidRange},
    {"EndBelowMinusOne", Get([](GetObjectRequest& r) { r.SetRange(0, -2); }), {},
     XmlPlus({{"Range", "bytes=0--2"}}), "", ModelErrorInvalidRange},
    {"StandardRange", Get([](GetObjectRequest& r) { r.SetRange(1, 2, true); }), {},
     XmlPlus({{"Range", "bytes=1-2"}, {"x-yss-range-behavior", "standard"}}), "", 0},
    {"StandardRangeResetByTwoArgumentForm",
     Get([](GetObjectRequest& r) {
         // Passing true asks for the x-yss-range-behavior header; the later two-argument call
         // clears that choice, and only the new range is sent.
         r.SetRange(1, 2, true);
         r.SetRange(1, 3);
     }),
     {},
     XmlPlus({{"Range", "bytes=1-3"}}),
     "",
     0},
    {"ConditionsAndLimits",
     Get([](GetObjectRequest& r) {
         r.SetModifiedSinceConstraint("Mon, 01 Jan 2024 00:00:00 GMT");
         r.SetUnmodifiedSinceConstraint("Tue, 02 Jan 2024 00:00:00 GMT");
         // Matching ETags accumulate and are sent comma-joined, here as "a,b".
         r.AddMatchingETagConstraint("a");
         r.AddMatchingETagConstraint("b");
         // The set form replaces the whole list of non-matching ETags.
         r.SetNonmatchingETagConstraints({"c"});
         r.SetTrafficLimit(819200);
         r.SetUserAgent("agent/1");
         r.SetRequestPayer(PayerType::Requester);
     }),
     {},
     XmlPlus({{"If-Modified-Since", "Mon, 01 Jan 2024 00:00:00 GMT"},
              {"If-Unmodified-Since", "Tue, 02 Jan 2024 00:00:00 GMT"},
              {"If-Match", "a,b"},
              {"If-None-Match", "c"},
              {"x-yss-traffic-limit", "819200"},
              {"User-Agent", "agent/1"},
              {"x-yss-request-payer", "requester"}}),
     "",
     0},
    {"EmptyListAndZeroLimitSendNothing",
     Get([](GetObjectRequest& r) {
         // An empty ETag list and a traffic limit of 0 add no header at all, leaving only the
         // Content-Type.
         r.SetMatchingETagConstraints({});
         r.SetTrafficLimit(0);
     }),
     {},
     kXmlType,
     "",
     0},
    {"OverridesProcessAndVersion",
     Get([](GetObjectRequest& r) {
         r.AddResponseHeaders(ResponseHeaderOverride::ContentType, "first");
         // A second override of the same kind replaces the first, so only "text/plain" is sent.
         r.AddResponseHeaders(ResponseHeaderOverride::ContentType, "text/plain");
         r.AddResponseHeaders(ResponseHeaderOverride::ContentLanguage, "en");
         r.AddResponseHeaders(ResponseHeaderOverride::Expires, "e");
         r.AddResponseHeaders(ResponseHeaderOverride::CacheControl, "c");
         r.AddResponseHeaders(ResponseHeaderOverride::ContentDisposition, "d");
         r.AddResponseHeaders(ResponseHeaderOverride::ContentEncoding, "gzip");
         // The process string and the version id travel as query parameters, not as headers.
         r.SetProcess("image/resize,w_10");
         r.SetVersionId("v1");
     }),
     {{"response-content-type", "text/plain"},
      {"response-content-language", "en"},
      {"response-expires", "e"},
      {"response-cache-control", "c"},
      {"response-content-disposition", "d"},
      {"response-content-encoding", "gzip"},
      {"x-yss-process", "image/resize,w_10"},
      {"versionId", "v1"}},
     kXmlType,
     "",
     0},
    {"BadKey",
     [] { return std::unique_ptr<YssRequest>(std::make_unique<GetObjectRequest>(kBucket, "")); },
     {},
     kXmlType,
     "",
     ModelErrorInvalidObjectKey},
};

INSTANTIATE_TEST_SUITE_P(GetObject, RequestRendering, ::testing::ValuesIn(kGetCases), CaseName);

TEST(GetObjectRequestTest, FlagsAndRangeView)
{
    GetObjectRequest plain(kBucket, "k");
    // The plain constructor and the one taking a process string both ask for a CRC-64 check and a
    // streamed answer.
    EXPECT_EQ(RequestFlag::CheckCrc64 | RequestFlag::StreamedAnswer, plain.Flags());
    EXPECT_EQ(RequestFlag::CheckCrc64 | RequestFlag::StreamedAnswer, GetObjectRequest(kBucket, "k", "process").Flags());
    EXPECT_EQ("process", GetObjectRequest(kBucket, "k", "process").Process());
    // (-1, -1) is the range view before any SetRange call.
    EXPECT_EQ((std::pair<std::int64_t, std::int64_t>(-1, -1)), plain.Range());
    plain.SetRange(3, 9);
    EXPECT_EQ((std::pair<std::int64_t, std::int64_t>(3, 9)), plain.Range());

    // The conditional constructor takes, in order, the modified-since and unmodified-since dates,
    // the matching and non-matching ETag lists, and extra query parameters.
    const GetObjectRequest conditional(kBucket, "k", "m", "u", {"a"}, {"b", "c"},
                                       ParameterMap{{"response-expires", "x"}});
    // Unlike the other constructors, this one sets only StreamedAnswer and requests no CRC-64
    // check.
    EXPECT_EQ(RequestFlag::StreamedAnswer, conditional.Flags());
    EXPECT_EQ((HeaderMap{{"Content-Type", "application/xml"},
                         {"If-Modified-Since", "m"},
                         {"If-Unmodified-Since", "u"},
                         {"If-Match", "a"},
                         {"If-None-Match", "b,c"}}),
              conditional.CollectHeaders());
    EXPECT_EQ((ParameterMap{{"response-expires", "x"}}), conditional.CollectParameters());
}

// An answer that is an object's body goes to the caller's stream unbounded;
// every other answer is a document read into memory, its wait and size capped.
TEST(StreamedAnswerTest, OnlyRequestsAnsweredWithAnObjectsBodyCarryTheFlag)
{
    // One row per request type: a factory, and whether StreamedAnswer should be set.
    struct FlagCase
    {
        const char* name;
        std::function<std::unique_ptr<ServiceRequest>()> make;
        bool streamed;
    };
    // The upload requests share one body stream; its content does not matter because only the
    // flags are read.
    const std::shared_ptr<std::iostream> body = std::make_shared<std::stringstream>("bytes");
    const std::vector<FlagCase> cases = {
        {"GetObject", [] { return std::make_unique<GetObjectRequest>(kBucket, "k"); }, true},
        {"GetObject ranged",
         [] {
             auto request = std::make_unique<GetObjectRequest>(kBucket, "k");
             request->SetRange(0, 9);
             return request;
         },
         true},
        // The resumable download's parts.
        {"GetObject conditional",
         [] { return std::make_unique<GetObjectRequest>(kBucket, "k", "m", "", std::vector<std::string>{},
                                                        std::vector<std::string>{}, ParameterMap{}); },
         true},
        {"GetObjectByUrl", [] { return std::make_unique<GetObjectByUrlRequest>("http://b.example.com/k"); }, true},
        {"SelectObject", [] { return std::make_unique<SelectObjectRequest>(kBucket, "k"); }, true},
        {"ProcessObject", [] { return std::make_unique<ProcessObjectRequest>(kBucket, "k"); }, true},
        {"PutObject", [body] { return std::make_unique<PutObjectRequest>(kBucket, "k", body); }, false},
        {"UploadPart", [body] { return std::make_unique<UploadPartRequest>(kBucket, "k", 1, "id", body); }, false},
        {"InitiateMultipartUpload", [] { return std::make_unique<InitiateMultipartUploadRequest>(kBucket, "k"); },
         false},
        {"CompleteMultipartUpload", [] { return std::make_unique<CompleteMultipartUploadRequest>(kBucket, "k"); },
         false},
        {"ListParts", [] { return std::make_unique<ListPartsRequest>(kBucket, "k", "id"); }, false},
        {"HeadObject", [] { return std::make_unique<HeadObjectRequest>(kBucket, "k"); }, false},
        {"CreateSelectObjectMeta", [] { return std::make_unique<CreateSelectObjectMetaRequest>(kBucket, "k"); },
         false},
    };
    for (const FlagCase& c : cases) {
        // The flag is tested by masking, so other flags on the same request do not affect the
        // outcome.
        EXPECT_EQ((c.make()->Flags() & RequestFlag::StreamedAnswer) != 0, c.streamed) << c.name;
    }
}

TEST(GetObjectRequestTest, OverridesOutsideTheEnumerationAreIgnored)
{
    GetObjectRequest request(kBucket, "k");
    // 6 and -1 lie outside the override enumeration; both calls must leave the parameter map empty
    // rather than add an entry.
    request.AddResponseHeaders(static_cast<ResponseHeaderOverride>(6), "x");
    request.AddResponseHeaders(static_cast<ResponseHeaderOverride>(-1), "y");
    EXPECT_TRUE(request.ResponseHeaderParameters().empty());
    // The parameter name for such a value is the empty string.
    EXPECT_STREQ("", ResponseHeaderParameterName(static_cast<ResponseHeaderOverride>(6)));
}

TEST(PutObjectRequestTest, ContentTypeComesFromMetadataOrTheKey)
{
    struct Case
    {
        const char* key;
        const char* givenName;
        const char* givenType;
        HeaderMap expected;
    };
    // With no content type in the metadata, the type comes from the key's extension, or is
    // application/octet-stream when the key has none. A content-type entry in the metadata, in any
    // letter case, wins and is sent with its own spelling, even when its value is empty.
    const Case cases[] = {
        {"photo.jpg", nullptr, nullptr, {{"Content-Type", "image/jpeg"}}},
        {"README", nullptr, nullptr, {{"Content-Type", "application/octet-stream"}}},
        {"photo.jpg", "content-type", "text/x", {{"content-type", "text/x"}}},
        {"photo.jpg", "CONTENT-TYPE", "", {{"CONTENT-TYPE", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ObjectMeta meta;
        if (c.givenName != nullptr) {
            meta.AddHeader(c.givenName, c.givenType);
        }
        // A plain upload yields only the Content-Type header and no query parameters.
        const PutObjectRequest request(kBucket, c.key, TextStream("x"), meta);
        EXPECT_EQ(c.expected, request.CollectHeaders());
        EXPECT_TRUE(request.CollectParameters().empty());
    }
}

TEST(PutObjectRequestTest, SettersMetadataAndPayer)
{
    PutObjectRequest request(kBucket, "a.txt", TextStream("x"));
    request.SetCacheControl("no-cache");
    request.SetContentDisposition("inline");
    request.SetContentEncoding("gzip");
    request.SetContentMd5("md5==");
    request.SetExpires("never");
    request.SetTagging("t=1");
    // Here a traffic limit of 0 is sent as "0", unlike the GetObject case where 0 adds nothing.
    request.SetTrafficLimit(0);
    request.SetCallback("cb", "var");
    request.MetaData().AddUserHeader("Owner", "me");
    // A payer entry already in the metadata is kept: the later SetRequestPayer call does not
    // replace "keep".
    request.MetaData().AddHeader("x-yss-request-payer", "keep");
    request.SetRequestPayer(PayerType::Requester);
    request.SetVersionId("v3");
    // Content-Type text/plain is derived from the ".txt" key, and the user key Owner goes out with
    // the x-yss-meta- prefix.
    EXPECT_EQ((HeaderMap{{"Cache-Control", "no-cache"},
                         {"Content-Disposition", "inline"},
                         {"Content-Encoding", "gzip"},
                         {"Content-MD5", "md5=="},
                         {"Content-Type", "text/plain"},
                         {"Expires", "never"},
                         {"x-yss-callback", "cb"},
                         {"x-yss-callback-var", "var"},
                         {"x-yss-meta-Owner", "me"},
                         {"x-yss-request-payer", "keep"},
                         {"x-yss-tagging", "t=1"},
                         {"x-yss-traffic-limit", "0"}}),
              request.CollectHeaders());
    EXPECT_EQ((ParameterMap{{"versionId", "v3"}}), request.CollectParameters());

    // Setting an empty callback removes both callback headers from the metadata.
    request.SetCallback("", "");
    EXPECT_FALSE(request.MetaData().HasSystemHeader("x-yss-callback"));
    EXPECT_FALSE(request.MetaData().HasSystemHeader("x-yss-callback-var"));
}

TEST(PutObjectRequestTest, PayerHeaderIsAddedWhenAbsent)
{
    PutObjectRequest request(kBucket, "a.txt", TextStream("x"));
    request.SetRequestPayer(PayerType::Requester);
    // With no payer entry present, SetRequestPayer adds one with the value "requester".
    EXPECT_EQ("requester", request.CollectHeaders().at("x-yss-request-payer"));
}

TEST(PutObjectRequestTest, BodyIsTheSharedContentAndFlagsCheckCrc)
{
    auto content = TextStream("data");
    const PutObjectRequest request(kBucket, "k", content);
    // The request holds the caller's shared stream itself, and a copied request points at that
    // same stream.
    EXPECT_EQ(content, request.BodyStream());
    // An upload asks for a CRC-64 check but is not a streamed answer.
    EXPECT_EQ(RequestFlag::CheckCrc64, request.Flags());
    const PutObjectRequest copy = request;
    EXPECT_EQ(content, copy.BodyStream());
}

TEST(PutObjectRequestTest, ValidationOfTheStream)
{
    auto eof = TextStream("");
    // A stream at end-of-file is still valid; only failbit, badbit or a missing stream are
    // rejected.
    eof->setstate(std::ios::eofbit);
    auto fail = TextStream("x");
    fail->setstate(std::ios::failbit);
    auto bad = TextStream("x");
    bad->setstate(std::ios::badbit);
    auto both = TextStream("x");
    both->setstate(std::ios::badbit | std::ios::failbit);
    struct Case
    {
        const char* name;
        const char* bucket;
        std::shared_ptr<std::iostream> content;
        int code;
    };
    // The bucket name is checked before the stream, so "B" with no stream reports the bucket
    // error. When both badbit and failbit are set, badbit is reported.
    const Case cases[] = {
        {"Good", kBucket, TextStream("x"), 0},
        {"EofOnly", kBucket, eof, 0},
        {"NoStream", kBucket, nullptr, ModelErrorNullBody},
        {"BadBucketFirst", "B", nullptr, ModelErrorInvalidBucketName},
        {"Fail", kBucket, fail, ModelErrorBodyFailState},
        {"Bad", kBucket, bad, ModelErrorBodyBadState},
        {"BadAndFail", kBucket, both, ModelErrorBodyBadState},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.code, PutObjectRequest(c.bucket, "k", c.content).Validate());
    }
}

TEST(GetObjectResultTest, FromResponse)
{
    auto body = TextStream("content");
    // A result built from a live response keeps the body stream it was given and reads its fields
    // from the headers.
    const GetObjectResult result("b", "k", body,
                                 HeaderMap{{"ETag", "\"e\""},
                                           {"x-yss-request-id", "r1"},
                                           {"x-yss-version-id", "v1"},
                                           {"x-yss-meta-a", "1"}});
    EXPECT_EQ("b", result.Bucket());
    EXPECT_EQ("k", result.Key());
    EXPECT_EQ(body, result.Content());
    // The ETag is read without its quotes, and the x-yss-meta- entry appears in user metadata
    // under "a".
    EXPECT_EQ("e", result.MetaData().ETag());
    EXPECT_EQ("1", result.MetaData().UserMetaData().at("a"));
    EXPECT_EQ("r1", result.RequestId());
    EXPECT_EQ("v1", result.VersionId());
    // Nothing is parsed from a body, so ParseDone stays false.
    EXPECT_FALSE(result.ParseDone());
}

TEST(GetObjectResultTest, MissingETagLeavesAnEmptyEntry)
{
    const GetObjectResult result("b", "k", nullptr, HeaderMap{});
    // Without an ETag header, the metadata still gains an ETag entry with an empty value.
    EXPECT_TRUE(result.MetaData().HasSystemHeader("ETag"));
    EXPECT_TRUE(result.MetaData().ETag().empty());
}

TEST(GetObjectResultTest, FromMetadata)
{
    ObjectMeta meta;
    meta.AddHeader("x-yss-request-id", "r2");
    // Built from metadata alone, the result has no content stream and takes the request id from
    // the metadata.
    const GetObjectResult result("b", "k", meta);
    EXPECT_EQ("r2", result.RequestId());
    EXPECT_TRUE(result.VersionId().empty());
    EXPECT_EQ(nullptr, result.Content());
    // A version id entry is created even though the metadata lacked one, and its value is empty.
    EXPECT_TRUE(result.MetaData().HasSystemHeader("x-yss-version-id"));

    const GetObjectResult empty;
    EXPECT_TRUE(empty.Bucket().empty());
    EXPECT_EQ(nullptr, empty.Content());
}

TEST(PutObjectResultTest, ReadsHeadersAndKeepsOnlyANonEmptyBody)
{
    const HeaderMap headers{{"etag", "\"abc\""},
                            {"X-Yss-Hash-Crc64ecma", "18446744073709551615"},
                            {"x-yss-request-id", "r"}};
    const PutObjectResult withBody(headers, TextStream("{\"ok\":1}"));
    // Header names match in any case ("etag", "X-Yss-Hash-Crc64ecma"), and the largest 64-bit
    // value reads back intact.
    EXPECT_EQ("abc", withBody.ETag());
    EXPECT_EQ(std::numeric_limits<std::uint64_t>::max(), withBody.CRC64());
    EXPECT_EQ("r", withBody.RequestId());
    ASSERT_NE(nullptr, withBody.Content());
    EXPECT_EQ("{\"ok\":1}", StreamText(withBody.Content()));

    // An empty body leaves Content null, the same as passing no body at all.
    EXPECT_EQ(nullptr, PutObjectResult(headers, TextStream("")).Content());
    EXPECT_EQ(nullptr, PutObjectResult(headers).Content());

    const PutObjectResult bare{HeaderMap{{"x-yss-hash-crc64ecma", "12x"}}};
    EXPECT_TRUE(bare.ETag().empty());
    // "12x" reads as 12: the leading digits are kept and the rest is ignored.
    EXPECT_EQ(12u, bare.CRC64());

    const PutObjectResult none;
    // A default result has a CRC-64 of 0 and is not marked as parsed.
    EXPECT_EQ(0u, none.CRC64());
    EXPECT_FALSE(none.ParseDone());
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud

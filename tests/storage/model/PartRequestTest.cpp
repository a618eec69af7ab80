/*
 * Checks multipart upload requests and the copy-part result parser. UploadPartRequest tests cover
 * header and parameter rendering, the shared content stream and the order in which Validate
 * reports errors. UploadPartCopyRequest rows run through the RequestRendering suite with a Copy
 * factory that fixes bucket, destination key, source and part, so each row states only its change.
 * UploadPartCopyResult is built both from a string and from a stream with headers, and every
 * fixture body must give the same result both ways.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "storage/foundation/ModelErrors.h"
#include "storage/model/UploadPartCopyRequest.h"
#include "storage/model/UploadPartCopyResult.h"
#include "storage/model/UploadPartRequest.h"
#include "tests/storage/model/RequestRendering.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {


TEST(UploadPartRequestTest, RendersPartHeadersAndParameters)
{
    // Part 7 of upload-1. The version id set next shows up in neither the headers nor the
    // parameters checked below.
    UploadPartRequest request(kBucket, "video.mp4", 7, "upload-1", TextStream("0123"));
    request.SetVersionId("ignored");
    // Before any setter, the only header is an empty Content-Type and the only flag is CheckCrc64.
    EXPECT_EQ((HeaderMap{{"Content-Type", ""}}), request.CollectHeaders());
    EXPECT_EQ((ParameterMap{{"partNumber", "7"}, {"uploadId", "upload-1"}}), request.CollectParameters());
    EXPECT_EQ(RequestFlag::CheckCrc64, request.Flags());

    // Each optional setter adds exactly one header, while Content-Type stays empty.
    request.SetContentLength(4);
    request.SetTrafficLimit(1024);
    request.SetUserAgent("agent");
    request.SetRequestPayer(PayerType::Requester);
    EXPECT_EQ((HeaderMap{{"Content-Length", "4"},
                         {"Content-Type", ""},
                         {"User-Agent", "agent"},
                         {"x-yss-request-payer", "requester"},
                         {"x-yss-traffic-limit", "1024"}}),
              request.CollectHeaders());

    // Rendering writes -3 as given. The range checks on the part number are made by Validate, as
    // the ValidationOrder test shows.
    request.SetPartNumber(-3);
    EXPECT_EQ("-3", request.CollectParameters().at("partNumber"));
}

TEST(UploadPartRequestTest, BodyIsTheSharedContent)
{
    auto first = TextStream("a");
    auto second = TextStream("b");
    // The short constructor leaves part number 0, which Validate rejects, and an empty upload id.
    UploadPartRequest request(kBucket, "k", first);
    EXPECT_EQ(first, request.BodyStream());
    EXPECT_EQ(0, request.PartNumber());
    EXPECT_TRUE(request.UploadId().empty());
    request.SetContent(second);
    EXPECT_EQ(second, request.BodyStream());
    // After SetContent the request no longer holds the first stream, so the local first is its
    // only owner.
    EXPECT_EQ(1, first.use_count());
    // The setter accepts null, and Validate then reports ModelErrorNullBody.
    request.SetContent(nullptr);
    EXPECT_EQ(nullptr, request.BodyStream());
}

TEST(UploadPartRequestTest, ValidationOrder)
{
    // bad carries both badbit and failbit. The table expects ModelErrorBodyBadState for it, so
    // badbit is reported ahead of the plain fail code.
    auto bad = TextStream("x");
    bad->setstate(std::ios::badbit | std::ios::failbit);
    auto fail = TextStream("x");
    fail->setstate(std::ios::failbit);
    struct Case
    {
        const char* name;
        const char* key;
        std::shared_ptr<std::iostream> content;
        std::int32_t partNumber;
        bool setLength;
        std::uint64_t length;
        int code;
    };
    // Order shown by the rows: the key comes first (an empty key with null body and part 0 yields
    // the key error), then a null body before the part number, then stream state, then part
    // numbers 1 to 10000. Size comes last: an empty stream passes, and an explicit length may be
    // up to 5 GiB, which is 5368709120 bytes, with one more byte failing.
    const Case cases[] = {
        {"Valid", "k", TextStream("x"), 1, false, 0, 0},
        {"LastPartNumber", "k", TextStream("x"), 10000, false, 0, 0},
        {"BadKeyFirst", "", nullptr, 0, false, 0, ModelErrorInvalidObjectKey},
        {"NoStreamBeforePartNumber", "k", nullptr, 0, false, 0, ModelErrorNullBody},
        {"BadAndFail", "k", bad, 1, false, 0, ModelErrorBodyBadState},
        {"Fail", "k", fail, 1, false, 0, ModelErrorBodyFailState},
        {"PartNumberZero", "k", TextStream("x"), 0, false, 0, ModelErrorInvalidPartNumber},
        {"PartNumberTooLarge", "k", TextStream("x"), 10001, false, 0, ModelErrorInvalidPartNumber},
        {"EmptyPart", "k", TextStream(""), 1, false, 0, 0},
        {"FiveGiB", "k", TextStream("x"), 1, true, 5368709120ULL, 0},
        {"AboveFiveGiB", "k", TextStream("x"), 1, true, 5368709121ULL, ModelErrorInvalidPartSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UploadPartRequest request(kBucket, c.key, c.partNumber, "u", c.content);
        // Length is set only when the row asks for it, so the other rows validate without an
        // explicit length.
        if (c.setLength) {
            request.SetContentLength(c.length);
        }
        EXPECT_EQ(c.code, request.Validate());
    }
}

TEST(UploadPartRequestTest, WithoutALengthTheWholeStreamCountsAndItsPositionStays)
{
    auto content = TextStream("0123456789");
    // Validate must leave the read position where the caller put it, at 6 both before and after.
    content->seekg(6);
    const UploadPartRequest request(kBucket, "k", 1, "u", content);
    EXPECT_EQ(0, request.Validate());
    EXPECT_EQ(6, content->tellg());
}

// Builds a factory whose requests copy src with key dir/a b.txt into dest.bin as part 2 of upload
// u1. Setup runs on each new request before it is returned as a YssRequest.
template <typename Setup>
std::function<std::unique_ptr<YssRequest>()> Copy(Setup setup)
{
    return [setup] {
        auto request = std::make_unique<UploadPartCopyRequest>(kBucket, "dest.bin", "src", "dir/a b.txt", "u1", 2);
        setup(*request);
        return std::unique_ptr<YssRequest>(std::move(request));
    };
}

// Adds the two headers every copy request has. The default source is src plus the encoded key,
// where the slash inside the key becomes %2F and the space becomes %20.
HeaderMap CopyHeaders(HeaderMap extra, const std::string& source = "/src/dir%2Fa%20b.txt")
{
    extra["Content-Type"] = "application/xml";
    extra["x-yss-copy-source"] = source;
    return extra;
}

const ParameterMap kCopyParameters{{"partNumber", "2"}, {"uploadId", "u1"}};

// Ranges are inclusive. 0-0 is one byte and passes, 0-5368709119 is exactly 5 GiB and passes, and
// one byte more fails. The widest range, 0 to 2^64-1, has a length of 2^64, which wraps to 0 in
// 64-bit arithmetic, yet it must still fail; the one-byte range at the top offset passes. A
// reversed range renders as given but fails validation.
const RequestCase kCopyCases[] = {
    {"Plain", Copy([](UploadPartCopyRequest&) {}), kCopyParameters, CopyHeaders({}), "", 0},
    {"SourceVersionGoesIntoTheHeader", Copy([](UploadPartCopyRequest& r) { r.SetVersionId("v7"); }),
     kCopyParameters, CopyHeaders({}, "/src/dir%2Fa%20b.txt?versionId=v7"), "", 0},
    {"Range", Copy([](UploadPartCopyRequest& r) { r.SetCopySourceRange(100, 199); }), kCopyParameters,
     CopyHeaders({{"x-yss-copy-source-range", "bytes=100-199"}}), "", 0},
    {"RangeOfTheFirstByteKeepsItsEnd", Copy([](UploadPartCopyRequest& r) { r.SetCopySourceRange(0, 0); }),
     kCopyParameters, CopyHeaders({{"x-yss-copy-source-range", "bytes=0-0"}}), "", 0},
    {"ReversedRange", Copy([](UploadPartCopyRequest& r) { r.SetCopySourceRange(200, 100); }), kCopyParameters,
     CopyHeaders({{"x-yss-copy-source-range", "bytes=200-100"}}), "", ModelErrorInvalidPartSize},
    {"FiveGiBRange", Copy([](UploadPartCopyRequest& r) { r.SetCopySourceRange(0, 5368709119ULL); }),
     kCopyParameters, CopyHeaders({{"x-yss-copy-source-range", "bytes=0-5368709119"}}), "", 0},
    {"RangeAboveFiveGiB", Copy([](UploadPartCopyRequest& r) { r.SetCopySourceRange(0, 5368709120ULL); }),
     kCopyParameters, CopyHeaders({{"x-yss-copy-source-range", "bytes=0-5368709120"}}), "",
     ModelErrorInvalidPartSize},
    {"WidestRangeDoesNotWrapToAnEmptyOne",
     Copy([](UploadPartCopyRequest& r) { r.SetCopySourceRange(0, 18446744073709551615ULL); }), kCopyParameters,
     CopyHeaders({{"x-yss-copy-source-range", "bytes=0-18446744073709551615"}}), "", ModelErrorInvalidPartSize},
    {"LargeOffsetsOneByte",
     Copy([](UploadPartCopyRequest& r) { r.SetCopySourceRange(18446744073709551615ULL, 18446744073709551615ULL); }),
     kCopyParameters, CopyHeaders({{"x-yss-copy-source-range", "bytes=18446744073709551615-18446744073709551615"}}),
     "", 0},
    {"ConditionsLimitAndPayer",
     Copy([](UploadPartCopyRequest& r) {
         // Conditions set through setters render even when empty, as the empty if-none-match
         // header shows.
         r.SetCopySourceIfMatch("e1");
         r.SetCopySourceIfNoneMatch("");
         r.SetCopySourceIfModifiedSince("d1");
         r.SetCopySourceIfUnmodifiedSince("d2");
         r.SetTrafficLimit(8192);
         r.SetRequestPayer(PayerType::Requester);
     }),
     kCopyParameters,
     CopyHeaders({{"x-yss-copy-source-if-match", "e1"},
                  {"x-yss-copy-source-if-none-match", ""},
                  {"x-yss-copy-source-if-modified-since", "d1"},
                  {"x-yss-copy-source-if-unmodified-since", "d2"},
                  {"x-yss-traffic-limit", "8192"},
                  {"x-yss-request-payer", "requester"}}),
     "",
     0},
    {"ConstructorConditionsOnlyWhenNotEmpty",
     [] {
         // The four trailing constructor arguments map to if-match, if-none-match,
         // if-modified-since and if-unmodified-since. Unlike the setters, they add a header only
         // when nonempty. The key k needs no encoding.
         return std::unique_ptr<YssRequest>(std::make_unique<UploadPartCopyRequest>(
             kBucket, "dest.bin", "src", "k", "u1", 2, "", "e2", "", "d2"));
     },
     kCopyParameters,
     CopyHeaders({{"x-yss-copy-source-if-none-match", "e2"}, {"x-yss-copy-source-if-unmodified-since", "d2"}},
                 "/src/k"),
     "",
     0},
    {"PartNumberZero", Copy([](UploadPartCopyRequest& r) { r.SetPartNumber(0); }),
     {{"partNumber", "0"}, {"uploadId", "u1"}}, CopyHeaders({}), "", ModelErrorInvalidPartNumber},
    {"PartNumberTooLarge", Copy([](UploadPartCopyRequest& r) { r.SetPartNumber(10001); }),
     {{"partNumber", "10001"}, {"uploadId", "u1"}}, CopyHeaders({}), "", ModelErrorInvalidPartNumber},
    {"InvalidSourceKey", Copy([](UploadPartCopyRequest& r) { r.SetCopySource("src", "\\bad"); }), kCopyParameters,
     CopyHeaders({}, "/src/%5Cbad"), "", ModelErrorInvalidObjectKey},
    {"InvalidSourceBucket", Copy([](UploadPartCopyRequest& r) { r.SetCopySource("Src", "k"); }), kCopyParameters,
     CopyHeaders({}, "/Src/k"), "", ModelErrorInvalidBucketName},
    {"ShortFormHasNoSource",
     [] { return std::unique_ptr<YssRequest>(std::make_unique<UploadPartCopyRequest>(kBucket, "dest.bin")); },
     {{"partNumber", "0"}, {"uploadId", ""}},
     CopyHeaders({}, "//"),
     "",
     ModelErrorInvalidBucketName},
};

INSTANTIATE_TEST_SUITE_P(UploadPartCopy, RequestRendering, ::testing::ValuesIn(kCopyCases), CaseName);

TEST(UploadPartCopyRequestTest, SetsNoFlag)
{
    // Unlike UploadPartRequest, the copy request sets no flags, so CheckCrc64 is absent too.
    EXPECT_EQ(0, UploadPartCopyRequest(kBucket, "k", "src", "s").Flags());
}

// One copy-result fixture: the raw body, whether parsing should report success, and the expected
// ETag and LastModified.
struct CopyResultCase
{
    const char* name;
    const char* body;
    bool parsed;
    const char* eTag;
    const char* lastModified;
};

class UploadPartCopyResultFixtures : public ::testing::TestWithParam<CopyResultCase>
{
};

TEST_P(UploadPartCopyResultFixtures, ReadsTheCopyPartResult)
{
    const CopyResultCase& c = GetParam();
    // Both constructors must agree on every fixture. Only the stream form takes headers, so the
    // request id is checked on that one alone.
    const UploadPartCopyResult fromText(c.body);
    const UploadPartCopyResult fromStream(TextStream(c.body), HeaderMap{{"x-yss-request-id", "r"}});
    for (const UploadPartCopyResult* result : {&fromText, &fromStream}) {
        EXPECT_EQ(c.parsed, result->ParseDone());
        EXPECT_EQ(c.eTag, result->ETag());
        EXPECT_EQ(c.lastModified, result->LastModified());
        EXPECT_TRUE(result->SourceVersionId().empty());
    }
    EXPECT_EQ("r", fromStream.RequestId());
}

// Root matching accepts CopyPartResultV2, which begins with CopyPartResult, but rejects CopyPart
// and Error. A self-closing root still parses, with empty fields. The ETag loses its surrounding
// quotes.
const CopyResultCase kCopyResultCases[] = {
    {"Good", "<CopyPartResult><LastModified>2024-01-01T00:00:00.000Z</LastModified><ETag>\"abc\"</ETag></CopyPartResult>",
     true, "abc", "2024-01-01T00:00:00.000Z"},
    {"Empty", "", false, "", ""},
    {"NotXml", "{\"ETag\":\"abc\"}", false, "", ""},
    {"ForeignRoot", "<Error><ETag>abc</ETag></Error>", false, "", ""},
    {"RootPrefix", "<CopyPartResultV2><ETag>abc</ETag></CopyPartResultV2>", true, "abc", ""},
    {"ShorterRoot", "<CopyPart><ETag>abc</ETag></CopyPart>", false, "", ""},
    {"MissingFields", "<CopyPartResult/>", true, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Bodies, UploadPartCopyResultFixtures, ::testing::ValuesIn(kCopyResultCases),
                         [](const ::testing::TestParamInfo<CopyResultCase>& info) { return info.param.name; });

TEST(UploadPartCopyResultTest, SourceVersionComesFromTheHeader)
{
    // Header lookup ignores case: the mixed-case X-Yss-Copy-Source-Version-Id key is still found.
    const UploadPartCopyResult result(TextStream("<CopyPartResult/>"),
                                      HeaderMap{{"X-Yss-Copy-Source-Version-Id", "sv"}, {"x-yss-version-id", "v"}});
    EXPECT_EQ("sv", result.SourceVersionId());
    EXPECT_EQ("v", result.VersionId());
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud

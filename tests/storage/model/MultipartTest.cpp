/*
 * Checks multipart upload requests and results, plus the object tagging result. Small factory
 * helpers build a fresh request for each RequestRendering case by running a build lambda and then
 * a setup lambda, so cases never share a request object. The cases pin content type guessing,
 * ignored version ids, clamping of max-parts, XML escaping of completion ETags and which
 * validation error is reported first. The result tests feed in bodies, and for completion and
 * tagging also response headers, then check decoding, defaults, header fallbacks and which roots
 * count as parsed.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "storage/foundation/ModelErrors.h"
#include "storage/model/AbortMultipartUploadRequest.h"
#include "storage/model/CompleteMultipartUploadRequest.h"
#include "storage/model/CompleteMultipartUploadResult.h"
#include "storage/model/GetObjectTaggingResult.h"
#include "storage/model/InitiateMultipartUploadRequest.h"
#include "storage/model/InitiateMultipartUploadResult.h"
#include "storage/model/ListMultipartUploadsResult.h"
#include "storage/model/ListPartsRequest.h"
#include "storage/model/ListPartsResult.h"
#include "tests/storage/model/RequestRendering.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {


// Returns a factory rather than a request. Each call runs build to get a new Request, applies
// setup to it and hands it back as a YssRequest owned by the caller. Both lambdas are captured by
// value, so the factory stays usable after this call returns and can be invoked more than once.
template <typename Request, typename Setup>
std::function<std::unique_ptr<YssRequest>()> Make(std::function<Request()> build, Setup setup)
{
    return [build, setup] {
        // The built value is moved or copied into the heap object, so Request must be movable or
        // copyable.
        auto request = std::make_unique<Request>(build());
        setup(*request);
        return std::unique_ptr<YssRequest>(std::move(request));
    };
}

template <typename Setup>
std::function<std::unique_ptr<YssRequest>()> Initiate(const std::string& key, Setup setup)
{
    // The key is captured by value, so the factory does not depend on the caller's string staying
    // alive.
    return Make<InitiateMultipartUploadRequest>([key] { return InitiateMultipartUploadRequest(kBucket, key); },
                                                setup);
}

template <typename Setup>
std::function<std::unique_ptr<YssRequest>()> ListParts(Setup setup)
{
    // Uses a fixed bucket, key "k" and upload id "u1"; the expected uploadId parameter in the
    // ListParts rows relies on this.
    return Make<ListPartsRequest>([] { return ListPartsRequest(kBucket, "k", "u1"); }, setup);
}

// Keeps the pairs in the order given, with no sorting, deduplication or check of part numbers. For
// example, {{2,"b"},{-1,"a&b"}} gives a list whose first part is 2.
PartList Parts(std::initializer_list<std::pair<int, const char*>> parts)
{
    PartList list;
    for (const auto& part : parts) {
        list.emplace_back(part.first, part.second);
    }
    return list;
}

template <typename Setup>
std::function<std::unique_ptr<YssRequest>()> Complete(const PartList& parts, Setup setup)
{
    // parts is captured by copy, so later changes to the caller's list do not reach the built
    // request.
    return Make<CompleteMultipartUploadRequest>(
        [parts] { return CompleteMultipartUploadRequest(kBucket, "k", parts, "u1"); }, setup);
}

// A generic no-op setup that every request type accepts.
const auto kNothing = [](auto&) {};

// Rows hold the name, factory, expected query parameters, expected headers, expected body and
// expected error. Initiation guesses Content-Type from the key's extension regardless of case
// ("movie.MP4" gives video/mp4) and falls back to application/octet-stream. A caller's
// "content-TYPE" header keeps its spelling and suppresses the guess. Completion bodies list the
// parts in the given order with their ETags XML-escaped. Invalid keys and buckets still render
// fully but report the error. With bucket "B" and an empty list, the bucket error is reported
// rather than the empty-list one.
const RequestCase kMultipartCases[] = {
    {"InitiateGuessesTheContentType", Initiate("movie.MP4", kNothing), {{"uploads", ""}},
     {{"Content-Type", "video/mp4"}}, "", 0},
    {"InitiateWithoutExtension", Initiate("movie", kNothing), {{"uploads", ""}},
     {{"Content-Type", "application/octet-stream"}}, "", 0},
    {"InitiateKeepsAGivenContentType",
     Initiate("movie.mp4", [](InitiateMultipartUploadRequest& r) { r.MetaData().AddHeader("content-TYPE", "x/y"); }),
     {{"uploads", ""}},
     {{"content-TYPE", "x/y"}},
     "",
     0},
    {"InitiateAllOptions",
     Initiate("a.txt",
              [](InitiateMultipartUploadRequest& r) {
                  r.SetCacheControl("cc");
                  r.SetContentDisposition("cd");
                  r.SetContentEncoding("ce");
                  r.SetExpires("ex");
                  r.SetTagging("t=1");
                  r.SetEncodingType("url");
                  // Sequential renders as a sequential parameter with an empty value.
                  r.SetSequential(true);
                  // No versionId parameter appears in the expected output, so this value is not
                  // sent.
                  r.SetVersionId("ignored");
                  r.SetRequestPayer(PayerType::Requester);
                  // User metadata is sent with the x-yss-meta- prefix, here as x-yss-meta-u.
                  r.MetaData().AddUserHeader("u", "1");
              }),
     {{"uploads", ""}, {"encoding-type", "url"}, {"sequential", ""}},
     {{"Cache-Control", "cc"},
      {"Content-Disposition", "cd"},
      {"Content-Encoding", "ce"},
      {"Content-Type", "text/plain"},
      {"Expires", "ex"},
      {"x-yss-meta-u", "1"},
      {"x-yss-request-payer", "requester"},
      {"x-yss-tagging", "t=1"}},
     "",
     0},
    {"InitiateEmptyEncodingTypeIsSent",
     Initiate("a.txt", [](InitiateMultipartUploadRequest& r) { r.SetEncodingType(""); }),
     {{"uploads", ""}, {"encoding-type", ""}},
     {{"Content-Type", "text/plain"}},
     "",
     0},
    {"InitiateBadKey", Initiate("", kNothing), {{"uploads", ""}}, {{"Content-Type", "application/octet-stream"}}, "",
     ModelErrorInvalidObjectKey},
    {"ListPartsPlain", ListParts(kNothing), {{"uploadId", "u1"}}, kXmlType, "", 0},
    {"ListPartsEmptyUploadIdIsSent",
     Make<ListPartsRequest>([] { return ListPartsRequest(kBucket, "k"); }, kNothing),
     {{"uploadId", ""}},
     kXmlType,
     "",
     0},
    {"ListPartsAllOptions",
     ListParts([](ListPartsRequest& r) {
         // 5000 is clamped to "1000" for max-parts, unlike max-keys on ListObjectsRequest, which
         // passes through unchanged.
         r.SetMaxParts(5000);
         r.SetPartNumberMarker(12);
         r.SetEncodingType("url");
         r.SetVersionId("ignored");
         // The payer header is added alongside the application/xml content type.
         r.SetRequestPayer(PayerType::Requester);
     }),
     {{"uploadId", "u1"}, {"max-parts", "1000"}, {"part-number-marker", "12"}, {"encoding-type", "url"}},
     {{"Content-Type", "application/xml"}, {"x-yss-request-payer", "requester"}},
     "",
     0},
    {"ListPartsMaxPartsZero", ListParts([](ListPartsRequest& r) { r.SetMaxParts(0); }),
     {{"uploadId", "u1"}, {"max-parts", "0"}}, kXmlType, "", 0},
    {"ListPartsBadBucket", Make<ListPartsRequest>([] { return ListPartsRequest("b", "k", "u"); }, kNothing),
     {{"uploadId", "u"}}, kXmlType, "", ModelErrorInvalidBucketName},
    {"CompleteOnePart", Complete(Parts({{1, "\"e1\""}}), kNothing), {{"uploadId", "u1"}}, kXmlType,
     "<CompleteMultipartUpload>\n<Part>\n  <PartNumber>1</PartNumber>\n  <ETag>\"e1\"</ETag>\n"
     "</Part></CompleteMultipartUpload>",
     0},
    {"CompleteTwoPartsAsListed", Complete(Parts({{2, "b"}, {-1, "a&b"}}), kNothing), {{"uploadId", "u1"}},
     kXmlType,
     "<CompleteMultipartUpload>\n<Part>\n  <PartNumber>2</PartNumber>\n  <ETag>b</ETag>\n</Part><Part>\n"
     "  <PartNumber>-1</PartNumber>\n  <ETag>a&amp;b</ETag>\n</Part></CompleteMultipartUpload>",
     0},
    // An ETag from an edited checkpoint file cannot add parts of its own.
    {"CompleteEscapesATamperedETag", Complete(Parts({{1, "e</ETag></Part><Part><PartNumber>9"}}), kNothing),
     {{"uploadId", "u1"}}, kXmlType,
     "<CompleteMultipartUpload>\n<Part>\n  <PartNumber>1</PartNumber>\n"
     "  <ETag>e&lt;/ETag&gt;&lt;/Part&gt;&lt;Part&gt;&lt;PartNumber&gt;9</ETag>\n</Part></CompleteMultipartUpload>",
     0},
    {"CompleteOptions",
     Complete(Parts({{1, "e"}}),
              [](CompleteMultipartUploadRequest& r) {
                  r.SetEncodingType("url");
                  // PublicReadWrite renders as public-read-write in x-yss-object-acl.
                  r.SetAcl(AclType::PublicReadWrite);
                  // With an empty second argument, only x-yss-callback is sent.
                  r.SetCallback("cb", "");
                  // The metadata content type replaces the application/xml that the other
                  // completion rows expect.
                  r.MetaData().SetContentType("text/plain");
                  r.SetRequestPayer(PayerType::Requester);
                  r.SetVersionId("ignored");
              }),
     {{"uploadId", "u1"}, {"encoding-type", "url"}},
     {{"Content-Type", "text/plain"},
      {"x-yss-callback", "cb"},
      {"x-yss-object-acl", "public-read-write"},
      {"x-yss-request-payer", "requester"}},
     "<CompleteMultipartUpload>\n<Part>\n  <PartNumber>1</PartNumber>\n  <ETag>e</ETag>\n"
     "</Part></CompleteMultipartUpload>",
     0},
    {"CompleteEmptyPartList", Complete(PartList(), kNothing), {{"uploadId", "u1"}}, kXmlType,
     "<CompleteMultipartUpload>\n</CompleteMultipartUpload>", ModelErrorEmptyPartList},
    {"CompleteBadBucketFirst",
     Make<CompleteMultipartUploadRequest>([] { return CompleteMultipartUploadRequest("B", "k"); }, kNothing),
     {{"uploadId", ""}},
     kXmlType,
     "<CompleteMultipartUpload>\n</CompleteMultipartUpload>",
     ModelErrorInvalidBucketName},
    {"Abort",
     Make<AbortMultipartUploadRequest>([] { return AbortMultipartUploadRequest(kBucket, "k", "u1"); },
                                       [](AbortMultipartUploadRequest& r) { r.SetVersionId("ignored"); }),
     {{"uploadId", "u1"}},
     kXmlType,
     "",
     0},
    {"AbortBadKey",
     Make<AbortMultipartUploadRequest>([] { return AbortMultipartUploadRequest(kBucket, "", "u1"); }, kNothing),
     {{"uploadId", "u1"}},
     kXmlType,
     "",
     ModelErrorInvalidObjectKey},
};

// Adds the multipart rows to the same parameterized fixture under the Multipart prefix.
INSTANTIATE_TEST_SUITE_P(Multipart, RequestRendering, ::testing::ValuesIn(kMultipartCases), CaseName);

TEST(CompleteMultipartUploadRequestTest, AsksForContentMd5AndKeepsItsList)
{
    CompleteMultipartUploadRequest request(kBucket, "k");
    // Completion requests ask for a Content-MD5 header, while initiation requests carry no flags,
    // as the last check shows.
    EXPECT_EQ(RequestFlag::SendContentMd5, request.Flags());
    // The setters replace the part list and upload id after construction.
    request.SetPartList(Parts({{3, "c"}}));
    request.SetUploadId("u9");
    ASSERT_EQ(1u, request.PartList().size());
    EXPECT_EQ(3, request.PartList()[0].PartNumber());
    EXPECT_EQ("u9", request.UploadId());
    EXPECT_EQ(0, InitiateMultipartUploadRequest(kBucket, "k").Flags());
}

// Result fixtures: each body is read through the text and the stream constructors.
TEST(InitiateMultipartUploadResultTest, Fixtures)
{
    const std::string good = "<InitiateMultipartUploadResult><Bucket>b</Bucket><Key>a%20b</Key>"
                             "<UploadId>u1</UploadId></InitiateMultipartUploadResult>";
    // The Key stays "a%20b" because no EncodingType is present.
    const InitiateMultipartUploadResult result(good);
    EXPECT_TRUE(result.ParseDone());
    EXPECT_EQ("b", result.Bucket());
    EXPECT_EQ("a%20b", result.Key());
    EXPECT_EQ("u1", result.UploadId());

    // EncodingType "URL" in capitals enables decoding, giving "a b".
    const InitiateMultipartUploadResult decoded(
        TextStream("<InitiateMultipartUploadResult><EncodingType>URL</EncodingType><Key>a%20b</Key>"
               "</InitiateMultipartUploadResult>"));
    EXPECT_EQ("a b", decoded.Key());
    EXPECT_EQ("URL", decoded.EncodingType());

    // A root that only starts with the expected name is still accepted.
    const InitiateMultipartUploadResult prefixed("<InitiateMultipartUploadResultX><UploadId>u</UploadId>"
                                                 "</InitiateMultipartUploadResultX>");
    EXPECT_TRUE(prefixed.ParseDone());
    EXPECT_EQ("u", prefixed.UploadId());

    // An Error root fails here, unlike with ListObjectsResult, and leaves UploadId empty.
    for (const char* body : {"", "not xml", "<Error><UploadId>u</UploadId></Error>"}) {
        SCOPED_TRACE(body);
        const InitiateMultipartUploadResult bad{std::string(body)};
        EXPECT_FALSE(bad.ParseDone());
        EXPECT_TRUE(bad.UploadId().empty());
    }
    // A default-constructed result reports that it is not parsed.
    EXPECT_FALSE(InitiateMultipartUploadResult().ParseDone());
}

TEST(ListPartsResultTest, ReadsAPage)
{
    // The XML declaration and the unknown Other element are skipped without affecting the part
    // list.
    const std::string body = R"(<?xml version="1.0" encoding="UTF-8"?>
<ListPartsResult>
  <Bucket>b</Bucket>
  <EncodingType>url</EncodingType>
  <Key>dir%2Fa%20b.mp4</Key>
  <UploadId>u1</UploadId>
  <PartNumberMarker>3</PartNumberMarker>
  <NextPartNumberMarker>5</NextPartNumberMarker>
  <MaxParts>2</MaxParts>
  <IsTruncated>true</IsTruncated>
  <Part>
    <PartNumber>4</PartNumber>
    <LastModified>2024-01-01T00:00:00.000Z</LastModified>
    <ETag>"E4"</ETag>
    <Size>102400</Size>
    <HashCrc64ecma>18446744073709551615</HashCrc64ecma>
  </Part>
  <Other/>
  <Part>
    <PartNumber>5</PartNumber>
    <ETag>E5</ETag>
    <Size>7</Size>
  </Part>
</ListPartsResult>)";
    const ListPartsResult result(TextStream(body));
    EXPECT_TRUE(result.ParseDone());
    EXPECT_EQ("b", result.Bucket());
    EXPECT_EQ("dir/a b.mp4", result.Key());
    EXPECT_EQ("u1", result.UploadId());
    EXPECT_EQ(3u, result.PartNumberMarker());
    EXPECT_EQ(5u, result.NextPartNumberMarker());
    EXPECT_EQ(2u, result.MaxParts());
    EXPECT_TRUE(result.IsTruncated());
    ASSERT_EQ(2u, result.PartList().size());
    const Part& first = result.PartList()[0];
    EXPECT_EQ(4, first.PartNumber());
    // The quotes around the ETag are removed.
    EXPECT_EQ("E4", first.ETag());
    EXPECT_EQ(102400, first.Size());
    // The largest unsigned 64-bit value is read without loss, so the CRC is held unsigned.
    EXPECT_EQ(18446744073709551615ULL, first.CRC64());
    EXPECT_EQ("2024-01-01T00:00:00.000Z", first.LastModified());
    const Part& second = result.PartList()[1];
    EXPECT_EQ(5, second.PartNumber());
    EXPECT_EQ("E5", second.ETag());
    // An absent HashCrc64ecma gives 0, and an absent LastModified gives an empty string.
    EXPECT_EQ(0u, second.CRC64());
    EXPECT_TRUE(second.LastModified().empty());
}

TEST(ListPartsResultTest, CountsAnyWellFormedDocumentAsParsed)
{
    struct Case
    {
        const char* name;
        const char* body;
        bool parsed;
        bool truncated;
    };
    // An Error root parses, but its IsTruncated and Part children are not read. "1" counts as true
    // while "yes" does not.
    const Case cases[] = {
        {"Empty", "", false, false},
        {"NotXml", "<ListPartsResult>", false, false},
        {"ForeignRoot", "<Error><IsTruncated>true</IsTruncated><Part/></Error>", true, false},
        {"RootPrefix", "<ListPartsResultV2><IsTruncated>1</IsTruncated></ListPartsResultV2>", true, true},
        {"WordIsNotABoolean", "<ListPartsResult><IsTruncated>yes</IsTruncated></ListPartsResult>", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ListPartsResult result{std::string(c.body)};
        EXPECT_EQ(c.parsed, result.ParseDone());
        EXPECT_EQ(c.truncated, result.IsTruncated());
        EXPECT_TRUE(result.PartList().empty());
    }
}

TEST(ListPartsResultTest, KeyIsNotDecodedWithoutUrlEncoding)
{
    const ListPartsResult result(std::string("<ListPartsResult><EncodingType>ur</EncodingType><Key>a%20b</Key>"
                                             "<MaxParts>x</MaxParts></ListPartsResult>"));
    EXPECT_EQ("a%20b", result.Key());
    // "x" yields 0 for MaxParts.
    EXPECT_EQ(0u, result.MaxParts());
}

// A completion body with url encoding, so Location and Key decode while ETag keeps its quotes.
const char kCompleteBody[] =
    "<CompleteMultipartUploadResult><EncodingType>url</EncodingType><Location>http://h/a%20b</Location>"
    "<Bucket>b</Bucket><Key>a%20b</Key><ETag>\"E\"</ETag></CompleteMultipartUploadResult>";

TEST(CompleteMultipartUploadResultTest, ReadsXmlAndHeaders)
{
    // CRC64 and RequestId come from the headers; the header ETag here loses to the one in the XML.
    const CompleteMultipartUploadResult result(
        TextStream(kCompleteBody),
        HeaderMap{{"x-yss-hash-crc64ecma", "42"}, {"ETag", "\"header\""}, {"x-yss-request-id", "r"}});
    EXPECT_TRUE(result.ParseDone());
    EXPECT_EQ("http://h/a b", result.Location());
    EXPECT_EQ("b", result.Bucket());
    EXPECT_EQ("a b", result.Key());
    EXPECT_EQ("\"E\"", result.ETag());
    EXPECT_EQ(42u, result.CRC64());
    EXPECT_EQ("r", result.RequestId());
    // An XML body is consumed, not kept as Content.
    EXPECT_EQ(nullptr, result.Content());
}

TEST(CompleteMultipartUploadResultTest, BodyShapes)
{
    struct Case
    {
        const char* name;
        const char* body;
        const char* contentType;
        bool parsed;
        const char* bucket;
        const char* eTag;
        bool keepsContent;
    };
    // In every case except Xml, the ETag falls back to the lower-case etag header with its quotes
    // removed, and CRC64 always comes from the header. An empty body counts as parsed, while a
    // foreign root fails. A Content-Type equal to application/json in any case keeps the stream as
    // Content, skips XML parsing and reports parsed, even when the body is XML. A charset
    // parameter defeats that match, and the body goes to the XML parser.
    const Case cases[] = {
        {"Xml", kCompleteBody, nullptr, true, "b", "\"E\"", false},
        {"EmptyBody", "", nullptr, true, "", "h", false},
        {"NotXml", "oops", nullptr, false, "", "h", false},
        {"ForeignRoot", "<Error><Bucket>b</Bucket></Error>", nullptr, false, "", "h", false},
        {"RootPrefix", "<CompleteMultipartUploadResultX><Bucket>b</Bucket></CompleteMultipartUploadResultX>",
         nullptr, true, "b", "h", false},
        {"Json", "{\"a\":1}", "Application/JSON", true, "", "h", true},
        {"JsonWithCharsetIsParsedAsXml", "{\"a\":1}", "application/json; charset=utf-8", false, "", "h", false},
        {"JsonTypeButXmlBodyIsKept", kCompleteBody, "application/json", true, "", "h", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeaderMap headers{{"etag", "\"h\""}, {"x-yss-hash-crc64ecma", "7"}};
        if (c.contentType != nullptr) {
            headers["Content-Type"] = c.contentType;
        }
        auto body = TextStream(c.body);
        const CompleteMultipartUploadResult result(body, headers);
        EXPECT_EQ(c.parsed, result.ParseDone());
        EXPECT_EQ(c.bucket, result.Bucket());
        EXPECT_EQ(c.eTag, result.ETag());
        EXPECT_EQ(7u, result.CRC64());
        // Content must be the very stream passed in, compared by pointer.
        EXPECT_EQ(c.keepsContent ? body : nullptr, result.Content());
    }
}

TEST(CompleteMultipartUploadResultTest, TextConstructor)
{
    // An empty string counts as parsed, while an unfinished tag does not.
    EXPECT_TRUE(CompleteMultipartUploadResult(std::string()).ParseDone());
    EXPECT_FALSE(CompleteMultipartUploadResult(std::string("<x")).ParseDone());
    EXPECT_EQ("a b", CompleteMultipartUploadResult(std::string(kCompleteBody)).Key());
    // A default-constructed result is not parsed and has CRC64 0.
    const CompleteMultipartUploadResult none;
    EXPECT_FALSE(none.ParseDone());
    EXPECT_EQ(0u, none.CRC64());
}

TEST(ListMultipartUploadsResultTest, ReadsAListing)
{
    const std::string body = R"(<ListMultipartUploadsResult>
  <Bucket>b</Bucket>
  <EncodingType>Url</EncodingType>
  <KeyMarker>k%201</KeyMarker>
  <UploadIdMarker>u%201</UploadIdMarker>
  <NextKeyMarker>k%202</NextKeyMarker>
  <NextUploadIdMarker>u2</NextUploadIdMarker>
  <MaxUploads>10</MaxUploads>
  <IsTruncated>false</IsTruncated>
  <CommonPrefixes><Prefix>p%2F1</Prefix></CommonPrefixes>
  <CommonPrefixes><Prefix>p%2F2</Prefix></CommonPrefixes>
  <Upload><Key>a%20b</Key><UploadId>id1</UploadId><Initiated>t1</Initiated></Upload>
  <Upload><UploadId>id2</UploadId></Upload>
</ListMultipartUploadsResult>)";
    // "Url" enables decoding of KeyMarker, NextKeyMarker, prefixes and upload keys, while
    // UploadIdMarker stays encoded.
    const ListMultipartUploadsResult result(TextStream(body));
    EXPECT_TRUE(result.ParseDone());
    EXPECT_EQ("b", result.Bucket());
    EXPECT_EQ("k 1", result.KeyMarker());
    EXPECT_EQ("u%201", result.UploadIdMarker());
    EXPECT_EQ("k 2", result.NextKeyMarker());
    EXPECT_EQ("u2", result.NextUploadIdMarker());
    EXPECT_EQ(10u, result.MaxUploads());
    EXPECT_FALSE(result.IsTruncated());
    EXPECT_EQ((std::vector<std::string>{"p/1", "p/2"}), result.CommonPrefixes());
    ASSERT_EQ(2u, result.MultipartUploadList().size());
    EXPECT_EQ("a b", result.MultipartUploadList()[0].Key());
    EXPECT_EQ("id1", result.MultipartUploadList()[0].UploadId());
    EXPECT_EQ("t1", result.MultipartUploadList()[0].Initiated());
    // An Upload without a Key yields an empty key, not a skipped entry.
    EXPECT_TRUE(result.MultipartUploadList()[1].Key().empty());

    // A ListMultipartUploads root is rejected, as are empty and truncated bodies.
    for (const char* bad : {"", "<", "<ListMultipartUploads/>"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ListMultipartUploadsResult(std::string(bad)).ParseDone());
    }
}

TEST(GetObjectTaggingResultTest, ReadsTheTagSetInOrder)
{
    const std::string body = "<Tagging><TagSet><Tag><Key>a</Key><Value>1</Value></Tag>"
                             "<Tag><Key>a</Key><Value>2</Value></Tag><Tag><Value>v</Value></Tag>"
                             "</TagSet></Tagging>";
    // This constructor takes the headers first; the version id is read from x-yss-version-id.
    const GetObjectTaggingResult result(HeaderMap{{"x-yss-version-id", "v"}}, TextStream(body));
    EXPECT_TRUE(result.ParseDone());
    EXPECT_EQ("v", result.VersionId());
    // The duplicate key "a" is kept twice in body order, and a Tag without a Key yields an empty
    // key.
    ASSERT_EQ(3u, result.Tags().size());
    EXPECT_EQ("a", result.Tags()[0].Key());
    EXPECT_EQ("1", result.Tags()[0].Value());
    EXPECT_EQ("a", result.Tags()[1].Key());
    EXPECT_EQ("2", result.Tags()[1].Value());
    EXPECT_TRUE(result.Tags()[2].Key().empty());

    // A TaggingResult root is accepted, a bare Tag root is rejected, and a failed parse leaves the
    // tag list empty.
    EXPECT_TRUE(GetObjectTaggingResult(std::string("<TaggingResult/>")).ParseDone());
    for (const char* bad : {"", "x", "<Tag/>"}) {
        SCOPED_TRACE(bad);
        const GetObjectTaggingResult result{std::string(bad)};
        EXPECT_FALSE(result.ParseDone());
        EXPECT_TRUE(result.Tags().empty());
    }
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud

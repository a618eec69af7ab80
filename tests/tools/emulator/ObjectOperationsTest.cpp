/*
 * Tests single-object operations against the emulator over raw HTTP: put and get with digests and
 * metadata, Content-MD5 checking, ranged and conditional reads, response header overrides, HEAD,
 * delete and server-side copy. ObjectOperationsTest's SetUp stores one 1000-byte object,
 * dir/obj.bin, with a content type and a metadata entry, and keeps its bytes and ETag. Every test
 * here, including those of the RangeTest and CopyObjectTest subclasses, starts from that object.
 * GetWith requests that key with chosen headers and query parameters, and RangeTest drives it from
 * a table of Range cases.
 */
#include <algorithm>
#include <ctime>

#include "tests/tools/emulator/EmulatorFixture.h"

namespace YssEmulatorTest {
namespace {

class ObjectOperationsTest : public EmulatorFixture {
protected:
    void SetUp() override
    {
        EmulatorFixture::SetUp();
        data = Pattern(1000, 7);
        // The content type is sent with a lowercase header name and the metadata as
        // X-Yss-Meta-Color; later reads check the names these come back under.
        RawResponse put = client->Put(kBucket, "dir/obj.bin", data,
                                      {{"content-type", "application/x-test"}, {"X-Yss-Meta-Color", "blue"}});
        ASSERT_EQ(put.status, 200) << put.body;
        // If the seed put fails, the ASSERT ends SetUp and the test body does not run.
        etag = put.Header("ETag");
    }

    // Builds a request for the seeded key with the given headers and query parameters. The method
    // is not set here.
    RawResponse GetWith(const Fields &headers, const Params &params = Params()) const
    {
        RawRequest request;
        request.bucket = kBucket;
        request.key = "dir/obj.bin";
        request.headers = headers;
        request.params = params;
        return client->Send(request);
    }

    std::string data;
    std::string etag;
};

TEST_F(ObjectOperationsTest, PutThenGetReturnsBytesDigestsAndMetadata)
{
    // The ETag is the quoted upper-case hex MD5 of the body.
    EXPECT_EQ(etag, "\"" + RawClient::HexMd5Upper(data) + "\"");
    RawResponse get = client->Get(kBucket, "dir/obj.bin");
    EXPECT_EQ(get.status, 200);
    EXPECT_EQ(get.body, data);
    EXPECT_EQ(get.Header("ETag"), etag);
    EXPECT_EQ(get.Header("Content-Type"), "application/x-test");
    EXPECT_EQ(get.Header("x-yss-meta-Color"), "blue");
    // Checks that a header spelled exactly x-yss-meta-Color is in the list, so the metadata name
    // keeps the case of the part after the prefix.
    EXPECT_TRUE(std::any_of(get.headers.begin(), get.headers.end(),
                            [](const auto &h) { return h.first == "x-yss-meta-Color"; }));
    EXPECT_EQ(get.Header("x-yss-hash-crc64ecma"), std::to_string(ReferenceCrc64(data)));
    EXPECT_EQ(get.Header("x-yss-object-type"), "Normal");
}

TEST_F(ObjectOperationsTest, Crc64HeaderHasTheCheckValue)
{
    RawResponse put = client->Put(kBucket, "digits", "123456789");
    // The expected value is the CRC-64 check value for the nine digits "123456789".
    EXPECT_EQ(put.Header("x-yss-hash-crc64ecma"), std::to_string(0x995DC9BBDF1939FAULL));
}

TEST_F(ObjectOperationsTest, ContentMd5IsChecked)
{
    EXPECT_EQ(client->Put(kBucket, "m", "abc", {{"Content-MD5", RawClient::Base64Md5("abc")}}).status, 200);
    RawResponse wrong = client->Put(kBucket, "m2", "abc", {{"Content-MD5", RawClient::Base64Md5("abd")}});
    EXPECT_EQ(wrong.status, 400);
    EXPECT_EQ(wrong.XmlElement("Code"), "InvalidDigest");
    RawResponse garbage = client->Put(kBucket, "m2", "abc", {{"Content-MD5", "not base64"}});
    EXPECT_EQ(garbage.XmlElement("Code"), "InvalidDigest");
    // Neither refused put may leave m2 behind.
    EXPECT_FALSE(emulator->GetObjectInfo(kBucket, "m2"));
}

struct RangeCase {
    const char *name;
    const char *range;
    // When set, the request also sends x-yss-range-behavior: standard.
    bool standard;
    long status;
    // Offset into data where the expected body starts.
    size_t first;
    size_t length;  // of the body; whole object when status is 200
    const char *contentRange;
};

class RangeTest : public ObjectOperationsTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeTest, RangedRead)
{
    const RangeCase &c = GetParam();
    Fields headers = {{"Range", c.range}};
    if (c.standard) headers.emplace_back("x-yss-range-behavior", "standard");
    RawResponse response = GetWith(headers);
    EXPECT_EQ(response.status, c.status) << response.body;
    EXPECT_EQ(response.Header("Content-Range"), c.contentRange);
    // A 416 has no object bytes to compare; it carries the InvalidRange code instead.
    if (c.status == 416) {
        EXPECT_EQ(response.XmlElement("Code"), "InvalidRange");
        return;
    }
    EXPECT_EQ(response.body, data.substr(c.first, c.length));
    // The CRC of the whole object, also on a part of it.
    EXPECT_EQ(response.Header("x-yss-hash-crc64ecma"), std::to_string(ReferenceCrc64(data)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RangeTest,
    ::testing::Values(RangeCase{"FirstByte", "bytes=0-0", false, 206, 0, 1, "bytes 0-0/1000"},
                      RangeCase{"Middle", "bytes=100-199", false, 206, 100, 100, "bytes 100-199/1000"},
                      RangeCase{"OpenEnd", "bytes=990-", false, 206, 990, 10, "bytes 990-999/1000"},
                      RangeCase{"Suffix", "bytes=-5", false, 206, 995, 5, "bytes 995-999/1000"},
                      RangeCase{"EndBeyondTheObject", "bytes=900-5000", false, 206, 900, 100, "bytes 900-999/1000"},
                      RangeCase{"StartBeyondTheObject", "bytes=1000-1001", false, 200, 0, 1000, ""},
                      RangeCase{"StartBeyondTheObjectStandard", "bytes=1000-1001", true, 416, 0, 0, "bytes */1000"},
                      RangeCase{"Reversed", "bytes=9-3", false, 200, 0, 1000, ""},
                      RangeCase{"TwoRanges", "bytes=0-1,5-6", false, 200, 0, 1000, ""},
                      RangeCase{"OtherUnit", "items=0-1", false, 200, 0, 1000, ""}),
    [](const ::testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

TEST_F(ObjectOperationsTest, ConditionsOnRead)
{
    // The dates are one hour either side of now, so second rounding in HTTP dates cannot flip a
    // result.
    const std::string past = RawClient::HttpDate(std::time(nullptr) - 3600);
    const std::string future = RawClient::HttpDate(std::time(nullptr) + 3600);
    EXPECT_EQ(GetWith({{"If-Match", etag}}).status, 200);
    EXPECT_EQ(GetWith({{"If-Match", "\"other\""}}).status, 412);
    // A matching If-None-Match, or an If-Modified-Since in the future, answers 304. A failing
    // If-Match or If-Unmodified-Since answers 412.
    EXPECT_EQ(GetWith({{"If-None-Match", etag}}).status, 304);
    EXPECT_EQ(GetWith({{"If-None-Match", "\"other\""}}).status, 200);
    EXPECT_EQ(GetWith({{"If-Modified-Since", future}}).status, 304);
    EXPECT_EQ(GetWith({{"If-Modified-Since", past}}).status, 200);
    EXPECT_EQ(GetWith({{"If-Unmodified-Since", past}}).status, 412);
    EXPECT_EQ(GetWith({{"If-Unmodified-Since", future}}).status, 200);
    EXPECT_EQ(GetWith({{"If-Unmodified-Since", past}}).XmlElement("Code"), "PreconditionFailed");
}

TEST_F(ObjectOperationsTest, ResponseHeaderOverrides)
{
    // The response-* query parameters replace the matching response headers, overriding the stored
    // application/x-test type.
    RawResponse response = GetWith({}, {{"response-content-type", "text/plain"},
                                        {"response-content-disposition", "attachment"},
                                        {"response-cache-control", "no-cache"}});
    EXPECT_EQ(response.Header("Content-Type"), "text/plain");
    EXPECT_EQ(response.Header("Content-Disposition"), "attachment");
    EXPECT_EQ(response.Header("Cache-Control"), "no-cache");
}

TEST_F(ObjectOperationsTest, HeadAndObjectMeta)
{
    RawRequest head;
    head.method = "HEAD";
    head.bucket = kBucket;
    head.key = "dir/obj.bin";
    RawResponse response = client->Send(head);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.Header("Content-Length"), "1000");
    // HEAD reports the full length but sends no bytes.
    EXPECT_TRUE(response.body.empty());
    EXPECT_EQ(response.Header("x-yss-meta-Color"), "blue");

    // A HEAD with objectMeta returns the length, the ETag and the same CRC as a plain HEAD.
    head.params = {{"objectMeta", ""}};
    RawResponse meta = client->Send(head);
    EXPECT_EQ(meta.status, 200);
    EXPECT_EQ(meta.Header("Content-Length"), "1000");
    EXPECT_EQ(meta.Header("ETag"), etag);
    EXPECT_EQ(meta.Header("x-yss-hash-crc64ecma"), response.Header("x-yss-hash-crc64ecma"));
    EXPECT_FALSE(meta.Header("x-yss-hash-crc64ecma").empty());

    head.key = "missing";
    RawResponse missing = client->Send(head);
    EXPECT_EQ(missing.status, 404);
    // Even a 404 HEAD, which has no body to hold an error code, carries a request id header.
    EXPECT_FALSE(missing.Header("x-yss-request-id").empty());
}

TEST_F(ObjectOperationsTest, DeleteObject)
{
    RawRequest request;
    request.method = "DELETE";
    request.bucket = kBucket;
    request.key = "dir/obj.bin";
    EXPECT_EQ(client->Send(request).status, 204);
    // Deleting again still answers 204, so deleting a missing key is not an error.
    EXPECT_EQ(client->Send(request).status, 204);
    RawResponse get = client->Get(kBucket, "dir/obj.bin");
    EXPECT_EQ(get.status, 404);
    EXPECT_EQ(get.XmlElement("Code"), "NoSuchKey");
}

TEST_F(ObjectOperationsTest, MissingBucket)
{
    EXPECT_EQ(client->Get("nobucket", "k").XmlElement("Code"), "NoSuchBucket");
    EXPECT_EQ(client->Put("nobucket", "k", "x").XmlElement("Code"), "NoSuchBucket");
}

class CopyObjectTest : public ObjectOperationsTest {
protected:
    // Sends a PUT to key "copy" with x-yss-copy-source appended after the extra headers, which
    // makes it a server-side copy of source.
    RawResponse Copy(const std::string &source, const Fields &extra) const
    {
        RawRequest request;
        request.method = "PUT";
        request.bucket = kBucket;
        request.key = "copy";
        request.headers = extra;
        request.headers.emplace_back("x-yss-copy-source", source);
        return client->Send(request);
    }
};

TEST_F(CopyObjectTest, CopyKeepsOrReplacesMetadata)
{
    RawResponse copied = Copy("/bucket/" + RawClient::UrlEncode("dir/obj.bin"), {});
    ASSERT_EQ(copied.status, 200) << copied.body;
    // In the XML result the ETag's quotes are escaped as &quot;.
    EXPECT_EQ(copied.XmlElement("ETag"), "&quot;" + RawClient::HexMd5Upper(data) + "&quot;");
    EXPECT_EQ(emulator->ReadObject(kBucket, "copy"), data);
    // Without a directive, the source's metadata is copied with the bytes.
    EXPECT_EQ(emulator->GetObjectInfo(kBucket, "copy")->Header("x-yss-meta-Color"), "blue");

    // REPLACE takes metadata from the request only: the new entry is set and the source's Color is
    // gone.
    ASSERT_EQ(Copy("/bucket/dir%2Fobj.bin", {{"x-yss-metadata-directive", "REPLACE"}, {"x-yss-meta-Size", "big"}})
                  .status,
              200);
    auto replaced = emulator->GetObjectInfo(kBucket, "copy");
    EXPECT_EQ(replaced->Header("x-yss-meta-Size"), "big");
    EXPECT_EQ(replaced->Header("x-yss-meta-Color"), "");
}

TEST_F(CopyObjectTest, SourceKeysAreDecoded)
{
    // The key holds a space, slash, ampersand, percent and plus, and the encoded source must
    // decode back to exactly this key.
    const std::string key = "a b/c&d%e+f";
    ASSERT_EQ(client->Put(kBucket, key, "odd").status, 200);
    ASSERT_EQ(Copy("/bucket/" + RawClient::UrlEncode(key), {}).status, 200);
    EXPECT_EQ(emulator->ReadObject(kBucket, "copy"), "odd");
}

TEST_F(CopyObjectTest, RefusedCopies)
{
    struct Case {
        std::string source;
        Fields headers;
        long status;
        const char *code;
    };
    // The cases are: a missing key or bucket (404), a source without a leading slash or an unknown
    // directive (400), failing copy-source preconditions (412), and a versionId on the source
    // (NoSuchVersion).
    const std::vector<Case> cases = {
        {"/bucket/nothing", {}, 404, "NoSuchKey"},
        {"/nobucket/x", {}, 404, "NoSuchBucket"},
        {"bucket-without-slash", {}, 400, "InvalidArgument"},
        {"/bucket/dir%2Fobj.bin", {{"x-yss-metadata-directive", "MOVE"}}, 400, "InvalidArgument"},
        {"/bucket/dir%2Fobj.bin", {{"x-yss-copy-source-if-match", "\"nope\""}}, 412, "PreconditionFailed"},
        {"/bucket/dir%2Fobj.bin", {{"x-yss-copy-source-if-none-match", etag}}, 412, "PreconditionFailed"},
        {"/bucket/dir%2Fobj.bin?versionId=v1", {}, 404, "NoSuchVersion"},
    };
    for (const Case &c : cases) {
        RawResponse response = Copy(c.source, c.headers);
        EXPECT_EQ(response.status, c.status) << c.source;
        EXPECT_EQ(response.XmlElement("Code"), c.code) << c.source;
    }
    // No refused copy may create the target.
    EXPECT_FALSE(emulator->GetObjectInfo(kBucket, "copy"));
}

}  // namespace
}  // namespace YssEmulatorTest

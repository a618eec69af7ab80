/*
 * Exercises the emulator's multipart upload flow end to end through the raw client: initiate an
 * upload, store parts in any order, list them, then complete or abort. The MultipartTest helpers
 * feed every test. UploadParts sends each part, checks its CRC-64 header and returns the ETags
 * keyed by part number. Listed turns that map into the ascending list a completion body needs.
 * Tests read results back both over HTTP and straight from the emulator, and one counts files
 * under the bucket's data directory to see which stored parts survive completion, replacement and
 * deletion.
 */
#include <filesystem>

#include "tests/tools/emulator/EmulatorFixture.h"

namespace YssEmulatorTest {
namespace {

class MultipartTest : public EmulatorFixture {
protected:
    // Uploads the given parts (number, bytes) in the given order; returns their ETags by number.
    std::map<int, std::string> UploadParts(const std::string &key, const std::string &uploadId,
                                           const std::vector<std::pair<int, std::string>> &parts) const
    {
        // Parts are sent in the vector's order, so a caller can test out-of-order arrival.
        std::map<int, std::string> etags;
        for (const auto &part : parts) {
            RawResponse response = UploadPart(key, uploadId, std::to_string(part.first), part.second);
            EXPECT_EQ(response.status, 200) << response.body;
            // Each stored part must report the CRC-64 of exactly the bytes sent.
            EXPECT_EQ(response.Header("x-yss-hash-crc64ecma"), std::to_string(ReferenceCrc64(part.second)));
            // This is assignment, not insert, so a number repeated in parts keeps the ETag of its
            // last upload.
            etags[part.first] = response.Header("ETag");
        }
        return etags;
    }

    static std::vector<std::pair<int, std::string>> Listed(const std::map<int, std::string> &etags)
    {
        // std::map iterates in ascending key order, so the pairs come out sorted by part number.
        // That is the only order a completion accepts; descending or repeated numbers are refused
        // in RefusedCompletions.
        return std::vector<std::pair<int, std::string>>(etags.begin(), etags.end());
    }
};

TEST_F(MultipartTest, CompletedObjectIsTheConcatenationOfItsParts)
{
    const std::string key = "big/object.bin";
    std::string id = InitiateId(key);
    // An upload id is expected to be 32 characters long.
    ASSERT_EQ(id.size(), 32u);
    std::string p1 = Pattern(kPartSize, 1), p2 = Pattern(kPartSize + 7, 2), p3 = Pattern(10, 3);
    // Parts go up out of order (3, 1, 2), so storage must not depend on arrival order. Part 3 is
    // only 10 bytes, which is allowed because it is last.
    auto etags = UploadParts(key, id, {{3, p3}, {1, p1}, {2, p2}});

    RawResponse list = ListParts(key, id);
    EXPECT_EQ(list.status, 200);
    EXPECT_EQ(list.XmlElement("IsTruncated"), "false");
    // The Size and CRC read from the listing are expected to be part 1's, so part 1 is listed
    // first although part 3 arrived first.
    EXPECT_EQ(list.XmlElement("Size"), std::to_string(kPartSize));
    EXPECT_EQ(list.XmlElement("HashCrc64ecma"), std::to_string(ReferenceCrc64(p1)));

    std::string body = CompleteBody({{1, etags[1]}, {2, etags[2]}, {3, etags[3]}});
    // Content-MD5 is the Base64 MD5 of the completion body itself; the bad md5 case in
    // RefusedCompletions shows it is checked.
    RawResponse done = Complete(key, id, body, {{"Content-MD5", RawClient::Base64Md5(body)}});
    ASSERT_EQ(done.status, 200) << done.body;
    const std::string whole = p1 + p2 + p3;
    EXPECT_EQ(done.Header("x-yss-hash-crc64ecma"), std::to_string(ReferenceCrc64(whole)));
    EXPECT_EQ(done.XmlElement("Key"), key);
    // The completed ETag is expected to contain "-3", the count of parts.
    EXPECT_NE(done.XmlElement("ETag").find("-3"), std::string::npos);

    RawResponse get = client->Get(kBucket, key);
    EXPECT_EQ(get.body, whole);
    EXPECT_EQ(get.Header("x-yss-object-type"), "Multipart");
    EXPECT_EQ(get.Header("Content-Type"), "application/octet-stream");
    // Completion consumes the upload: no upload remains listed, and ListParts on its id answers
    // NoSuchUpload.
    EXPECT_TRUE(emulator->ListUploads(kBucket).empty());
    EXPECT_EQ(ListParts(key, id).XmlElement("Code"), "NoSuchUpload");
}

// The object is served from the listed parts as they were stored: reads, ranges and
// copies cross part boundaries, unlisted parts go, and replacing or deleting the
// object leaves nothing of it behind.
TEST_F(MultipartTest, ObjectKeptAsItsPartsServesEveryByteAndGoesAwayWhole)
{
    namespace fs = std::filesystem;
    const std::string p1 = Pattern(kPartSize, 6), p2 = Pattern(kPartSize, 7), p3 = Pattern(5000, 8);
    // An existing plain object under the key must be replaced by the completion.
    ASSERT_TRUE(emulator->PutObject(kBucket, "j", "replaced by the completion"));
    std::string id = InitiateId("j");
    auto etags = UploadParts("j", id, {{1, p1}, {2, p2}, {3, p3}});
    // Part 2 is uploaded but left out of the list, so the object is p1 followed by p3.
    RawResponse done = Complete("j", id, CompleteBody({{1, etags[1]}, {3, etags[3]}}));
    ASSERT_EQ(done.status, 200) << done.body;
    const std::string whole = p1 + p3;
    EXPECT_EQ(done.Header("x-yss-hash-crc64ecma"), std::to_string(ReferenceCrc64(whole)));
    EXPECT_EQ(emulator->ReadObject(kBucket, "j"), whole);
    EXPECT_EQ(emulator->GetObjectInfo(kBucket, "j")->size, whole.size());

    const uint64_t boundary = kPartSize;
    // Three inclusive ranges: six bytes straddling the p1/p3 join (kPartSize-3 to kPartSize+2),
    // the single first byte of p3, and the whole object. Each expects 206 and the matching slice
    // of the concatenation; the first yields whole.substr(kPartSize-3, 6).
    for (const auto &range : {std::make_pair(boundary - 3, boundary + 2), std::make_pair(boundary, boundary),
                              std::make_pair(uint64_t(0), uint64_t(whole.size() - 1))}) {
        RawResponse get = client->Get(
            kBucket, "j", {{"Range", "bytes=" + std::to_string(range.first) + "-" + std::to_string(range.second)}});
        EXPECT_EQ(get.status, 206);
        EXPECT_EQ(get.body, whole.substr(range.first, range.second - range.first + 1)) << range.first;
    }
    std::string copyId = InitiateId("copy");
    RawRequest copy;
    copy.method = "PUT";
    copy.bucket = kBucket;
    copy.key = "copy";
    copy.params = {{"partNumber", "1"}, {"uploadId", copyId}};
    // The copy range bytes=100-102499 is inclusive, so 102400 bytes from offset 100 are copied,
    // and the part's CRC must match that slice.
    copy.headers = {{"x-yss-copy-source", "/bucket/j"}, {"x-yss-copy-source-range", "bytes=100-102499"}};
    RawResponse copied = client->Send(copy);
    ASSERT_EQ(copied.status, 200) << copied.body;
    EXPECT_EQ(copied.Header("x-yss-hash-crc64ecma"), std::to_string(ReferenceCrc64(whole.substr(100, 102400))));

    const fs::path objects = fs::path(emulator->DataDir()) / "buckets" / kBucket / "objects";
    // Counts regular files at any depth under the bucket's objects directory.
    auto entries = [&objects] {
        size_t count = 0;
        for (const auto &entry : fs::recursive_directory_iterator(objects)) count += entry.is_regular_file();
        return count;
    };
    EXPECT_EQ(entries(), 3u);  // the record and the two listed parts
    // Overwriting with a plain PUT must drop the stored parts, so the count falls from 3 to 2.
    ASSERT_EQ(client->Put(kBucket, "j", "small again").status, 200);
    EXPECT_EQ(emulator->ReadObject(kBucket, "j"), "small again");
    EXPECT_EQ(entries(), 2u);
    std::string again = InitiateId("j");
    // Completing a one-part upload over the plain object again leaves 2 files, so nothing of the
    // object it replaced remains.
    ASSERT_EQ(Complete("j", again, CompleteBody(Listed(UploadParts("j", again, {{1, p3}})))).status, 200);
    EXPECT_EQ(emulator->ReadObject(kBucket, "j"), p3);
    EXPECT_EQ(entries(), 2u);
    RawRequest remove;
    remove.method = "DELETE";
    remove.bucket = kBucket;
    remove.key = "j";
    EXPECT_EQ(client->Send(remove).status, 204);
    // A plain DELETE of the multipart object removes every file it had.
    EXPECT_EQ(entries(), 0u);
}

// Uploading part 1 twice keeps only the second content. The ETag from the second call is the one
// the completion names.
TEST_F(MultipartTest, ReplacedPartCountsWithItsNewContent)
{
    std::string id = InitiateId("r");
    UploadParts("r", id, {{1, "old"}});
    auto etags = UploadParts("r", id, {{1, "new!"}});
    ASSERT_EQ(Complete("r", id, CompleteBody(Listed(etags))).status, 200);
    EXPECT_EQ(emulator->ReadObject(kBucket, "r"), "new!");
}

TEST_F(MultipartTest, ListPartsPagesWithMarkers)
{
    // A page size of 2 over parts 1, 2, 4, 5 and 7 forces several pages, and the markers must skip
    // the missing numbers.
    emulator->SetListPartsPageSize(2);
    std::string id = InitiateId("paged");
    UploadParts("paged", id, {{1, "a"}, {2, "b"}, {4, "d"}, {5, "e"}, {7, "g"}});
    std::vector<std::string> numbers;
    std::string marker = "0";
    // Ten pages at most, so a marker that never advances fails the test instead of looping
    // forever.
    for (int page = 0; page < 10; ++page) {
        RawResponse response = ListParts("paged", id, {{"part-number-marker", marker}});
        ASSERT_EQ(response.status, 200);
        size_t pos = 0;
        // Collects every PartNumber in the page by scanning the raw body. The value 12 is the
        // length of "<PartNumber>", so substr starts at the digits and runs to the next '<'.
        while ((pos = response.body.find("<PartNumber>", pos)) != std::string::npos) {
            pos += 12;
            numbers.push_back(response.body.substr(pos, response.body.find('<', pos) - pos));
        }
        marker = response.XmlElement("NextPartNumberMarker");
        // Stop when IsTruncated is not "true". The marker read from that last page goes unused.
        if (response.XmlElement("IsTruncated") != "true") break;
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "4", "5", "7"}));
    // max-parts overrides the configured page size: one part is listed, the marker is 1 and the
    // listing is truncated.
    RawResponse small = ListParts("paged", id, {{"max-parts", "1"}});
    EXPECT_EQ(small.XmlElement("NextPartNumberMarker"), "1");
    EXPECT_EQ(small.XmlElement("IsTruncated"), "true");
}

TEST_F(MultipartTest, RefusedCompletions)
{
    std::string id = InitiateId("c");
    std::string big = Pattern(kPartSize, 9);
    // Part 2 is tiny and sits between two full-size parts, so it is legal only as the last listed
    // part.
    auto etags = UploadParts("c", id, {{1, big}, {2, "tiny"}, {3, big}});
    struct Case {
        const char *name;
        std::string body;
        Fields headers;
        long status;
        const char *code;
    };
    // Each case expects a 400 with its own code. The cases are broken or wrongly rooted XML, no
    // parts, numbers not strictly ascending, an unknown ETag, part 4 that was never uploaded, a
    // short part not in last place, and a Content-MD5 of other bytes.
    const std::vector<Case> cases = {
        {"not xml", "<CompleteMultipartUpload><Part>", {}, 400, "MalformedXML"},
        {"no parts", "<CompleteMultipartUpload></CompleteMultipartUpload>", {}, 400, "MalformedXML"},
        {"other root", "<Complete><Part><PartNumber>1</PartNumber><ETag>x</ETag></Part></Complete>", {}, 400,
         "MalformedXML"},
        {"descending", CompleteBody({{3, etags[3]}, {1, etags[1]}}), {}, 400, "InvalidPartOrder"},
        {"repeated", CompleteBody({{1, etags[1]}, {1, etags[1]}}), {}, 400, "InvalidPartOrder"},
        {"wrong etag", CompleteBody({{1, "\"0123\""}}), {}, 400, "InvalidPart"},
        {"missing part", CompleteBody({{1, etags[1]}, {4, etags[1]}}), {}, 400, "InvalidPart"},
        {"small middle part", CompleteBody({{1, etags[1]}, {2, etags[2]}, {3, etags[3]}}), {}, 400,
         "EntityTooSmall"},
        {"bad md5", CompleteBody({{1, etags[1]}}), {{"Content-MD5", RawClient::Base64Md5("other")}}, 400,
         "InvalidDigest"},
    };
    for (const Case &c : cases) {
        RawResponse response = Complete("c", id, c.body, c.headers);
        EXPECT_EQ(response.status, c.status) << c.name;
        EXPECT_EQ(response.XmlElement("Code"), c.code) << c.name << "\n" << response.body;
    }
    // A made-up id and the real id under another key are both unknown uploads.
    EXPECT_EQ(Complete("c", "0000", CompleteBody({{1, etags[1]}})).XmlElement("Code"), "NoSuchUpload");
    EXPECT_EQ(Complete("other-key", id, CompleteBody({{1, etags[1]}})).XmlElement("Code"), "NoSuchUpload");
    // Nothing above consumed the upload: a good list still completes it.
    EXPECT_EQ(Complete("c", id, CompleteBody({{1, etags[1]}, {2, etags[2]}})).status, 200);
    // Here "tiny" is the last part, so the short part is accepted.
    EXPECT_EQ(emulator->ReadObject(kBucket, "c"), big + "tiny");
}

TEST_F(MultipartTest, PartNumbersOutOfRangeAreRefused)
{
    std::string id = InitiateId("n");
    // Zero, a number above 10000, a negative number, non-digits and an empty number are all
    // InvalidArgument.
    for (const char *number : {"0", "10001", "-1", "abc", ""}) {
        RawResponse response = UploadPart("n", id, number, "x");
        EXPECT_EQ(response.status, 400) << number;
        EXPECT_EQ(response.XmlElement("Code"), "InvalidArgument") << number;
    }
    // Both ends of the accepted range, 1 and 10000, succeed.
    EXPECT_EQ(UploadPart("n", id, "1", "x").status, 200);
    EXPECT_EQ(UploadPart("n", id, "10000", "x").status, 200);
    // A valid part number under an unknown upload id gives NoSuchUpload, not InvalidArgument.
    EXPECT_EQ(UploadPart("n", "no-such-id", "1", "x").XmlElement("Code"), "NoSuchUpload");
}

TEST_F(MultipartTest, AbortRemovesTheUpload)
{
    std::string id = InitiateId("a");
    UploadParts("a", id, {{1, "x"}});
    RawRequest request;
    request.method = "DELETE";
    request.bucket = kBucket;
    request.key = "a";
    request.params = {{"uploadId", id}};
    EXPECT_EQ(client->Send(request).status, 204);
    // Abort answers 204 once; the same request again finds no upload.
    EXPECT_EQ(client->Send(request).XmlElement("Code"), "NoSuchUpload");
    // After abort no more parts can be added to the id.
    EXPECT_EQ(UploadPart("a", id, "2", "y").XmlElement("Code"), "NoSuchUpload");
    EXPECT_TRUE(emulator->ListUploads(kBucket).empty());
}

TEST_F(MultipartTest, UploadPartCopyTakesTheSourceRange)
{
    const std::string source = Pattern(3000, 4);
    ASSERT_TRUE(emulator->PutObject(kBucket, "src key", source));
    std::string id = InitiateId("dst");
    auto copyPart = [&](int number, const std::string &range) {
        RawRequest request;
        request.method = "PUT";
        request.bucket = kBucket;
        request.key = "dst";
        request.params = {{"partNumber", std::to_string(number)}, {"uploadId", id}};
        // src%20key is the encoded form of the key "src key", so the copy source path must be
        // decoded.
        request.headers = {{"x-yss-copy-source", "/bucket/src%20key"}};
        if (!range.empty()) request.headers.emplace_back("x-yss-copy-source-range", range);
        return client->Send(request);
    };
    // bytes=0-999 is inclusive, giving 1000 bytes whose CRC and quoted upper-case hex MD5 ETag are
    // checked.
    RawResponse first = copyPart(1, "bytes=0-999");
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first.Header("x-yss-hash-crc64ecma"), std::to_string(ReferenceCrc64(source.substr(0, 1000))));
    // The part's ETag travels as a header too, as for any stored part.
    EXPECT_EQ(first.Header("ETag"), "\"" + RawClient::HexMd5Upper(source.substr(0, 1000)) + "\"");
    // An open-ended range copies from offset 1000 to the end: 2000 bytes of the 3000-byte source.
    RawResponse rest = copyPart(2, "bytes=1000-");
    ASSERT_EQ(rest.status, 200);
    // Refused ranges are: end before start, end at 3000 past the last index 2999, start equal to
    // the size, and a range without the bytes= unit.
    for (const char *bad : {"bytes=5-2", "bytes=0-3000", "bytes=3000-", "0-5"}) {
        EXPECT_EQ(copyPart(3, bad).XmlElement("Code"), "InvalidArgument") << bad;
    }
    RawResponse list = ListParts("dst", id);
    // The 2000-byte part from the open-ended range must appear in the listing.
    EXPECT_NE(list.body.find("<Size>2000</Size>"), std::string::npos);
}

TEST_F(MultipartTest, InitiateKeepsObjectHeadersForTheResult)
{
    RawRequest request;
    request.method = "POST";
    request.bucket = kBucket;
    request.key = "with meta";
    // encoding-type=url makes the response Key URL-encoded, so the space comes back as %20.
    request.params = {{"uploads", ""}, {"encoding-type", "url"}};
    // Content-Type and user metadata are given only at initiation; completion must carry them to
    // the object.
    request.headers = {{"Content-Type", "video/mp4"}, {"x-yss-meta-origin", "camera"}};
    RawResponse response = client->Send(request);
    ASSERT_EQ(response.status, 200);
    EXPECT_EQ(response.XmlElement("Key"), "with%20meta");
    std::string id = response.XmlElement("UploadId");
    auto etags = UploadParts("with meta", id, {{1, "z"}});
    ASSERT_EQ(Complete("with meta", id, CompleteBody(Listed(etags))).status, 200);
    auto info = emulator->GetObjectInfo(kBucket, "with meta");
    EXPECT_EQ(info->Header("Content-Type"), "video/mp4");
    EXPECT_EQ(info->Header("x-yss-meta-origin"), "camera");
}

}  // namespace
}  // namespace YssEmulatorTest

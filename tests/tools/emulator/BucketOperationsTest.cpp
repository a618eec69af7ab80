/*
 * Checks bucket-level requests against an emulator from EmulatorFixture: creation with ACLs and
 * name rules, deletion, object listing, and the bucket list. BucketRequest sends a signed request
 * that has no key, so it targets a bucket, or the service when the bucket name is empty. All pulls
 * every value of one XML element from a response body, so whole listings can be compared as
 * vectors.
 */
#include <algorithm>

#include "tests/tools/emulator/EmulatorFixture.h"

namespace YssEmulatorTest {
namespace {

class BucketOperationsTest : public EmulatorFixture {
protected:
    // No key is set, so the request addresses the bucket itself. ListBuckets passes an empty
    // bucket to reach the service level.
    RawResponse BucketRequest(const std::string &method, const std::string &bucket, const Params &params = Params(),
                              const Fields &headers = Fields(), const std::string &body = std::string()) const
    {
        RawRequest request;
        request.method = method;
        request.bucket = bucket;
        request.params = params;
        request.headers = headers;
        request.body = body;
        return client->Send(request);
    }

    // Scans left to right and keeps each element's text in document order. The match needs the
    // closing '>', so "<Prefix>" never matches "<CommonPrefixes>", and self-closing elements are
    // skipped.
    std::vector<std::string> All(const std::string &body, const std::string &element) const
    {
        std::vector<std::string> values;
        size_t pos = 0;
        const std::string open = "<" + element + ">";
        while ((pos = body.find(open, pos)) != std::string::npos) {
            pos += open.size();
            // If the closing tag is missing, find returns npos and substr takes the rest of the
            // body.
            values.push_back(body.substr(pos, body.find("</" + element + ">", pos) - pos));
        }
        return values;
    }
};

TEST_F(BucketOperationsTest, CreateAclAndDelete)
{
    EXPECT_EQ(BucketRequest("PUT", "new-bucket", {}, {{"x-yss-acl", "public-read"}}).status, 200);
    // Creating an existing bucket a second time is refused with BucketAlreadyExists, not accepted
    // as a no-op.
    EXPECT_EQ(BucketRequest("PUT", "new-bucket").XmlElement("Code"), "BucketAlreadyExists");
    EXPECT_EQ(BucketRequest("GET", "new-bucket", {{"acl", ""}}).XmlElement("Grant"), "public-read");
    EXPECT_EQ(BucketRequest("PUT", "new-bucket", {{"acl", ""}}, {{"x-yss-acl", "private"}}).status, 200);
    EXPECT_EQ(BucketRequest("GET", "new-bucket", {{"acl", ""}}).XmlElement("Grant"), "private");
    EXPECT_EQ(BucketRequest("PUT", "new-bucket", {{"acl", ""}}, {{"x-yss-acl", "everyone"}}).XmlElement("Code"),
              "InvalidArgument");

    ASSERT_TRUE(emulator->PutObject("new-bucket", "k", "v"));
    // A bucket that still holds an object cannot be deleted, so the object is removed first with a
    // one-off request built in the lambda.
    EXPECT_EQ(BucketRequest("DELETE", "new-bucket").XmlElement("Code"), "BucketNotEmpty");
    ASSERT_EQ(client->Send([] {
                  RawRequest r;
                  r.method = "DELETE";
                  r.bucket = "new-bucket";
                  r.key = "k";
                  return r;
              }()).status,
              204);
    EXPECT_EQ(BucketRequest("DELETE", "new-bucket").status, 204);
    // A second delete finds no bucket.
    EXPECT_EQ(BucketRequest("DELETE", "new-bucket").XmlElement("Code"), "NoSuchBucket");
}

TEST_F(BucketOperationsTest, CreateRefusesBadNamesAndBodies)
{
    // Each name breaks one rule: it is two characters long, has an uppercase letter, starts or
    // ends with a dash, or has an underscore.
    for (const char *name : {"ab", "Upper", "-dash", "dash-", "under_score"}) {
        EXPECT_EQ(BucketRequest("PUT", name).XmlElement("Code"), "InvalidBucketName") << name;
    }
    // A truncated configuration body is refused before any bucket is made, while a well-formed one
    // succeeds.
    EXPECT_EQ(BucketRequest("PUT", "good-name", {}, {{"Content-Type", "application/xml"}}, "<Create").XmlElement("Code"),
              "MalformedXML");
    EXPECT_EQ(BucketRequest("PUT", "good-name", {}, {{"Content-Type", "application/xml"}},
                            "<CreateBucketConfiguration><StorageClass>Standard</StorageClass>"
                            "</CreateBucketConfiguration>")
                  .status,
              200);
}

TEST_F(BucketOperationsTest, ListObjectsWithPrefixDelimiterAndMarkers)
{
    for (const char *key : {"a/1", "a/2", "b", "c/x/1", "c/y", "d e"}) ASSERT_TRUE(emulator->PutObject(kBucket, key, "v"));
    RawResponse all = BucketRequest("GET", kBucket);
    EXPECT_EQ(All(all.body, "Key"), (std::vector<std::string>{"a/1", "a/2", "b", "c/x/1", "c/y", "d e"}));

    RawResponse grouped = BucketRequest("GET", kBucket, {{"delimiter", "/"}});
    EXPECT_EQ(All(grouped.body, "Key"), (std::vector<std::string>{"b", "d e"}));
    // The first "Prefix" is the listing's own echo of the empty request prefix. The next two are
    // the common prefixes that the "/" delimiter groups "a/1", "a/2", "c/x/1" and "c/y" into.
    EXPECT_EQ(All(grouped.body, "Prefix"), (std::vector<std::string>{"", "a/", "c/"}));

    RawResponse inC = BucketRequest("GET", kBucket, {{"delimiter", "/"}, {"prefix", "c/"}});
    // Under "c/", "c/x/1" rolls up into a common prefix, so only "c/y" is a key.
    EXPECT_EQ(All(inC.body, "Key"), (std::vector<std::string>{"c/y"}));

    std::vector<std::string> paged;
    std::string marker;
    // Ten pages at two entries each is well beyond four entries, so the loop ends on IsTruncated
    // unless paging fails to advance.
    for (int page = 0; page < 10; ++page) {
        RawResponse response = BucketRequest("GET", kBucket, {{"delimiter", "/"}, {"max-keys", "2"}, {"marker", marker}});
        for (const auto &key : All(response.body, "Key")) paged.push_back(key);
        for (const auto &prefix : All(response.body, "Prefix")) {
            // Each page echoes the empty request prefix, and that echo is skipped.
            if (!prefix.empty()) paged.push_back(prefix);
        }
        if (response.XmlElement("IsTruncated") != "true") break;
        marker = response.XmlElement("NextMarker");
    }
    // Pages mix keys and prefixes, so the result is sorted before comparing. Each entry appearing
    // once shows that no page repeated another.
    std::sort(paged.begin(), paged.end());
    EXPECT_EQ(paged, (std::vector<std::string>{"a/", "b", "c/", "d e"}));

    RawResponse encoded = BucketRequest("GET", kBucket, {{"prefix", "d"}, {"encoding-type", "url"}});
    // With URL encoding the space in "d e" comes back as "%20".
    EXPECT_EQ(encoded.XmlElement("Key"), "d%20e");
    EXPECT_EQ(encoded.XmlElement("EncodingType"), "url");

    // A max-keys of 1001 and an unknown encoding type are both refused as arguments.
    EXPECT_EQ(BucketRequest("GET", kBucket, {{"max-keys", "1001"}}).XmlElement("Code"), "InvalidArgument");
    EXPECT_EQ(BucketRequest("GET", kBucket, {{"encoding-type", "base64"}}).XmlElement("Code"), "InvalidArgument");
    EXPECT_EQ(BucketRequest("GET", "nobucket").XmlElement("Code"), "NoSuchBucket");
}

TEST_F(BucketOperationsTest, ListBuckets)
{
    RawResponse response = BucketRequest("GET", "");
    EXPECT_EQ(response.status, 200);
    // The fixture creates only kBucket, so the list holds exactly that name.
    EXPECT_EQ(All(response.body, "Name"), (std::vector<std::string>{kBucket}));
}

}  // namespace
}  // namespace YssEmulatorTest

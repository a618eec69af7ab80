/*
 * Checks against the emulator that values made only of blanks or line breaks, or padded with
 * blanks, come back exactly as written. The first test writes each key in kBlankKeys as an object
 * and as an open multipart upload, and reads each object back. It then pages through the object,
 * version and upload listings one entry at a time with ReadEveryPage, passing each page's next
 * markers into the following request. The second test sets tags on an object and on the bucket, a
 * live channel description and a lifecycle rule ID, and compares them with what the matching
 * getters return.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "EmulatorClientFixture.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

// Keys that plain listings carry as XML text: blanks alone, line breaks, and blanks
// around other text.
const std::vector<std::string> kBlankKeys = {"   ", "\n", "\r", "\r\n", "\t", " x ", "a"};

// Quotes the key and writes newline, carriage return and tab as backslash escapes, so failure
// messages show keys that would otherwise be invisible; for example "\r\n" prints as '\r\n' with
// literal backslashes, and " x " prints as ' x '.
std::string Printable(const std::string& key)
{
    std::string out;
    for (char c : key) {
        out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : c == '\t' ? "\\t" : std::string(1, c);
    }
    return "'" + out + "'";
}

// Turns a tag set into key/value pairs in iteration order, so EXPECT_EQ compares both sides entry
// by entry and shows the pair that differs.
std::vector<std::pair<std::string, std::string>> Pairs(const TagSet& tags)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Tag& tag : tags) {
        pairs.emplace_back(tag.Key(), tag.Value());
    }
    return pairs;
}

using BlankValuesTest = EmulatorClientFixture;

// One page of a listing: the keys it holds; false once it is the last (or failed).
using PageReader = std::function<bool(std::vector<std::string>& keys)>;

// Calls readPage until it returns false or pageLimit calls have been made, and each call appends
// its page's keys to one vector. The last page's keys are kept because readPage appends them
// before it reports that no page follows.
std::vector<std::string> ReadEveryPage(const PageReader& readPage, std::size_t pageLimit)
{
    std::vector<std::string> keys;
    for (std::size_t pages = 0; pages < pageLimit && readPage(keys); ++pages) {
    }
    return keys;
}

TEST_F(BlankValuesTest, BlankAndLineBreakKeysPageThroughEveryPlainListing)
{
    const auto client = NewFacade();
    for (const std::string& key : kBlankKeys) {
        // Each key becomes both an object and an open multipart upload, so all three listings
        // below must yield the same seven keys.
        const PutObjectOutcome put = client->PutObject(kBucket, key, Body("data of " + key));
        ASSERT_TRUE(put.isSuccess()) << Printable(key) << " " << put.error().Code();
        ASSERT_TRUE(client->InitiateMultipartUpload(InitiateMultipartUploadRequest(kBucket, key)).isSuccess());
        const GetObjectOutcome got = client->GetObject(kBucket, key);
        ASSERT_TRUE(got.isSuccess()) << Printable(key) << " " << got.error().Code();
        std::string content;
        // A NUL delimiter reads the whole body in one call, because these bodies hold no NUL byte.
        std::getline(*got.result().Content(), content, '\0');
        EXPECT_EQ("data of " + key, content) << Printable(key);
    }
    // Listings return keys in sorted order, so the expected result is the written keys, sorted.
    std::vector<std::string> expected = kBlankKeys;
    std::sort(expected.begin(), expected.end());
    // A next marker read as empty would give the first page again and again.
    const std::size_t pageLimit = kBlankKeys.size() + 2;

    // Seven keys at one per page take seven pages, and the limit of nine allows only a short
    // overrun. A first page that keeps repeating therefore shows up as duplicate keys in the
    // comparison, not as an endless loop.
    ListObjectsRequest objects(kBucket);
    objects.SetMaxKeys(1);
    EXPECT_EQ(expected, ReadEveryPage(
                            [&](std::vector<std::string>& keys) {
                                const ListObjectsOutcome page = client->ListObjects(objects);
                                EXPECT_TRUE(page.isSuccess()) << page.error().Code();
                                for (const ListedObject& object : page.result().Objects()) {
                                    keys.push_back(object.Key());
                                }
                                // The next request starts after this marker, so it has to keep the
                                // key's blanks exactly as listed.
                                objects.SetMarker(page.result().NextMarker());
                                return page.result().IsTruncated();
                            },
                            pageLimit));

    ListObjectVersionsRequest versions(kBucket);
    versions.SetMaxKeys(1);
    EXPECT_EQ(expected, ReadEveryPage(
                            [&](std::vector<std::string>& keys) {
                                const ListObjectVersionsOutcome page = client->ListObjectVersions(versions);
                                EXPECT_TRUE(page.isSuccess()) << page.error().Code();
                                for (const ListedObjectVersion& version : page.result().ObjectVersions()) {
                                    keys.push_back(version.Key());
                                }
                                // The key marker and the version ID marker are both passed on,
                                // because together they say where the next page starts.
                                versions.SetKeyMarker(page.result().NextKeyMarker());
                                versions.SetVersionIdMarker(page.result().NextVersionIdMarker());
                                return page.result().IsTruncated();
                            },
                            pageLimit));

    ListMultipartUploadsRequest uploads(kBucket);
    uploads.SetMaxUploads(1);
    EXPECT_EQ(expected, ReadEveryPage(
                            [&](std::vector<std::string>& keys) {
                                const ListMultipartUploadsOutcome page = client->ListMultipartUploads(uploads);
                                EXPECT_TRUE(page.isSuccess()) << page.error().Code();
                                for (const MultipartUpload& upload : page.result().MultipartUploadList()) {
                                    keys.push_back(upload.Key());
                                }
                                // The upload ID marker is passed on with the key marker, so a page
                                // can resume between two uploads of one key.
                                uploads.SetKeyMarker(page.result().NextKeyMarker());
                                uploads.SetUploadIdMarker(page.result().NextUploadIdMarker());
                                return page.result().IsTruncated();
                            },
                            pageLimit));
}

TEST_F(BlankValuesTest, BlankTagsDescriptionsAndRuleIdsComeBackAsWritten)
{
    const auto client = NewFacade();
    ASSERT_TRUE(client->PutObject(kBucket, "k", Body("x")).isSuccess());
    // Blanks appear as a key, as a value and around text, and a line break appears as a value, so
    // both keys and values of blank-only and blank-padded content are checked.
    const TagSet tags = {Tag(" ", "  "), Tag("t", "\n"), Tag("\t", " v ")};
    ASSERT_TRUE(client->SetObjectTagging(SetObjectTaggingRequest(kBucket, "k", tags)).isSuccess());
    const GetObjectTaggingOutcome objectTags = client->GetObjectTagging(GetObjectTaggingRequest(kBucket, "k"));
    ASSERT_TRUE(objectTags.isSuccess()) << objectTags.error().Code();
    EXPECT_EQ(Pairs(tags), Pairs(objectTags.result().Tags()));

    ASSERT_TRUE(client->SetBucketTagging(SetBucketTaggingRequest(kBucket, tags)).isSuccess());
    const GetBucketTaggingOutcome bucketTags = client->GetBucketTagging(GetBucketTaggingRequest(kBucket));
    ASSERT_TRUE(bucketTags.isSuccess()) << bucketTags.error().Code();
    EXPECT_EQ(Pairs(tags), Pairs(bucketTags.result().Tags()));

    PutLiveChannelRequest channel(kBucket, "show");
    // The description is only spaces, and all three spaces must come back.
    channel.SetDescription("   ");
    ASSERT_TRUE(client->PutLiveChannel(channel).isSuccess());
    const GetLiveChannelInfoOutcome info = client->GetLiveChannelInfo(GetLiveChannelInfoRequest(kBucket, "show"));
    ASSERT_TRUE(info.isSuccess()) << info.error().Code();
    EXPECT_EQ("   ", info.result().Description());

    LifecycleRule rule;
    rule.SetID("  ");
    // The rule gets a one-day expiration so it has an action besides its blank ID.
    rule.Expiration().SetDays(1);
    SetBucketLifecycleRequest lifecycle(kBucket);
    lifecycle.AddLifecycleRule(rule);
    const VoidOutcome set = client->SetBucketLifecycle(lifecycle);
    // The error message is printed too, so a refusal of the blank ID shows its reason.
    ASSERT_TRUE(set.isSuccess()) << set.error().Code() << ": " << set.error().Message();
    const GetBucketLifecycleOutcome rules = client->GetBucketLifecycle(GetBucketLifecycleRequest(kBucket));
    ASSERT_TRUE(rules.isSuccess()) << rules.error().Code();
    ASSERT_EQ(1u, rules.result().LifecycleRules().size());
    EXPECT_EQ("  ", rules.result().LifecycleRules()[0].ID());
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud

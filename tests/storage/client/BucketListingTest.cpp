/*
 * Pages through listings served by the emulator and checks that every entry arrives once, in
 * order, with no extra pages. BucketListingTest stores kKeys in SetUp and runs each row of
 * kListingCases through the object, version and multipart upload listings. Each page's next
 * markers go into the next request, and the results collect in Visited. Further tests cover the
 * convenience overloads, a missing bucket, and the bucket and inventory listings. They also cover
 * an emulator fault that drops a truncated page's next marker, which the client must report as an
 * error after a single request.
 */
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "EmulatorClientFixture.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

// Keys with a control character, a space and "&" need URL encoding on the way back.
const std::vector<std::string> kKeys = {"a",       "a b",       "a&b",   "dir/x", "dir/y",
                                        "dir/s/z", "e\x01" "f", "other/q", "zz"};

// One listing shape: the instance name, the prefix and delimiter to send, the page size, and the
// keys and common prefixes the whole listing must yield. Keys may be given in any order; prefixes
// must be given in listing order.
struct ListingCase
{
    const char* name;
    std::string prefix;
    std::string delimiter;
    // Sent as max keys or max uploads; it also sets the expected page count.
    int maxKeys;
    std::vector<std::string> keys;
    std::vector<std::string> prefixes;
};

// For example RolledUpOneByOne rolls dir/ and other/ into two common prefixes and leaves five
// keys, which makes seven entries at one per page.
const ListingCase kListingCases[] = {
    {"AllOneByOne", "", "", 1, kKeys, {}},
    {"RolledUpOneByOne", "", "/", 1, {"a", "a b", "a&b", "e\x01" "f", "zz"}, {"dir/", "other/"}},
    {"UnderAPrefixTwoAtATime", "dir/", "/", 2, {"dir/x", "dir/y"}, {"dir/s/"}},
    {"WholePage", "", "/", 1000, {"a", "a b", "a&b", "e\x01" "f", "zz"}, {"dir/", "other/"}},
};

// Every key and prefix, each once, in the order the pages gave them.
struct Visited
{
    std::vector<std::string> keys;
    std::vector<std::string> prefixes;
    // Incremented by the paging loops after each request, so it ends equal to the number of
    // requests made.
    int pages = 0;
};

class BucketListingTest : public EmulatorClientFixture, public ::testing::WithParamInterface<ListingCase>
{
protected:
    // Stores each key directly through the emulator, bypassing the client, with a body of "data of
    // " plus the key; the object listing later checks each entry's size against that body.
    void SetUp() override
    {
        EmulatorClientFixture::SetUp();
        for (const std::string& key : kKeys) {
            ASSERT_TRUE(emulator->PutObject(kBucket, key, "data of " + key));
        }
    }

    // Keys are compared sorted, as the listing returns them, and prefixes as written. The page
    // count is the number of entries divided by the page size, rounded up: UnderAPrefixTwoAtATime
    // has two keys and one prefix, so (3 + 2 - 1) / 2 = 2 pages, and WholePage has seven entries,
    // so (7 + 999) / 1000 = 1.
    static void ExpectEveryEntryOnce(const ListingCase& c, const Visited& visited)
    {
        std::vector<std::string> sortedKeys = c.keys;
        std::sort(sortedKeys.begin(), sortedKeys.end());
        EXPECT_EQ(sortedKeys, visited.keys);
        EXPECT_EQ(c.prefixes, visited.prefixes);
        const std::size_t entries = c.keys.size() + c.prefixes.size();
        EXPECT_EQ(static_cast<int>((entries + c.maxKeys - 1) / c.maxKeys), visited.pages);
    }
};

TEST_P(BucketListingTest, ListObjectsVisitsEveryEntryOnce)
{
    const ListingCase& c = GetParam();
    const auto client = NewFacade();
    Visited visited;
    ListObjectsRequest request(kBucket);
    request.SetPrefix(c.prefix);
    request.SetDelimiter(c.delimiter);
    request.SetMaxKeys(c.maxKeys);
    // With URL encoding requested, keys with a space, "&" or a control character come back
    // encoded. Comparing them with the raw kKeys therefore requires the client to return them
    // decoded.
    request.SetEncodingType("url");
    // Fifty pages is well above any case, which needs at most nine. A marker that fails to advance
    // ends the loop and shows up as duplicate keys and a wrong page count.
    for (bool more = true; more && visited.pages < 50; ++visited.pages) {
        const ListObjectsOutcome outcome = client->ListObjects(request);
        ASSERT_TRUE(outcome.isSuccess()) << outcome.error().Code() << ": " << outcome.error().Message();
        const ListObjectsResult& page = outcome.result();
        for (const ListedObject& object : page.Objects()) {
            visited.keys.push_back(object.Key());
            // Each body was "data of " plus the key, so a matching size ties the entry to its
            // object.
            EXPECT_EQ(static_cast<std::int64_t>(("data of " + object.Key()).size()), object.Size());
        }
        visited.prefixes.insert(visited.prefixes.end(), page.CommonPrefixes().begin(), page.CommonPrefixes().end());
        // The page must echo the prefix that was sent, including the empty one.
        EXPECT_EQ(c.prefix, page.Prefix());
        more = page.IsTruncated();
        // The marker is copied from every page, including the last, where the loop then stops
        // without using it.
        request.SetMarker(page.NextMarker());
    }
    ExpectEveryEntryOnce(c, visited);
}

TEST_P(BucketListingTest, ListObjectVersionsVisitsEveryEntryOnce)
{
    const ListingCase& c = GetParam();
    const auto client = NewFacade();
    Visited visited;
    ListObjectVersionsRequest request(kBucket);
    request.SetPrefix(c.prefix);
    request.SetDelimiter(c.delimiter);
    request.SetMaxKeys(c.maxKeys);
    request.SetEncodingType("url");
    for (bool more = true; more && visited.pages < 50; ++visited.pages) {
        const ListObjectVersionsOutcome outcome = client->ListObjectVersions(request);
        ASSERT_TRUE(outcome.isSuccess()) << outcome.error().Code() << ": " << outcome.error().Message();
        const ListObjectVersionsResult& page = outcome.result();
        for (const ListedObjectVersion& version : page.ObjectVersions()) {
            visited.keys.push_back(version.Key());
            // Each key was stored once, so its only version is the latest and there are no delete
            // markers.
            EXPECT_TRUE(version.IsLatest());
        }
        EXPECT_TRUE(page.DeleteMarkers().empty());
        visited.prefixes.insert(visited.prefixes.end(), page.CommonPrefixes().begin(), page.CommonPrefixes().end());
        more = page.IsTruncated();
        request.SetKeyMarker(page.NextKeyMarker());
        request.SetVersionIdMarker(page.NextVersionIdMarker());
    }
    ExpectEveryEntryOnce(c, visited);
}

TEST_P(BucketListingTest, ListMultipartUploadsVisitsEveryUploadOnce)
{
    const ListingCase& c = GetParam();
    const auto client = NewFacade();
    // Two uploads of one key: a page may end between them. A key that XML cannot carry
    // is refused at upload, so only objects stored before can hold one.
    const std::string uncarriable = "e\x01" "f";
    // Each key gets two uploads, so a one-entry page can end between two uploads of the same key,
    // and only the upload ID marker can resume from there.
    for (const std::string& key : kKeys) {
        for (int i = 0; i < 2; ++i) {
            const InitiateMultipartUploadOutcome initiated =
                client->InitiateMultipartUpload(InitiateMultipartUploadRequest(kBucket, key));
            // The refused key returns its error code and is not counted, and continue skips the
            // success assertion that would otherwise stop the test.
            if (key == uncarriable) {
                EXPECT_EQ("InvalidObjectName", initiated.error().Code());
                continue;
            }
            ASSERT_TRUE(initiated.isSuccess());
        }
    }
    // The expected keys are the case's keys without the refused one, each listed twice and then
    // sorted, so the two uploads of a key sit side by side as the listing returns them.
    std::vector<std::string> expectedKeys;
    std::copy_if(c.keys.begin(), c.keys.end(), std::back_inserter(expectedKeys),
                 [&](const std::string& key) { return key != uncarriable; });
    const std::vector<std::string> once = expectedKeys;
    expectedKeys.insert(expectedKeys.end(), once.begin(), once.end());
    Visited visited;
    std::vector<std::string> uploadIds;
    ListMultipartUploadsRequest request(kBucket);
    request.SetPrefix(c.prefix);
    request.SetDelimiter(c.delimiter);
    request.SetMaxUploads(c.maxKeys);
    request.SetEncodingType("url");
    // Eighty pages allows for twice as many uploads as keys at one per page; AllOneByOne needs
    // sixteen.
    for (bool more = true; more && visited.pages < 80; ++visited.pages) {
        const ListMultipartUploadsOutcome outcome = client->ListMultipartUploads(request);
        ASSERT_TRUE(outcome.isSuccess()) << outcome.error().Code() << ": " << outcome.error().Message();
        const ListMultipartUploadsResult& page = outcome.result();
        for (const MultipartUpload& upload : page.MultipartUploadList()) {
            visited.keys.push_back(upload.Key());
            uploadIds.push_back(upload.UploadId());
        }
        visited.prefixes.insert(visited.prefixes.end(), page.CommonPrefixes().begin(), page.CommonPrefixes().end());
        more = page.IsTruncated();
        request.SetKeyMarker(page.NextKeyMarker());
        request.SetUploadIdMarker(page.NextUploadIdMarker());
    }
    std::sort(expectedKeys.begin(), expectedKeys.end());
    EXPECT_EQ(expectedKeys, visited.keys);
    EXPECT_EQ(c.prefixes, visited.prefixes);
    // Sorting the upload IDs and searching for neighbours that are equal shows that no upload was
    // listed on two pages.
    std::sort(uploadIds.begin(), uploadIds.end());
    EXPECT_EQ(uploadIds.end(), std::adjacent_find(uploadIds.begin(), uploadIds.end()));
}

// Names each instance after its case, for example ListObjectsVisitsEveryEntryOnce/RolledUpOneByOne
// under the Pages prefix.
INSTANTIATE_TEST_SUITE_P(Pages, BucketListingTest, ::testing::ValuesIn(kListingCases),
                         [](const ::testing::TestParamInfo<ListingCase>& info) { return info.param.name; });

// Uses the overloads that take only a bucket, or a bucket and a prefix, and checks the error codes
// for a missing bucket and for an invalid bucket name.
TEST_F(EmulatorClientFixture, ListingConvenienceFormsAndMissingBucket)
{
    ASSERT_TRUE(emulator->PutObject(kBucket, "p/1", "x"));
    ASSERT_TRUE(emulator->PutObject(kBucket, "q", "x"));
    const auto client = NewFacade();
    const ListObjectsOutcome all = client->ListObjects(kBucket);
    ASSERT_TRUE(all.isSuccess());
    EXPECT_EQ(2u, all.result().Objects().size());
    const ListObjectsOutcome underP = client->ListObjects(kBucket, "p/");
    ASSERT_TRUE(underP.isSuccess());
    ASSERT_EQ(1u, underP.result().Objects().size());
    EXPECT_EQ("p/1", underP.result().Objects()[0].Key());
    // The listing carries a request ID, which must not be empty.
    EXPECT_FALSE(underP.result().RequestId().empty());
    const ListObjectVersionsOutcome versions = client->ListObjectVersions(kBucket, "q");
    ASSERT_TRUE(versions.isSuccess());
    ASSERT_EQ(1u, versions.result().ObjectVersions().size());

    const ListObjectsOutcome missing = client->ListObjects("no-such-bucket");
    ASSERT_FALSE(missing.isSuccess());
    EXPECT_EQ("NoSuchBucket", missing.error().Code());
    const ListObjectVersionsOutcome invalid = client->ListObjectVersions("Bad_Bucket");
    // An invalid name yields ValidateError rather than a service error code.
    EXPECT_EQ("ValidateError", invalid.error().Code());
}

TEST_F(EmulatorClientFixture, ListBucketsVisitsEveryBucketOnce)
{
    // The names are in sorted order, so the expected listing for a prefix is this vector filtered
    // by that prefix.
    const std::vector<std::string> names = {"a-1", "a-2", "b-1", "bucket", "c-1"};
    for (const std::string& name : names) {
        // kBucket is not created again; the final count of names.size() buckets means it is
        // already one of these names.
        if (name != kBucket) {
            ASSERT_TRUE(emulator->CreateBucket(name));
        }
    }
    const auto client = NewFacade();
    for (const std::string prefix : {"", "a-"}) {
        std::vector<std::string> visited;
        // The prefix, an empty marker and one bucket per page.
        ListBucketsRequest request(prefix, "", 1);
        int pages = 0;
        for (bool more = true; more && pages < 20; ++pages) {
            const ListBucketsOutcome outcome = client->ListBuckets(request);
            ASSERT_TRUE(outcome.isSuccess()) << outcome.error().Code();
            for (const ListedBucket& bucket : outcome.result().Buckets()) {
                visited.push_back(bucket.Name());
                // The emulator reports the same owner ID and location for every bucket.
                EXPECT_EQ("ak-long", bucket.Owner().Id());
                EXPECT_EQ("local", bucket.Location());
            }
            more = outcome.result().IsTruncated();
            request.SetMarker(outcome.result().NextMarker());
        }
        std::vector<std::string> expected;
        std::copy_if(names.begin(), names.end(), std::back_inserter(expected),
                     [&](const std::string& name) { return name.compare(0, prefix.size(), prefix) == 0; });
        EXPECT_EQ(expected, visited);
        // One bucket per page and no empty last page: five pages for the empty prefix and two for
        // "a-".
        EXPECT_EQ(static_cast<int>(expected.size()), pages);
    }
    // The form without arguments returns every bucket in a single answer.
    const ListBucketsOutcome all = client->ListBuckets();
    ASSERT_TRUE(all.isSuccess());
    EXPECT_EQ(names.size(), all.result().Buckets().size());
}

TEST_F(EmulatorClientFixture, InventoryListingVisitsEveryConfigurationOnce)
{
    const auto client = NewFacade();
    // More than one page of the service's hundred.
    std::vector<std::string> ids;
    for (int i = 0; i < 205; ++i) {
        // IDs contain a space, and odd ones end in "&x". Numbering from 1000 + i gives each ID
        // four digits, so string order matches numeric order.
        ids.push_back("inv " + std::to_string(1000 + i) + (i % 2 ? "&x" : ""));
        InventoryConfiguration configuration;
        configuration.SetId(ids.back());
        // Only every third configuration is enabled, so the listing must also return disabled
        // ones.
        configuration.SetIsEnabled(i % 3 == 0);
        const VoidOutcome set =
            client->SetBucketInventoryConfiguration(SetBucketInventoryConfigurationRequest(kBucket, configuration));
        ASSERT_TRUE(set.isSuccess()) << set.error().Code();
    }
    std::vector<std::string> visited;
    ListBucketInventoryConfigurationsRequest request(kBucket);
    int pages = 0;
    for (bool more = true; more && pages < 10; ++pages) {
        const ListBucketInventoryConfigurationsOutcome outcome = client->ListBucketInventoryConfigurations(request);
        ASSERT_TRUE(outcome.isSuccess()) << outcome.error().Code();
        for (const InventoryConfiguration& configuration : outcome.result().InventoryConfigurations()) {
            visited.push_back(configuration.Id());
        }
        more = outcome.result().IsTruncated();
        // Inventory listings page by continuation token instead of a marker.
        request.SetContinuationToken(outcome.result().NextContinuationToken());
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, visited);
    // 205 configurations at a hundred per page come as 100, 100 and 5, which is three pages.
    EXPECT_EQ(3, pages);
}

// One paged listing, asked for one entry a page of a bucket that holds two or more.
struct TruncatedPageCase
{
    const char* operation; // as the emulator's fault rules name it
    std::function<std::pair<YssError, bool>(const YssClient&)> listFirstPage; // error, truncated
    // The error code and message the client must report once the marker is gone.
    const char* code;
    const char* message;
};

// Reduces any listing outcome to its error and its truncation flag, so cases with different
// outcome types fit one table. The result is read even on failure, where the cases expect it to
// report no truncation.
template <typename Outcome>
std::pair<YssError, bool> FirstPage(const Outcome& outcome)
{
    return {outcome.error(), outcome.result().IsTruncated()};
}

TEST_F(EmulatorClientFixture, ATruncatedPageWithoutAUsableMarkerIsAnError)
{
    // Creates at least two entries for each listing: objects, uploads and live channels for "a"
    // and "b", the extra bucket, two parts, and over a hundred inventory configurations. This
    // makes every first page truncated.
    const auto client = NewFacade();
    ASSERT_TRUE(emulator->CreateBucket("bucket-2"));
    std::string uploadId;
    for (const char* key : {"a", "b"}) {
        ASSERT_TRUE(emulator->PutObject(kBucket, key, "x"));
        const InitiateMultipartUploadOutcome initiated =
            client->InitiateMultipartUpload(InitiateMultipartUploadRequest(kBucket, key));
        ASSERT_TRUE(initiated.isSuccess());
        // Each pass overwrites uploadId, so it ends as the upload of "b", which the parts below
        // and the ListParts case use.
        uploadId = initiated.result().UploadId();
        ASSERT_TRUE(client->PutLiveChannel(PutLiveChannelRequest(kBucket, std::string("channel-") + key)).isSuccess());
    }
    for (int part = 1; part <= 2; ++part) {
        ASSERT_TRUE(client->UploadPart(UploadPartRequest(kBucket, "b", part, uploadId, Body("part"))).isSuccess());
    }
    // One more than the service's page of a hundred.
    for (int i = 0; i < 101; ++i) {
        InventoryConfiguration configuration;
        configuration.SetId("inv-" + std::to_string(1000 + i));
        ASSERT_TRUE(client
                        ->SetBucketInventoryConfiguration(
                            SetBucketInventoryConfigurationRequest(kBucket, configuration))
                        .isSuccess());
    }
    const TruncatedPageCase cases[] = {
        {"ListObjects",
         [](const YssClient& c) {
             ListObjectsRequest request(kBucket);
             request.SetMaxKeys(1);
             return FirstPage(c.ListObjects(request));
         },
         "ParseXMLError", "Parsing ListObject result fail."},
        {"ListObjectVersions",
         [](const YssClient& c) {
             ListObjectVersionsRequest request(kBucket);
             request.SetMaxKeys(1);
             return FirstPage(c.ListObjectVersions(request));
         },
         "ParseXMLError", "Parsing ListObjectVersions result fail."},
        {"ListMultipartUploads",
         [](const YssClient& c) {
             ListMultipartUploadsRequest request(kBucket);
             request.SetMaxUploads(1);
             return FirstPage(c.ListMultipartUploads(request));
         },
         "ListMultipartUploads", "Parse Error"},
        {"ListParts",
         [&](const YssClient& c) {
             // uploadId is captured by reference and was set above, before the table is built.
             ListPartsRequest request(kBucket, "b", uploadId);
             request.SetMaxParts(1);
             return FirstPage(c.ListParts(request));
         },
         "ListParts", "Parse Error"},
        {"ListBuckets", [](const YssClient& c) { return FirstPage(c.ListBuckets(ListBucketsRequest("", "", 1))); },
         "ParseXMLError", "Parsing ListBuckets result fail."},
        {"ListLiveChannel",
         [](const YssClient& c) {
             ListLiveChannelRequest request(kBucket);
             request.SetMaxKeys(1);
             return FirstPage(c.ListLiveChannel(request));
         },
         "GetLiveChannelStatError", "Parse Error"},
        {"ListBucketInventory",
         [](const YssClient& c) {
             return FirstPage(c.ListBucketInventoryConfigurations(ListBucketInventoryConfigurationsRequest(kBucket)));
         },
         "ParseXMLError", "Parsing ListBucketInventoryConfigurations result fail."},
    };
    for (const TruncatedPageCase& c : cases) {
        // Without the fault, the first page must succeed and be truncated; otherwise there would
        // be no marker for the fault to remove.
        const std::pair<YssError, bool> whole = c.listFirstPage(*client);
        EXPECT_EQ("", whole.first.Code()) << c.operation;
        EXPECT_TRUE(whole.second) << c.operation << " gave no second page to lose";

        YssEmulator::FaultRule rule;
        rule.operation = c.operation;
        // The emulator removes the next marker from this operation's answer, leaving a truncated
        // page with nothing to resume from.
        rule.action = YssEmulator::FaultAction::NoNextMarker;
        emulator->AddFaultRule(rule);
        // Count is read before and after the call, and a difference of exactly one shows that the
        // client reported the error without repeating the request.
        const int before = Count(c.operation);
        const std::pair<YssError, bool> cut = c.listFirstPage(*client);
        EXPECT_EQ(c.code, cut.first.Code()) << c.operation;
        EXPECT_EQ(c.message, cut.first.Message()) << c.operation;
        // The failed outcome must not claim that more pages follow.
        EXPECT_FALSE(cut.second) << c.operation;
        EXPECT_EQ(1, Count(c.operation) - before) << c.operation << " was asked again";
    }
}

// A single object fits on one page, so the answer is not truncated and its missing marker must not
// be treated as an error.
TEST_F(EmulatorClientFixture, ALastPageNeedsNoMarker)
{
    ASSERT_TRUE(emulator->PutObject(kBucket, "a", "x"));
    YssEmulator::FaultRule rule;
    rule.operation = "ListObjects";
    rule.action = YssEmulator::FaultAction::NoNextMarker;
    rule.count = -1;
    emulator->AddFaultRule(rule);
    const ListObjectsOutcome all = NewFacade()->ListObjects(kBucket);
    ASSERT_TRUE(all.isSuccess()) << all.error().Code();
    EXPECT_FALSE(all.result().IsTruncated());
    EXPECT_EQ(1u, all.result().Objects().size());
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud

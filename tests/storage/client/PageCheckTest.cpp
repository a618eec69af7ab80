/*
 * Tests HasUsableNextMarker, which decides whether the marker a listing answer names may be sent
 * to fetch the following page. Each table row sets the same sent marker on several request kinds
 * and wraps the answer's marker in the matching result XML, then expects one verdict for every
 * kind. Object, bucket and live channel listings use a single marker. Version and multipart upload
 * listings pair a key marker with a second marker. Part listings compare numbers and inventory
 * listings compare tokens. Across the cases, an empty or unchanged marker is refused, so paging
 * cannot loop on one page.
 */
#include <string>

#include <gtest/gtest.h>

#include "storage/client/PageCheck.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

TEST(PageCheckTest, ANextMarkerMustLeadPastTheOneSent)
{
    // Each row gives the marker sent on the request (nullptr means none, as on a first page), the
    // marker the answer names, and whether it may be used; the "byte order" row expects a
    // multi-byte next marker to count as past "z".
    const struct
    {
        const char* name;
        const char* sent;
        const char* next;
        bool usable;
    } cases[] = {
        {"first page", nullptr, "a", true},  {"first page, blank key", nullptr, " ", true},
        {"no marker", nullptr, "", false},   {"forward", "a", "b", true},
        {"the same", "b", "b", false},       {"going back", "b", "a", false},
        {"byte order", "z", "\xc3\xa9", true},
    };
    // Fresh requests are built for every row, so a marker set by an earlier row cannot leak into a
    // later one.
    for (const auto& c : cases) {
        ListObjectsRequest objects("bucket");
        ListBucketsRequest buckets;
        ListLiveChannelRequest channels("bucket");
        // Without a sent marker any non-empty next marker passes, even a single space, while an
        // empty one fails ("no marker" row).
        if (c.sent != nullptr) {
            objects.SetMarker(c.sent);
            buckets.SetMarker(c.sent);
            channels.SetMarker(c.sent);
        }
        // The same NextMarker element goes into all three results, so only the root element
        // differs between listing kinds.
        const std::string next = std::string("<NextMarker>") + c.next + "</NextMarker>";
        EXPECT_EQ(c.usable, HasUsableNextMarker(objects, ListObjectsResult("<ListBucketResult>" + next +
                                                                           "</ListBucketResult>")))
            << c.name;
        EXPECT_EQ(c.usable, HasUsableNextMarker(buckets, ListBucketsResult("<ListAllMyBucketsResult>" + next +
                                                                           "</ListAllMyBucketsResult>")))
            << c.name;
        EXPECT_EQ(c.usable, HasUsableNextMarker(channels, ListLiveChannelResult("<ListLiveChannelResult>" + next +
                                                                                "</ListLiveChannelResult>")))
            << c.name;
    }
}

// A pair of markers may keep its key while the second marker changes: sent ("a","1") then next
// ("a","2") is usable, but ("a","1") again is not, and an empty next key fails even when the id
// moves.
TEST(PageCheckTest, AKeyMarkerMayStayWhileItsSecondMarkerMoves)
{
    const struct
    {
        const char* name;
        const char* sentKey;
        const char* sentId;
        const char* nextKey;
        const char* nextId;
        bool usable;
    } cases[] = {
        {"next key", "a", "1", "b", "", true},       {"same key, next id", "a", "1", "a", "2", true},
        {"same key and id", "a", "1", "a", "1", false}, {"no key", "a", "1", "", "2", false},
        {"key going back", "b", "", "a", "1", false},
    };
    for (const auto& c : cases) {
        ListObjectVersionsRequest versions("bucket");
        // The "key going back" row sends an empty id, so a smaller next key is refused even though
        // the answer adds an id.
        versions.SetKeyMarker(c.sentKey);
        versions.SetVersionIdMarker(c.sentId);
        ListMultipartUploadsRequest uploads("bucket");
        uploads.SetKeyMarker(c.sentKey);
        uploads.SetUploadIdMarker(c.sentId);
        const std::string key = std::string("<NextKeyMarker>") + c.nextKey + "</NextKeyMarker>";
        EXPECT_EQ(c.usable, HasUsableNextMarker(versions, ListObjectVersionsResult(
                                                              "<ListVersionsResult>" + key + "<NextVersionIdMarker>" +
                                                              c.nextId + "</NextVersionIdMarker></ListVersionsResult>")))
            << c.name;
        EXPECT_EQ(c.usable,
                  HasUsableNextMarker(uploads, ListMultipartUploadsResult(
                                                   "<ListMultipartUploadsResult>" + key + "<NextUploadIdMarker>" +
                                                   c.nextId + "</NextUploadIdMarker></ListMultipartUploadsResult>")))
            << c.name;
    }
}

// Part markers are numbers: with none sent, a next of 1 passes; once 3 is sent, 0, 2 and 3 are all
// refused, so only a larger number moves the listing on.
TEST(PageCheckTest, PartNumbersMoveUpAndTokensChange)
{
    ListPartsRequest parts("bucket", "key", "upload");
    EXPECT_TRUE(HasUsableNextMarker(parts, ListPartsResult("<ListPartsResult><NextPartNumberMarker>1"
                                                           "</NextPartNumberMarker></ListPartsResult>")));
    parts.SetPartNumberMarker(3);
    for (const char* next : {"0", "2", "3"}) {
        EXPECT_FALSE(HasUsableNextMarker(parts, ListPartsResult(std::string("<ListPartsResult><NextPartNumberMarker>") +
                                                                next + "</NextPartNumberMarker></ListPartsResult>")))
            << next;
    }
    // Tokens are compared for change, not order: with "t1" sent, "t0" passes though it sorts
    // earlier, while "t1" again or an empty token fails.
    ListBucketInventoryConfigurationsRequest inventories("bucket");
    inventories.SetContinuationToken("t1");
    const auto page = [](const char* token) {
        return ListBucketInventoryConfigurationsResult(
            std::string("<ListInventoryConfigurationsResult><NextContinuationToken>") + token +
            "</NextContinuationToken></ListInventoryConfigurationsResult>");
    };
    EXPECT_TRUE(HasUsableNextMarker(inventories, page("t0")));
    EXPECT_FALSE(HasUsableNextMarker(inventories, page("t1")));
    EXPECT_FALSE(HasUsableNextMarker(inventories, page("")));
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud

/*
 * Checks the pure planning functions of multipart transfers without any service: FitPartSize and
 * PartCount on a table of object sizes, PartLength and CoversAllParts on small sets, ListAllParts
 * against a sender that replays canned ListParts pages, and PlanParts sorting listed parts into
 * done and to-do. The listing pages are XML built by PartXml and Page and parsed by
 * ListPartsResult, so the parser and the paging rules are exercised together.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "storage/resumable/MultipartPlan.h"
#include "storage/resumable/PartSizing.h"

namespace QuendalCloud {
namespace YSS {
namespace {

constexpr std::uint64_t kPart = 102400;
constexpr std::uint64_t kGiB = 1024ULL * 1024 * 1024;
constexpr std::uint64_t kTiB = 1024 * kGiB;

// One row: the object and part size asked for, the part size FitPartSize must return, and the part
// count that size gives.
struct SizingCase
{
    std::uint64_t objectSize;
    std::uint64_t partSize;
    std::uint64_t fittedPartSize;
    std::uint64_t count;
};

class PartSizingTest : public ::testing::TestWithParam<SizingCase>
{
};

TEST_P(PartSizingTest, FitsAtMostTenThousandParts)
{
    const SizingCase& c = GetParam();
    const std::uint64_t fitted = FitPartSize(c.objectSize, c.partSize);
    EXPECT_EQ(fitted, c.fittedPartSize);
    // The count comes from the fitted size, so each row also checks that the fit leaves at most
    // 10000 parts.
    EXPECT_EQ(PartCount(c.objectSize, fitted), c.count);
}

// The rows expect the size to double until the count fits: 40000 * kPart + 1 bytes takes 40001
// parts at kPart, 20001 at 2 * kPart, 10001 at 4 * kPart and 5001 at 8 * kPart. For 40 TiB, 4 GiB
// parts would still take 10240 parts, and ceil(40 TiB / 10000) is 4398046512. An empty object
// keeps the asked size with 0 parts.
INSTANTIATE_TEST_SUITE_P(Sizes, PartSizingTest,
                         ::testing::Values(SizingCase{1, kPart, kPart, 1}, SizingCase{kPart, kPart, kPart, 1},
                                           SizingCase{kPart + 1, kPart, kPart, 2},
                                           SizingCase{10000 * kPart, kPart, kPart, 10000},
                                           SizingCase{10000 * kPart + 1, kPart, 2 * kPart, 5001},
                                           SizingCase{40000 * kPart + 1, kPart, 8 * kPart, 5001},
                                           SizingCase{0, kPart, kPart, 0},
                                           // Doubling 4 GiB would pass the largest part: the
                                           // smallest size that fits instead.
                                           SizingCase{40 * kTiB, kGiB, 4398046512, 10000},
                                           SizingCase{40000 * kGiB, kGiB, 4 * kGiB, 10000},
                                           SizingCase{10000 * MaxPartSize, kGiB, MaxPartSize, 10000}),
                         [](const ::testing::TestParamInfo<SizingCase>& info) {
                             // Test names come from the object size, so every row needs its own
                             // size; two equal sizes would give two tests of one name.
                             return "ObjectOf" + std::to_string(info.param.objectSize) + "Bytes";
                         });

TEST(PartLengthTest, LastPartHoldsTheRest)
{
    // 2 * kPart + 1 bytes make two full parts and a 1-byte third; part numbers start at 1, so 0
    // and one past the last give length 0.
    const std::uint64_t size = 2 * kPart + 1;
    EXPECT_EQ(PartLength(size, kPart, 1), kPart);
    EXPECT_EQ(PartLength(size, kPart, 2), kPart);
    EXPECT_EQ(PartLength(size, kPart, 3), 1u);
    EXPECT_EQ(PartLength(size, kPart, 0), 0u);
    EXPECT_EQ(PartLength(size, kPart, 4), 0u);
}

TEST(PartLengthTest, CoverageNeedsEveryNumber)
{
    // The numbers must be exactly 1 through the count: a gap fails, and so does a shifted set of
    // the right size; a plan of 0 is covered by no parts.
    EXPECT_TRUE(CoversAllParts({1, 2, 3}, 3));
    EXPECT_FALSE(CoversAllParts({1, 3}, 3));
    EXPECT_FALSE(CoversAllParts({2, 3, 4}, 3));
    EXPECT_TRUE(CoversAllParts({}, 0));
}

// The ETag and CRC fields are derived from the part number, so the parts of a page differ.
std::string PartXml(int number, std::uint64_t size)
{
    return "<Part><PartNumber>" + std::to_string(number) + "</PartNumber><Size>" + std::to_string(size) +
           "</Size><ETag>\"e" + std::to_string(number) + "\"</ETag><HashCrc64ecma>" + std::to_string(number) +
           "</HashCrc64ecma></Part>";
}

ListPartsOutcome Page(const std::vector<int>& numbers, bool truncated, int nextMarker)
{
    std::string xml = "<ListPartsResult><IsTruncated>" + std::string(truncated ? "true" : "false") +
                      "</IsTruncated><NextPartNumberMarker>" + std::to_string(nextMarker) + "</NextPartNumberMarker>";
    for (int number : numbers) {
        xml += PartXml(number, kPart);
    }
    xml += "</ListPartsResult>";
    return ListPartsResult(xml);
}

// One listing scenario: the pages handed out in turn, the planned part count, the markers the
// listing must ask with, the parts it keeps and its return value, 0 or -1.
struct ListingCase
{
    const char* name;
    std::vector<ListPartsOutcome> pages;
    std::uint64_t planned;
    std::vector<std::string> markersAsked;
    // Parts kept: the pages read before a page that failed.
    std::size_t partsKept;
    int result;
};

TEST(ListAllPartsTest, FollowsMarkersWithinThePlanAndTheLastPartNumber)
{
    // The failing rows expect a refusal when a truncated page's next marker does not move past the
    // one asked or goes past 10000, when a truncated page lists nothing, when the parts so far
    // outnumber the plan, or when a part number is 0 or above 10000.
    const std::vector<ListingCase> cases = {
        {"single page", {Page({1, 2}, false, 2)}, 3, {"0"}, 2, 0},
        {"two pages", {Page({1, 2}, true, 2), Page({3}, false, 3)}, 3, {"0", "2"}, 3, 0},
        {"stalled marker", {Page({1, 2}, true, 2), Page({3}, true, 2), Page({4}, false, 4)}, 9, {"0", "2"}, 2, -1},
        {"marker going back", {Page({1}, true, 0)}, 9, {"0"}, 0, -1},
        {"no marker", {Page({1}, true, 5), Page({6}, true, 0)}, 9, {"0", "5"}, 1, -1},
        // Each page lists the rest again and moves the marker on by one: the listing
        // outgrows the plan on its second page.
        {"pages overlapping", {Page({1, 2, 3}, true, 1), Page({2, 3}, true, 2), Page({3}, false, 3)}, 3,
         {"0", "1"}, 3, -1},
        {"more parts than planned", {Page({1, 2}, true, 2), Page({3, 4}, false, 4)}, 3, {"0", "2"}, 2, -1},
        {"truncated page listing nothing", {Page({}, true, 5), Page({6}, false, 6)}, 9, {"0"}, 0, -1},
        {"marker past the last part number", {Page({1}, true, 10001), Page({}, false, 0)}, 9, {"0"}, 0, -1},
        // A full last page said to be truncated: the page after it ends the listing.
        {"full last page said truncated", {Page({9999, 10000}, true, 10000), Page({}, false, 10000)}, 10000,
         {"0", "10000"}, 2, 0},
        {"page after the last part number not ending", {Page({10000}, true, 10000), Page({}, true, 10001)}, 10000,
         {"0", "10000"}, 1, -1},
        {"part number past the last", {Page({10001}, false, 10001)}, 10000, {"0"}, 0, -1},
        {"part number 0", {Page({0}, false, 0)}, 9, {"0"}, 0, -1},
        {"last part number", {Page({9999}, true, 9999), Page({10000}, false, 10000)}, 10000, {"0", "9999"}, 2, 0},
    };
    for (const ListingCase& c : cases) {
        std::vector<std::string> asked;
        // Records each request's part-number-marker, or an empty string when absent, and answers
        // with the page of that call's index; calls beyond the pages get a default outcome.
        const ListPartsSender send = [&](const ListPartsRequest& request) {
            const ParameterMap parameters = request.CollectParameters();
            const auto marker = parameters.find("part-number-marker");
            asked.push_back(marker == parameters.end() ? "" : marker->second);
            return asked.size() <= c.pages.size() ? c.pages[asked.size() - 1] : ListPartsOutcome();
        };
        PartList parts;
        YssError error;
        EXPECT_EQ(ListAllParts(send, ListPartsRequest("bkt", "key", "upload"), c.planned, parts, error), c.result)
            << c.name;
        // Every refused listing reports code ListParts with message Parse Error; a success leaves
        // the error empty.
        EXPECT_EQ(error.Code(), c.result == 0 ? "" : "ListParts") << c.name;
        EXPECT_EQ(error.Message(), c.result == 0 ? "" : "Parse Error") << c.name;
        EXPECT_EQ(asked, c.markersAsked) << c.name;
        EXPECT_EQ(parts.size(), c.partsKept) << c.name;
    }
}

TEST(ListAllPartsTest, FailedPageGivesItsError)
{
    // Every page fails, and the listing must pass the sender's error on rather than one of its
    // own.
    const ListPartsSender send = [](const ListPartsRequest&) {
        return ListPartsOutcome(YssError("NoSuchUpload", "The specified upload does not exist."));
    };
    PartList parts;
    YssError error;
    EXPECT_EQ(ListAllParts(send, ListPartsRequest("bkt", "key", "upload"), 3, parts, error), -1);
    EXPECT_EQ(error.Code(), "NoSuchUpload");
}

Part Listed(int number, std::int64_t size)
{
    Part part(number, "etag" + std::to_string(number));
    part.SetSize(size);
    return part;
}

TEST(PlanPartsTest, OnlyPartsThatFitThePlanCountAsDone)
{
    // 3 * kPart + 10 bytes plan four parts: three of kPart and a 10-byte part 4.
    const std::uint64_t size = 3 * kPart + 10;
    // Part 2 has the wrong size, part 7 lies beyond the plan, part 1 is listed twice.
    const PartList listed = {Listed(1, kPart), Listed(2, 5), Listed(7, kPart), Listed(1, kPart), Listed(4, 10)};
    PartList done;
    PartList todo;
    std::uint64_t doneBytes = 0;
    PlanParts(size, kPart, listed, done, todo, doneBytes);

    std::vector<int> doneNumbers;
    for (const Part& part : done) {
        doneNumbers.push_back(part.PartNumber());
    }
    std::vector<std::pair<int, std::int64_t>> todoParts;
    for (const Part& part : todo) {
        todoParts.emplace_back(part.PartNumber(), part.Size());
    }
    // Parts 1 and 4 are done once each, hence kPart + 10 done bytes; part 2, listed with the wrong
    // size, and part 3, never listed, are to do at their planned sizes, and part 7 is dropped.
    EXPECT_EQ(doneNumbers, (std::vector<int>{1, 4}));
    EXPECT_EQ(doneBytes, kPart + 10);
    EXPECT_EQ(todoParts, (std::vector<std::pair<int, std::int64_t>>{{2, kPart}, {3, kPart}}));
    EXPECT_EQ(done.front().ETag(), "etag1");
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud

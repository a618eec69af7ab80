#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/storage/resumable/ResumableTestBase.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

// Three parts, the last one short.
constexpr std::size_t kObjectSize = 2 * 102400 + 1000;

// The engines that resume a multipart upload by listing its parts.
struct Engine
{
    const char* name;
    // The operation that sends one part.
    const char* partOperation;
    // One run of a one-thread transfer to the target key; its error (empty on success).
    std::function<YssError(const std::string& target)> run;
};

// How the first run ends, and what the endless listing then does to the resume.
struct ListingCase
{
    const char* name;
    // The first run fails at part 1 (nothing stored) instead of at the completion
    // (every part stored).
    bool failFirstPart;
    std::uint64_t markerStep;
    // Pages the resume asks for before it gives up.
    std::size_t pages;
};

class ResumableListingTest : public ResumableTestBase
{
protected:
    std::vector<Engine> Engines()
    {
        const std::string path = WriteFile("listed.bin", MakeContent(kObjectSize, 3));
        StoreObject("listed-source", kObjectSize, 4);
        return {
            {"upload", "UploadPart",
             [this, path](const std::string& target) {
                 return mClient->ResumableUploadObject(
                                   UploadObjectRequest(kBucket, target, path, mCheckpointDir, kPartSize, 1))
                     .error();
             }},
            {"copy", "UploadPartCopy",
             [this](const std::string& target) {
                 return mClient
                     ->ResumableCopyObject(MultiCopyObjectRequest(kBucket, target, kBucket, "listed-source",
                                                                  mCheckpointDir, kPartSize, 1))
                     .error();
             }},
        };
    }
};

// A service whose every page of parts says it is truncated and moves the marker
// on would keep a resume listing for ever: the resume fails at once with a parse
// failure, sends nothing else, and keeps its record for a run against a sound
// service.
TEST_F(ResumableListingTest, ListingThatNeverEndsFailsTheResumeAtOnce)
{
    const std::vector<ListingCase> cases = {
        // The pages overlap: the second holds more parts than the plan has room for.
        {"pages-repeating-parts", false, 1, 2},
        {"truncated-page-listing-nothing", true, 1, 1},
        {"marker-past-the-last-part-number", false, 10001, 1},
    };
    for (const Engine& engine : Engines()) {
        for (const ListingCase& c : cases) {
            const std::string target = std::string(engine.name) + "-" + c.name;
            SCOPED_TRACE(target);
            mEmulator->ClearFaultRules();
            mClient->EnableRequest();
            AddRule(c.failFirstPart ? engine.partOperation : "CompleteMultipartUpload", c.failFirstPart ? 1 : 0,
                    FaultAction::Error);
            ASSERT_EQ(engine.run(target).Code(), "InternalError");
            EXPECT_EQ(StoredParts(target).size(), c.failFirstPart ? 0u : 3u);

            mEmulator->ClearFaultRules();
            mEmulator->ClearRequestLog();
            AddRule("ListParts", 0, FaultAction::EndlessListing, [&c](FaultRule& rule) {
                rule.count = -1;
                rule.markerStep = c.markerStep;
            });
            // Without a bound the listing would not end: a pause ends it instead.
            AddRule("ListParts", 0, FaultAction::Hook, [this](FaultRule& rule) {
                rule.count = -1;
                rule.skip = 20;
                rule.hook = PauseHook();
            });
            const YssError error = engine.run(target);
            EXPECT_EQ(error.Code(), "ListParts");
            EXPECT_EQ(error.Message(), "Parse Error");
            EXPECT_EQ(Requests("ListParts").size(), c.pages);
            EXPECT_TRUE(Requests(engine.partOperation).empty());
            EXPECT_TRUE(Requests("CompleteMultipartUpload").empty());
            EXPECT_EQ(CheckpointFiles().size(), 1u);

            mEmulator->ClearFaultRules();
            mClient->EnableRequest();
            const YssError resumed = engine.run(target);
            EXPECT_EQ(resumed.Code(), "") << resumed.Message();
            EXPECT_TRUE(Requests("InitiateMultipartUpload").empty());
            EXPECT_TRUE(CheckpointFiles().empty());
        }
    }
}

// A service may mark its last page truncated with the last part number as its
// marker when the page is full; the page after it lists nothing and ends the
// listing, and the resume goes on with the parts listed.
TEST_F(ResumableListingTest, ListingMarkedTruncatedAtTheLastPartNumberEndsWithTheNextPage)
{
    for (const Engine& engine : Engines()) {
        const std::string target = std::string(engine.name) + "-full-last-page";
        SCOPED_TRACE(target);
        mEmulator->ClearFaultRules();
        AddRule("CompleteMultipartUpload", 0, FaultAction::Error);
        ASSERT_EQ(engine.run(target).Code(), "InternalError");

        mEmulator->ClearFaultRules();
        mEmulator->ClearRequestLog();
        AddRule("ListParts", 0, FaultAction::EndlessListing, [](FaultRule& rule) { rule.markerStep = 10000; });
        const YssError resumed = engine.run(target);
        EXPECT_EQ(resumed.Code(), "") << resumed.Message();
        EXPECT_EQ(Requests("ListParts").size(), 2u);
        EXPECT_TRUE(Requests(engine.partOperation).empty());
        EXPECT_EQ(Requests("CompleteMultipartUpload").size(), 1u);
        EXPECT_TRUE(CheckpointFiles().empty());
    }
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud

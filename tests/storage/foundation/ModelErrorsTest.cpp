/*
 * Tests GetModelErrorMessage. It covers the text for each named code, the generic and undefined
 * fallbacks, and the property that every table entry is present and non-empty.
 */
#include "storage/foundation/ModelErrors.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace QuendalCloud {
namespace YSS {
namespace {

// Text for ModelErrorInvalidArgument, and also for codes in the block that have no text of their
// own.
const char kGeneric[] = "Argument is invalid, please check.";
// Text for codes outside the block.
const char kUndefined[] = "Model error, but undefined.";

TEST(ModelErrorsTest, KnownCodes)
{
    // Compared byte for byte, including the double space and the trailing space in two of the
    // messages.
    const std::pair<int, std::string> cases[] = {
        {ModelErrorInvalidArgument, kGeneric},
        {ModelErrorInvalidBucketName,
         "The bucket name is invalid. A bucket name must  be comprised of lower-case characters, numbers or "
         "dash(-) with 3-63 characters long."},
        {ModelErrorInvalidObjectKey,
         "The object key is invalid. An object name should be between 1-1023 bytes long and cannot begin with "
         "'/' or '\\'"},
        {ModelErrorOpenUploadFileFailed, "Open upload file failed."},
        {ModelErrorCheckpointDirNotExist, "Checkpoint directory is not exist."},
        {ModelErrorOpenTempFileFailed, "Open temp file for download failed"},
        {ModelErrorInvalidLiveChannelStatus, "The status param is invalid, it must be 'enabled' or 'disabled' "},
        {ModelErrorMixedPathTypes,
         "The type of filePath and checkpointDir should be the same, either string or wstring."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.second, GetModelErrorMessage(c.first)) << c.first;
    }
}

TEST(ModelErrorsTest, ReservedCodesWithoutTextAndForeignCodes)
{
    const std::pair<int, const char*> cases[] = {
        {101070, kGeneric}, {101500, kGeneric}, {101999, kGeneric},  {100999, kUndefined},
        {102000, kUndefined}, {0, kUndefined}, {-101000, kUndefined}, {INT_MIN, kUndefined},
        {INT_MAX, kUndefined},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.second, GetModelErrorMessage(c.first)) << c.first;
    }
}

TEST(ModelErrorsTest, EveryTableEntryIsDistinctAndNonEmpty)
{
    // Walks kModelErrorMessageCount codes from kModelErrorFirst. Only the first may equal the
    // generic text; each later code must have its own.
    for (int code = kModelErrorFirst; code < kModelErrorFirst + static_cast<int>(kModelErrorMessageCount); ++code) {
        const char* message = GetModelErrorMessage(code);
        ASSERT_NE(nullptr, message);
        EXPECT_NE('\0', message[0]) << code;
        if (code != kModelErrorFirst) {
            EXPECT_STRNE(kGeneric, message) << code;
        }
    }
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud

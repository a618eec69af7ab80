#include <cstdint>
#include <filesystem>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/storage/resumable/ResumableTestBase.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

constexpr std::size_t kSize = 2 * 102400 + 1000;

class RecordNameTest : public ResumableTestBase
{
protected:
    // A FIFO where the transfer's record would be.
    void PlantFifo(const std::string& first, const std::string& second) const
    {
        ASSERT_EQ(::mkfifo(CheckpointPath(first, second).c_str(), 0600), 0);
    }
};

// A FIFO at the record's name is no record: each road runs without one instead
// of waiting for a writer that never comes.
TEST_F(RecordNameTest, FifoAtTheRecordNameIsNoRecordOnEveryRoad)
{
    const std::string content = StoreObject("source", kSize, 1);

    const std::string file = WriteFile("upload", content);
    PlantFifo(file, ObjectUrl("uploaded"));
    const PutObjectOutcome uploaded = mClient->ResumableUploadObject(
        UploadObjectRequest(kBucket, "uploaded", file, mCheckpointDir, kPartSize, 3));
    ASSERT_TRUE(uploaded.isSuccess()) << uploaded.error().Code();
    ExpectStored("uploaded", content);

    PlantFifo(ObjectUrl("source"), LocalPath("download"));
    const GetObjectOutcome downloaded = mClient->ResumableDownloadObject(
        DownloadObjectRequest(kBucket, "source", LocalPath("download"), mCheckpointDir, kPartSize, 3));
    ASSERT_TRUE(downloaded.isSuccess()) << downloaded.error().Code();
    EXPECT_TRUE(ReadFile(LocalPath("download")) == content);

    PlantFifo(ObjectUrl("source"), ObjectUrl("copied"));
    const CopyObjectOutcome copied = mClient->ResumableCopyObject(
        MultiCopyObjectRequest(kBucket, "copied", kBucket, "source", mCheckpointDir, kPartSize, 3));
    ASSERT_TRUE(copied.isSuccess()) << copied.error().Code();
    ExpectStored("copied", content);
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud

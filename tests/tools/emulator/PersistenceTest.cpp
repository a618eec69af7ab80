#include <filesystem>

#include "tests/tools/emulator/EmulatorFixture.h"

namespace YssEmulatorTest {
namespace {

class PersistenceTest : public EmulatorFixture {
protected:
    void SetUp() override
    {
        dataDir = ::testing::TempDir() + "yss-emulator-persistence-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dataDir);
        EmulatorFixture::SetUp();
    }

    void TearDown() override
    {
        EmulatorFixture::TearDown();
        std::filesystem::remove_all(dataDir);
    }

    YssEmulator::EmulatorOptions Options() const override
    {
        YssEmulator::EmulatorOptions options = EmulatorFixture::Options();
        options.dataDir = dataDir;
        return options;
    }

    std::string dataDir;
};

TEST_F(PersistenceTest, RestartOnTheSameDirectoryKeepsObjectsAndUploads)
{
    const std::string part1 = Pattern(kPartSize, 5);
    ASSERT_EQ(client->Put(kBucket, "kept", "object body", {{"x-yss-meta-a", "1"}}).status, 200);
    std::string id = InitiateId("upload");
    RawResponse first = UploadPart("upload", id, "1", part1);
    ASSERT_EQ(first.status, 200);

    StartEmulator(Options());  // a new emulator on the same directory, on another port
    EXPECT_TRUE(std::filesystem::exists(dataDir));
    RawResponse get = client->Get(kBucket, "kept");
    EXPECT_EQ(get.body, "object body");
    EXPECT_EQ(get.Header("x-yss-meta-a"), "1");
    RawResponse list = ListParts("upload", id);
    ASSERT_EQ(list.status, 200);
    EXPECT_EQ(list.XmlElement("ETag"), "&quot;" + RawClient::HexMd5Upper(part1) + "&quot;");

    RawResponse second = UploadPart("upload", id, "2", "tail");
    ASSERT_EQ(second.status, 200);
    ASSERT_EQ(Complete("upload", id, CompleteBody({{1, first.Header("ETag")}, {2, second.Header("ETag")}})).status,
              200);
    EXPECT_EQ(emulator->ReadObject(kBucket, "upload"), part1 + "tail");
}

TEST_F(PersistenceTest, RestartKeepsBucketSettingsDocuments)
{
    const std::string cors = "<CORSConfiguration><CORSRule/></CORSConfiguration>";
    const std::string inventory = "<InventoryConfiguration><Id>id &amp; 1</Id></InventoryConfiguration>";
    RawRequest put;
    put.method = "PUT";
    put.bucket = kBucket;
    put.params = {{"cors", ""}};
    put.body = cors;
    ASSERT_EQ(client->Send(put).status, 200);
    put.params = {{"inventory", ""}, {"inventoryId", "id & 1"}};
    put.body = inventory;
    ASSERT_EQ(client->Send(put).status, 200);

    StartEmulator(Options());
    RawRequest get;
    get.bucket = kBucket;
    get.params = {{"cors", ""}};
    EXPECT_EQ(client->Send(get).body, cors);
    get.params = {{"inventory", ""}};
    RawResponse listed = client->Send(get);
    EXPECT_EQ(listed.XmlElement("Id"), "id &amp; 1");
    EXPECT_EQ(listed.XmlElement("IsTruncated"), "false");
}

TEST_F(PersistenceTest, TemporaryDirectoryGoesAwayOnStop)
{
    YssEmulator::Emulator temporary(EmulatorFixture::Options());
    ASSERT_TRUE(temporary.Start());
    std::string dir = temporary.DataDir();
    EXPECT_TRUE(std::filesystem::exists(dir));
    temporary.Stop();
    EXPECT_FALSE(std::filesystem::exists(dir));
}

}  // namespace
}  // namespace YssEmulatorTest

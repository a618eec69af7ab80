/*
 * Starts the emulator over a fixed data directory, writes through the fixture's client, then
 * starts a new emulator on that same directory and checks what comes back: a plain object with its
 * metadata, a multipart upload still in progress, a completed upload kept as its parts, and the
 * bucket's CORS and inventory documents. Two more cases check that an emulator started from the
 * fixture's own options removes the directory it made when stopped, and that bad bucket names are
 * refused before anything is written.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/emulator/EmulatorFixture.h"

namespace YssEmulatorTest {
namespace {

class PersistenceTest : public EmulatorFixture {
protected:
    void SetUp() override
    {
        // The test name in the path gives each test its own directory, and removing it first
        // clears anything an earlier run left, so a restart only sees what this test wrote.
        dataDir = ::testing::TempDir() + "yss-emulator-persistence-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dataDir);
        // dataDir has to be set before the base SetUp runs, because the overridden Options() reads
        // it.
        EmulatorFixture::SetUp();
    }

    void TearDown() override
    {
        // The reverse of SetUp: the fixture is torn down before the directory it used is removed.
        EmulatorFixture::TearDown();
        std::filesystem::remove_all(dataDir);
    }

    // Every emulator this fixture starts, restarts included, gets the same directory, which is
    // what lets a restart find the earlier data.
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
    // Part 1 goes up before the restart and part 2 after it, so the upload id has to survive the
    // restart.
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
    // The listing's XML escapes the ETag's quotes as &quot;, and the ETag's value is the part's
    // MD5 in uppercase hex.
    EXPECT_EQ(list.XmlElement("ETag"), "&quot;" + RawClient::HexMd5Upper(part1) + "&quot;");

    RawResponse second = UploadPart("upload", id, "2", "tail");
    ASSERT_EQ(second.status, 200);
    ASSERT_EQ(Complete("upload", id, CompleteBody({{1, first.Header("ETag")}, {2, second.Header("ETag")}})).status,
              200);
    EXPECT_EQ(emulator->ReadObject(kBucket, "upload"), part1 + "tail");

    StartEmulator(Options());  // the completed object, kept as its parts, comes back too
    const std::string whole = part1 + "tail";
    RawResponse completed = client->Get(kBucket, "upload");
    EXPECT_EQ(completed.body, whole);
    // The CRC header is checked against a CRC computed here over the whole body, not over either
    // part alone.
    EXPECT_EQ(completed.Header("x-yss-hash-crc64ecma"), std::to_string(ReferenceCrc64(whole)));
    // Ranges at and across the boundary of its parts.
    const struct {
        std::string range;
        size_t first;
        size_t length;
    } ranges[] = {
        {"bytes=-6", kPartSize - 2, 6}, {"bytes=102399-102400", kPartSize - 1, 2}, {"bytes=102400-", kPartSize, 4}};
    // The body is kPartSize + 4 bytes long. "bytes=-6" is its last six bytes, starting at
    // kPartSize - 2: two bytes of part 1 and all four of "tail". The other two ranges are
    // inclusive and are paired with kPartSize - 1 and kPartSize, so they assume kPartSize is
    // 102400: 102399-102400 takes the last byte of part 1 and the first of part 2, and 102400-
    // takes all of part 2.
    for (const auto &range : ranges) {
        RawResponse ranged = client->Get(kBucket, "upload", {{"Range", range.range}});
        EXPECT_EQ(ranged.status, 206) << range.range;
        EXPECT_EQ(ranged.body, whole.substr(range.first, range.length)) << range.range;
    }
    // Deleted after the restart, it goes whole, and only it.
    RawRequest remove;
    remove.method = "DELETE";
    remove.bucket = kBucket;
    remove.key = "upload";
    EXPECT_EQ(client->Send(remove).status, 204);
    EXPECT_EQ(client->Get(kBucket, "kept").body, "object body");
    size_t files = 0;
    // Counts the files under every bucket, records included, not only the object folders.
    for (const auto &entry : std::filesystem::recursive_directory_iterator(dataDir + "/buckets")) {
        files += entry.is_regular_file();
    }
    EXPECT_EQ(files, 3u);  // the bucket's record, and the kept object's record and body
}

TEST_F(PersistenceTest, RestartKeepsBucketSettingsDocuments)
{
    const std::string cors = "<CORSConfiguration><CORSRule/></CORSConfiguration>";
    // The inventory id contains '&', so it is percent-encoded in the query and stored escaped in
    // the XML body.
    const std::string inventory = "<InventoryConfiguration><Id>id &amp; 1</Id></InventoryConfiguration>";
    RawRequest put;
    put.method = "PUT";
    put.bucket = kBucket;
    put.params = {{"cors", ""}};
    put.body = cors;
    ASSERT_EQ(client->Send(put).status, 200);
    // The same request is reused: only the query and body change, while the method and bucket
    // stay.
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
    // XmlElement does no unescaping, so the id is compared in its escaped form.
    EXPECT_EQ(listed.XmlElement("Id"), "id &amp; 1");
    // Only one inventory configuration exists, so the listing fits on a single page.
    EXPECT_EQ(listed.XmlElement("IsTruncated"), "false");
}

TEST_F(PersistenceTest, TemporaryDirectoryGoesAwayOnStop)
{
    // The base Options() is used, not this fixture's override, so no data directory is set and the
    // emulator picks its own, which DataDir() reports.
    YssEmulator::Emulator temporary(EmulatorFixture::Options());
    ASSERT_TRUE(temporary.Start());
    std::string dir = temporary.DataDir();
    EXPECT_TRUE(std::filesystem::exists(dir));
    temporary.Stop();
    EXPECT_FALSE(std::filesystem::exists(dir));
}

// Bucket folders live under the data directory, so a name that could leave it
// is refused before any folder is made, as the service refuses it.
TEST_F(PersistenceTest, InvalidBucketNamesNeverLeaveTheDataDirectory)
{
    // Worked example: bucket folders sit under dataDir-start/buckets/, so "../../escaped-bucket"
    // would resolve to dataDir's parent plus "/escaped-bucket", which is this path.
    const std::string escape = std::filesystem::path(dataDir).parent_path().string() + "/escaped-bucket";
    const std::vector<std::string> names = {"../../escaped-bucket", "..", "ab", "Upper", "-lead", "a/b",
                                            std::string(64, 'a')};
    for (const std::string &name : names) {
        YssEmulator::EmulatorOptions options = Options();
        // Refused starts get a directory of their own, and checking at the end that it does not
        // exist shows no refused start created anything.
        options.dataDir = dataDir + "-start";
        options.buckets.push_back(name);
        YssEmulator::Emulator refused(options);
        EXPECT_FALSE(refused.Start()) << name;
        EXPECT_NE(refused.LastError().find("invalid bucket name"), std::string::npos) << name;
        // The fixture's running emulator refuses the same names, both for creating a bucket and
        // for writing an object.
        EXPECT_FALSE(emulator->CreateBucket(name)) << name;
        EXPECT_FALSE(emulator->PutObject(name, "k", "v")) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dataDir + "-start"));
    EXPECT_FALSE(std::filesystem::exists(escape));
    // A valid name still succeeds, so the refusals above come from the name and not from the
    // emulator.
    EXPECT_TRUE(emulator->CreateBucket("good-bucket-1"));
    EXPECT_TRUE(emulator->PutObject("good-bucket-1", "k", "v"));
}

}  // namespace
}  // namespace YssEmulatorTest

/*
 * Checks the upload credentials and addresses that the create and refresh actions hand out, by
 * actually using them. Read decodes the Base64 JSON in UploadAuth and UploadAddress into an
 * Issued. Put uploads through YssClient to the storage emulator, so a test passes only if storage
 * accepts or refuses the key as the media's state says. Tests cover expiry and refresh, refused
 * credentials, images, deletion, region and account scoping, and, in MediaPersistenceTest, media
 * and keys surviving a restart with a data directory.
 */
#include <json/reader.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "storage/client/YssClient.h"
#include "tests/tools/openapi-emulator/OpenApiFixture.h"
#include "tools/emulator/EmuCrypto.h"
#include "tools/emulator/Emulator.h"

namespace VodOpenApiEmulatorTest {
namespace {

using namespace QuendalCloud::YSS;

// The upload credential or address: Base64 of a JSON object.
Json::Value DecodeWrapped(const std::string &text)
{
    std::string bytes;
    Json::Value value;
    // A failed Base64 decode returns a null value, so every member read from it is empty.
    if (!YssEmulator::Base64Decode(text, bytes)) return value;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    // Parse errors are ignored; a bad payload shows up in the tests as missing or empty members.
    reader->parse(bytes.data(), bytes.data() + bytes.size(), &value, &errors);
    return value;
}

// Holds the media id and the two decoded objects; Put needs only these to upload.
struct Issued {
    std::string mediaId;
    Json::Value auth;
    Json::Value address;
};

class CredentialTest : public OpenApiFixture {
protected:
    Issued Read(const ApiResponse &response, const std::string &idMember) const
    {
        // This is an EXPECT, not an ASSERT, so a failed call still yields an Issued, with empty
        // members.
        EXPECT_EQ(response.status, 200) << response.body;
        return Issued{response.Member(idMember), DecodeWrapped(response.Member("UploadAuth")),
                      DecodeWrapped(response.Member("UploadAddress"))};
    }

    Issued CreateVideo() const
    {
        // FileSize 5 matches the five-byte "hello" that most tests put.
        return Read(Call({{"Action", "CreateUploadVideo"}, {"Title", "clip"}, {"FileName", "clip.mp4"},
                          {"FileSize", "5"}, {"CateId", "-1"}}),
                    "VideoId");
    }

    // Puts a small object where the address points, with the credential.
    static PutObjectOutcome Put(const Issued &issued, const std::string &data)
    {
        ClientOptions options;
        options.retryStrategy = nullptr;
        // Every connection detail comes from the issued objects alone, exactly as an uploader
        // would receive them.
        YssClient client(issued.address["Endpoint"].asString(), issued.auth["AccessKeyId"].asString(),
                         issued.auth["AccessKeySecret"].asString(), issued.auth["SecurityToken"].asString(),
                         options);
        auto content = std::make_shared<std::stringstream>(data);
        return client.PutObject(issued.address["Bucket"].asString(), issued.address["FileName"].asString(),
                                content);
    }
};

TEST_F(CredentialTest, IssuedCredentialDecodesAndWorksAgainstTheStorageEmulator)
{
    Issued video = CreateVideo();
    ASSERT_EQ(video.mediaId.size(), 32u);
    for (const char *member : {"AccessKeyId", "AccessKeySecret", "SecurityToken", "Expiration"}) {
        EXPECT_TRUE(video.auth[member].isString() && !video.auth[member].asString().empty()) << member;
    }
    EXPECT_EQ(video.address["Endpoint"].asString(), emulator->Storage().Url());
    EXPECT_EQ(video.address["Bucket"].asString(), "vod-emulator-bucket");
    const std::string key = video.address["FileName"].asString();
    // The object key keeps the extension of FileName.
    EXPECT_EQ(key.substr(key.size() - 4), ".mp4");

    auto put = Put(video, "hello");
    ASSERT_TRUE(put.isSuccess()) << put.error().Code() << " " << put.error().Message();
    // Reading the object back from storage shows the upload landed under the issued key.
    EXPECT_EQ(emulator->Storage().ReadObject("vod-emulator-bucket", key), std::string("hello"));

    auto media = emulator->FindMedia(video.mediaId);
    ASSERT_TRUE(media);
    EXPECT_EQ(media->type, "video");
    EXPECT_EQ(media->region, kRegion);
    EXPECT_EQ(media->objectKey, key);
    ASSERT_EQ(media->keys.size(), 1u);
    // The single recorded key is the one handed out.
    EXPECT_EQ(media->keys[0].credential.accessKeyId, video.auth["AccessKeyId"].asString());
}

TEST_F(CredentialTest, ExpiredKeysFailUntilARefreshIssuesANewOne)
{
    Issued video = CreateVideo();
    ASSERT_TRUE(emulator->ExpireMediaKeys(video.mediaId));
    auto put = Put(video, "hello");
    // The storage emulator enforces expiry and reports SecurityTokenExpired.
    ASSERT_FALSE(put.isSuccess());
    EXPECT_EQ(put.error().Code(), "SecurityTokenExpired");

    Issued refreshed = Read(Call({{"Action", "RefreshUploadVideo"}, {"VideoId", video.mediaId}}), "VideoId");
    EXPECT_EQ(refreshed.mediaId, video.mediaId);
    // A refresh keeps the media id and address and only replaces the key; the old key stays
    // expired.
    EXPECT_EQ(refreshed.address, video.address);
    EXPECT_NE(refreshed.auth["AccessKeyId"], video.auth["AccessKeyId"]);
    EXPECT_TRUE(Put(refreshed, "hello").isSuccess());
    EXPECT_FALSE(Put(video, "hello").isSuccess());
    // An unknown media id returns false.
    EXPECT_FALSE(emulator->ExpireMediaKeys("no-such-media"));
}

// A refused credential is complete, so that the uploader takes it, yet the
// storage does not know its key; the media is created as usual.
TEST_F(CredentialTest, ARefusedCredentialIsWellFormedButUnknownToTheStorage)
{
    VodOpenApiEmulator::FaultRule refuse;
    refuse.effect = VodOpenApiEmulator::FaultEffect::RefuseCredential;
    // Count 2 refuses both the create and the first refresh, so the second refresh gets a working
    // key.
    refuse.count = 2;
    emulator->AddFaultRule(refuse);
    Issued video = CreateVideo();
    for (const char *member : {"AccessKeyId", "AccessKeySecret", "SecurityToken", "Expiration"}) {
        EXPECT_FALSE(video.auth[member].asString().empty()) << member;
    }
    ASSERT_TRUE(emulator->FindMedia(video.mediaId));
    auto put = Put(video, "hello");
    ASSERT_FALSE(put.isSuccess());
    // The refused key is unknown to storage, hence InvalidAccessKeyId rather than an expiry error.
    EXPECT_EQ(put.error().Code(), "InvalidAccessKeyId");

    Issued refused = Read(Call({{"Action", "RefreshUploadVideo"}, {"VideoId", video.mediaId}}), "VideoId");
    EXPECT_EQ(Put(refused, "hello").error().Code(), "InvalidAccessKeyId");
    Issued good = Read(Call({{"Action", "RefreshUploadVideo"}, {"VideoId", video.mediaId}}), "VideoId");
    EXPECT_TRUE(Put(good, "hello").isSuccess());
}

TEST_F(CredentialTest, ImageCredentialWorksAndCarriesItsUrl)
{
    ApiResponse response = Call({{"Action", "CreateUploadImage"}, {"ImageType", "default"}, {"Title", "cover"}});
    Issued image = Read(response, "ImageId");
    EXPECT_EQ(image.mediaId.size(), 32u);
    EXPECT_TRUE(Put(image, "png").isSuccess());
    // The image URL points at the object in storage: the storage URL, then the bucket, then the
    // issued FileName.
    EXPECT_EQ(response.Member("ImageURL"), emulator->Storage().Url() + "/vod-emulator-bucket/" +
                                               image.address["FileName"].asString());
    EXPECT_EQ(emulator->FindMedia(image.mediaId)->type, "image");
}

TEST_F(CredentialTest, DeletedMediaIsGoneAndItsKeysExpire)
{
    Issued video = CreateVideo();
    // The call names one real id and one unknown id; only the unknown one comes back in
    // NonExistVideoIds.
    ApiResponse deleted = Call({{"Action", "DeleteVideo"}, {"VideoIds", video.mediaId + ",unknown-id"}});
    ASSERT_EQ(deleted.status, 200) << deleted.body;
    ASSERT_EQ(deleted.json["NonExistVideoIds"].size(), 1u);
    EXPECT_EQ(deleted.json["NonExistVideoIds"][0].asString(), "unknown-id");
    // Deleted media stays findable with its flag set, and its key now fails as expired.
    EXPECT_TRUE(emulator->FindMedia(video.mediaId)->deleted);
    EXPECT_EQ(Put(video, "x").error().Code(), "SecurityTokenExpired");
    ExpectError(Call({{"Action", "RefreshUploadVideo"}, {"VideoId", video.mediaId}}), 404, "InvalidVideo.NotFound");

    Issued image = Read(Call({{"Action", "CreateUploadImage"}, {"ImageType", "default"}}), "ImageId");
    ApiResponse imageDeleted =
        Call({{"Action", "DeleteImage"}, {"DeleteImageType", "ImageId"}, {"ImageIds", image.mediaId}});
    EXPECT_EQ(imageDeleted.status, 200) << imageDeleted.body;
    EXPECT_TRUE(emulator->FindMedia(image.mediaId)->deleted);
}

TEST_F(CredentialTest, MediaBelongsToItsRegionAndAccount)
{
    Issued video = CreateVideo();
    // The media was created in kRegion, so another region cannot see it.
    ExpectError(Call({{"Action", "RefreshUploadVideo"}, {"VideoId", video.mediaId}}, "cn-beijing"), 404,
                "InvalidVideo.NotFound");
    emulator->AddAccount({"other-id", "other-secret", false});
    // A second account, signed with its own secret, cannot reach the first account's media either.
    ApiResponse other = Send(kRegion, Signed({{"Action", "RefreshUploadVideo"}, {"VideoId", video.mediaId}},
                                             "other-secret", "other-id"));
    ExpectError(other, 404, "InvalidVideo.NotFound");
    // A video id given to DeleteImage counts as nonexistent and leaves the video untouched.
    ApiResponse wrongKind = Call({{"Action", "DeleteImage"}, {"DeleteImageType", "ImageId"}, {"ImageIds", video.mediaId}});
    EXPECT_EQ(wrongKind.json["NonExistImageIds"].size(), 1u);
    EXPECT_FALSE(emulator->FindMedia(video.mediaId)->deleted);
}

class MediaPersistenceTest : public CredentialTest {
protected:
    void SetUp() override
    {
        // The process id and test name keep parallel runs and different tests apart. Leftovers of
        // an earlier run are removed before the base SetUp.
        dataDir = ::testing::TempDir() + "openapi-emulator-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dataDir);
        CredentialTest::SetUp();
    }

    void TearDown() override
    {
        // The base TearDown runs first, so the directory is removed only after the fixture's own
        // teardown is done with it.
        CredentialTest::TearDown();
        std::filesystem::remove_all(dataDir);
    }

    VodOpenApiEmulator::OpenApiOptions Options() const override
    {
        VodOpenApiEmulator::OpenApiOptions options = CredentialTest::Options();
        // Adding dataDir is what lets media and keys persist across Restart, as the test below
        // checks.
        options.dataDir = dataDir;
        return options;
    }

    std::string dataDir;
};

TEST_F(MediaPersistenceTest, MediaAndTheirKeysOutliveARestartWithADataDirectory)
{
    Issued kept = CreateVideo();
    Issued expired = CreateVideo();
    Issued deleted = CreateVideo();
    ASSERT_TRUE(emulator->ExpireMediaKeys(expired.mediaId));
    ASSERT_EQ(Call({{"Action", "DeleteVideo"}, {"VideoIds", deleted.mediaId}}).status, 200);

    Restart();
    // All three media come back in creation order, each with its state: the object key, the
    // deleted flag and the expired key.
    ASSERT_EQ(emulator->Media().size(), 3u);
    EXPECT_EQ(emulator->Media()[0].mediaId, kept.mediaId);
    EXPECT_EQ(emulator->FindMedia(kept.mediaId)->objectKey, kept.address["FileName"].asString());
    EXPECT_TRUE(emulator->FindMedia(deleted.mediaId)->deleted);
    EXPECT_TRUE(emulator->FindMedia(expired.mediaId)->keys[0].expired);

    // Endpoints issued before the restart are stale, so they are pointed at the restarted storage
    // before uploading.
    kept.address["Endpoint"] = emulator->Storage().Url();  // a new port
    expired.address["Endpoint"] = emulator->Storage().Url();
    EXPECT_TRUE(Put(kept, "still here").isSuccess());
    EXPECT_EQ(Put(expired, "x").error().Code(), "SecurityTokenExpired");
    Issued refreshed = Read(Call({{"Action", "RefreshUploadVideo"}, {"VideoId", kept.mediaId}}), "VideoId");
    EXPECT_EQ(refreshed.address["FileName"], kept.address["FileName"]);
    // The refresh keeps the object key and adds a second key next to the restored one.
    EXPECT_EQ(emulator->FindMedia(kept.mediaId)->keys.size(), 2u);
}

}  // namespace
}  // namespace VodOpenApiEmulatorTest

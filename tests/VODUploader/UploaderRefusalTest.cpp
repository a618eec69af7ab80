/*
 * Tests how VodUploader refuses bad input, using the fixture's uploader, listener and LogSink.
 * InitWithUploadAuth is given Base64 JSON credential and address texts. SetFile is given unusable
 * paths, and sparse files that step through the part-size table. Start, Resume and
 * ResumeWithUploadAuth are called with no client, no file or no thread. Most checks read the last
 * line LogSink holds after a call, so the call under test must be the last to log. Refused Start
 * and Resume calls must tell the listener at once and only once, and must send the emulator no
 * upload request.
 */
#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <functional>
#include <string>
#include <vector>

#include "tests/VODUploader/UploaderFixture.h"

namespace UploaderTest {

namespace {

using KuvVodUpload::VodUploader;

// A credential with all four members as non-empty strings, used as the good half of the cases that
// vary only the address.
constexpr char kValidAuth[] =
    R"({"AccessKeyId":"STS.FirstKeyId","AccessKeySecret":"first-secret-Q9x","SecurityToken":"first-token-Z7w","Expiration":"3600"})";
// An address with the three members as strings; these tests stop at init or at a refused call, so
// the endpoint is only stored.
constexpr char kValidAddress[] = R"({"Endpoint":"http://127.0.0.1:9","Bucket":"vod-bucket","FileName":"a/b.mp4"})";
// Lines are compared whole, down to the trailing space and CRLF. Only a null text gets this line:
// an empty but non-null text, as in AddressEmptyText, gets kInvalidLine.
constexpr char kEmptyLine[] = "[uploader] InitWithUploadAuth, the uploadAuth or uploadAddress is empty \r\n";
// Every text in the table that fails Base64 decoding, JSON parsing or the member checks ends in
// this one line.
constexpr char kInvalidLine[] = "[uploader] InitWithUploadAuth, the authInfo or addressInfo is invalid \r\n";

// Texts starting with "raw:" are passed as they are, null as null, the rest as
// Base64 of the JSON text.
struct InitCase
{
    // Becomes the test name suffix, so it must be a unique identifier.
    const char* name;
    const char* auth;
    const char* address;
    // Whether InitWithUploadAuth should return true.
    bool accepted;
    // The exact last log line expected on refusal; null for accepted cases, where only a prefix is
    // checked.
    const char* logLine;
};

// Turns a table text into what the test passes. For example, "raw:abc" gives "abc" and "raw:"
// gives an empty string. Any other text gives the Base64 of the whole text.
std::string Encoded(const char* text)
{
    const std::string value(text);
    // rfind with position 0 can only match at the start, so this is a prefix test.
    return value.rfind("raw:", 0) == 0 ? value.substr(4) : Base64OfText(value);
}

class InitWithUploadAuthTest : public UploaderFixture, public ::testing::WithParamInterface<InitCase>
{
};

TEST_P(InitWithUploadAuthTest, AcceptsOnlyCompleteCredentialAndAddress)
{
    const InitCase& c = GetParam();
    // The encoded strings are held in locals so that their c_str pointers stay valid through the
    // call. A null table text stays nullptr rather than becoming an empty string, which keeps the
    // null and empty paths apart.
    const std::string auth = c.auth ? Encoded(c.auth) : std::string();
    const std::string address = c.address ? Encoded(c.address) : std::string();
    EXPECT_EQ(mUploader->InitWithUploadAuth(c.auth ? auth.c_str() : nullptr,
                                            c.address ? address.c_str() : nullptr, false),
              c.accepted);
    const auto lines = LogSink::Instance().Lines();
    ASSERT_FALSE(lines.empty());
    if (c.accepted) {
        EXPECT_EQ(lines.back().level, KuvVodUpload::LogLevelInfo);
        // Only the start of the accepted line is fixed; what follows the prefix is not compared.
        EXPECT_EQ(lines.back().text.rfind("[uploader] InitWithUploadAuth, uploadAuth:", 0), 0u);
    } else {
        EXPECT_EQ(lines.back().level, KuvVodUpload::LogLevelError);
        EXPECT_EQ(lines.back().text, c.logLine);
        // A refused init leaves no client behind.
        EXPECT_FALSE(mUploader->Start());
        // The single outcome comes from Start, so the refused init itself told the listener
        // nothing.
        ASSERT_EQ(mListener.Outcomes().size(), 1u);
        EXPECT_EQ(mListener.Outcomes()[0].message, "yss client is empty");
    }
}

// The cases show that members beyond the required ones are ignored, and that member names are
// case-sensitive. The four credential members must be non-empty JSON strings: a number, null or ""
// is refused. A Base64 text with a line break inside is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, InitWithUploadAuthTest,
    ::testing::Values(
        InitCase{"Complete", kValidAuth, kValidAddress, true, nullptr},
        InitCase{"FurtherMembersIgnored",
                 R"({"AccessKeyId":"i","AccessKeySecret":"s","SecurityToken":"t","Expiration":"e","Region":"x"})",
                 R"({"Endpoint":"http://127.0.0.1:9","Bucket":"vod-bucket","FileName":"k","Other":{"a":1}})",
                 true, nullptr},
        InitCase{"NullAuth", nullptr, kValidAddress, false, kEmptyLine},
        InitCase{"NullAddress", kValidAuth, nullptr, false, kEmptyLine},
        InitCase{"AuthNotBase64", "raw:%%not-base64%%", kValidAddress, false, kInvalidLine},
        InitCase{"AuthBase64WithLineBreak", "raw:eyJBY2Nlc3NLZXlJZCI6\nImEifQ==", kValidAddress, false,
                 kInvalidLine},
        InitCase{"AuthNotJson", "hello world", kValidAddress, false, kInvalidLine},
        InitCase{"AuthJsonWithTrailingText", "{\"AccessKeyId\":\"i\"} x", kValidAddress, false, kInvalidLine},
        InitCase{"AuthRootIsArray", "[\"AccessKeyId\"]", kValidAddress, false, kInvalidLine},
        InitCase{"ExpirationIsNumber",
                 R"({"AccessKeyId":"i","AccessKeySecret":"s","SecurityToken":"t","Expiration":3600})",
                 kValidAddress, false, kInvalidLine},
        InitCase{"SecurityTokenMissing", R"({"AccessKeyId":"i","AccessKeySecret":"s","Expiration":"e"})",
                 kValidAddress, false, kInvalidLine},
        InitCase{"SecretEmpty",
                 R"({"AccessKeyId":"i","AccessKeySecret":"","SecurityToken":"t","Expiration":"e"})",
                 kValidAddress, false, kInvalidLine},
        InitCase{"AccessKeyIdNull",
                 R"({"AccessKeyId":null,"AccessKeySecret":"s","SecurityToken":"t","Expiration":"e"})",
                 kValidAddress, false, kInvalidLine},
        InitCase{"AddressNamesInOtherCase",
                 kValidAuth, R"({"endpoint":"http://127.0.0.1:9","bucket":"vod-bucket","fileName":"k"})",
                 false, kInvalidLine},
        InitCase{"AddressBucketIsObject",
                 kValidAuth, R"({"Endpoint":"http://127.0.0.1:9","Bucket":{},"FileName":"k"})", false,
                 kInvalidLine},
        InitCase{"AddressEmptyText", kValidAuth, "raw:", false, kInvalidLine}),
    [](const ::testing::TestParamInfo<InitCase>& info) { return std::string(info.param.name); });

// A credential with a member padding it to the decoded length.
std::string PaddedAuth(std::size_t length, const std::string& padding = "x")
{
    // The head leaves the "Pad" string open; the loop fills it and the last line closes it. length
    // must be at least the head's size plus two.
    const std::string head = R"({"AccessKeyId":"i","AccessKeySecret":"s","SecurityToken":"t","Expiration":"e","Pad":")";
    std::string text = head;
    // Appends whole paddings while the text plus the two closing characters stays within length.
    while (text.size() + padding.size() + 2 <= length) {
        text += padding;
    }
    // Spaces fill whatever a longer padding could not, so the result always has exactly length
    // bytes. With length 65536 and padding "x", the loop stops at 65534 bytes, no space is added,
    // and the closing two characters make 65536.
    text.append(length - 2 - text.size(), ' ');
    return text + "\"}";
}

std::string Nested(std::size_t depth)
{
    // Nested(2) is "[[]]": depth opening brackets, then as many closing ones, 2 * depth bytes in
    // all.
    return std::string(depth, '[') + std::string(depth, ']');
}

class HostileCredentialTest : public UploaderFixture
{
};

TEST_F(HostileCredentialTest, DeepNestingNeverExhaustsTheStackAndOversizeIsRefused)
{
    // The one good address shared by every case, so each refusal comes from the credential unless
    // the case changes the address.
    const std::string valid = Base64OfText(kValidAddress);
    struct Case
    {
        const char* name;
        std::string auth;
        std::string address;
        bool accepted;
    };
    // 30000 levels take 60000 bytes, which with the head still fits under 64 KiB. Its acceptance
    // shows that depth alone does not cause a refusal.
    const std::string deepMember =
        R"({"AccessKeyId":"i","AccessKeySecret":"s","SecurityToken":"t","Expiration":"e","Deep":)" + Nested(30000) +
        "}";
    // The 64 KiB pair puts the size limit exactly at 65536 decoded bytes: 65536 is accepted and
    // 65537 is refused. Nested(32000) is 64000 bytes, inside the limit, yet refused as an address.
    const std::vector<Case> cases = {
        {"nesting inside the size limit is parsed", Base64OfText(deepMember), valid, true},
        {"nested arrays as the address", Base64OfText(kValidAuth), Base64OfText(Nested(32000)), false},
        {"nested arrays beyond the size limit", Base64OfText(std::string(300000, '[')), valid, false},
        {"exactly 64 KiB", Base64OfText(PaddedAuth(65536)), valid, true},
        {"one byte more", Base64OfText(PaddedAuth(65537)), valid, false},
        {"Base64 text far beyond the limit", std::string(4 * 1024 * 1024, 'A'), valid, false},
    };
    // One uploader takes every case in turn, so an accepted init is followed by further inits on
    // the same object.
    for (const Case& c : cases) {
        EXPECT_EQ(mUploader->InitWithUploadAuth(c.auth.c_str(), c.address.c_str(), false), c.accepted) << c.name;
        const auto lines = LogSink::Instance().Lines();
        ASSERT_FALSE(lines.empty()) << c.name;
        if (!c.accepted) {
            // Refusals from depth and from size log the same line as any other invalid text.
            EXPECT_EQ(lines.back().text, kInvalidLine) << c.name;
        }
    }
}

struct SetFileCase
{
    const char* name;
    // Relative to the test folder; null passes a null path.
    const char* path;
    // Matched as a prefix of the first log line, since the GetFileSize lines go on with file and
    // error details.
    const char* firstLine;
    // Compared whole with the last log line.
    const char* lastLine;
};

class SetFileTest : public UploaderFixture, public ::testing::WithParamInterface<SetFileCase>
{
};

TEST_P(SetFileTest, RefusesWhatCannotBeUploaded)
{
    const SetFileCase& c = GetParam();
    // The zero-length file and a directory named like a video are made in every case, so each case
    // can name them.
    MakeFile("empty.mp4", 0);
    ASSERT_EQ(mkdir((mDir + "/folder.mp4").c_str(), 0700), 0);
    std::string path;
    if (c.path && *c.path) {
        path = mDir + "/" + c.path;
    }
    // SetFile takes a wide path. A null table path is passed as nullptr, not as the widened empty
    // string.
    const std::wstring widePath = Widen(path);
    EXPECT_FALSE(mUploader->SetFile(c.path ? widePath.c_str() : nullptr));

    const auto lines = LogSink::Instance().Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().text.find(c.firstLine), 0u) << lines.front().text;
    // Lines from GetFileSize name the full path as "file=<path>,".
    if (std::string(c.firstLine).find("GetFileSize") == 0) {
        EXPECT_NE(lines.front().text.find("file=" + path + ","), std::string::npos);
    }
    EXPECT_EQ(lines.back().text, c.lastLine);
    // Every line of a refused SetFile, not only the last, is at Error level.
    for (const auto& line : lines) {
        EXPECT_EQ(line.level, KuvVodUpload::LogLevelError);
    }
}

// A path that cannot be opened, whether missing or a directory, is logged by GetFileSize and then
// refused as size 0, like an empty file.
INSTANTIATE_TEST_SUITE_P(
    Table, SetFileTest,
    ::testing::Values(
        SetFileCase{"Null", nullptr, "[uploader] SetFile, the filePath is empty \r\n",
                    "[uploader] SetFile, the filePath is empty \r\n"},
        SetFileCase{"Empty", "", "[uploader] SetFile, the filePath is empty \r\n",
                    "[uploader] SetFile, the filePath is empty \r\n"},
        SetFileCase{"EmptyFile", "empty.mp4", "[uploader] SetFile, the fileSize is 0 \r\n",
                    "[uploader] SetFile, the fileSize is 0 \r\n"},
        SetFileCase{"Missing", "missing.mp4", "[uploader] GetFileSize, open file failed",
                    "[uploader] SetFile, the fileSize is 0 \r\n"},
        SetFileCase{"Directory", "folder.mp4", "[uploader] GetFileSize, open file failed",
                    "[uploader] SetFile, the fileSize is 0 \r\n"}),
    [](const ::testing::TestParamInfo<SetFileCase>& info) { return std::string(info.param.name); });

// Each system error text must appear exactly once, one for each refused path.
TEST_F(SetFileTest, NamesTheSystemErrorOfAFileThatCannotBeOpened)
{
    ASSERT_EQ(mkdir((mDir + "/folder").c_str(), 0700), 0);
    EXPECT_FALSE(mUploader->SetFile(Widen(mDir + "/folder").c_str()));
    EXPECT_FALSE(mUploader->SetFile(Widen(mDir + "/missing").c_str()));
    EXPECT_EQ(LogSink::Instance().Count("error=Is a directory \r\n"), 1u);
    EXPECT_EQ(LogSink::Instance().Count("error=No such file or directory \r\n"), 1u);
}

// The part size follows the file size; sparse files stand in for big ones.
struct PartSizeCase
{
    std::int64_t fileSize;
    // 0: refused as too big.
    std::int64_t partSize;
};

template <typename Case>
std::string FileSizeName(const ::testing::TestParamInfo<Case>& info)
{
    // For example, 10485760001 gives "FileOf10485760001Bytes"; both size tables use this for their
    // test names.
    return "FileOf" + std::to_string(info.param.fileSize) + "Bytes";
}

class SparseFileFixture : public UploaderFixture
{
protected:
    // The shared-memory fallback lies outside the test folder, so the file is removed here by its
    // stored path.
    void TearDown() override
    {
        if (!mSparsePath.empty()) {
            unlink(mSparsePath.c_str());
        }
        UploaderFixture::TearDown();
    }

    // A sparse file of that size in the test folder or, where its file system
    // holds no file that large, in shared memory; empty when neither does.
    std::string SparseFile(std::int64_t size)
    {
        // The process id in the name keeps test processes running at the same time from sharing
        // one file.
        const std::string shared = "/dev/shm/kuv-uploader-sparse-" + std::to_string(getpid());
        for (const std::string& path : {mDir + "/sparse.bin", shared}) {
            // ftruncate grows the file without writing any data, so a huge size needs almost no
            // disk.
            const int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0600);
            if (fd < 0) {
                continue;
            }
            // ftruncate fails where the file system's largest file is smaller than size; the next
            // place is then tried.
            const bool sized = ftruncate(fd, size) == 0;
            close(fd);
            if (sized) {
                mSparsePath = path;
                return path;
            }
            // A failed attempt removes its file, so an empty result leaves nothing behind.
            unlink(path.c_str());
        }
        return std::string();
    }

    std::string mSparsePath;
};

class PartSizeTest : public SparseFileFixture, public ::testing::WithParamInterface<PartSizeCase>
{
};

TEST_P(PartSizeTest, FollowsTheTableOfTenThousandPartsUpToTheLargestSize)
{
    const PartSizeCase& c = GetParam();
    const std::string path = SparseFile(c.fileSize);
    if (path.empty()) {
        GTEST_SKIP() << "no file system here holds a file of " << c.fileSize << " bytes";
    }
    // SetFile must accept the file exactly when the table gives a part size.
    EXPECT_EQ(mUploader->SetFile(Widen(path).c_str()), c.partSize != 0);
    EXPECT_EQ(LogSink::Instance().Lines().back().text,
              c.partSize == 0 ? std::string("[uploader] SetFile, the fileSize is bigger than max \r\n")
                              : "[uploader] SetFile, filePath=" + path + ", fileSize=" +
                                    std::to_string(c.fileSize) + ", mUploadPartSize=" +
                                    std::to_string(c.partSize) + " \r\n");
}

// Each step keeps files to at most 10000 parts. For example, 10485760000 = 10000 * 1048576 still
// takes 1 MiB parts, and one byte more steps to 10 MiB. The same holds at 10000 * 10 MiB, 10000 *
// 100 MiB and 10000 * 1048576000. Beyond that come 1073741824-byte parts, up to the largest size
// accepted. One byte more is refused.
INSTANTIATE_TEST_SUITE_P(Table, PartSizeTest,
                         ::testing::Values(PartSizeCase{1, 1048576LL},
                                           PartSizeCase{10485760000LL, 1048576LL},
                                           PartSizeCase{10485760001LL, 10485760LL},
                                           PartSizeCase{104857600000LL, 10485760LL},
                                           PartSizeCase{104857600001LL, 104857600LL},
                                           PartSizeCase{1048576000000LL, 104857600LL},
                                           PartSizeCase{1048576000001LL, 1048576000LL},
                                           PartSizeCase{10485760000000LL, 1048576000LL},
                                           PartSizeCase{10485760000001LL, 1073741824LL},
                                           PartSizeCase{53656167435468LL, 1073741824LL},
                                           PartSizeCase{53656167435469LL, 0}),
                         FileSizeName<PartSizeCase>);

struct RefusedFileCase
{
    std::int64_t fileSize;
    const char* message;
};

class RefusedFileTest : public SparseFileFixture, public ::testing::WithParamInterface<RefusedFileCase>
{
};

// Start after a refused SetFile says why the file was refused, and sends
// nothing: neither the refused file nor one an earlier SetFile accepted.
TEST_P(RefusedFileTest, StartNamesWhyTheFileWasRefused)
{
    const RefusedFileCase& c = GetParam();
    const std::string path = SparseFile(c.fileSize);
    if (path.empty()) {
        GTEST_SKIP() << "no file system here holds a file of " << c.fileSize << " bytes";
    }
    // A working client is set up first, so the refusal must come from the file and not from a
    // missing client.
    ASSERT_TRUE(mUploader->InitWithUploadAuth(MakeUploadAuth(mKey).c_str(),
                                              MakeUploadAddress(mEmulator.Url(), kBucket, "k").c_str(),
                                              false));
    const std::string accepted = MakeFile("accepted.mp4", 1024);
    // The second pass sets an accepted file first, then the refused one. The refused one must
    // replace it, so that Start neither uploads the earlier file nor reports success.
    for (const bool afterAcceptedFile : {false, true}) {
        SCOPED_TRACE(afterAcceptedFile ? "after an accepted file" : "first file");
        if (afterAcceptedFile) {
            ASSERT_TRUE(mUploader->SetFile(Widen(accepted).c_str()));
        }
        EXPECT_FALSE(mUploader->SetFile(Widen(path).c_str()));
        EXPECT_FALSE(mUploader->Start());
        ASSERT_FALSE(mListener.Outcomes().empty());
        EXPECT_EQ(mListener.Outcomes().back().code, "InvalidFile");
        EXPECT_EQ(mListener.Outcomes().back().message, c.message);
    }
    // One outcome for each Start, and none from the refused SetFile calls.
    EXPECT_EQ(mListener.Outcomes().size(), 2u);
    // No request that could store data reached the emulator in either pass.
    EXPECT_EQ(CountOperation("PutObject") + CountOperation("InitiateMultipartUpload"), 0u);
}

// A size of 0 makes SparseFile create an empty file. The other size is the first one the part-size
// table refuses.
INSTANTIATE_TEST_SUITE_P(Sizes, RefusedFileTest,
                         ::testing::Values(RefusedFileCase{0, "file size is 0"},
                                           RefusedFileCase{53656167435469LL,
                                                           "file is larger than the service can hold"}),
                         FileSizeName<RefusedFileCase>);

using StartTest = UploaderFixture;

TEST_F(StartTest, WithoutClientFailsOnTheCallersThread)
{
    MakeFile("a.mp4", 10);
    ASSERT_TRUE(mUploader->SetFile(Widen(mDir + "/a.mp4").c_str()));
    // The outcome is checked without waiting, so Start must report the missing client before it
    // returns.
    EXPECT_FALSE(mUploader->Start());
    ASSERT_EQ(mListener.Outcomes().size(), 1u);
    EXPECT_EQ(mListener.Outcomes()[0].code, "UploaderError");
    EXPECT_EQ(mListener.Outcomes()[0].message, "yss client is empty");
    EXPECT_EQ(LogSink::Instance().Lines().back().text, "[uploader] Start, mYssClient is empty \r\n");
}

TEST_F(StartTest, WithoutFileReportsInvalidFile)
{
    ASSERT_TRUE(mUploader->InitWithUploadAuth(MakeUploadAuth(mKey).c_str(),
                                              MakeUploadAddress(mEmulator.Url(), kBucket, "k").c_str(),
                                              false));
    EXPECT_FALSE(mUploader->Start());
    ASSERT_EQ(mListener.Outcomes().size(), 1u);
    EXPECT_EQ(mListener.Outcomes()[0].code, "InvalidFile");
    EXPECT_EQ(mListener.Outcomes()[0].message, "file size is 0");
    // With no SetFile, Start logs an empty path and zero sizes, then reports the file as invalid.
    EXPECT_EQ(LogSink::Instance().Lines().back().text,
              "[uploader] Start, fileToUpload=, partSize=0, fileSize=0 \r\n");
}

struct RefusedPostCase
{
    const char* name;
    bool withFile;
    // Stop comes before the call.
    bool stopped;
    // Gets the uploader and a fresh credential text; it returns what the call under test returned.
    std::function<bool(VodUploader&, const std::string& auth)> call;
    const char* code;
    const char* message;
    const char* logLine;
};

class RefusedPostTest : public UploaderFixture, public ::testing::WithParamInterface<RefusedPostCase>
{
};

// A call that cannot post the upload is refused, and the listener hears why, at
// once and once: nothing was started that could tell it anything later.
TEST_P(RefusedPostTest, RefusedCallReturnsFalseAndTellsTheListenerOnce)
{
    const RefusedPostCase& c = GetParam();
    if (c.withFile) {
        Prepare(MakeFile("a.mp4", 10), "k");
    } else {
        ASSERT_TRUE(mUploader->InitWithUploadAuth(MakeUploadAuth(mKey).c_str(),
                                                  MakeUploadAddress(mEmulator.Url(), kBucket, "k").c_str(), false));
    }
    if (c.stopped) {
        // Stop on an idle, prepared uploader returns true.
        EXPECT_TRUE(mUploader->Stop());
    }
    EXPECT_FALSE(c.call(*mUploader, MakeUploadAuth(mKey)));
    // The refused call must tell the listener once, and nothing may arrive later.
    ASSERT_EQ(mListener.Outcomes().size(), 1u);
    EXPECT_EQ(mListener.Outcomes()[0].code, c.code);
    EXPECT_EQ(mListener.Outcomes()[0].message, c.message);
    EXPECT_EQ(LogSink::Instance().Lines().back().text, c.logLine);
    EXPECT_EQ(CountOperation("PutObject"), 0u);
}

// After Stop there is no upload thread, so Start and Resume are refused with this line.
constexpr char kNoThreadLine[] = "[uploader] Start, mUploadThread is empty \r\n";
constexpr char kNoFileLine[] = "[uploader] Start, fileToUpload=, partSize=0, fileSize=0 \r\n";

// Resume is refused like Start: after Stop for want of a thread, and without a file as an invalid
// file. ResumeWithUploadAuth with a good credential and a stored address gets past its own checks
// and fails on the file the same way.
INSTANTIATE_TEST_SUITE_P(
    Calls, RefusedPostTest,
    ::testing::Values(
        RefusedPostCase{"StartAfterStop", true, true, [](VodUploader& u, const std::string&) { return u.Start(); },
                        "UploaderError", "upload thread is empty", kNoThreadLine},
        RefusedPostCase{"ResumeAfterStop", true, true, [](VodUploader& u, const std::string&) { return u.Resume(); },
                        "UploaderError", "upload thread is empty", kNoThreadLine},
        RefusedPostCase{"ResumeWithoutFile", false, false,
                        [](VodUploader& u, const std::string&) { return u.Resume(); }, "InvalidFile",
                        "file size is 0", kNoFileLine},
        RefusedPostCase{"ResumeWithUploadAuthWithoutFile", false, false,
                        [](VodUploader& u, const std::string& auth) { return u.ResumeWithUploadAuth(auth.c_str()); },
                        "InvalidFile", "file size is 0", kNoFileLine}),
    [](const ::testing::TestParamInfo<RefusedPostCase>& info) { return std::string(info.param.name); });

using OperationTest = UploaderFixture;

TEST_F(OperationTest, SmallOperationsAnswerAsDocumented)
{
    // The SDK is already initialized before this test calls InitializeSdk, and a second call keeps
    // it so.
    EXPECT_TRUE(KuvVodUpload::IsSdkInitialized());
    KuvVodUpload::InitializeSdk();
    EXPECT_TRUE(KuvVodUpload::IsSdkInitialized());
    EXPECT_STREQ(VodUploader::getSDKVersion(), "1.0.0");
    EXPECT_TRUE(mUploader->ReservedCall(7));
    // Destroying null is expected to return without effect.
    VodUploader::DestroyVodUploader(nullptr);

    // Creating an uploader leaves the process locale alone.
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    VodUploader::DestroyVodUploader(VodUploader::CreateVodUploader());
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), locale);

    // Only a null dir is refused; an empty wide string is accepted and logged as dir= with nothing
    // after it.
    EXPECT_FALSE(mUploader->SetCheckpointDir(nullptr));
    EXPECT_EQ(LogSink::Instance().Lines().back().text, "[uploader] SetCheckpointDir, the dir is empty \r\n");
    EXPECT_TRUE(mUploader->SetCheckpointDir(L""));
    EXPECT_EQ(LogSink::Instance().Lines().back().text, "[uploader] SetCheckpointDir, dir= \r\n");

    // Pause and Stop each return true even with no init, file or task, and each logs one line.
    EXPECT_TRUE(mUploader->Pause());
    EXPECT_TRUE(mUploader->Stop());
    EXPECT_EQ(LogSink::Instance().Count("[uploader] Pause \r\n"), 1u);
    EXPECT_EQ(LogSink::Instance().Count("[uploader] Stop \r\n"), 1u);
}

TEST_F(OperationTest, ResumeWithUploadAuthNeedsACredentialAndAStoredAddress)
{
    EXPECT_FALSE(mUploader->ResumeWithUploadAuth(nullptr));
    EXPECT_EQ(LogSink::Instance().Lines().back().text,
              "[uploader] ResumeWithUploadAuth, uploadAuth is empty \r\n");
    // A complete credential, but no init ever stored an address.
    EXPECT_FALSE(mUploader->ResumeWithUploadAuth(MakeUploadAuth(mKey).c_str()));
    EXPECT_EQ(LogSink::Instance().Lines().back().text,
              "[uploader] ResumeWithUploadAuth, authInfo or mAddressInfo is invalid \r\n");
    // Neither refusal reaches the listener; both show only in the log.
    EXPECT_TRUE(mListener.Outcomes().empty());
}

} // namespace

} // namespace UploaderTest

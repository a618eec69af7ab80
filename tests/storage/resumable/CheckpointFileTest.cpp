/*
 * Tests the on-disk records that let uploads, downloads and copies resume, and the temporary file
 * a download writes into. Record names are two 32-character upper-case hex digests joined by "--",
 * built from a transfer's source and target; records are JSON sealed with an md5Sum of their text.
 * Reading separates a missing record from an unparsable one, and rewrites replace the file whole
 * or not at all. Further cases cover which members FromJson accepts, windowed writes into the
 * temporary file and CRC-64 over a file range.
 */
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <json/json.h>

#include "storage/foundation/Crc64.h"
#include "storage/foundation/Digest.h"
#include "storage/foundation/WideString.h"
#include "storage/resumable/CheckpointFile.h"
#include "storage/resumable/CopyCheckpoint.h"
#include "storage/resumable/DownloadCheckpoint.h"
#include "storage/resumable/DownloadTempFile.h"
#include "storage/resumable/ResumableCopier.h"
#include "storage/resumable/ResumableDownloader.h"
#include "storage/resumable/ResumableUploader.h"
#include "storage/resumable/TransferFiles.h"
#include "storage/resumable/UploadCheckpoint.h"
#include "tests/storage/resumable/ResumableTestBase.h"

namespace QuendalCloud {
namespace YSS {
namespace {

using Testing::ScratchDir;

// A valid upload record used as the base for edits; its 1 MiB part size is above the 102400-byte
// minimum checked further down.
UploadCheckpoint SampleUpload()
{
    UploadCheckpoint record;
    record.opType = UploadCheckpoint::OpType;
    record.uploadId = "upload-1";
    record.filePath = "/data/movie.mp4";
    record.bucket = "bkt";
    record.key = "movie.mp4";
    record.mtime = "Thu, 01 Jan 1970 00:00:00 GMT";
    record.size = 5000000;
    record.partSize = 1048576;
    return record;
}

std::string Slurp(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Directory iteration order is unspecified, so the tests only compare against one-name lists,
// which any order matches.
std::vector<std::string> FileNames(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

Json::Value Parse(const std::string& text)
{
    Json::Value value;
    std::stringstream stream(text);
    stream >> value;
    return value;
}

// The empty first argument still yields a full 32-character digest, so every name is 32 + 2 + 32 =
// 66 characters.
TEST(CheckpointFileTest, NameIsTwoUpperCaseDigests)
{
    EXPECT_EQ(CheckpointFileName("a", "b"), "0CC175B9C0F1B6A831C399E269772661--92EB5FFEE6AE2FEC3AD71C777531578F");
    EXPECT_EQ(CheckpointFileName("", "yss://b/k").size(), 32u + 2u + 32u);
}

// The digests are of "/f/a.mp4", "yss://bkt/k", "yss://bkt/k?versionId=v1",
// "/t/out.bin", "yss://sb/sk?versionId=v1" and "/t/vid\u00e9o.bin" (as UTF-8).
TEST(CheckpointFileTest, EachTransferNamesItsRecordAfterItsSourceAndTarget)
{
    constexpr std::uint64_t kPart = 102400;
    const auto upload = [](const std::string& dir) {
        // The uploader keeps a pointer to the request.
        const UploadObjectRequest request("bkt", "k", "/f/a.mp4", dir, kPart, 1);
        ResumableUploader worker(request, nullptr);
        worker.BuildRecordPath();
        // Joining the narrow path, "|" and the wide path as UTF-8 shows in one string which form
        // was built, since the other side stays empty.
        return worker.RecordPath() + "|" + WideToUtf8(worker.RecordPathW());
    };
    const auto download = [](DownloadObjectRequest request) {
        request.SetVersionId("v1");
        ResumableDownloader worker(request, nullptr, 10 * kPart, "etag");
        worker.BuildRecordPath();
        return worker.RecordPath() + "|" + WideToUtf8(worker.RecordPathW());
    };
    const auto copy = [](const std::string& dir) {
        MultiCopyObjectRequest request("bkt", "k", "sb", "sk", dir, kPart, 1);
        request.SetVersionId("v1");
        ResumableCopier worker(request, nullptr, 10 * kPart, "etag", 0);
        worker.BuildRecordPath();
        return worker.RecordPath() + "|" + WideToUtf8(worker.RecordPathW());
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {upload("/cp"), "/cp/9279DD332AF22EEFDEBE82D1D3893560--20DA00F2DFB2F09626E81861177F19DD|"},
        {upload("/cp/"), "/cp/9279DD332AF22EEFDEBE82D1D3893560--20DA00F2DFB2F09626E81861177F19DD|"},
        {upload(""), "|"},
        {download(DownloadObjectRequest("bkt", "k", "/t/out.bin", "/cp", kPart, 1)),
         "/cp/767C3B4D2474D6B12FEA8E3DCCCAC0B7--1310067AC46F1E1F84E6E6EB30ADDDA2|"},
        {download(DownloadObjectRequest("bkt", "k", L"/t/vid\u00e9o.bin", L"/cp\u00e9", kPart, 1)),
         "|/cp\xc3\xa9/767C3B4D2474D6B12FEA8E3DCCCAC0B7--5E4C672492F849C3D3DE1E27A7261A48"},
        {copy("/cp"), "/cp/94CCC25B3EBFDAB8B3A4DE44AA8EAF84--20DA00F2DFB2F09626E81861177F19DD|"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.first, c.second);
    }
}

TEST(CheckpointFileTest, SealIsTheDigestOfTheWriterTextWithoutIt)
{
    ScratchDir dir;
    const std::string path = dir.Path() + "/record";
    // An empty wide path makes the narrow path the one written.
    ASSERT_TRUE(WriteSealedRecord(SampleUpload().ToJson(), path, L""));

    Json::Value written = Parse(Slurp(path));
    // The seal is the hex digest of the JSON text the stream writer produces once md5Sum is
    // removed, so recomputing it here must match.
    const std::string seal = written["md5Sum"].asString();
    written.removeMember("md5Sum");
    std::stringstream text;
    text << written;
    EXPECT_EQ(seal, ComputeMd5Hex(text.str()));

    Json::Value read;
    ASSERT_EQ(ReadRecordFile(path, L"", read), RecordReadStatus::Parsed);
    UploadCheckpoint record;
    ASSERT_TRUE(record.FromJson(read));
    EXPECT_EQ(record.md5Sum, seal);
    // Recomputing the seal from the loaded record gives the stored value, so the seal survives a
    // read and re-serialise cycle.
    EXPECT_EQ(SealRecord(record.ToJson()), seal);
}

TEST(CheckpointFileTest, WidePathsAreWrittenAsUtf8)
{
    ScratchDir dir;
    const std::wstring widePath = std::wstring(dir.Path().begin(), dir.Path().end()) + L"/\u00e9t\u00e9-\u4e2d";
    ASSERT_TRUE(WriteSealedRecord(SampleUpload().ToJson(), "", widePath));
    // The expected name holds the same non-ASCII characters as UTF-8 bytes, so the wide path was
    // converted rather than narrowed character by character.
    EXPECT_TRUE(Testing::FileExists(dir.Path() + "/\xc3\xa9t\xc3\xa9-\xe4\xb8\xad"));
}

TEST(CheckpointFileTest, ReadStatusTellsMissingFromUnparsable)
{
    ScratchDir dir;
    Json::Value record;
    // Only an absent path is Missing; an empty file, cut-off JSON, a top-level array and a bare
    // number are all Unparsable, so a record must be a JSON object.
    EXPECT_EQ(ReadRecordFile(dir.Path() + "/none", L"", record), RecordReadStatus::Missing);
    for (const char* text : {"", "{\"opType\": ", "[1, 2]", "42"}) {
        std::ofstream(dir.Path() + "/bad") << text;
        EXPECT_EQ(ReadRecordFile(dir.Path() + "/bad", L"", record), RecordReadStatus::Unparsable) << text;
    }
}

// Nothing but a regular file holds a record: a FIFO there reads as no record
// at once and is never replaced by a write.
TEST(CheckpointFileTest, AFifoIsNoRecordAndIsNotWrittenOver)
{
    ScratchDir dir;
    const std::string path = dir.Path() + "/record";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    Json::Value record;
    EXPECT_EQ(ReadRecordFile(path, L"", record), RecordReadStatus::Missing);
    EXPECT_FALSE(WriteSealedRecord(SampleUpload().ToJson(), path, L""));
    EXPECT_TRUE(std::filesystem::is_fifo(path));
    // The FIFO is the only entry left, so the refused write left no temporary file behind.
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"record"});
}

TEST(CheckpointFileTest, NestedArraysAndOversizeFilesAreUnparsableNotFatal)
{
    ScratchDir dir;
    const std::string path = dir.Path() + "/record";
    // 100000 levels of brackets; together with the 500000 unclosed ones and the 17 MiB string,
    // each must be reported as Unparsable rather than end the process.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"nested arrays", deep},
        {"nested arrays under a member", "{\"parts\": " + deep + "}"},
        {"unclosed nesting", std::string(500000, '[')},
        {"beyond 16 MiB", "{\"key\": \"" + std::string(17 * 1024 * 1024, 'k') + "\"}"},
    };
    for (const auto& c : cases) {
        std::ofstream(path, std::ios::trunc) << c.second;
        // Starting from 42 shows that a failed read leaves the output null rather than unchanged.
        Json::Value record(42);
        EXPECT_EQ(ReadRecordFile(path, L"", record), RecordReadStatus::Unparsable) << c.first;
        EXPECT_TRUE(record.isNull()) << c.first;
    }
}

// A write that fails part-way (here: the file-size limit cuts it) leaves the
// record as it was, and neither outcome leaves a temporary file behind.
TEST(CheckpointFileTest, RewriteIsWholeOrNothing)
{
    ScratchDir dir;
    const std::string path = dir.Path() + "/record";
    ASSERT_TRUE(WriteSealedRecord(SampleUpload().ToJson(), path, L""));
    const std::string before = Slurp(path);
    UploadCheckpoint larger = SampleUpload();
    larger.key.assign(4096, 'k');

    // The file-size limit is set in a forked child, so it never applies to the test process
    // itself.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Soft and hard limits of 256 bytes, far below a record with a 4096-character key; SIGXFSZ
        // is ignored so going past the limit fails the write with an error instead of killing the
        // child.
        const rlimit limit{256, 256};
        ::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(WriteSealedRecord(larger.ToJson(), path, L"") ? 1 : 0);
    }
    // The child exits with 0 only when the write reported failure, and with 1 when it reported
    // success.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut write was reported as done";
    EXPECT_EQ(Slurp(path), before);
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"record"});

    ASSERT_TRUE(WriteSealedRecord(larger.ToJson(), path, L""));
    Json::Value read;
    ASSERT_EQ(ReadRecordFile(path, L"", read), RecordReadStatus::Parsed);
    EXPECT_EQ(read["key"].asString(), larger.key);
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"record"});
    // A folder the record cannot be placed in fails the write and creates nothing.
    EXPECT_FALSE(WriteSealedRecord(larger.ToJson(), dir.Path() + "/missing/record", L""));
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"record"});
}

// One edit applied to a record's JSON, with whether FromJson should then accept it; name labels
// the failure message.
struct RecordCase
{
    const char* name;
    std::function<void(Json::Value&)> edit;
    bool usable;
};

TEST(CheckpointRecordTest, MembersOfTheWrongKindOrAMissingPartSizeAreUnusable)
{
    // Only mtime may be absent; wrongly typed or negative values and a missing or too small part
    // size are refused, with 102399 rejected and 102400 accepted as the boundary.
    const std::vector<RecordCase> cases = {
        {"as written", [](Json::Value&) {}, true},
        {"missing mtime", [](Json::Value& v) { v.removeMember("mtime"); }, true},
        {"size as text", [](Json::Value& v) { v["size"] = "5000000"; }, false},
        {"negative size", [](Json::Value& v) { v["size"] = -1; }, false},
        {"key as object", [](Json::Value& v) { v["key"] = Json::Value(Json::objectValue); }, false},
        {"missing part size", [](Json::Value& v) { v.removeMember("partSize"); }, false},
        {"zero part size", [](Json::Value& v) { v["partSize"] = 0; }, false},
        {"part size below 100 KiB", [](Json::Value& v) { v["partSize"] = 102399; }, false},
        {"part size of 100 KiB", [](Json::Value& v) { v["partSize"] = 102400; }, true},
    };
    for (const RecordCase& c : cases) {
        Json::Value upload = SampleUpload().ToJson();
        c.edit(upload);
        EXPECT_EQ(UploadCheckpoint().FromJson(upload), c.usable) << "upload: " << c.name;

        CopyCheckpoint copySample;
        copySample.size = 5000000;
        copySample.partSize = 1048576;
        Json::Value copy = copySample.ToJson();
        // Key and mtime are set in the JSON so the same edits find them in a copy record too.
        copy["key"] = "k";
        copy["mtime"] = "etag";
        c.edit(copy);
        EXPECT_EQ(CopyCheckpoint().FromJson(copy), c.usable) << "copy: " << c.name;
    }
}

TEST(CheckpointRecordTest, DownloadRecordKeepsItsRangeUnderTheSeal)
{
    DownloadCheckpoint record;
    record.opType = DownloadCheckpoint::OpType;
    record.size = 1000000;
    record.partSize = 102400;
    // The parts are given out of order, part 2 first, and read back in that order; each
    // DownloadPart takes the part number first and the CRC-64 last.
    record.parts = {DownloadPart(2, 0, 102400, 77), DownloadPart(1, 0, 102400, 88)};
    record.hasRange = true;
    record.rangeStart = 10;
    // A rangeEnd of -1 is kept through the round trip.
    record.rangeEnd = -1;
    Json::Value json = record.ToJson();
    // The seal is computed over the record's own JSON and stored under md5Sum, as a written record
    // holds it.
    json["md5Sum"] = SealRecord(record.ToJson());

    DownloadCheckpoint read;
    ASSERT_TRUE(read.FromJson(json));
    EXPECT_TRUE(read.hasRange);
    EXPECT_EQ(read.rangeStart, 10);
    EXPECT_EQ(read.rangeEnd, -1);
    ASSERT_EQ(read.parts.size(), 2u);
    EXPECT_EQ(read.parts[0].PartNumber(), 2);
    EXPECT_EQ(read.parts[0].CRC64(), 77u);
    EXPECT_EQ(SealRecord(read.ToJson()), read.md5Sum);

    Json::Value half = json;
    half.removeMember("rangeEnd");
    // A range start without an end is rejected.
    EXPECT_FALSE(DownloadCheckpoint().FromJson(half));
    Json::Value badPart = json;
    badPart["parts"][0]["partNumber"] = 0;
    // A part number of 0 is rejected.
    EXPECT_FALSE(DownloadCheckpoint().FromJson(badPart));
    Json::Value noRange = json;
    noRange.removeMember("rangeStart");
    noRange.removeMember("rangeEnd");
    // Reusing the record that held a range shows that FromJson clears hasRange and resets rangeEnd
    // to -1 when both members are absent.
    ASSERT_TRUE(read.FromJson(noRange));
    EXPECT_FALSE(read.hasRange);
    EXPECT_EQ(read.rangeEnd, -1);
}

TEST(DownloadTempFileTest, ReplacesTheTargetInOneStep)
{
    ScratchDir dir;
    const std::string to = dir.Path() + "/to";
    std::ofstream(to) << "old";
    DownloadTempFile temp(dir.Path() + "/to.temp");
    // Open(true) creates the temporary file; its content is then written through a separate stream
    // on the same path.
    ASSERT_TRUE(temp.Open(true));
    std::ofstream(temp.Path()) << "new";
    EXPECT_TRUE(temp.ReplaceTarget(to));
    EXPECT_EQ(Slurp(to), "new");
    // Only the target name remains, so the rename consumed the temporary name.
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"to"});
    // A directory in the way is a rename that really fails.
    DownloadTempFile blocked(dir.Path() + "/dir.temp");
    ASSERT_TRUE(blocked.Open(true));
    ASSERT_TRUE(std::filesystem::create_directory(dir.Path() + "/dir"));
    std::ofstream(dir.Path() + "/dir/inside") << "kept";
    // A non-empty directory at the target makes the rename fail; ReplaceTarget returns false and
    // the directory's content is kept.
    EXPECT_FALSE(blocked.ReplaceTarget(dir.Path() + "/dir"));
    EXPECT_EQ(Slurp(dir.Path() + "/dir/inside"), "kept");
}

TEST(DownloadTempFileTest, ResetGivesAZeroFilledFileOfTheSize)
{
    ScratchDir dir;
    DownloadTempFile temp(dir.Path() + "/temp");
    std::ofstream(temp.Path()) << std::string(100, 'x');
    ASSERT_TRUE(temp.Open(false));
    // Reset truncates the 100-byte file to 40 bytes and zero-fills them, so none of the old 'x'
    // bytes remain.
    ASSERT_TRUE(temp.Reset(40));
    EXPECT_EQ(Slurp(temp.Path()), std::string(40, '\0'));
    // Open(true) fails when the parent folder does not exist.
    EXPECT_FALSE(DownloadTempFile(dir.Path() + "/missing/temp").Open(true));
}

// Whatever was planted at the predictable name is refused without being
// followed, waited on or touched.
TEST(DownloadTempFileTest, OnlyARegularFileOpenedWithoutALinkIsUsed)
{
    ScratchDir dir;
    const std::string other = dir.Path() + "/other";
    const std::string temp = dir.Path() + "/target.temp";
    const std::vector<std::pair<const char*, std::function<void()>>> planted = {
        {"link", [&] { std::filesystem::create_symlink(other, temp); }},
        {"dangling link", [&] { std::filesystem::create_symlink(dir.Path() + "/nowhere", temp); }},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(temp.c_str(), 0600), 0); }},
        {"directory", [&] { std::filesystem::create_directory(temp); }},
    };
    // Both Open(true) and Open(false) are tried against each planted object, and the planted name
    // is removed before the next case.
    for (const auto& plant : planted) {
        std::ofstream(other) << "precious";
        plant.second();
        DownloadTempFile file(temp);
        EXPECT_FALSE(file.Open(true)) << plant.first;
        EXPECT_FALSE(file.Open(false)) << plant.first;
        EXPECT_EQ(Slurp(other), "precious") << plant.first;
        EXPECT_FALSE(Testing::FileExists(dir.Path() + "/nowhere")) << plant.first;
        std::filesystem::remove(temp);
    }

    // A link put in place of the file after it was opened: its streams, the
    // rename and the removal all see that the name is no longer theirs.
    DownloadTempFile file(temp);
    ASSERT_TRUE(file.Open(true));
    ASSERT_TRUE(file.Reset(8));
    // The opened file is replaced by a link to the other file, so the name now points elsewhere.
    std::filesystem::remove(temp);
    std::filesystem::create_symlink(other, temp);
    EXPECT_TRUE(file.Window(0, 8)->bad());
    EXPECT_FALSE(file.ReplaceTarget(dir.Path() + "/target"));
    file.Remove();
    EXPECT_TRUE(std::filesystem::is_symlink(temp));
    EXPECT_EQ(Slurp(other), "precious");
    EXPECT_FALSE(Testing::FileExists(dir.Path() + "/target"));
}

TEST(DownloadTempFileTest, WindowWritesOnlyItsOwnBytes)
{
    ScratchDir dir;
    DownloadTempFile temp(dir.Path() + "/temp");
    ASSERT_TRUE(temp.Open(true));
    ASSERT_TRUE(temp.Reset(10));
    // Each window covers [offset, offset + length); the second is written first to show the
    // windows do not depend on write order.
    auto first = temp.Window(2, 3);
    auto second = temp.Window(5, 3);
    *second << "def";
    *first << "abc";
    EXPECT_TRUE(first->good() && second->good());
    EXPECT_EQ(first->Written(), 3);
    EXPECT_FALSE(first->Overflowed());
    auto longer = temp.Window(8, 1);
    *longer << "xyz";
    // Three bytes into a one-byte window make the stream bad and mark it overflowed.
    EXPECT_TRUE(longer->bad());
    EXPECT_TRUE(longer->Overflowed());
    // None of "xyz" reaches the file: byte 8 is still zero, so the overflowing write put nothing
    // down.
    EXPECT_EQ(Slurp(temp.Path()), std::string(2, '\0') + "abcdef" + std::string(2, '\0'));
}

TEST(TransferFilesTest, RangeCrcNeedsEveryByte)
{
    ScratchDir dir;
    const std::string path = dir.Path() + "/data";
    std::ofstream(path) << "0123456789";
    std::uint64_t crc = 0;
    // Offset 2 with length 5 covers "23456", so the CRC equals that of those five bytes from seed
    // 0.
    ASSERT_TRUE(ComputeFileRangeCrc64(path, 2, 5, crc));
    EXPECT_EQ(crc, ComputeCrc64(0, "23456", 5));
    // Offset 8 with length 5 runs past the 10-byte file, and the short range fails instead of
    // giving a CRC over fewer bytes.
    EXPECT_FALSE(ComputeFileRangeCrc64(path, 8, 5, crc));
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud

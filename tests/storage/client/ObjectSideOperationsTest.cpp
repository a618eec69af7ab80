/*
 * Drives object-level operations through the client facade against the emulator, checking both the
 * results and what the emulator then stores. It covers batch and versioned deletes, ACLs, tagging,
 * symlinks, appends, restores, processing and every live channel call. Objects needed beforehand
 * are put into the emulator directly, so only the operation under test goes through the client.
 * SelectThroughEmulatorTest seeds a small CSV and a small select frame size in SetUp. Its tests
 * compare select output with the stored bytes, corrupt frames, write into a stream that runs out
 * of room, refuse other expressions and create meta for CSV and JSON lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <streambuf>
#include <string>
#include <vector>

#include "EmulatorClientFixture.h"
#include "storage/foundation/Crc64.h"
#include "storage/foundation/ModelErrors.h"
#include "storage/model/CSVInputFormat.h"
#include "storage/model/CSVOutputFormat.h"
#include "storage/model/JSONInputFormat.h"
#include "storage/model/JSONOutputFormat.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

using ObjectSideOperationsTest = EmulatorClientFixture;

TEST_F(ObjectSideOperationsTest, DeleteObjectsVerboseQuietAndUrlEncoded)
{
    const auto client = NewFacade();
    // The & and the spaces test that keys survive XML escaping and URL encoding.
    for (const char* key : {"a", "b&c", "d e/f", "g"}) {
        ASSERT_TRUE(emulator->PutObject(kBucket, key, "x"));
    }
    // Verbose mode lists every requested key, even one that never existed.
    const DeleteObjectsOutcome verbose = client->DeleteObjects(kBucket, {"a", "b&c", "missing"});
    ASSERT_TRUE(verbose.isSuccess()) << verbose.error().Code() << ": " << verbose.error().Message();
    EXPECT_FALSE(verbose.result().Quiet());
    EXPECT_EQ((std::vector<std::string>{"a", "b&c", "missing"}), verbose.result().KeyList());
    EXPECT_FALSE(emulator->GetObjectInfo(kBucket, "b&c"));

    DeleteObjectsRequest encoded(kBucket);
    // Asking for url encoding must still give the key back in plain form in the result.
    encoded.SetEncodingType("url");
    encoded.AddKey("d e/f");
    const DeleteObjectsOutcome decoded = client->DeleteObjects(encoded);
    ASSERT_TRUE(decoded.isSuccess());
    EXPECT_EQ((std::vector<std::string>{"d e/f"}), decoded.result().KeyList());

    DeleteObjectsRequest quiet(kBucket);
    // Quiet mode lists no keys, yet the object is still deleted.
    quiet.SetQuiet(true);
    quiet.AddKey("g");
    const DeleteObjectsOutcome silent = client->DeleteObjects(quiet);
    ASSERT_TRUE(silent.isSuccess());
    EXPECT_TRUE(silent.result().Quiet());
    EXPECT_TRUE(silent.result().KeyList().empty());
    EXPECT_FALSE(emulator->GetObjectInfo(kBucket, "g"));

    const DeleteObjectVersionsOutcome versions =
        client->DeleteObjectVersions(kBucket, {VersionedKey("v1", "version-1"), VersionedKey("v2", "")});
    ASSERT_TRUE(versions.isSuccess());
    ASSERT_EQ(2u, versions.result().DeletedObjects().size());
    EXPECT_EQ("version-1", versions.result().DeletedObjects()[0].VersionId());
}

TEST_F(ObjectSideOperationsTest, AclTaggingAndSymlinks)
{
    const auto client = NewFacade();
    ObjectMeta meta;
    // Tags given at upload as a URL query string; %20 must come back as a space, and order is
    // kept, so the second tag is stage.
    meta.AddHeader("x-yss-tagging", "project=kuv&stage=raw%20cut");
    ASSERT_TRUE(client->PutObject(kBucket, "video.mp4", Body("frames"), meta).isSuccess());

    // An object with no ACL of its own reports Default.
    EXPECT_EQ(AclType::Default, client->GetObjectAcl(GetObjectAclRequest(kBucket, "video.mp4")).result().Acl());
    ASSERT_TRUE(client->SetObjectAcl(SetObjectAclRequest(kBucket, "video.mp4", AclType::PublicRead)).isSuccess());
    const GetObjectAclOutcome acl = client->GetObjectAcl(GetObjectAclRequest(kBucket, "video.mp4"));
    ASSERT_TRUE(acl.isSuccess()) << acl.error().Code();
    EXPECT_EQ(AclType::PublicRead, acl.result().Acl());

    const GetObjectTaggingOutcome atUpload = client->GetObjectTagging(GetObjectTaggingRequest(kBucket, "video.mp4"));
    ASSERT_TRUE(atUpload.isSuccess()) << atUpload.error().Code();
    ASSERT_EQ(2u, atUpload.result().Tags().size());
    EXPECT_EQ("raw cut", atUpload.result().Tags()[1].Value());

    const SetObjectTaggingOutcome tagged = client->SetObjectTagging(
        SetObjectTaggingRequest(kBucket, "video.mp4", TagSet{Tag("a<b", "c&d")}));
    ASSERT_TRUE(tagged.isSuccess()) << tagged.error().Code() << ": " << tagged.error().Message();
    const GetObjectTaggingOutcome retagged = client->GetObjectTagging(GetObjectTaggingRequest(kBucket, "video.mp4"));
    ASSERT_EQ(1u, retagged.result().Tags().size());
    EXPECT_EQ("a<b", retagged.result().Tags()[0].Key());
    EXPECT_EQ("c&d", retagged.result().Tags()[0].Value());
    ASSERT_TRUE(client->DeleteObjectTagging(DeleteObjectTaggingRequest(kBucket, "video.mp4")).isSuccess());
    EXPECT_TRUE(client->GetObjectTagging(GetObjectTaggingRequest(kBucket, "video.mp4")).result().Tags().empty());

    const SetObjectTaggingOutcome tooMany = client->SetObjectTagging(
        SetObjectTaggingRequest(kBucket, "video.mp4", TagSet(11, Tag("k", "v"))));
    EXPECT_EQ("ValidateError", tooMany.error().Code());
    EXPECT_EQ(GetModelErrorMessage(ModelErrorTooManyObjectTags), tooMany.error().Message());

    CreateSymlinkRequest link(kBucket, "latest");
    link.SetSymlinkTarget("video.mp4");
    const CreateSymlinkOutcome created = client->CreateSymlink(link);
    ASSERT_TRUE(created.isSuccess()) << created.error().Code() << ": " << created.error().Message();
    const GetSymlinkOutcome read = client->GetSymlink(GetSymlinkRequest(kBucket, "latest"));
    ASSERT_TRUE(read.isSuccess()) << read.error().Code();
    EXPECT_EQ("video.mp4", read.result().SymlinkTarget());
    // Creating the symlink and reading it must report the same ETag.
    EXPECT_EQ(created.result().ETag(), read.result().ETag());
    // Reading an ordinary object as a symlink fails with NotSymlink.
    EXPECT_EQ("NotSymlink", client->GetSymlink(GetSymlinkRequest(kBucket, "video.mp4")).error().Code());
}

TEST_F(ObjectSideOperationsTest, AppendChecksThePositionAndAnswersTheWholeObjectsCrc)
{
    const auto client = NewFacade();
    // Appending at 0 creates the object; the next position is its length, 6 for "first,".
    const AppendObjectOutcome first = client->AppendObject(AppendObjectRequest(kBucket, "log", 0, Body("first,")));
    ASSERT_TRUE(first.isSuccess()) << first.error().Code() << ": " << first.error().Message();
    EXPECT_EQ(6u, first.result().NextAppendPosition());

    const AppendObjectOutcome second = client->AppendObject(AppendObjectRequest(kBucket, "log", 6, Body("second")));
    ASSERT_TRUE(second.isSuccess()) << second.error().Code() << ": " << second.error().Message();
    const std::string whole = "first,second";
    EXPECT_EQ(whole.size(), second.result().NextAppendPosition());
    // The CRC after the second append covers all 12 bytes, not just the appended piece.
    EXPECT_EQ(ComputeCrc64(0, whole.data(), whole.size()), second.result().CRC64());
    EXPECT_EQ(whole, emulator->ReadObject(kBucket, "log").value_or(""));

    // Position 6 is stale now that the object is 12 bytes long.
    const AppendObjectOutcome stale = client->AppendObject(AppendObjectRequest(kBucket, "log", 6, Body("again")));
    EXPECT_EQ("PositionNotEqualToLength", stale.error().Code());
    // An object stored by a normal put cannot be appended to, even at its exact length of 1.
    ASSERT_TRUE(emulator->PutObject(kBucket, "plain", "x"));
    EXPECT_EQ("ObjectNotAppendable",
              client->AppendObject(AppendObjectRequest(kBucket, "plain", 1, Body("y"))).error().Code());
}

TEST_F(ObjectSideOperationsTest, RestoreArchivedObjectsOnly)
{
    const auto client = NewFacade();
    // The storage class header marks the seeded object as Archive; only such objects can be
    // restored.
    ASSERT_TRUE(emulator->PutObject(kBucket, "cold", "old", {{"x-yss-storage-class", "Archive"}}));
    ASSERT_TRUE(emulator->PutObject(kBucket, "warm", "new"));
    RestoreObjectRequest request(kBucket, "cold");
    request.SetTier(RestoreTier::Bulk);
    request.SetDays(3);
    ASSERT_TRUE(client->RestoreObject(request).isSuccess());
    // Restoring an object already being restored must still succeed.
    ASSERT_TRUE(client->RestoreObject(kBucket, "cold").isSuccess()) << "a second restore is no error";
    // Both the non-archived and the absent object fail.
    EXPECT_FALSE(client->RestoreObject(kBucket, "warm").isSuccess());
    EXPECT_FALSE(client->RestoreObject(kBucket, "missing").isSuccess());
}

TEST_F(ObjectSideOperationsTest, ProcessAnswersTheObject)
{
    const auto client = NewFacade();
    ASSERT_TRUE(emulator->PutObject(kBucket, "img.jpg", "jpeg bytes"));
    // Here the answer carries the stored bytes unchanged, so content and key equal the original.
    const GetObjectOutcome processed =
        client->ProcessObject(ProcessObjectRequest(kBucket, "img.jpg", "image/resize,w_100"));
    ASSERT_TRUE(processed.isSuccess()) << processed.error().Code();
    EXPECT_EQ("jpeg bytes", ReadWholeStream(processed.result().Content()));
    EXPECT_EQ("img.jpg", processed.result().Key());
}

TEST_F(ObjectSideOperationsTest, EveryLiveChannelOperation)
{
    const auto client = NewFacade();
    PutLiveChannelRequest put(kBucket, "show");
    // XML special characters in the description must come back intact.
    put.SetDescription("evening <news> & weather");
    put.SetFragDuration(10);
    put.SetPlaylistName("show.m3u8");
    const PutLiveChannelOutcome created = client->PutLiveChannel(put);
    ASSERT_TRUE(created.isSuccess()) << created.error().Code() << ": " << created.error().Message();
    // Only the path parts of the URLs are checked, not the host.
    EXPECT_NE(std::string::npos, created.result().PublishUrl().find("/live/show"));
    EXPECT_NE(std::string::npos, created.result().PlayUrl().find("/show/show.m3u8"));
    ASSERT_TRUE(client->PutLiveChannel(PutLiveChannelRequest(kBucket, "other")).isSuccess());

    const GetLiveChannelInfoOutcome info = client->GetLiveChannelInfo(GetLiveChannelInfoRequest(kBucket, "show"));
    ASSERT_TRUE(info.isSuccess()) << info.error().Code();
    EXPECT_EQ("evening <news> & weather", info.result().Description());
    EXPECT_EQ(LiveChannelStatus::Enabled, info.result().Status());
    EXPECT_EQ("HLS", info.result().Type());
    EXPECT_EQ(10u, info.result().FragDuration());
    // FragCount was not set on the request; 3 is what the answer reports for it.
    EXPECT_EQ(3u, info.result().FragCount());
    EXPECT_EQ("show.m3u8", info.result().PlaylistName());

    ASSERT_TRUE(client->PutLiveChannelStatus(
                          PutLiveChannelStatusRequest(kBucket, "show", LiveChannelStatus::Disabled))
                    .isSuccess());
    const GetLiveChannelStatOutcome stat = client->GetLiveChannelStat(GetLiveChannelStatRequest(kBucket, "show"));
    ASSERT_TRUE(stat.isSuccess()) << stat.error().Code();
    EXPECT_EQ(LiveChannelStatus::Disabled, stat.result().Status());
    const GetLiveChannelHistoryOutcome history =
        client->GetLiveChannelHistory(GetLiveChannelHistoryRequest(kBucket, "show"));
    ASSERT_TRUE(history.isSuccess()) << history.error().Code();
    EXPECT_TRUE(history.result().LiveRecordList().empty());

    ListLiveChannelRequest firstPage(kBucket);
    firstPage.SetMaxKeys(1);
    // With max keys 1, the first page holds "other", which sorts before "show", and is marked
    // truncated.
    const ListLiveChannelOutcome page = client->ListLiveChannel(firstPage);
    ASSERT_TRUE(page.isSuccess()) << page.error().Code();
    ASSERT_EQ(1u, page.result().LiveChannelList().size());
    EXPECT_EQ("other", page.result().LiveChannelList()[0].Name());
    EXPECT_TRUE(page.result().IsTruncated());
    ListLiveChannelRequest secondPage(kBucket);
    // The next marker resumes after "other", so the second page holds only show, reported as
    // disabled.
    secondPage.SetMarker(page.result().NextMarker());
    const ListLiveChannelOutcome rest = client->ListLiveChannel(secondPage);
    ASSERT_EQ(1u, rest.result().LiveChannelList().size());
    EXPECT_EQ("disabled", rest.result().LiveChannelList()[0].Status());
    EXPECT_FALSE(rest.result().IsTruncated());

    // The playlist stored for these bounds must be exactly what GetVodPlaylist returns for the
    // same bounds.
    ASSERT_TRUE(client->PostVodPlaylist(PostVodPlaylistRequest(kBucket, "show", "replay.m3u8", 1000, 1030))
                    .isSuccess());
    const std::string stored = emulator->ReadObject(kBucket, "show/replay.m3u8").value_or("");
    EXPECT_NE(std::string::npos, stored.find("#EXTM3U"));
    const GetVodPlaylistOutcome playlist =
        client->GetVodPlaylist(GetVodPlaylistRequest(kBucket, "show", 1000, 1030));
    ASSERT_TRUE(playlist.isSuccess()) << playlist.error().Code();
    EXPECT_EQ(stored, playlist.result().Playlist());
    EXPECT_NE(std::string::npos, playlist.result().Playlist().find("1020.ts"));

    ASSERT_TRUE(client->DeleteLiveChannel(DeleteLiveChannelRequest(kBucket, "show")).isSuccess());
    EXPECT_EQ("NoSuchLiveChannel", client->GetLiveChannelInfo(GetLiveChannelInfoRequest(kBucket, "show")).error().Code());
    // A channel name containing a slash fails validation.
    EXPECT_EQ("ValidateError",
              client->GetLiveChannelStat(GetLiveChannelStatRequest(kBucket, "a/b")).error().Code());
}

// Stores the CSV object and sets the emulator's select frame size to 7 before each test, so a
// select answer arrives in several small frames. RequestFor builds a select-all request using the
// shared csv input format and a caller's output format.
class SelectThroughEmulatorTest : public EmulatorClientFixture
{
protected:
    void SetUp() override
    {
        // The base setup runs first so the fixture is ready before the emulator is seeded; a
        // failed seed stops the test.
        EmulatorClientFixture::SetUp();
        ASSERT_TRUE(emulator->PutObject(kBucket, "data.csv", kCsv));
        emulator->SetSelectFrameSize(7);
    }

    // The request gets only the addresses of csv and output, so both must outlive it. The default
    // expression, extra spaces included, is the select-all form the emulator accepts.
    SelectObjectRequest RequestFor(const std::string& key, const OutputFormat& output,
                                   const std::string& expression = "SELECT *   FROM ossobject")
    {
        SelectObjectRequest request(kBucket, key);
        request.SetExpression(expression);
        request.SetInputFormat(&csv);
        request.SetOutputFormat(&output);
        return request;
    }

    // Each call goes through a new facade.
    GetObjectOutcome Select(const OutputFormat& output) { return NewFacade()->SelectObject(RequestFor("data.csv", output)); }

    // A header and three rows, 30 bytes in all.
    static constexpr const char* kCsv = "name,age\nann,31\nbob,42\ncid,23\n";
    CSVInputFormat csv;
};

TEST_F(SelectThroughEmulatorTest, OutputEqualsTheObjectFramedRawOrUnchecked)
{
    // Framed output decoded by the client, raw output and output with the payload CRC check off
    // must all give back the object byte for byte.
    CSVOutputFormat framed;
    const GetObjectOutcome decoded = Select(framed);
    ASSERT_TRUE(decoded.isSuccess()) << decoded.error().Code() << ": " << decoded.error().Message();
    EXPECT_EQ(kCsv, ReadWholeStream(decoded.result().Content()));

    CSVOutputFormat raw;
    raw.SetOutputRawData(true);
    EXPECT_EQ(kCsv, ReadWholeStream(Select(raw).result().Content()));

    CSVOutputFormat unchecked;
    unchecked.SetEnablePayloadCrc(false);
    EXPECT_EQ(kCsv, ReadWholeStream(Select(unchecked).result().Content()));
}

TEST_F(SelectThroughEmulatorTest, ACorruptedFrameFailsTheSelect)
{
    YssEmulator::FaultRule rule;
    rule.operation = "SelectObject";
    rule.action = YssEmulator::FaultAction::CorruptBody;
    rule.corruptOffset = 12 + 8 + 2;  // a result byte of the first frame
    rule.count = -1;                  // every retry gets a fresh decoder and the same damage
    emulator->AddFaultRule(rule);
    CSVOutputFormat framed;
    const GetObjectOutcome corrupted = Select(framed);
    // With the damage on every attempt, the select fails with the checksum message and no request
    // id.
    EXPECT_FALSE(corrupted.isSuccess());
    EXPECT_EQ("SelectObjectError", corrupted.error().Code());
    EXPECT_EQ(GetModelErrorMessage(ModelErrorSelectChecksumFailed), corrupted.error().Message());
    EXPECT_EQ("", corrupted.error().RequestId());

    // Damage that a retry does not meet is repaired by the retry.
    emulator->ClearFaultRules();
    emulator->ClearRequestLog();
    // A count of 1 damages only the first answer, so the second attempt succeeds and two
    // SelectObject requests are logged.
    rule.count = 1;
    emulator->AddFaultRule(rule);
    const GetObjectOutcome retried = Select(framed);
    ASSERT_TRUE(retried.isSuccess());
    EXPECT_EQ(kCsv, ReadWholeStream(retried.result().Content()));
    EXPECT_EQ(2, Count("SelectObject"));
}

TEST_F(SelectThroughEmulatorTest, AFrameShorterThanItsOffsetFailsWithoutAHang)
{
    // Frames of 85 result bytes announce 93 (0x5D) payload bytes; the damage turns that into 7.
    ASSERT_TRUE(emulator->PutObject(kBucket, "long.csv", std::string(200, 'r')));
    // Two hundred bytes in frames of 85 result bytes make three frames.
    emulator->SetSelectFrameSize(85);
    YssEmulator::FaultRule rule;
    rule.operation = "SelectObject";
    rule.action = YssEmulator::FaultAction::CorruptBody;
    rule.corruptOffset = 7;
    rule.count = -1;
    emulator->AddFaultRule(rule);
    CSVOutputFormat output;
    const GetObjectOutcome malformed = NewFacade()->SelectObject(RequestFor("long.csv", output));
    // The short frame must end in the checksum error rather than leaving the decoder waiting for
    // bytes that never come.
    EXPECT_EQ("SelectObjectError", malformed.error().Code());
    EXPECT_EQ(GetModelErrorMessage(ModelErrorSelectChecksumFailed), malformed.error().Message());
}

// A stream that takes a few bytes and then no more, like a full disk.
class FullDisk : public std::streambuf
{
protected:
    std::streamsize xsputn(const char*, std::streamsize n) override
    {
        // Takes at most the remaining room and reports how much it took; the short count is how
        // the stream learns of the failure.
        const std::streamsize taken = std::min<std::streamsize>(n, mRoom);
        mRoom -= taken;
        return taken;
    }
    // Single-character writes use the same room and return eof once it is spent.
    int_type overflow(int_type c) override { return mRoom > 0 ? (--mRoom, c) : traits_type::eof(); }

private:
    // Ten bytes of room, fewer than the 30-byte CSV, so the output cannot all fit.
    std::streamsize mRoom = 10;
};

TEST_F(SelectThroughEmulatorTest, RowsThatDoNotFitFailTheSelect)
{
    auto disk = std::make_shared<FullDisk>();
    // The deleter captures disk, so the streambuf lives as long as the last copy of target; the
    // iostream itself only points at it.
    auto target = std::shared_ptr<std::iostream>(new std::iostream(disk.get()), [disk](std::iostream* s) { delete s; });
    CSVOutputFormat output;
    SelectObjectRequest request = RequestFor("data.csv", output);
    // Every call of the creator hands back the same stream.
    request.SetResponseStreamCreator([target]() { return target; });
    const GetObjectOutcome full = NewFacade()->SelectObject(request);
    EXPECT_FALSE(full.isSuccess()) << "rows were lost";
    // The failure must come from the write, not be reported as a checksum error.
    EXPECT_NE("SelectObjectError", full.error().Code()) << "a full disk is no checksum failure";
}

TEST_F(SelectThroughEmulatorTest, OnlySelectAllIsAccepted)
{
    CSVOutputFormat output;
    const GetObjectOutcome refused =
        NewFacade()->SelectObject(RequestFor("data.csv", output, "select name from ossobject"));
    // Any expression other than select-all is refused with InvalidArgument.
    EXPECT_EQ("InvalidArgument", refused.error().Code());
}

TEST_F(SelectThroughEmulatorTest, MetaForCsvAndJson)
{
    const auto client = NewFacade();
    CreateSelectObjectMetaRequest csvMeta(kBucket, "data.csv");
    csvMeta.SetInputFormat(&csv);
    const CreateSelectObjectMetaOutcome counted = client->CreateSelectObjectMeta(csvMeta);
    ASSERT_TRUE(counted.isSuccess()) << counted.error().Code() << ": " << counted.error().Message();
    // The header line counts among the four rows. Two columns, one split, and the whole object is
    // scanned.
    EXPECT_EQ(4u, counted.result().RowsCount());
    EXPECT_EQ(2u, counted.result().ColsCount());
    EXPECT_EQ(1u, counted.result().SplitsCount());
    EXPECT_EQ(std::string(kCsv).size(), counted.result().TotalScanned());
    EXPECT_EQ("data.csv", counted.result().Key());

    ASSERT_TRUE(emulator->PutObject(kBucket, "rows.json", "{\"a\":1}\n{\"a\":2}\n{\"a\":3}\n"));
    JSONInputFormat lines(JSONType::Lines);
    CreateSelectObjectMetaRequest jsonMeta(kBucket, "rows.json");
    jsonMeta.SetInputFormat(&lines);
    const CreateSelectObjectMetaOutcome json = client->CreateSelectObjectMeta(jsonMeta);
    ASSERT_TRUE(json.isSuccess()) << json.error().Code() << ": " << json.error().Message();
    // Three JSON lines give three rows, and the column count for JSON lines is reported as 0.
    EXPECT_EQ(3u, json.result().RowsCount());
    EXPECT_EQ(0u, json.result().ColsCount());
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud

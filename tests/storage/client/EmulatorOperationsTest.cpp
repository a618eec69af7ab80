/*
 * Exercises object operations of the client facade against the emulator, then checks what reached
 * the service through the emulator's request log and stored objects. One parameterized test runs
 * the whole upload road, from put through multipart upload to delete, first with the long-term key
 * and then with the temporary key and token. It then checks the status and token header of each
 * logged request. The other tests cover the errors for a missing object, metadata replacement by
 * copying an object onto itself, downloading over an existing file, validation of a missing upload
 * file, and keys made only of dots.
 */
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EmulatorClientFixture.h"
#include "storage/foundation/Crc64.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

// The bool parameter is withToken: false signs with the long-term key, true signs with the
// temporary key and its token.
class SignedOperationsTest : public EmulatorClientFixture, public ::testing::WithParamInterface<bool>
{
};

// Every operation of the upload road, signed with a long-term key or with a
// temporary key and its token, is accepted by the service.
TEST_P(SignedOperationsTest, UploadRoadOperationsAreAccepted)
{
    const bool withToken = GetParam();
    const auto client = NewFacade(withToken);
    const std::string small = "hello world";
    // 100 * 1024 = 102400 bytes of 'a'. The completed multi.bin must be this part followed by the
    // 11-byte small, which is copied in as part 2.
    const std::string firstPart(100 * 1024, 'a');

    ObjectMeta meta;
    meta.AddUserHeader("color", "blue");
    const PutObjectOutcome put = client->PutObject(kBucket, "dir/src file.txt", Body(small), meta);
    ASSERT_TRUE(put.isSuccess()) << put.error().Code() << ": " << put.error().Message();
    EXPECT_FALSE(put.result().ETag().empty());
    // The CRC64 that the service returns must equal one computed locally over the body, starting
    // from 0.
    EXPECT_EQ(ComputeCrc64(0, small.data(), small.size()), put.result().CRC64());
    EXPECT_FALSE(put.result().RequestId().empty());

    const GetObjectOutcome got = client->GetObject(kBucket, "dir/src file.txt");
    ASSERT_TRUE(got.isSuccess()) << got.error().Code();
    EXPECT_EQ(small, ReadWholeStream(got.result().Content()));
    EXPECT_EQ(kBucket, got.result().Bucket());
    EXPECT_EQ("dir/src file.txt", got.result().Key());

    const ObjectMetaOutcome basic = client->GetObjectMeta(kBucket, "dir/src file.txt");
    ASSERT_TRUE(basic.isSuccess()) << basic.error().Code();
    EXPECT_EQ(static_cast<std::int64_t>(small.size()), basic.result().ContentLength());
    const ObjectMetaOutcome head = client->HeadObject(kBucket, "dir/src file.txt");
    ASSERT_TRUE(head.isSuccess()) << head.error().Code();
    // The user header written as "color" reads back under that same name in the head's user
    // metadata.
    EXPECT_EQ("blue", head.result().UserMetaData().at("color"));

    CopyObjectRequest copy(kBucket, "copy.txt");
    copy.SetCopySource(kBucket, "dir/src file.txt");
    const CopyObjectOutcome copied = client->CopyObject(copy);
    ASSERT_TRUE(copied.isSuccess()) << copied.error().Code() << ": " << copied.error().Message();
    EXPECT_FALSE(copied.result().ETag().empty());
    EXPECT_EQ(small, emulator->ReadObject(kBucket, "copy.txt").value_or(""));

    const InitiateMultipartUploadOutcome initiated =
        client->InitiateMultipartUpload(InitiateMultipartUploadRequest(kBucket, "multi.bin"));
    ASSERT_TRUE(initiated.isSuccess()) << initiated.error().Code();
    const std::string uploadId = initiated.result().UploadId();
    ASSERT_FALSE(uploadId.empty());

    const PutObjectOutcome part =
        client->UploadPart(UploadPartRequest(kBucket, "multi.bin", 1, uploadId, Body(firstPart)));
    ASSERT_TRUE(part.isSuccess()) << part.error().Code() << ": " << part.error().Message();
    EXPECT_EQ(ComputeCrc64(0, firstPart.data(), firstPart.size()), part.result().CRC64());
    // Part 2 is copied on the service side from the small object, so the completed object is
    // firstPart then small, in part-number order.
    const UploadPartCopyOutcome copiedPart = client->UploadPartCopy(
        UploadPartCopyRequest(kBucket, "multi.bin", kBucket, "dir/src file.txt", uploadId, 2));
    ASSERT_TRUE(copiedPart.isSuccess()) << copiedPart.error().Code() << ": " << copiedPart.error().Message();
    EXPECT_FALSE(copiedPart.result().ETag().empty());

    const ListPartsOutcome listed = client->ListParts(ListPartsRequest(kBucket, "multi.bin", uploadId));
    ASSERT_TRUE(listed.isSuccess()) << listed.error().Code();
    ASSERT_EQ(2u, listed.result().PartList().size());
    // Parts are listed in number order, and each ETag must match the one returned when that part
    // was sent.
    EXPECT_EQ(part.result().ETag(), listed.result().PartList()[0].ETag());
    EXPECT_EQ(copiedPart.result().ETag(), listed.result().PartList()[1].ETag());

    const CompleteMultipartUploadOutcome completed = client->CompleteMultipartUpload(
        CompleteMultipartUploadRequest(kBucket, "multi.bin", listed.result().PartList(), uploadId));
    ASSERT_TRUE(completed.isSuccess()) << completed.error().Code() << ": " << completed.error().Message();
    EXPECT_FALSE(completed.result().RequestId().empty());
    EXPECT_EQ(firstPart + small, emulator->ReadObject(kBucket, "multi.bin").value_or(""));

    const InitiateMultipartUploadOutcome second =
        client->InitiateMultipartUpload(InitiateMultipartUploadRequest(kBucket, "abandoned.bin"));
    ASSERT_TRUE(second.isSuccess());
    const VoidOutcome aborted = client->AbortMultipartUpload(
        AbortMultipartUploadRequest(kBucket, "abandoned.bin", second.result().UploadId()));
    ASSERT_TRUE(aborted.isSuccess()) << aborted.error().Code();
    EXPECT_FALSE(aborted.result().RequestId().empty());
    // multi.bin's upload ended with complete and abandoned.bin's with abort, so no upload remains
    // in the bucket.
    EXPECT_TRUE(emulator->ListUploads(kBucket).empty());

    const DeleteObjectOutcome deleted = client->DeleteObject(kBucket, "copy.txt");
    ASSERT_TRUE(deleted.isSuccess()) << deleted.error().Code();
    EXPECT_FALSE(emulator->GetObjectInfo(kBucket, "copy.txt").has_value());

    // Each logged request must have a 2xx status. It must carry "token-temp" in
    // x-yss-security-token when signed with the temporary key, and an empty value there otherwise.
    for (const auto& entry : emulator->RequestLog()) {
        SCOPED_TRACE(entry.operation);
        EXPECT_EQ(2, entry.status / 100);
        EXPECT_EQ(withToken ? "token-temp" : "", entry.Header("x-yss-security-token"));
    }
}

INSTANTIATE_TEST_SUITE_P(Credentials, SignedOperationsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Names the two instances
                             // Credentials/SignedOperationsTest.UploadRoadOperationsAreAccepted/LongTermKey
                             // and .../WithSecurityToken.
                             return info.param ? "WithSecurityToken" : "LongTermKey";
                         });

using FacadeOperationsTest = EmulatorClientFixture;

TEST_F(FacadeOperationsTest, MissingObjectIsReportedWithTheServiceError)
{
    const auto client = NewFacade();

    // A GET of a missing key carries an error document, so its code is the service's NoSuchKey;
    // HEAD below has no body, so its code is built from the status.
    const GetObjectOutcome got = client->GetObject(kBucket, "missing");
    ASSERT_FALSE(got.isSuccess());
    EXPECT_EQ("NoSuchKey", got.error().Code());
    EXPECT_FALSE(got.error().RequestId().empty());

    const ObjectMetaOutcome head = client->HeadObject(kBucket, "missing");
    ASSERT_FALSE(head.isSuccess());
    EXPECT_EQ("ServerError:404", head.error().Code());
    // A HEAD answer has no document: its status line is the message.
    EXPECT_EQ("HTTP/1.1 404 Not Found", head.error().Message());
    EXPECT_FALSE(head.error().RequestId().empty());

    // The counts show that ObjectExists sent one request, logged as GetObjectMeta, rather than a
    // HEAD. They also show that neither 404 was retried.
    EXPECT_FALSE(client->ObjectExists(kBucket, "missing"));
    EXPECT_EQ(1, Count("HeadObject"));
    EXPECT_EQ(1, Count("GetObjectMeta"));
}

TEST_F(FacadeOperationsTest, ReplaceObjectMetaCopiesTheObjectOntoItself)
{
    ASSERT_TRUE(emulator->PutObject(kBucket, "k", "data"));
    const auto client = NewFacade();
    ObjectMeta meta;
    meta.AddUserHeader("state", "new");

    // Sends a single copy request whose source is the object itself, with directive REPLACE, so
    // the new user metadata takes the place of the old.
    const CopyObjectOutcome outcome = client->ReplaceObjectMeta(kBucket, "k", meta);

    ASSERT_TRUE(outcome.isSuccess()) << outcome.error().Code() << ": " << outcome.error().Message();
    const auto log = emulator->RequestLog();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ("REPLACE", log[0].Header("x-yss-metadata-directive"));
    EXPECT_EQ("/bucket/k", log[0].Header("x-yss-copy-source"));
    EXPECT_TRUE(client->ObjectExists(kBucket, "k"));
    EXPECT_EQ("new", client->HeadObject(kBucket, "k").result().UserMetaData().at("state"));
}

// The file at path may already hold longer content, and afterwards it must hold exactly the
// object's bytes. So the download must drop the earlier content rather than write over it in
// place, even for an empty object.
TEST_F(FacadeOperationsTest, DownloadToFileLeavesOnlyTheObjectsBytes)
{
    struct Case
    {
        const char* name;
        const char* object;
        const char* earlier; // null: no file before
    };
    const std::vector<Case> cases = {
        {"over a longer file", "short", "a much longer earlier content"},
        {"empty object over a file", "", "a much longer earlier content"},
        {"empty object, no file", "", nullptr},
    };
    const std::string path = ::testing::TempDir() + "client_download.txt";
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Removing the file first lets each case start from its own earlier content, or from no
        // file at all in the third case.
        std::remove(path.c_str());
        if (testCase.earlier) {
            std::ofstream existing(path, std::ios::binary);
            existing << testCase.earlier;
        }
        ASSERT_TRUE(emulator->PutObject(kBucket, "k", testCase.object));

        // A fresh facade for each case; this form of GetObject writes the body into the file at
        // path.
        const GetObjectOutcome outcome = NewFacade()->GetObject(kBucket, "k", path);

        ASSERT_TRUE(outcome.isSuccess()) << outcome.error().Code();
        // Flushes the result's stream before the file is read back, so no written bytes are still
        // held in its buffer.
        outcome.result().Content()->flush();
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file.is_open());
        std::ostringstream text;
        text << file.rdbuf();
        EXPECT_EQ(testCase.object, text.str());
    }
    std::remove(path.c_str());
}

TEST_F(FacadeOperationsTest, UploadFromAMissingFileFailsValidation)
{
    // A put from a path that does not exist fails in the client with ValidateError before any
    // request is sent, as the empty request log confirms.
    const PutObjectOutcome outcome =
        NewFacade()->PutObject(kBucket, "k", ::testing::TempDir() + "no-such-file.bin");

    ASSERT_FALSE(outcome.isSuccess());
    EXPECT_EQ("ValidateError", outcome.error().Code());
    EXPECT_TRUE(emulator->RequestLog().empty());
}

// The keys "." and ".." are dot segments to libcurl, which would take them out
// of the path after the request was signed for them: they reach the service as
// named, sent by the client and through signed URLs alike.
TEST_F(FacadeOperationsTest, DotKeysReachTheServiceAsNamed)
{
    const auto client = NewFacade();
    // Each key is put and read both by the client and through signed PUT and GET URLs. The signed
    // put overwrites the first body, so the signed read expects "signed " + key.
    for (const std::string key : {".", ".."}) {
        SCOPED_TRACE(key);
        const PutObjectOutcome put = client->PutObject(kBucket, key, Body("put " + key));
        ASSERT_TRUE(put.isSuccess()) << put.error().Code() << ": " << put.error().Message();
        EXPECT_EQ(emulator->ReadObject(kBucket, key).value_or(""), "put " + key);
        const GetObjectOutcome got = client->GetObject(kBucket, key);
        ASSERT_TRUE(got.isSuccess()) << got.error().Code();
        EXPECT_EQ(ReadWholeStream(got.result().Content()), "put " + key);

        const StringOutcome putUrl = client->GenerateSignedUrl(SignedUrlRequest(kBucket, key, HttpMethod::Put));
        ASSERT_TRUE(putUrl.isSuccess());
        const PutObjectOutcome putByUrl = client->PutObjectByUrl(putUrl.result(), Body("signed " + key));
        ASSERT_TRUE(putByUrl.isSuccess()) << putByUrl.error().Code() << ": " << putByUrl.error().Message();
        const GetObjectOutcome gotByUrl = client->GetObjectByUrl(client->GenerateSignedUrl(kBucket, key).result());
        ASSERT_TRUE(gotByUrl.isSuccess()) << gotByUrl.error().Code();
        EXPECT_EQ(ReadWholeStream(gotByUrl.result().Content()), "signed " + key);
    }
    const ListObjectsOutcome listed = client->ListObjects(kBucket);
    ASSERT_TRUE(listed.isSuccess()) << listed.error().Code();
    std::vector<std::string> keys;
    for (const ListedObject& object : listed.result().Objects()) {
        keys.push_back(object.Key());
    }
    // Only the two dot keys are listed, in this order, so no request stored an object under some
    // other, shortened key.
    EXPECT_EQ(keys, (std::vector<std::string>{".", ".."}));
    // Every request must have answered 200. Each one other than the listing must have addressed
    // exactly /bucket/. or /bucket/..
    for (const auto& entry : emulator->RequestLog()) {
        EXPECT_EQ(entry.status, 200) << entry.method << " " << entry.path;
        if (entry.operation != "ListObjects") {
            EXPECT_TRUE(entry.path == "/bucket/." || entry.path == "/bucket/..") << entry.method << " " << entry.path;
        }
    }
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud

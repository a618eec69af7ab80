/*
 * Covers the resumable upload, download and multi-copy requests against real files in a TempDir.
 * Upload requests record the source file's size and modification time once, at construction, and
 * Validate returns one error code for the first failing check. Download requests derive a ".temp"
 * path and create that file only when validated. Copy requests keep the copy source and its
 * conditions as system headers in their metadata. Narrow and wide path forms are tested side by
 * side, and mixing the two is an error of its own.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "storage/foundation/FileSystem.h"
#include "storage/foundation/ModelErrors.h"
#include "storage/foundation/TimeFormat.h"
#include "storage/foundation/WideString.h"
#include "storage/model/DownloadObjectRequest.h"
#include "storage/model/MultiCopyObjectRequest.h"
#include "storage/model/UploadObjectRequest.h"
#include "tests/storage/model/TempDir.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

constexpr const char kBucket[] = "my-bucket";
// The mtime text an upload request records when its file cannot be examined.
constexpr const char kEpochDate[] = "Thu, 01 Jan 1970 00:00:00 GMT";

class UploadObjectRequestTest : public ::testing::Test
{
protected:
    TempDir mDir;
    // The file holds ten bytes, which the size checks below rely on; mDir is declared first, so it
    // exists before the file is written into it.
    std::string mFile = mDir.Write("video.mp4", "0123456789");
};

TEST_F(UploadObjectRequestTest, RecordsSizeAndTimeOfTheFileAtConstruction)
{
    std::int64_t mtime = 0;
    std::int64_t size = 0;
    // GetPathInfo gives the mtime that the request's ObjectMtime must format the same way.
    ASSERT_TRUE(GetPathInfo(mFile, mtime, size));

    // With only a path, the request takes the defaults checked below: part size 8388608, three
    // threads and no checkpoint directory.
    const UploadObjectRequest request(kBucket, "key", mFile);
    EXPECT_EQ(10u, request.ObjectSize());
    EXPECT_EQ(FormatGmtTime(mtime), request.ObjectMtime());
    EXPECT_EQ(8388608u, request.PartSize());
    EXPECT_EQ(3u, request.ThreadNum());
    EXPECT_FALSE(request.HasCheckpointDir());
    EXPECT_EQ(mFile, request.FilePath());
    EXPECT_TRUE(request.FilePathW().empty());
    EXPECT_EQ(0, request.Validate());

    // Appending after construction leaves ObjectSize at 10, which shows the size is captured once
    // and not read again.
    std::ofstream(mFile, std::ios::app) << "more";
    EXPECT_EQ(10u, request.ObjectSize());
}

TEST_F(UploadObjectRequestTest, WidePathIsExaminedLikeANarrowOne)
{
    // The wide form fills only the wide accessors and leaves the narrow ones empty;
    // HasCheckpointDir is true for a wide directory too.
    const UploadObjectRequest request(kBucket, "key", Utf8ToWide(mFile), Utf8ToWide(mDir.Path()), 102400, 2);
    EXPECT_EQ(10u, request.ObjectSize());
    EXPECT_TRUE(request.FilePath().empty());
    EXPECT_TRUE(request.CheckpointDir().empty());
    EXPECT_EQ(Utf8ToWide(mDir.Path()), request.CheckpointDirW());
    EXPECT_TRUE(request.HasCheckpointDir());
    EXPECT_EQ(0, request.Validate());
}

TEST_F(UploadObjectRequestTest, UnreadablePathsRecordTimeZeroAndFail)
{
    // A missing file, a directory and an empty path are all treated alike: size 0, the epoch
    // mtime, and a failure to open the upload file.
    const std::string paths[] = {mDir.Join("missing.mp4"), mDir.Path(), ""};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const UploadObjectRequest request(kBucket, "key", path);
        EXPECT_EQ(kEpochDate, request.ObjectMtime());
        EXPECT_EQ(0u, request.ObjectSize());
        EXPECT_EQ(ModelErrorOpenUploadFileFailed, request.Validate());
    }
    // A wide path to a directory fails the same way as the narrow one.
    EXPECT_EQ(ModelErrorOpenUploadFileFailed,
              UploadObjectRequest(kBucket, "key", Utf8ToWide(mDir.Path())).Validate());
}

TEST_F(UploadObjectRequestTest, ValidationOrder)
{
    const std::string missingDir = mDir.Join("no-such-dir");
    const std::string missingFile = mDir.Join("missing.mp4");
    struct Case
    {
        const char* name;
        std::function<UploadObjectRequest()> make;
        int code;
    };
    // BadBucketFirst breaks every field yet gets the bucket error, so the bucket is checked first.
    // MissingFileAfterOtherChecks shows the upload file is checked only after the rest pass. The
    // minimum part size is 102400, since 102399 fails, and there is no upper limit.
    const Case cases[] = {
        {"Valid", [&] { return UploadObjectRequest(kBucket, "k", mFile, mDir.Path(), 102400, 3); }, 0},
        {"BadBucketFirst",
         [&] { return UploadObjectRequest("B", "", missingFile, missingDir, 1, 0); },
         ModelErrorInvalidBucketName},
        {"BadKey", [&] { return UploadObjectRequest(kBucket, "", mFile); }, ModelErrorInvalidObjectKey},
        {"PartSizeBelowMinimum", [&] { return UploadObjectRequest(kBucket, "k", mFile, "", 102399, 3); },
         ModelErrorPartSizeTooSmall},
        {"HugePartSize", [&] { return UploadObjectRequest(kBucket, "k", mFile, "", 1ULL << 63, 3); }, 0},
        {"ZeroThreadsBecomeOne", [&] { return UploadObjectRequest(kBucket, "k", mFile, "", 102400, 0); }, 0},
        {"ZeroThreadsSetLater",
         [&] {
             // The constructor raises a thread count of 0 to 1, but SetThreadNum stores 0 as
             // given, and Validate rejects it.
             UploadObjectRequest r(kBucket, "k", mFile);
             r.SetThreadNum(0);
             return r;
         },
         ModelErrorThreadNumTooSmall},
        {"MissingCheckpointDir", [&] { return UploadObjectRequest(kBucket, "k", mFile, missingDir); },
         ModelErrorCheckpointDirNotExist},
        {"MissingWideCheckpointDir",
         [&] { return UploadObjectRequest(kBucket, "k", Utf8ToWide(mFile), Utf8ToWide(missingDir)); },
         ModelErrorCheckpointDirNotExist},
        {"CheckpointDirWithSeparator", [&] { return UploadObjectRequest(kBucket, "k", mFile, mDir.Path() + "/"); },
         0},
        {"CheckpointDirIsAFile", [&] { return UploadObjectRequest(kBucket, "k", mFile, mFile); },
         ModelErrorCheckpointDirNotExist},
        {"NarrowPathWideDir",
         [&] {
             UploadObjectRequest r(kBucket, "k", mFile);
             // A wide checkpoint directory on a narrow-path request counts as mixed path types.
             r.SetCheckpointDir(Utf8ToWide(mDir.Path()));
             return r;
         },
         ModelErrorMixedPathTypes},
        {"WidePathNarrowDir",
         [&] {
             UploadObjectRequest r(kBucket, "k", Utf8ToWide(mFile));
             r.SetCheckpointDir(mDir.Path());
             return r;
         },
         ModelErrorMixedPathTypes},
        {"NarrowPathNarrowDirSetLater",
         [&] {
             UploadObjectRequest r(kBucket, "k", mFile);
             r.SetCheckpointDir(Utf8ToWide(mDir.Path()));
             // After this later narrow call no wide directory is left, since Validate passes.
             r.SetCheckpointDir(mDir.Path());
             return r;
         },
         0},
        {"MissingFileAfterOtherChecks", [&] { return UploadObjectRequest(kBucket, "k", missingFile, mDir.Path()); },
         ModelErrorOpenUploadFileFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // make() builds a fresh request for each row, so one row cannot leak state into the next.
        EXPECT_EQ(c.code, c.make().Validate());
    }
}

TEST_F(UploadObjectRequestTest, MetadataFormsCopyTheGivenMetadata)
{
    ObjectMeta meta;
    meta.SetContentType("video/x");
    meta.AddUserHeader("who", "me");
    // The metadata forms copy the given metadata as well as reading the file, and the checks below
    // apply to both forms.
    const UploadObjectRequest narrow(kBucket, "k", mFile, mDir.Path(), meta);
    const UploadObjectRequest wide(kBucket, "k", Utf8ToWide(mFile), Utf8ToWide(mDir.Path()), 204800, 2, meta);
    for (const UploadObjectRequest* request : {&narrow, &wide}) {
        // Comparing the header collections checks the content type and the user header together.
        EXPECT_EQ(meta.ToHeaderCollection(), request->MetaData().ToHeaderCollection());
        EXPECT_EQ(10u, request->ObjectSize());
    }
    // The wide form's explicit part size and thread count are kept as given.
    EXPECT_EQ(204800u, wide.PartSize());
    EXPECT_EQ(2u, wide.ThreadNum());
}

TEST_F(UploadObjectRequestTest, HeaderSettersWriteTheMetadata)
{
    UploadObjectRequest request(kBucket, "k", mFile);
    request.SetAcl(AclType::PublicRead);
    request.SetTagging("a=1");
    request.SetCallback("cb", "vars");
    request.SetCallback("", "vars2");
    // After the second SetCallback, whose first argument is empty, no callback header is left and
    // only the newer var, vars2, remains; the ACL is written as public-read.
    EXPECT_EQ((HeaderMap{{"x-yss-object-acl", "public-read"},
                         {"x-yss-callback-var", "vars2"},
                         {"x-yss-tagging", "a=1"}}),
              request.MetaData().SystemMetaData());
}

TEST_F(UploadObjectRequestTest, SendsNothingOfItsOwn)
{
    const UploadObjectRequest request(kBucket, "k", mFile);
    // Besides the XML Content-Type, the request itself carries no headers, no parameters and no
    // body.
    EXPECT_EQ((HeaderMap{{"Content-Type", "application/xml"}}), request.CollectHeaders());
    EXPECT_TRUE(request.CollectParameters().empty());
    EXPECT_EQ(nullptr, request.BodyStream());
}

class DownloadObjectRequestTest : public ::testing::Test
{
protected:
    TempDir mDir;
    // Only a path is derived here; the test never creates this file.
    std::string mTarget = mDir.Join("out.bin");
};

TEST_F(DownloadObjectRequestTest, ConstructionNamesTheTemporaryFileAndReadsNothing)
{
    // The temp path is the target with ".temp" appended, and construction neither reads the object
    // nor creates the temp file.
    const DownloadObjectRequest narrow(kBucket, "k", mTarget);
    EXPECT_EQ(mTarget + ".temp", narrow.TempFilePath());
    EXPECT_TRUE(narrow.TempFilePathW().empty());
    EXPECT_EQ(8388608u, narrow.PartSize());
    EXPECT_EQ(3u, narrow.ThreadNum());
    EXPECT_EQ(0u, narrow.ObjectSize());
    EXPECT_TRUE(narrow.ObjectMtime().empty());
    EXPECT_FALSE(narrow.RangeIsSet());
    EXPECT_FALSE(PathExists(narrow.TempFilePath()));

    // A thread count of 0 passed to the constructor becomes 1, as it does for uploads.
    const DownloadObjectRequest wide(kBucket, "k", Utf8ToWide(mTarget), Utf8ToWide(mDir.Path()), 204800, 0);
    EXPECT_EQ(Utf8ToWide(mTarget + ".temp"), wide.TempFilePathW());
    EXPECT_TRUE(wide.TempFilePath().empty());
    EXPECT_EQ(1u, wide.ThreadNum());
}

TEST_F(DownloadObjectRequestTest, ValidationOrder)
{
    struct Case
    {
        const char* name;
        std::function<DownloadObjectRequest()> make;
        int code;
    };
    auto ranged = [this](std::int64_t start, std::int64_t end) {
        DownloadObjectRequest r(kBucket, "k", mTarget);
        r.SetRange(start, end);
        return r;
    };
    // A range passes when the start is at least 0 and the end is either -1, meaning to the end, or
    // at least the start; (5,5) is a one-byte range. BaseChecksFirst shows that the key error
    // comes before the empty path error.
    const Case cases[] = {
        {"Valid", [&] { return DownloadObjectRequest(kBucket, "k", mTarget, mDir.Path()); }, 0},
        {"BaseChecksFirst", [&] { return DownloadObjectRequest(kBucket, "", ""); }, ModelErrorInvalidObjectKey},
        {"RangeToEnd", [&] { return ranged(0, -1); }, 0},
        {"OneByteRange", [&] { return ranged(5, 5); }, 0},
        {"ReversedRange", [&] { return ranged(6, 5); }, ModelErrorInvalidDownloadRange},
        {"NegativeStart", [&] { return ranged(-1, 10); }, ModelErrorInvalidDownloadRange},
        {"EndBelowMinusOne", [&] { return ranged(0, -2); }, ModelErrorInvalidDownloadRange},
        {"NoPath", [&] { return DownloadObjectRequest(kBucket, "k", ""); }, ModelErrorEmptyDownloadFilePath},
        {"NoWidePath", [&] { return DownloadObjectRequest(kBucket, "k", std::wstring()); },
         ModelErrorEmptyDownloadFilePath},
        {"WidePathNarrowDir",
         [&] {
             DownloadObjectRequest r(kBucket, "k", Utf8ToWide(mTarget));
             r.SetCheckpointDir(mDir.Path());
             return r;
         },
         ModelErrorMixedPathTypes},
        {"TempInMissingDirectory", [&] { return DownloadObjectRequest(kBucket, "k", mDir.Join("none/out.bin")); },
         ModelErrorOpenTempFileFailed},
        {"WideTemp", [&] { return DownloadObjectRequest(kBucket, "k", Utf8ToWide(mDir.Join("w.bin"))); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.code, c.make().Validate());
    }
}

TEST_F(DownloadObjectRequestTest, RangeIsNotCheckedUntilSet)
{
    DownloadObjectRequest request(kBucket, "k", mTarget);
    // With no range set, none is checked; once set, Range returns the pair exactly as it was
    // given, even when reversed.
    EXPECT_EQ(0, request.Validate());
    request.SetRange(9, 2);
    EXPECT_EQ(ModelErrorInvalidDownloadRange, request.Validate());
    EXPECT_EQ((std::pair<std::int64_t, std::int64_t>(9, 2)), request.Range());
}

TEST_F(DownloadObjectRequestTest, ValidationCreatesTheTemporaryFileAndKeepsItsContents)
{
    const DownloadObjectRequest request(kBucket, "k", mTarget);
    // A successful Validate leaves an empty temp file on disk.
    ASSERT_EQ(0, request.Validate());
    std::int64_t mtime = 0;
    std::int64_t size = -1;
    ASSERT_TRUE(GetPathInfo(request.TempFilePath(), mtime, size));
    EXPECT_EQ(0, size);

    std::ofstream(request.TempFilePath(), std::ios::binary) << "partial";
    // Validating again keeps the seven bytes already written, so a partial download is not
    // truncated.
    ASSERT_EQ(0, request.Validate());
    ASSERT_TRUE(GetPathInfo(request.TempFilePath(), mtime, size));
    EXPECT_EQ(7, size);
}

TEST_F(DownloadObjectRequestTest, ConditionsAndOverridesAreStored)
{
    DownloadObjectRequest request(kBucket, "k", mTarget);
    request.SetModifiedSinceConstraint("m");
    request.SetUnmodifiedSinceConstraint("u");
    request.SetMatchingETagConstraints({"a", "b"});
    request.SetNonmatchingETagConstraints({"c"});
    request.AddResponseHeaders(ResponseHeaderOverride::ContentType, "text/a");
    request.AddResponseHeaders(ResponseHeaderOverride::ContentType, "text/b");
    request.AddResponseHeaders(ResponseHeaderOverride::ContentEncoding, "gzip");
    EXPECT_EQ("m", request.ModifiedSinceConstraint());
    EXPECT_EQ("u", request.UnmodifiedSinceConstraint());
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), request.MatchingETagConstraints());
    EXPECT_EQ((std::vector<std::string>{"c"}), request.NonmatchingETagConstraints());
    // ContentType given twice keeps the later value, text/b, and each override becomes its own
    // response-* query parameter.
    EXPECT_EQ((ParameterMap{{"response-content-type", "text/b"}, {"response-content-encoding", "gzip"}}),
              request.ResponseHeaderParameters());
}

TEST(MultiCopyObjectRequestTest, CopySourceIsWrittenUnlessMetadataIsGiven)
{
    const MultiCopyObjectRequest plain(kBucket, "k", "src-bucket", "dir/a b.txt");
    // The copy source is "/bucket/key" with the key's slash and space left as they are.
    EXPECT_EQ((HeaderMap{{"x-yss-copy-source", "/src-bucket/dir/a b.txt"}}), plain.MetaData().SystemMetaData());
    EXPECT_EQ(8388608u, plain.PartSize());
    EXPECT_EQ(3u, plain.ThreadNum());
    EXPECT_FALSE(plain.HasCheckpointDir());
    EXPECT_EQ(0u, plain.ObjectSize());
    EXPECT_TRUE(plain.ObjectMtime().empty());

    ObjectMeta meta;
    meta.SetContentType("text/plain");
    const MultiCopyObjectRequest given(kBucket, "k", "src-bucket", "a", std::wstring(L"/tmp"), 204800, 0, meta);
    // When metadata is given, the system headers hold only that metadata and no copy-source
    // header; a thread count of 0 again becomes 1.
    EXPECT_EQ((HeaderMap{{"Content-Type", "text/plain"}}), given.MetaData().SystemMetaData());
    EXPECT_EQ(1u, given.ThreadNum());
    EXPECT_EQ(L"/tmp", given.CheckpointDirW());
    EXPECT_EQ("src-bucket", given.SourceBucket());
    EXPECT_EQ("a", given.SourceKey());
}

TEST(MultiCopyObjectRequestTest, SettersWriteSystemHeadersAndReadersFindThem)
{
    MultiCopyObjectRequest request(kBucket, "k", "src-bucket", "a", std::string());
    EXPECT_TRUE(request.SourceIfMatch().empty());
    request.SetAcl(AclType::Private);
    request.SetMetadataDirective(CopyDirective::Replace);
    request.SetSourceIfMatch("e1");
    request.SetSourceIfNoneMatch("e2");
    request.SetSourceIfModifiedSince("d1");
    request.SetSourceIfUnmodifiedSince("d2");
    // SetCopySource called after the other setters replaces the source header, and the source
    // readers follow it.
    request.SetCopySource("other", "b");
    EXPECT_EQ((HeaderMap{{"x-yss-copy-source", "/other/b"},
                         {"x-yss-copy-source-if-match", "e1"},
                         {"x-yss-copy-source-if-modified-since", "d1"},
                         {"x-yss-copy-source-if-none-match", "e2"},
                         {"x-yss-copy-source-if-unmodified-since", "d2"},
                         {"x-yss-metadata-directive", "REPLACE"},
                         {"x-yss-object-acl", "private"}}),
              request.MetaData().SystemMetaData());
    EXPECT_EQ("e1", request.SourceIfMatch());
    EXPECT_EQ("e2", request.SourceIfNoneMatch());
    EXPECT_EQ("d1", request.SourceIfModifiedSince());
    EXPECT_EQ("d2", request.SourceIfUnmodifiedSince());
    // The parts are copied from the same source the header names.
    EXPECT_EQ("other", request.SourceBucket());
    EXPECT_EQ("b", request.SourceKey());
}

TEST(MultiCopyObjectRequestTest, ValidationIsTheBaseOnly)
{
    TempDir dir;
    // The source bucket and key are not checked: an invalid source name and an empty key still
    // pass.
    EXPECT_EQ(0, MultiCopyObjectRequest(kBucket, "k", "Not A Bucket", "", dir.Path()).Validate());
    EXPECT_EQ(ModelErrorCheckpointDirNotExist,
              MultiCopyObjectRequest(kBucket, "k", "src-bucket", "a", dir.Join("none")).Validate());
    // A part size of 100 is below the minimum, so Validate returns the part size error.
    EXPECT_EQ(ModelErrorPartSizeTooSmall,
              MultiCopyObjectRequest(kBucket, "k", "src-bucket", "a", dir.Path(), 100, 1).Validate());
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud

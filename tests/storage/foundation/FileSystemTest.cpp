/*
 * Exercises the narrow and wide path helpers and FileClaim against a real temporary directory. The
 * fixture creates a fresh directory with mkdtemp before each test and deletes it recursively
 * afterwards, and tests build paths under it with Path. The tests cover file metadata and
 * existence checks, recursive directory creation, renaming and removal, how OpenFileStream picks
 * between a narrow and a wide name, and paths with non-ASCII characters. The FileClaim tests cover
 * exclusivity, what each Ending removes on release, and the errno reported when a claim fails.
 */
#include "storage/foundation/FileSystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "storage/foundation/FileClaim.h"
#include "storage/foundation/WideString.h"

namespace QuendalCloud {
namespace YSS {
namespace {

// Each test gets a fresh directory, removed with everything in it afterwards.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "yss_fs_XXXXXX";
        // mkdtemp overwrites the XXXXXX in place, so it gets the string's writable buffer. On
        // failure it returns null, the assertion ends SetUp, and mRoot stays empty.
        ASSERT_NE(nullptr, ::mkdtemp(&pattern[0]));
        mRoot = pattern;
    }

    void TearDown() override
    {
        // An empty mRoot means SetUp failed, so there is nothing to remove.
        if (!mRoot.empty()) {
            std::error_code error;
            // The error_code overload reports failure instead of throwing, and a leftover
            // directory then shows up as a test failure.
            std::filesystem::remove_all(mRoot, error);
            EXPECT_FALSE(error) << error.message();
        }
    }

    std::string Path(const std::string& name) const { return mRoot + "/" + name; }

    void WriteFile(const std::string& path, const std::string& content) const
    {
        std::ofstream out(path, std::ios::binary);
        out << content;
        // An ASSERT inside a void helper only returns from the helper, so the calling test keeps
        // running after a failed write.
        ASSERT_TRUE(out.good()) << path;
    }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Reads the whole file in binary mode; a missing file yields "".
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string mRoot;
};

TEST_F(FileSystemTest, PathInfoOfFileDirectoryAndMissingPath)
{
    const std::string file = Path("data.bin");
    WriteFile(file, "12345");
    // Sets both the access and modification times to 1000000000 seconds, which GetPathInfo must
    // report back unchanged.
    utimbuf times{1000000000, 1000000000};
    ASSERT_EQ(0, ::utime(file.c_str(), &times));

    std::int64_t mtime = -7;
    std::int64_t size = -7;
    EXPECT_TRUE(GetPathInfo(file, mtime, size));
    EXPECT_EQ(1000000000, mtime);
    EXPECT_EQ(5, size);
    mtime = 0;
    EXPECT_TRUE(GetPathLastModified(file, mtime));
    EXPECT_EQ(1000000000, mtime);

    // A directory counts as a path with info too, not only regular files.
    EXPECT_TRUE(GetPathInfo(mRoot, mtime, size));
    EXPECT_TRUE(PathExists(mRoot));

    mtime = -7;
    size = -7;
    EXPECT_FALSE(GetPathInfo(Path("missing"), mtime, size));
    EXPECT_FALSE(GetPathLastModified(Path("missing"), mtime));
    EXPECT_EQ(-7, mtime);
    EXPECT_EQ(-7, size);
    EXPECT_FALSE(PathExists(Path("missing")));
}

TEST_F(FileSystemTest, DirectoryExistsOnlyForDirectories)
{
    WriteFile(Path("file"), "x");
    EXPECT_TRUE(DirectoryExists(mRoot));
    // A trailing slash is accepted.
    EXPECT_TRUE(DirectoryExists(mRoot + "/"));
    EXPECT_FALSE(DirectoryExists(Path("file")));
    EXPECT_FALSE(DirectoryExists(Path("missing")));
    // An empty path is never a directory, in either the narrow or the wide form.
    EXPECT_FALSE(DirectoryExists(""));
    EXPECT_FALSE(DirectoryExistsW(L""));
}

TEST_F(FileSystemTest, CreateDirectoryPathCreatesEveryLevel)
{
    const std::string deep = Path("one/two/three");
    EXPECT_TRUE(CreateDirectoryPath(deep));
    EXPECT_TRUE(DirectoryExists(Path("one/two")));
    EXPECT_TRUE(DirectoryExists(deep));
    // Creating a path that already exists counts as success.
    EXPECT_TRUE(CreateDirectoryPath(deep));
    EXPECT_TRUE(CreateDirectoryPath(Path("one/two/four/")));
    EXPECT_TRUE(DirectoryExists(Path("one/two/four")));
    // An empty path succeeds without creating anything.
    EXPECT_TRUE(CreateDirectoryPath(""));
}

TEST_F(FileSystemTest, CreateDirectoryPathFailsThroughAFile)
{
    WriteFile(Path("file"), "x");
    // A regular file in the middle of the path makes creation fail, however deep the rest goes.
    EXPECT_FALSE(CreateDirectoryPath(Path("file/sub")));
    EXPECT_FALSE(CreateDirectoryPath(Path("file/sub/deeper")));
}

TEST_F(FileSystemTest, RemoveAndRename)
{
    const std::string from = Path("from.txt");
    const std::string to = Path("to.txt");
    WriteFile(from, "new");
    WriteFile(to, "old");
    // Renaming over an existing file replaces it, as the "new" content read back shows.
    EXPECT_TRUE(RenameFile(from, to));
    EXPECT_FALSE(PathExists(from));
    EXPECT_EQ("new", ReadFile(to));
    // Fails once the source is gone.
    EXPECT_FALSE(RenameFile(from, to));

    ASSERT_TRUE(CreateDirectoryPath(Path("dir")));
    // RemoveFile refuses a directory, and RemoveDirectoryPath fails on a path that is already
    // gone.
    EXPECT_FALSE(RemoveFile(Path("dir")));
    EXPECT_TRUE(RemoveDirectoryPath(Path("dir")));
    EXPECT_FALSE(RemoveDirectoryPath(Path("dir")));
    EXPECT_TRUE(RemoveFile(to));
    EXPECT_FALSE(RemoveFile(to));
}

TEST_F(FileSystemTest, OpenFileStreamPrefersWidePath)
{
    const std::string narrow = Path("narrow.txt");
    const std::wstring wide = Utf8ToWide(Path("wide.txt"));
    auto out = OpenFileStream(narrow, wide, std::ios::out | std::ios::binary);
    ASSERT_TRUE(out->is_open());
    *out << "payload";
    out->close();
    EXPECT_FALSE(PathExists(narrow));
    EXPECT_EQ("payload", ReadFile(Path("wide.txt")));

    // An empty wide name falls back to the narrow one.
    auto in = OpenFileStream(Path("wide.txt"), L"", std::ios::in);
    std::string word;
    *in >> word;
    EXPECT_EQ("payload", word);

    // A file that cannot be opened still yields a non-null stream, so callers must test is_open
    // rather than the pointer.
    auto missing = OpenFileStream(Path("missing"), L"", std::ios::in);
    ASSERT_NE(nullptr, missing);
    EXPECT_FALSE(missing->is_open());
}

TEST_F(FileSystemTest, WidePathsWithNonAsciiCharacters)
{
    const std::wstring root = Utf8ToWide(mRoot);
    // Mixes a Latin letter with a diaeresis, CJK characters and a character outside the Basic
    // Multilingual Plane.
    const std::wstring dir = root + L"/Pr\u00FCfung/\u89C6\u9891\U0001F600";
    const std::wstring file = dir + L"/\u00E9t\u00E9.mp4";
    const std::wstring renamed = dir + L"/\u540D.mp4";

    EXPECT_TRUE(CreateDirectoryPathW(dir));
    EXPECT_TRUE(DirectoryExistsW(dir));
    // The narrow API must find the directory made through the wide API when given the same name as
    // UTF-8 bytes.
    EXPECT_TRUE(DirectoryExists(mRoot + "/Pr\xC3\xBC" "fung/\xE8\xA7\x86\xE9\xA2\x91\xF0\x9F\x98\x80"));

    // An empty narrow name makes the wide one the only choice.
    auto out = OpenFileStream("", file, std::ios::out | std::ios::binary);
    ASSERT_TRUE(out->is_open());
    *out << "abc";
    out->close();

    std::int64_t mtime = 0;
    std::int64_t size = 0;
    EXPECT_TRUE(PathExistsW(file));
    EXPECT_TRUE(GetPathInfoW(file, mtime, size));
    EXPECT_EQ(3, size);
    EXPECT_TRUE(GetPathLastModifiedW(file, mtime));
    EXPECT_FALSE(DirectoryExistsW(file));

    EXPECT_TRUE(RenameFileW(file, renamed));
    EXPECT_FALSE(PathExistsW(file));
    EXPECT_TRUE(RemoveFileW(renamed));
    EXPECT_TRUE(RemoveDirectoryPathW(dir));
    EXPECT_FALSE(DirectoryExistsW(dir));
}

// Two claims of one file never both hold, not even from one thread.
TEST_F(FileSystemTest, FileClaimIsExclusiveUntilReleased)
{
    const std::string kept = Path("kept.temp");
    WriteFile(kept, "bytes");
    FileClaim first;
    FileClaim second;
    ASSERT_EQ(FileClaim::Result::Held, first.Take(kept, FileClaim::Ending::RemoveEmpty));
    // A second FileClaim object in the same thread is refused while the first holds the file.
    EXPECT_EQ(FileClaim::Result::Busy, second.Take(kept, FileClaim::Ending::RemoveEmpty));
    // A claim from another thread is refused as well.
    std::thread other([&kept] {
        FileClaim third;
        EXPECT_EQ(FileClaim::Result::Busy, third.Take(kept, FileClaim::Ending::RemoveEmpty));
    });
    other.join();
    first.Release();
    // Once the first claim releases, the second can take the file.
    EXPECT_EQ(FileClaim::Result::Held, second.Take(kept, FileClaim::Ending::RemoveEmpty));
    second.Release();
    // RemoveEmpty leaves a file with content in place after release.
    EXPECT_EQ("bytes", ReadFile(kept));

    // A file of its own, created by the claim and gone with it.
    const std::string lock = Path("record.lock");
    ASSERT_EQ(FileClaim::Result::Held, first.Take(lock, FileClaim::Ending::Remove));
    EXPECT_EQ(FileClaim::Result::Busy, second.Take(lock, FileClaim::Ending::Remove));
    first.Release();
    EXPECT_FALSE(PathExists(lock));
    EXPECT_EQ(FileClaim::Result::Held, second.Take(lock, FileClaim::Ending::Remove));
}

// A claim removes its own file only, while the path still names it: a file that
// another run put at the path since is never touched.
TEST_F(FileSystemTest, FileClaimEndingRemovesOnlyItsOwnFile)
{
    const std::string path = Path("download.temp");
    FileClaim claim;
    ASSERT_EQ(FileClaim::Result::Held, claim.Take(path, FileClaim::Ending::RemoveEmpty));
    claim.Release();
    // A claim taken on a missing path leaves an empty file, which RemoveEmpty deletes on release.
    EXPECT_FALSE(PathExists(path)) << "an empty file is removed";

    for (const FileClaim::Ending ending : {FileClaim::Ending::Remove, FileClaim::Ending::RemoveEmpty}) {
        ASSERT_EQ(FileClaim::Result::Held, claim.Take(path, ending));
        // Moves the claimed file away and puts a new empty file at the path. With either ending,
        // release must then leave both files alone.
        ASSERT_EQ(0, ::rename(path.c_str(), Path("renamed").c_str()));
        WriteFile(path, "");
        claim.Release();
        EXPECT_TRUE(PathExists(path)) << "another's file was removed";
        EXPECT_TRUE(PathExists(Path("renamed")));
        // Clears the path so the next iteration's Take starts with no file there.
        ASSERT_EQ(0, ::unlink(path.c_str()));
    }
}

TEST_F(FileSystemTest, FileClaimOfWhatIsNoRegularFileFailsWithTheReason)
{
    ASSERT_EQ(0, ::mkdir(Path("folder").c_str(), 0700));
    ASSERT_EQ(0, ::symlink(Path("folder").c_str(), Path("link").c_str()));
    // A directory fails with EISDIR and a symlink with ELOOP, so the link is not followed. A
    // missing parent fails with ENOENT; the directory is not created.
    const std::vector<std::pair<std::string, int>> cases = {
        {Path("folder"), EISDIR}, {Path("link"), ELOOP}, {Path("missing/record.lock"), ENOENT}};
    for (const auto& c : cases) {
        FileClaim claim;
        EXPECT_EQ(FileClaim::Result::Failed, claim.Take(c.first, FileClaim::Ending::Remove)) << c.first;
        EXPECT_EQ(c.second, claim.Reason()) << c.first;
        // A failed Take leaves the claim unheld.
        EXPECT_FALSE(claim.IsHeld()) << c.first;
    }
    // A failed claim does not remove the directory it was pointed at.
    EXPECT_TRUE(DirectoryExists(Path("folder")));
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud

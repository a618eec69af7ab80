/*
 * Filesystem helpers over POSIX calls that report failure through a bool instead of throwing. Each
 * wide-path variant converts its path to UTF-8 with WideToUtf8 and then calls the narrow version,
 * so the narrow functions hold all the logic. The private Exists and MakeDirectory support
 * DirectoryExists and CreateDirectoryPath. There is no shared state, and no call order is
 * required.
 */
#include "storage/foundation/FileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "storage/foundation/WideString.h"

namespace QuendalCloud {
namespace YSS {

namespace {

const char kSeparator = '/';

bool Exists(const std::string& path)
{
    // access with F_OK follows symbolic links, so a link whose target is gone counts as absent.
    return ::access(path.c_str(), F_OK) == 0;
}

bool MakeDirectory(const std::string& path)
{
    // Another thread may create the same level between our test and mkdir.
    return ::mkdir(path.c_str(), 0777) == 0 || (errno == EEXIST && Exists(path));
}

} // namespace

std::shared_ptr<std::fstream> OpenFileStream(const std::string& path, const std::wstring& widePath,
                                             std::ios_base::openmode mode)
{
    auto stream = std::make_shared<std::fstream>();
    // The narrow path is used only when the wide one is empty.
    stream->open(widePath.empty() ? path : WideToUtf8(widePath), mode);
    return stream;
}

bool GetPathInfo(const std::string& path, std::int64_t& lastModified, std::int64_t& size)
{
    struct stat info {};
    // stat follows links. On failure, lastModified and size keep the values the caller passed in.
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    // st_mtime is in whole seconds.
    lastModified = static_cast<std::int64_t>(info.st_mtime);
    size = static_cast<std::int64_t>(info.st_size);
    return true;
}

bool GetPathInfoW(const std::wstring& path, std::int64_t& lastModified, std::int64_t& size)
{
    return GetPathInfo(WideToUtf8(path), lastModified, size);
}

bool GetPathLastModified(const std::string& path, std::int64_t& lastModified)
{
    std::int64_t size = 0;
    return GetPathInfo(path, lastModified, size);
}

bool GetPathLastModifiedW(const std::wstring& path, std::int64_t& lastModified)
{
    return GetPathLastModified(WideToUtf8(path), lastModified);
}

bool PathExists(const std::string& path)
{
    std::int64_t lastModified = 0;
    std::int64_t size = 0;
    // Existence here comes from a successful stat, not from access.
    return GetPathInfo(path, lastModified, size);
}

bool PathExistsW(const std::wstring& path)
{
    return PathExists(WideToUtf8(path));
}

bool DirectoryExists(std::string path)
{
    if (path.empty()) {
        return false;
    }
    // A trailing separator makes a regular file fail the test.
    if (path.back() != kSeparator) {
        // For example, "logs" becomes "logs/". That makes access fail when "logs" is a regular
        // file.
        path += kSeparator;
    }
    return Exists(path);
}

bool DirectoryExistsW(std::wstring path)
{
    return DirectoryExists(WideToUtf8(path));
}

bool CreateDirectoryPath(const std::string& path)
{
    std::string built;
    std::string pending;
    for (std::size_t i = 0; i < path.size(); ++i) {
        pending += path[i];
        // A level ends at a separator or at the last character. Tracing "a/b/c": the loop checks
        // "a/", then "a/b/", then "a/b/c". An absolute path starts with "/", which already exists.
        // An empty path never enters the loop.
        if (path[i] != kSeparator && i + 1 != path.size()) {
            continue;
        }
        built += pending;
        pending.clear();
        // The loop stops at the first level that is neither present nor creatable, so the levels
        // above it remain.
        if (!Exists(built) && !MakeDirectory(built)) {
            return false;
        }
    }
    return true;
}

bool CreateDirectoryPathW(const std::wstring& path)
{
    return CreateDirectoryPath(WideToUtf8(path));
}

bool RemoveDirectoryPath(const std::string& path)
{
    // rmdir removes only an empty directory, and it removes a single level.
    return ::rmdir(path.c_str()) == 0;
}

bool RemoveDirectoryPathW(const std::wstring& path)
{
    return RemoveDirectoryPath(WideToUtf8(path));
}

bool RemoveFile(const std::string& path)
{
    // unlink, not remove: a directory is never removed by this call.
    return ::unlink(path.c_str()) == 0;
}

bool RemoveFileW(const std::wstring& path)
{
    return RemoveFile(WideToUtf8(path));
}

bool RenameFile(const std::string& from, const std::string& to)
{
    // std::rename maps to POSIX rename on this platform.
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool RenameFileW(const std::wstring& from, const std::wstring& to)
{
    return RenameFile(WideToUtf8(from), WideToUtf8(to));
}

} // namespace YSS
} // namespace QuendalCloud

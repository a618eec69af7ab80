/*
 * Helpers that change a file's content while controlling its timestamps, so tests can check how a
 * change is detected from metadata. Each one first stats the file and chains its steps with &&, so
 * the first failing step makes the result false and skips the rest.
 */
#include "tests/support/FileEdits.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>

namespace KuvTest {

namespace {

bool WriteBytes(const std::string& path, const std::string& content, std::ios::openmode mode)
{
    // Opening with in plus out does not truncate, so stored bytes beyond the new content stay in
    // place. Opening with trunc starts from an empty file.
    std::fstream file(path, mode | std::ios::out | std::ios::binary);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    file.close();
    return static_cast<bool>(file);
}

bool SetTimes(const std::string& path, const struct stat& from)
{
    const timespec times[2] = {from.st_atim, from.st_mtim};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

} // namespace

bool RewriteKeepingTimes(const std::string& path, const std::string& content)
{
    struct stat before {};
    return ::stat(path.c_str(), &before) == 0 && WriteBytes(path, content, std::ios::in) && SetTimes(path, before);
}

bool ReplaceKeepingTimes(const std::string& path, const std::string& content)
{
    struct stat before {};
    const std::string other = path + ".replacement";
    // The replacement is written and given the old times before the rename. The name therefore
    // moves straight from the old file to the finished new one.
    return ::stat(path.c_str(), &before) == 0 && WriteBytes(other, content, std::ios::trunc) &&
           SetTimes(other, before) && std::rename(other.c_str(), path.c_str()) == 0;
}

bool RewriteInPlace(const std::string& path, const std::string& content)
{
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) {
        return false;
    }
    if (!WriteBytes(path, content, std::ios::in)) {
        return false;
    }
    // A later second whatever the file system's clock step: the change shows
    // in the modification time as a checkpoint record keeps it.
    timespec times[2] = {before.st_atim, before.st_mtim};
    // Only the seconds move, so a modification time of 100.5 s becomes 110.5 s.
    times[1].tv_sec += 10;
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

} // namespace KuvTest

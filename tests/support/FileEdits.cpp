#include "tests/support/FileEdits.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>

namespace KuvTest {

bool RewriteInPlace(const std::string& path, const std::string& content)
{
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) {
        return false;
    }
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    file.close();
    if (!file) {
        return false;
    }
    // A later second whatever the file system's clock step: the change shows
    // in the modification time as a checkpoint record keeps it.
    timespec times[2] = {before.st_atim, before.st_mtim};
    times[1].tv_sec += 10;
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

} // namespace KuvTest

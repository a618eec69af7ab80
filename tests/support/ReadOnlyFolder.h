#pragma once

#include <string>

#include <sys/stat.h>

namespace KuvTest {

// Makes a folder unwritable for the calling thread, as a folder of another user
// is, also when the tests run as root: the folder goes to another owner with
// r-x for everyone, and the thread lays down the capabilities with which root
// writes or changes modes anyway. Other threads keep theirs. Undone by Restore
// or on destruction.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(std::string path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // True when a file cannot be made in the folder now.
    bool IsReadOnly() const;
    void Restore();

private:
    std::string mPath;
    struct stat mOriginal = {};
    bool mActive = false;
};

} // namespace KuvTest

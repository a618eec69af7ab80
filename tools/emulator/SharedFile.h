#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace YssEmulator {

// A read-only open file shared by the readers of one body; a later replacement of
// the path by rename does not disturb it.
class SharedFile {
public:
    static std::shared_ptr<SharedFile> Open(const std::string &path);
    ~SharedFile();
    SharedFile(const SharedFile &) = delete;
    SharedFile &operator=(const SharedFile &) = delete;

    // Reads up to length bytes at offset; the count read, or -1 on error.
    long ReadAt(uint64_t offset, char *buffer, size_t length) const;
    // Reads exactly length bytes; false on error or early end.
    bool ReadFullyAt(uint64_t offset, char *buffer, size_t length) const;

private:
    explicit SharedFile(int fd);
    int mFd;
};

}  // namespace YssEmulator

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace YssEmulator {

// A read-only open body shared by its readers: one file, or several read one
// after another (a multipart object kept as its parts). A later replacement of
// the paths by rename does not disturb it.
class SharedFile {
public:
    static std::shared_ptr<SharedFile> Open(const std::string &path);
    static std::shared_ptr<SharedFile> OpenJoined(const std::vector<std::string> &paths);
    ~SharedFile();
    SharedFile(const SharedFile &) = delete;
    SharedFile &operator=(const SharedFile &) = delete;

    // Reads up to length bytes at offset; the count read, or -1 on error.
    long ReadAt(uint64_t offset, char *buffer, size_t length) const;
    // Reads exactly length bytes; false on error or early end.
    bool ReadFullyAt(uint64_t offset, char *buffer, size_t length) const;

private:
    struct Piece {
        int fd;
        uint64_t start;  // offset of its first byte in the body
        uint64_t size;
    };

    SharedFile() = default;
    std::vector<Piece> mPieces;
};

}  // namespace YssEmulator

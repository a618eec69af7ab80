#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace YssEmulator {

class BodyFiles;

// A read-only body: one file, opened at once, or a multipart object's parts,
// each opened when a read reaches it, so that a range costs the parts it touches.
// A later replacement of the object does not disturb it: the one file stays open,
// and the parts stay on disk while they are held.
class SharedFile {
public:
    static std::shared_ptr<SharedFile> Open(const std::string &path);
    static std::shared_ptr<SharedFile> OpenParts(std::shared_ptr<const BodyFiles> parts);
    ~SharedFile();
    SharedFile(const SharedFile &) = delete;
    SharedFile &operator=(const SharedFile &) = delete;

    // Reads up to length bytes at offset; the count read, or -1 on error.
    long ReadAt(uint64_t offset, char *buffer, size_t length) const;
    // Reads exactly length bytes; false on error or early end.
    bool ReadFullyAt(uint64_t offset, char *buffer, size_t length) const;

private:
    explicit SharedFile(std::shared_ptr<const BodyFiles> files);
    // The descriptor of the piece, opened in place of the one open before; -1 on error.
    int Reach(size_t piece) const;

    std::shared_ptr<const BodyFiles> mFiles;
    // One piece open at a time: a read goes through its range in order.
    mutable std::mutex mMutex;
    mutable size_t mOpenPiece = 0;
    mutable int mFd = -1;
};

}  // namespace YssEmulator

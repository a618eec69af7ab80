#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace YssEmulator {

// The files an object's body is kept in, in order, each with the offset of its
// first byte. Never changed once shared, so the store's index and every reader
// hold the same one and a lookup copies none of it. An object replaced or deleted
// drops its body; its folder then goes with the last holder, so that a read under
// way ends on the bytes it began with.
class BodyFiles {
public:
    struct Piece {
        std::string path;
        uint64_t start;  // offset of its first byte in the body
        uint64_t size;
    };

    // folder: removed with the body once dropped; empty for none.
    explicit BodyFiles(std::string folder = std::string());
    ~BodyFiles();
    BodyFiles(const BodyFiles &) = delete;
    BodyFiles &operator=(const BodyFiles &) = delete;

    void Append(std::string path, uint64_t size);
    const std::vector<Piece> &Pieces() const { return mPieces; }
    const std::string &Folder() const { return mFolder; }
    // The last piece that starts at or before offset; Pieces().size() when none does.
    size_t PieceAt(uint64_t offset) const;
    // From now on the last holder removes the folder.
    void Drop();

private:
    std::vector<Piece> mPieces;
    std::string mFolder;
    std::atomic<bool> mDropped{false};
};

}  // namespace YssEmulator

/*
 * Lists a body's pieces in order and, once Drop was called, removes the folder when the last
 * holder destroys it.
 */
#include "tools/emulator/BodyFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace YssEmulator {

BodyFiles::BodyFiles(std::string folder) : mFolder(std::move(folder)) {}

BodyFiles::~BodyFiles()
{
    if (!mDropped || mFolder.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(mFolder, ec);
}

void BodyFiles::Append(std::string path, uint64_t size)
{
    // Starts accumulate: sizes 5 then 3 give starts 0 and 5.
    const uint64_t start = mPieces.empty() ? 0 : mPieces.back().start + mPieces.back().size;
    mPieces.push_back({std::move(path), start, size});
}

size_t BodyFiles::PieceAt(uint64_t offset) const
{
    auto it = std::upper_bound(mPieces.begin(), mPieces.end(), offset,
                               [](uint64_t value, const Piece &piece) { return value < piece.start; });
    // upper_bound finds the first piece starting after offset, so the one before holds it: with
    // starts 0 and 5, offset 6 gives index 1.
    return it == mPieces.begin() ? mPieces.size() : static_cast<size_t>(it - mPieces.begin()) - 1;
}

void BodyFiles::Drop() { mDropped = true; }

}  // namespace YssEmulator

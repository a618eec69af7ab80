/*
 * Declares the playlist result, a copyable and movable value that holds the raw body text.
 * Constructing it from a string or a stream fills it, and Playlist gives read-only access.
 */
#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// A playlist: the whole body, whatever it holds.
class GetVodPlaylistResult : public YssResult
{
public:
    GetVodPlaylistResult();
    explicit GetVodPlaylistResult(const std::string& body);
    explicit GetVodPlaylistResult(const std::shared_ptr<std::iostream>& body);
    ~GetVodPlaylistResult() override;

    // These are defaulted because the user-declared destructor would otherwise suppress the
    // implicit move operations.
    GetVodPlaylistResult(const GetVodPlaylistResult&) = default;
    GetVodPlaylistResult(GetVodPlaylistResult&&) = default;
    GetVodPlaylistResult& operator=(const GetVodPlaylistResult&) = default;
    GetVodPlaylistResult& operator=(GetVodPlaylistResult&&) = default;

    const std::string& Playlist() const { return mPlaylist; }
private:
    void Parse(const std::string& body);

    std::string mPlaylist;
};

} // namespace YSS
} // namespace QuendalCloud

/*
 * Tests LookupMimeType, which maps a file name's extension to a content type. It falls back to
 * application/octet-stream.
 */
#include "storage/foundation/MimeTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace QuendalCloud {
namespace YSS {
namespace {

// Fallback returned when no extension matches.
const char kDefault[] = "application/octet-stream";

TEST(MimeTypesTest, Lookups)
{
    // Extensions match in any case, and a leading-dot name such as ".mp3" matches. "movie.mp4.tmp"
    // and "movie.mp4." still give video/mp4, while "archive.tar.gz", "name." and a trailing space
    // give the fallback.
    const std::pair<std::string, std::string> cases[] = {
        {"movie.mp4", "video/mp4"},
        {"movie.MP4", "video/mp4"},
        {"dir/clip.Mov", "video/quicktime"},
        {"index.html", "text/html"},
        {"list.m3u8", "application/x-mpegURL"},
        {"seg.ts", "video/MP2T"},
        {"pic.jpeg", "image/jpeg"},
        {"report.doc", "application/msword"},
        {"report.DOC", "application/msword"},
        {"app.apk", "application/vnd.android.package-archive"},
        {"noextension", kDefault},
        {"", kDefault},
        {"movie.mp4.tmp", "video/mp4"},
        {"movie.mp4.", "video/mp4"},
        {"archive.tar.gz", kDefault},
        {"a.b.c.png", "image/png"},
        {".mp3", "audio/mpeg"},
        {"name.", kDefault},
        {"report.doc ", kDefault},
        {"setup.exe", kDefault},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.second, LookupMimeType(c.first)) << c.first;
    }
}

TEST(MimeTypesTest, ReferenceStaysValid)
{
    // Lookups return references to stored strings: the same type shares one object, and so do all
    // fallbacks.
    const std::string& first = LookupMimeType("a.mp4");
    EXPECT_EQ(&first, &LookupMimeType("b.MP4"));
    EXPECT_EQ(&LookupMimeType("x"), &LookupMimeType("y.unknown"));
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud

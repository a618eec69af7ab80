/*
 * Unit tests for three VCUtils helpers: GUID format and that two calls differ, byte counts turned
 * into size texts across unit boundaries, and the media and image suffix checks.
 */
#include "utils/VCUtils.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

TEST(VCUtilsFiles, GuidIsLowerCaseEightFourFourFourTwelve)
{
    const QByteArray a = VCUtils::CreateGuid();
    EXPECT_TRUE(QRegularExpression(QStringLiteral(
        "^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"))
        .match(QString::fromLatin1(a)).hasMatch()) << a.constData();
    EXPECT_NE(a, VCUtils::CreateGuid());
}

TEST(VCUtilsFiles, FileSizeTexts)
{
    // Each row sits on or beside a unit boundary: 1048575 bytes is 1023.999 KB, which prints as
    // "1024.00KB" rather than moving up to MB, and negative sizes stay in bytes.
    const struct { qint64 size; const char* text; } cases[] = {
        {-5, "-5B"}, {0, "0B"}, {1023, "1023B"}, {1024, "1.00KB"}, {1536, "1.50KB"},
        {1048575, "1024.00KB"}, {1048576, "1.00MB"}, {1073741824, "1.00GB"},
        {(qint64(1) << 40) - 1, "1024.00GB"}, {qint64(1) << 40, "1.00TB"},
        {qint64(3) << 50, "3072.00TB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VCUtils::FormatFileSize(c.size), QString::fromLatin1(c.text)) << c.size;
}

TEST(VCUtilsFiles, SuffixesMatchWhollyInAnyCase)
{
    // Partial names, trailing spaces and the empty suffix must all fail, so matching is whole and
    // exact apart from case; every image suffix here is also a media suffix.
    const struct { const char* suffix; bool media; bool image; } cases[] = {
        {"MP4", true, false}, {"mp4", true, false}, {"zip", false, false},
        {"mp", false, false}, {"mp4x", false, false}, {"", false, false},
        {"JPG", true, true}, {"gif", true, true}, {"jpeg", true, true},
        {"flac", true, false}, {"png ", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VCUtils::IsSupportedMediaSuffix(QString::fromLatin1(c.suffix)), c.media) << c.suffix;
        EXPECT_EQ(VCUtils::IsImageSuffix(QString::fromLatin1(c.suffix)), c.image) << c.suffix;
    }
}

/*
 * Tests VCUtils::BuildEnlargedMediaFile. It copies the first kHead bytes of a source and then
 * repeats the rest factor times. Four big-endian doubles in the head at kScaled are multiplied by
 * the factor, and the double at kFileSize becomes the new file size. Source files are synthetic: a
 * byte pattern with those doubles written in at their offsets. Refused inputs must leave every
 * file unchanged.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "utils/VCUtils.h"

namespace {

constexpr int kHead = 8364;
constexpr int kScaled[] = {210, 229, 249, 369};
constexpr int kFileSize = 497;

double DoubleAt(const QByteArray& bytes, int offset)
{
    return qFromBigEndian<double>(reinterpret_cast<const uchar*>(bytes.constData()) + offset);
}

void PutDouble(QByteArray& bytes, int offset, double value)
{
    qToBigEndian<double>(value, reinterpret_cast<uchar*>(bytes.data()) + offset);
}

QByteArray Pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + seed) & 0xFF);
    return bytes;
}

// A head with its five values set and a body of the given size.
QByteArray SourceBytes(int bodySize)
{
    QByteArray bytes = Pattern(kHead + bodySize, 7);
    const double values[] = {12.5, 1000.0, 25.0, 3.0};
    for (int i = 0; i < 4; ++i)
        PutDouble(bytes, kScaled[i], values[i]);
    PutDouble(bytes, kFileSize, double(kHead + bodySize));
    return bytes;
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(MediaFileMultiplier, RepeatsTheBodyAndRescalesTheHead)
{
    const QByteArray source = SourceBytes(5000);
    Write("source.flv", source);
    const QByteArray body = source.mid(kHead);
    // Factor 0 leaves only the head, with the scaled values set to zero. Factor 1 reproduces the
    // source exactly.
    for (const int factor : {0, 1, 3}) {
        SCOPED_TRACE(factor);
        // Prefilling dest shows it is replaced rather than appended to, and the size check
        // confirms it.
        Write("dest.flv", "previous content");
        ASSERT_TRUE(VCUtils::BuildEnlargedMediaFile("source.flv", "dest.flv", factor));
        const QByteArray dest = Read("dest.flv");
        ASSERT_EQ(dest.size(), kHead + factor * body.size());
        for (const int offset : kScaled)
            EXPECT_EQ(DoubleAt(dest, offset), DoubleAt(source, offset) * factor);
        EXPECT_EQ(DoubleAt(dest, kFileSize), double(dest.size()));
        QByteArray head = dest.left(kHead);
        // Restoring the five doubles from the source lets the comparison below prove that every
        // other head byte is copied unchanged.
        for (const int offset : kScaled)
            PutDouble(head, offset, DoubleAt(source, offset));
        PutDouble(head, kFileSize, DoubleAt(source, kFileSize));
        EXPECT_EQ(head, source.left(kHead));
        EXPECT_EQ(dest.mid(kHead), body.repeated(factor));
        if (factor == 1) {
            EXPECT_EQ(dest, source);
        }
    }
    // Swapping the bytes twice gives the original value back.
    EXPECT_EQ(VCUtils::SwapDoubleBytes(VCUtils::SwapDoubleBytes(12.5)), 12.5);
}

TEST(MediaFileMultiplier, RefusesWhatItCannotDoSafely)
{
    Write("short.flv", Pattern(kHead - 1, 3));
    Write("whole.flv", SourceBytes(100));
    Write("dest.flv", "untouched");
    // A symbolic link to whole.flv, used below as the destination.
    ASSERT_TRUE(QFile::link(QFileInfo("whole.flv").absoluteFilePath(), "alias.flv"));

    const struct { const char* source; const char* dest; } refused[] = {
        {"short.flv", "dest.flv"},   // shorter than its head
        {"missing.flv", "dest.flv"}, // no source
        {"whole.flv", "whole.flv"},  // the same file
        {"whole.flv", "alias.flv"},  // the same file by another name
        {"whole.flv", "no-such-dir/dest.flv"},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(VCUtils::BuildEnlargedMediaFile(c.source, c.dest, 3)) << c.source << " " << c.dest;
    // None of the refused calls writes anything. In particular, whole.flv is not truncated when it
    // is named as both source and destination.
    EXPECT_EQ(Read("dest.flv"), "untouched");
    EXPECT_EQ(Read("whole.flv"), SourceBytes(100));
    EXPECT_EQ(Read("short.flv"), Pattern(kHead - 1, 3));
}

} // namespace

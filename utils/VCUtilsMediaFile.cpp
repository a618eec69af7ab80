#include "utils/VCUtils.h"

#include <sys/stat.h>

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

namespace {

// The fixed-size head: a 9-byte file header and the head block after it.
constexpr qint64 kHeadSize = 8364;
// Big-endian doubles in the head that scale with the body: four are multiplied,
// the last one counts the bytes of the whole file.
constexpr int kScaledOffsets[] = {210, 229, 249, 369};
constexpr int kFileSizeOffset = 497;
constexpr qint64 kCopyChunk = 8 * 1024 * 1024;

bool SameFile(const QString& a, const QString& b)
{
    struct stat sa;
    struct stat sb;
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

template <typename Transform>
void RewriteDouble(QByteArray& head, int offset, Transform transform)
{
    uchar* at = reinterpret_cast<uchar*>(head.data()) + offset;
    qToBigEndian<double>(transform(qFromBigEndian<double>(at)), at);
}

bool AppendBody(QFile& source, QSaveFile& dest)
{
    if (!source.seek(kHeadSize))
        return false;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(kCopyChunk);
        if (chunk.isEmpty() || dest.write(chunk) != chunk.size())
            return false;
    }
    return true;
}

} // namespace

bool VCUtils::BuildEnlargedMediaFile(const QString& sourcePath, const QString& destPath, int factor)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly) || SameFile(sourcePath, destPath))
        return false;
    QByteArray head = source.read(kHeadSize);
    if (head.size() != kHeadSize)
        return false;
    for (const int offset : kScaledOffsets)
        RewriteDouble(head, offset, [factor](double v) { return v * factor; });
    RewriteDouble(head, kFileSizeOffset,
                  [factor](double v) { return (v - kHeadSize) * factor + kHeadSize; });

    // Written aside and renamed into place at the end: a failure leaves the
    // destination as it was.
    QSaveFile dest(destPath);
    if (!dest.open(QIODevice::WriteOnly) || dest.write(head) != head.size())
        return false;
    for (int i = 0; i < factor; ++i) {
        if (!AppendBody(source, dest))
            return false;
    }
    return dest.commit();
}

double VCUtils::SwapDoubleBytes(double value)
{
    return qbswap(value);
}

/*
 * Reads back the log writer's files from VCUtils::GetLogDir() for tests. Each file path is formed
 * by appending the name directly to that directory string.
 */
#include "tests/utils/LogFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "utils/VCUtils.h"

namespace LogFiles {

QStringList Names()
{
    // Only plain files are listed, sorted by name.
    return QDir(VCUtils::GetLogDir()).entryList(QDir::Files, QDir::Name);
}

QStringList ReadLines(const QString& name)
{
    QFile file(VCUtils::GetLogDir() + name);
    // A file that cannot be opened gives an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Splitting on "\n" leaves one empty item after a final newline, and that item is dropped. Any
    // "\r" stays in the lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList ReadAllLines()
{
    QStringList lines;
    for (const QString& name : Names())
        lines += ReadLines(name);
    return lines;
}

qint64 TotalBytes()
{
    qint64 bytes = 0;
    for (const QFileInfo& file : QDir(VCUtils::GetLogDir()).entryInfoList(QDir::Files))
        bytes += file.size();
    return bytes;
}

void Touch(const QString& name)
{
    // Creates the folder so Touch works before the writer has made it.
    QDir().mkpath(VCUtils::GetLogDir());
    QFile file(VCUtils::GetLogDir() + name);
    // WriteOnly truncates a file that already exists to empty.
    file.open(QIODevice::WriteOnly);
}

} // namespace LogFiles

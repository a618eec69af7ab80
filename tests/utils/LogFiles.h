#pragma once

#include <QStringList>

// The log writer's files, read back after UninitLog.
namespace LogFiles {

// File names in the log folder, oldest first.
QStringList Names();
// The lines of one file, without their line ends.
QStringList ReadLines(const QString& name);
// The lines of every file, oldest file first.
QStringList ReadAllLines();
// The size of every file together.
qint64 TotalBytes();
// Creates an empty file in the log folder.
void Touch(const QString& name);

} // namespace LogFiles

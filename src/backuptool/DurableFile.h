#pragma once

#include <QString>

class QFile;

// Writing that survives a crash or a power cut: a file is written under a temporary name,
// forced to the disk, renamed over its final name, and the folder entry forced as well.
// A reader therefore sees the old file or the complete new one, never a part.
namespace DurableFile {

// Forces what was written to f onto the disk.
bool sync(QFile &f);
// Forces a folder's entries (a rename just made) onto the disk.
bool syncFolder(const QString &folder);
// Renames from over to in one step, replacing to when it exists, and syncs the folder.
bool replace(const QString &from, const QString &to, QString *error);
// Writes data to path through path + ".part".
bool write(const QString &path, const QByteArray &data, QString *error);

} // namespace DurableFile

#pragma once

#include <QString>
#include <QStringList>

// The store files of a data folder (DBS) by name, in the order they are backed up.
namespace StoreFiles {

QStringList names();
bool isStoreName(const QString &name);
// The names whose file exists in dbsDir.
QStringList present(const QString &dbsDir);
// SQLite's companions of a store: its write-ahead log and shared-memory index.
QStringList companions(const QString &path);

} // namespace StoreFiles

#pragma once

#include <QString>
#include <QStringList>

// The store files of a data folder (DBS) by name, in the order they are backed up.
namespace StoreFiles {

QStringList names();
// The order in which a reader takes the stores: the program's two-file commit locks
// 정비내역 (its main file) before the attached 기초자료, and a reader that did the opposite
// could hold one while waiting for the other that the commit holds.
QStringList lockOrder();
bool isStoreName(const QString &name);
// The names whose file exists in dbsDir.
QStringList present(const QString &dbsDir);

} // namespace StoreFiles

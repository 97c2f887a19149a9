/*
 * Derives the store file names from DataPaths, so they follow wherever DataPaths places the
 * stores. lockOrder reorders that list, isStoreName checks a name against it and present filters
 * it to the files on disk.
 */
#include "StoreFiles.h"

#include "DataPaths.h"

#include <QDir>
#include <QFileInfo>

namespace StoreFiles {

QStringList names()
{
    // The names come from the one place that decides where the stores live.
    const DataPaths paths = DataPaths::fromRoot(QStringLiteral("/"));
    return {QFileInfo(paths.basePath).fileName(), QFileInfo(paths.maintenancePath).fileName(),
            QFileInfo(paths.postalPath).fileName()};
}

QStringList lockOrder()
{
    const QStringList all = names();
    // Indexes follow names(): the maintenance store first, then the base store, then the postal
    // store.
    return {all[1], all[0], all[2]};
}

bool isStoreName(const QString &name)
{
    return names().contains(name);
}

QStringList present(const QString &dbsDir)
{
    QStringList found;
    for (const QString &name : names()) {
        // isFile skips a missing path or a directory with that name, and the result keeps the
        // order of names().
        if (QFileInfo(QDir(dbsDir).filePath(name)).isFile())
            found << name;
    }
    return found;
}

} // namespace StoreFiles

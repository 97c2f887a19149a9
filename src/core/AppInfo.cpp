/*
 * Finds the program's folder and the user's documents folder, and builds time-stamped file paths
 * in a folder it makes when missing.
 */
#include "AppInfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

QString AppInfo::programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString AppInfo::documentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // writableLocation answers an empty string when the platform has no documents folder, so the
    // home folder is used instead.
    return folder.isEmpty() ? QDir::homePath() : folder;
}

QString AppInfo::datedFile(const QString &folder, const QString &name, const QString &suffix)
{
    const QString into = folder.isEmpty() ? documentsFolder() : folder;
    // mkpath also makes any missing parent folders.
    QDir().mkpath(into);
    // The stamp is local time to the second.
    return QDir(into).filePath(
            QStringLiteral("%1 %2.%3")
                    .arg(name,
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hhmmss")),
                         suffix));
}

#include "AppInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

QString AppInfo::programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString AppInfo::documentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() ? QDir::homePath() : folder;
}

#include "ExcelExportFiles.h"

#include "AppInfo.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {
// Long titles would make paths that some programs cannot open.
constexpr int LongestTitle = 60;
constexpr int MostTries = 1000;
} // namespace

QString DefaultExportFolder()
{
    return QDir(AppInfo::documentsFolder()).filePath(QStringLiteral("Torvik 엑셀"));
}

QString ExportFileBase(const QString &title, const QDateTime &when)
{
    static const QString refused = QStringLiteral("\\/:*?\"<>|");
    QString name;
    for (const QChar ch : title)
        name += (refused.contains(ch) || ch.category() == QChar::Other_Control) ? QChar(u'_') : ch;
    name = name.left(LongestTitle).trimmed();
    // Windows drops dots and spaces at the end of a name; a leading dot hides it elsewhere.
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    if (name.isEmpty())
        name = QStringLiteral("엑셀");
    return name + QChar(u'_') + when.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

QString MoveToFreshName(const QString &from, const QString &folder, const QString &base,
                        QString *error)
{
    const QDir dir(folder);
    for (int n = 1; n <= MostTries; ++n) {
        const QString name = n == 1 ? base : QStringLiteral("%1 (%2)").arg(base).arg(n);
        const QString path = dir.filePath(name + QStringLiteral(".xlsx"));
        if (QFileInfo::exists(path))
            continue;
        QFile file(from);
        // rename() never replaces an existing file, so an export that took the name a moment
        // ago is safe as well.
        if (file.rename(path))
            return path;
        if (!QFileInfo::exists(path)) {
            if (error)
                *error = file.errorString();
            return QString();
        }
    }
    if (error)
        *error = QStringLiteral("같은 이름의 파일이 너무 많습니다");
    return QString();
}

bool OpenWithDefaultProgram(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

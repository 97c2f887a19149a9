/*
 * Turns a caller's template name, or a whole file path, into a template file on disk. templateName
 * keeps only the bare name. findName looks through searchDirs in order (the shop's override
 * folder, then the shipped folders) and returns the first match. Within each folder an exact file
 * name is tried before a case-insensitive scan.
 */
#include "TemplateLocator.h"

#include "AppInfo.h"

#include <QDir>
#include <QFileInfo>

TemplateLocator::TemplateLocator(const QString &overrideDir)
    : m_overrideDir(overrideDir)
{ }

QString TemplateLocator::templateName(const QString &callerPath)
{
    QString name = callerPath.trimmed();
    // Both separators are searched because caller paths may use either. qMax picks the later one;
    // when there is none, -1 makes mid(0) keep the whole text.
    const qsizetype slash
            = qMax(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
    name = name.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // dot > 0 leaves a name that only starts with a dot, such as ".RPT", whole. For
    // "C:\voz\RPT\고객미수현황.RPT" the last backslash and then ".RPT" are cut off.
    if (dot > 0)
        name = name.left(dot);
    return name.trimmed();
}

QStringList TemplateLocator::shippedDirs()
{
    // The build-time source folder is added only when the macro is defined at compile time;
    // otherwise only the folder beside the executable is searched.
    QStringList dirs {AppInfo::programFolder() + QStringLiteral("/reports/templates")};
#ifdef TORVIK_TEMPLATE_SOURCE_DIR
    dirs << QStringLiteral(TORVIK_TEMPLATE_SOURCE_DIR);
#endif
    return dirs;
}

QStringList TemplateLocator::searchDirs() const
{
    QStringList dirs;
    if (!m_overrideDir.isEmpty())
        dirs << m_overrideDir;
    dirs << shippedDirs();
    return dirs;
}

QString TemplateLocator::find(const QString &callerPath) const
{
    return findName(templateName(callerPath));
}

QString TemplateLocator::findName(const QString &name) const
{
    // A name is no path: it never leads out of the template folders.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QString();
    const QString wanted = name + QLatin1Char('.') + QLatin1String(kExtension);
    // Folders are tried in searchDirs order, so a file in the override folder wins over a shipped
    // one of the same name, even when only its letter case matches.
    for (const QString &dir : searchDirs()) {
        const QString exact = dir + QLatin1Char('/') + wanted;
        if (QFileInfo(exact).isFile())
            return exact;
        // Names differing only in letter case, on file systems that tell them apart.
        const QFileInfoList files = QDir(dir).entryInfoList(
                {QStringLiteral("*.") + QLatin1String(kExtension)}, QDir::Files);
        for (const QFileInfo &file : files) {
            if (file.fileName().compare(wanted, Qt::CaseInsensitive) == 0)
                return file.absoluteFilePath();
        }
    }
    return QString();
}

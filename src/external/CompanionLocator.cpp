#include "CompanionLocator.h"

#include "Prompter.h"
#include "Settings.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The first of the names that is a file in the folder; empty when none is.
QString executableIn(const QString &folder, const QStringList &names)
{
    for (const QString &name : names) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

} // namespace

CompanionLocator::CompanionLocator(Prompter &prompter, Settings &settings,
                                   const QString &programFolder)
    : m_prompter(prompter)
    , m_settings(settings)
    , m_programFolder(programFolder)
{ }

QString CompanionLocator::executableName(Companion companion)
{
    return companion == Companion::Schedule ? QStringLiteral("HVSchedule.exe")
                                            : QStringLiteral("Rivodoro.exe");
}

QStringList CompanionLocator::candidateNames(Companion companion)
{
    const QString name = executableName(companion);
#ifdef Q_OS_WIN
    return {name};
#else
    return {name, name.chopped(4)};
#endif
}

QString CompanionLocator::notFoundText(Companion companion)
{
    return companion == Companion::Schedule
            ? QStringLiteral("Kestrel스케줄 실행파일을 찾을 수 없습니다.")
            : QStringLiteral("현금출납장 실행파일을 찾을 수 없습니다.");
}

QString CompanionLocator::locate(Companion companion)
{
    const QStringList names = candidateNames(companion);
    const QString beside = executableIn(m_programFolder, names);
    if (!beside.isEmpty())
        return beside;

    QString folder = storedFolder(companion);
    if (folder.isEmpty()) {
        ShowMsg(m_prompter, notFoundText(companion), QString());
        return QString();
    }
    if (!QFileInfo(folder).isDir()) {
        folder = m_programFolder;
        storeFolder(companion, QDir::toNativeSeparators(folder));
    }
    const QString found = executableIn(folder, names);
    if (found.isEmpty()) {
        ShowMsg(m_prompter,
                notFoundText(companion) + kCrLf
                        + QDir::toNativeSeparators(QDir(folder).filePath(names.first())),
                QString());
    }
    return found;
}

QString CompanionLocator::storedFolder(Companion companion) const
{
    return companion == Companion::Schedule ? m_settings.scheduleAppPath()
                                            : m_settings.cashbookAppPath();
}

void CompanionLocator::storeFolder(Companion companion, const QString &folder)
{
    if (companion == Companion::Schedule)
        m_settings.setScheduleAppPath(folder);
    else
        m_settings.setCashbookAppPath(folder);
}

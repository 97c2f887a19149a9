/*
 * Finds companion executables, looking first in the program folder and then in the folder stored
 * in settings for that companion. When nothing is found it shows a message and returns an empty
 * path. For the scheduler and the cashbook, a stored folder that is not a directory is replaced by
 * the program folder and saved back. The SMS and fax/voice senders go through locateSender, which
 * never rewrites settings and shows a message naming the expected file.
 */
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
    // Names are tried in order, so the first candidate that exists wins.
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
    switch (companion) {
    case Companion::Schedule:
        return QStringLiteral("HVSchedule.exe");
    case Companion::Cashbook:
        return QStringLiteral("Rivodoro.exe");
    case Companion::Sms:
        return QStringLiteral("HVSMS.exe");
    case Companion::FaxVoice:
        break;
    }
    // FaxVoice, and any value outside the listed cases, falls through to this name.
    return QStringLiteral("HVXroShot.exe");
}

QStringList CompanionLocator::candidateNames(Companion companion)
{
    const QString name = executableName(companion);
#ifdef Q_OS_WIN
    return {name};
#else
    // Besides the exact name, other systems also try it with its last four characters removed; for
    // example, "Rivodoro.exe" also tries "Rivodoro".
    return {name, name.chopped(4)};
#endif
}

QString CompanionLocator::notFoundText(Companion companion)
{
    switch (companion) {
    case Companion::Schedule:
        return QStringLiteral("Kestrel스케줄 실행파일을 찾을 수 없습니다.");
    case Companion::Cashbook:
        return QStringLiteral("현금출납장 실행파일을 찾을 수 없습니다.");
    case Companion::Sms:
    case Companion::FaxVoice:
        break;
    }
    // Sms and FaxVoice share the sender text.
    return QStringLiteral("문자전송 실행파일을 찾을 수 없습니다.");
}

QString CompanionLocator::senderMissingText(const QString &folder, Companion companion)
{
    return QStringLiteral("문자전송 프로그램을 찾을 수 없습니다.\n파일명:")
            + QDir::toNativeSeparators(QDir(folder).filePath(executableName(companion)))
            + QStringLiteral("\nHalvard소프트 홈페이지에서 문자전송 프로그램을 다운받아 "
                             "설치하세요.");
}

QString CompanionLocator::locate(Companion companion)
{
    // Senders have their own search without the settings repair below.
    if (companion == Companion::Sms || companion == Companion::FaxVoice)
        return locateSender(companion);
    const QStringList names = candidateNames(companion);
    const QString beside = executableIn(m_programFolder, names);
    if (!beside.isEmpty())
        return beside;

    QString folder = storedFolder(companion);
    // Nothing is in the program folder and no folder is stored, so the user is told and the result
    // is empty.
    if (folder.isEmpty()) {
        ShowMsg(m_prompter, notFoundText(companion), QString());
        return QString();
    }
    // A stored folder that no longer exists is replaced by the program folder and saved with
    // native separators.
    if (!QFileInfo(folder).isDir()) {
        folder = m_programFolder;
        storeFolder(companion, QDir::toNativeSeparators(folder));
    }
    const QString found = executableIn(folder, names);
    if (found.isEmpty()) {
        // The message shows the path of the first candidate name in the folder that was searched.
        ShowMsg(m_prompter,
                notFoundText(companion) + kCrLf
                        + QDir::toNativeSeparators(QDir(folder).filePath(names.first())),
                QString());
    }
    return found;
}

QString CompanionLocator::locateSender(Companion companion)
{
    const QStringList names = candidateNames(companion);
    const QString beside = executableIn(m_programFolder, names);
    if (!beside.isEmpty())
        return beside;
    const QString folder = storedFolder(companion);
    if (folder.isEmpty()) {
        ShowMsg(m_prompter, notFoundText(companion), QString());
        return QString();
    }
    const QString found = executableIn(folder, names);
    if (found.isEmpty())
        ShowMsg(m_prompter, senderMissingText(folder, companion), QString());
    return found;
}

QString CompanionLocator::storedFolder(Companion companion) const
{
    switch (companion) {
    case Companion::Schedule:
        return m_settings.scheduleAppPath();
    case Companion::Cashbook:
        return m_settings.cashbookAppPath();
    case Companion::Sms:
        return m_settings.smsAppPath();
    case Companion::FaxVoice:
        break;
    }
    return m_settings.crossShotAppPath();
}

void CompanionLocator::storeFolder(Companion companion, const QString &folder)
{
    // Only locate calls this, and it never gets Sms or FaxVoice, so the else branch always means
    // Cashbook.
    if (companion == Companion::Schedule)
        m_settings.setScheduleAppPath(folder);
    else
        m_settings.setCashbookAppPath(folder);
}

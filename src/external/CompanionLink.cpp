/*
 * Starts the scheduler and cashbook companions without waiting for them. CompanionLocator finds
 * each executable, and each is started with the data directory as its only argument and its own
 * folder as the working directory. ShowRivodoro first runs the cashbook conversion when an old
 * file name is given, and a failed conversion keeps the cashbook from starting. Launch failures
 * are shown as error 75 under the caller's procedure and module names.
 */
#include "CompanionLink.h"

#include "AppContext.h"
#include "AppInfo.h"
#include "CashbookConversion.h"
#include "ProcessLauncher.h"
#include "Prompter.h"

#include <QDir>
#include <QFileInfo>

namespace {

// "Path/File access error", as the shop's support staff know it.
constexpr int kFileAccess = 75;

// The data directory as the companions take it: native separators, no final separator.
QString argumentFolder(const QString &dataDirectory)
{
    QString folder = QDir::toNativeSeparators(dataDirectory);
    // A lone separator is kept, so a root folder still names something. For example, "C:\Data\"
    // becomes "C:\Data".
    if (folder.endsWith(QDir::separator()) && folder.size() > 1)
        folder.chop(1);
    return folder;
}

} // namespace

CompanionLink::CompanionLink(AppContext &context, ProcessLauncher &launcher)
    : m_context(context)
    , m_launcher(launcher)
    , m_programFolder(AppInfo::programFolder())
{ }

bool CompanionLink::ShowSchedule(const QString &dataDirectory)
{
    // A new locator is made on each call, so it reads the current settings. The locator shows its
    // own message when nothing is found, so an empty path simply returns false.
    CompanionLocator locator(m_context.prompter, m_context.settings, m_programFolder);
    const QString program = locator.locate(CompanionLocator::Companion::Schedule);
    if (program.isEmpty())
        return false;
    return start(program, argumentFolder(dataDirectory), QStringLiteral("ShowSchedule"),
                 QStringLiteral("modScheduleLink"));
}

bool CompanionLink::ShowRivodoro(const QString &dataDirectory, const QString &oldFileName)
{
    CompanionLocator locator(m_context.prompter, m_context.settings, m_programFolder);
    const QString program = locator.locate(CompanionLocator::Companion::Cashbook);
    if (program.isEmpty())
        return false;
    const QString folder = argumentFolder(dataDirectory);
    if (!oldFileName.isEmpty()) {
        CashbookConversion conversion(m_context.prompter);
        conversion.setProgramFolder(m_programFolder);
        // The conversion gets the folder back with '/' separators, the form its QDir paths use.
        if (!conversion.ConvRivoDoro(QDir::fromNativeSeparators(folder), oldFileName))
            return false;
    }
    return start(program, folder, QStringLiteral("ShowRivodoro"),
                 QStringLiteral("modRivodoroLink"));
}

bool CompanionLink::start(const QString &program, const QString &dataDirectory,
                          const QString &procedure, const QString &module)
{
    QString error;
    // The working directory is the executable's folder, which can be a stored folder rather than
    // the program folder.
    if (!m_launcher.startDetached(program, {dataDirectory}, QFileInfo(program).absolutePath(),
                                  &error)) {
        ShowError(m_context.prompter, kFileAccess, error, procedure, module);
        return false;
    }
    return true;
}

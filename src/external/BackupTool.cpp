/*
 * Starts the compression tool that sits beside the program, after confirming with the user and
 * closing the other windows, and marks the session so that the tool starts at most once per run.
 * ExecBackUp and ExecRestore share the same guard, question and window closing, then both go
 * through startTool. startTool checks that the tool file exists and launches it detached. Errors
 * are shown with the support-known error numbers under the module name. ExecBackUpAuto is the
 * close-time path: it maps the start dialog's backup answer onto a quiet ExecBackUp and tells the
 * caller whether the window may close.
 */
#include "BackupTool.h"

#include "AppContext.h"
#include "AppInfo.h"
#include "Database.h"
#include "ProcessLauncher.h"
#include "Prompter.h"
#include "Session.h"
#include "StartDialogs.h"
#include "Stores.h"
#include "WindowTools.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kModule = QStringLiteral("mdlBackUp");
const QString kCrLf = QStringLiteral("\r\n");

// Error numbers as the shop's support staff know them from the older program.
constexpr int kFileNotFound = 53;
constexpr int kFileAccess = 75;

} // namespace

BackupTool::BackupTool(AppContext &context, ProcessLauncher &launcher)
    : m_context(context)
    , m_launcher(launcher)
    , m_programFolder(AppInfo::programFolder())
{ }

// An unknown mode gives an empty name, so the question title then shows empty parentheses.
QString BackupTool::modeName(int mode)
{
    switch (mode) {
    case Disk:
        return QStringLiteral("하드");
    case Server:
        return QStringLiteral("서버");
    case AfterSales:
        return QStringLiteral("AS");
    default:
        return QString();
    }
}

// The leading space is dropped by the trim in startTool. An unknown mode gives an empty string,
// which starts the tool with no argument.
QString BackupTool::backupArgument(int mode)
{
    switch (mode) {
    case Disk:
        // Named: the tool started without a word lets the user choose what to do.
        return QStringLiteral(" 하드");
    case Server:
        return QStringLiteral(" SERVERUP");
    case AfterSales:
        return QStringLiteral(" AS");
    default:
        return QString();
    }
}

// Only mode 1 gives UNZIP; any other mode starts the tool with no argument.
QString BackupTool::restoreArgument(int mode)
{
    return mode == 1 ? QStringLiteral(" UNZIP") : QString();
}

QString BackupTool::toolPath() const
{
    // Built from the current m_programFolder, so it follows setProgramFolder.
    return QDir(m_programFolder).filePath(toolName());
}

bool BackupTool::ExecBackUp(int mode, bool quiet, const QString &keepWindow)
{
    // Once a tool has started in this session, further requests return false without asking.
    if (m_context.session.backupStarted)
        return false;
    // Quiet skips the question; ExecBackUpAuto passes true because the user has already chosen in
    // its dialog.
    if (!quiet) {
        const QString text = QStringLiteral("안전한 백업을 위하여 현재 사용중인 ")
                + m_context.session.applicationTitle + QStringLiteral(" 프로그램을 종료합니다.")
                + kCrLf + QStringLiteral("계속하시겠습니까?");
        if (!AskYesNo(m_context.prompter, text,
                      QStringLiteral("데이터 백업(") + modeName(mode) + QStringLiteral(")"))) {
            return false;
        }
    }
    // An empty keepWindow closes nothing. A callback set through setCloseOthers replaces
    // UnloadAllBut.
    if (!keepWindow.isEmpty()) {
        if (m_closeOthers)
            m_closeOthers(keepWindow);
        else
            UnloadAllBut(keepWindow);
    }
    return startTool(backupArgument(mode), QStringLiteral("ExecBackUp"));
}

bool BackupTool::ExecRestore(int mode, const QString &keepWindow)
{
    if (m_context.session.backupStarted)
        return false;
    const QString text = QStringLiteral("안전한 복구를 위하여 현재 사용중인 ")
            + m_context.session.applicationTitle + QStringLiteral(" 프로그램을 종료합니다.") + kCrLf
            + QStringLiteral("계속하시겠습니까?");
    // A restore always asks; it has no quiet form.
    if (!AskYesNo(m_context.prompter, text, QStringLiteral("데이터 내려받기")))
        return false;
    if (!keepWindow.isEmpty()) {
        if (m_closeOthers)
            m_closeOthers(keepWindow);
        else
            UnloadAllBut(keepWindow);
    }
    return startTool(restoreArgument(mode), QStringLiteral("ExecRestore"));
}

bool BackupTool::ExecBackUpAuto(const QString &keepWindow)
{
    // Here true means the window may close: a tool already running means the program should end.
    if (m_context.session.backupStarted)
        return true;
    // Without a start dialog object the choice counts as Cancel, which keeps the window open.
    const int choice = m_context.start ? m_context.start->chooseBackup(ModalOwner()) : int(Cancel);
    switch (choice) {
    case ServerBackup:
        // Whether the tool started or not, the program ends as the user asked.
        ExecBackUp(Server, true, keepWindow);
        return true;
    case DiskBackup:
        ExecBackUp(Disk, true, keepWindow);
        return true;
    case EndOnly:
        return true;
    default:
        // Cancel, or any answer outside the known choices, returns false and keeps the main window
        // open.
        return false;
    }
}

bool BackupTool::startTool(const QString &argument, const QString &procedure)
{
    const QString program = toolPath();
    // A missing tool is reported as error 53 with its native path, and nothing is closed beyond
    // what was already closed.
    if (!QFileInfo(program).isFile()) {
        ShowError(m_context.prompter, kFileNotFound,
                  QStringLiteral("파일을 찾을 수 없습니다: ") + QDir::toNativeSeparators(program),
                  procedure, kModule);
        return false;
    }
    // The tool copies the store files while this program ends: everything committed is in
    // the files themselves, as the stores keep rollback journals (a store left in the WAL
    // mode of earlier versions is switched over when it opens).
    QStringList arguments;
    // An argument that is empty after trimming adds nothing, so the tool gets no argument rather
    // than one empty argument.
    if (!argument.trimmed().isEmpty())
        arguments << argument.trimmed();
    QString error;
    // The tool runs detached with the program folder as its working directory, and a launch
    // failure is shown as error 75.
    if (!m_launcher.startDetached(program, arguments, m_programFolder, &error)) {
        ShowError(m_context.prompter, kFileAccess, error, procedure, kModule);
        return false;
    }
    // The flag is set only after a successful launch, so a failed start can be tried again.
    m_context.session.backupStarted = true;
    return true;
}

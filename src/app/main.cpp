#include "AppContext.h"
#include "AppDialogs.h"
#include "AppScreens.h"
#include "BackupReminder.h"
#include "BackupTool.h"
#include "CompanionLink.h"
#include "DataPaths.h"
#include "FrmInfo.h"
#include "FrmMain.h"
#include "ListReports.h"
#include "MainWindowScreens.h"
#include "ProcessLauncher.h"
#include "QtPrompter.h"
#include "RestoreJournal.h"
#include "Session.h"
#include "Settings.h"
#include "StoreLock.h"
#include "Stores.h"
#include "SupportPages.h"
#include "ToolLock.h"
#include "WindowTools.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Torvik"));
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));

    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(&qtTranslator);
    }
#ifndef Q_OS_WIN
    app.setFont(QFont(QStringLiteral("NanumGothic"), 10));
#endif

    Session session;
    session.paths = DataPaths::fromRoot(DataPaths::defaultRoot());
    QtPrompter prompter;
    prompter.setNoticeHandler([](const QString &text) { FrmInfo::showNotice(text, ModalOwner()); });
    // The program holds its data folder while it runs: the backup tool waits for it, and a
    // second program on the same data does not start.
    StoreLock storeLock(session.paths.dbsDir);
    const FileLock::Result locked = storeLock.lock();
    if (locked == FileLock::Result::CannotCreate) {
        prompter.message(storeLock.createError(), session.applicationTitle, MsgIcon::Critical);
        return 0;
    }
    if (locked != FileLock::Result::Locked) {
        prompter.message(
                QStringLiteral("다른 Torvik 프로그램이나 백업 도구가 자료를 쓰고 있습니다.\n"
                               "그 프로그램이 끝난 뒤 다시 시작하십시오."),
                session.applicationTitle, MsgIcon::Warning);
        return 0;
    }
    // A restore that was stopped half-way is settled before any store is opened, so that
    // the program never works on stores of two different moments.
    if (RestoreJournal::exists(session.paths.dbsDir)) {
        ToolLock tool(session.paths.dbsDir);
        if (!tool.tryLock()) {
            prompter.message(tool.error(), session.applicationTitle, MsgIcon::Warning);
            return 0;
        }
        const RestoreJournal::Settled settled = RestoreJournal::settle(session.paths.dbsDir);
        const bool failed = settled.outcome == RestoreJournal::Outcome::Failed;
        if (!settled.text.isEmpty()) {
            prompter.message(settled.text, session.applicationTitle,
                             failed ? MsgIcon::Critical : MsgIcon::Information);
        }
        if (failed)
            return 0;
    }
    Settings settings;
    Stores stores(session.paths);
    AppContext context {session, prompter, settings, stores};
    AppDialogs dialogs(context);
    dialogs.setListPrinter(ListReports::printer());
    context.dialogs = &dialogs;
    QtProcessLauncher launcher;
    BackupTool backup(context, launcher);
    CompanionLink companions(context, launcher);
    SupportPages support(prompter);

    FrmMain mainWindow(context);
    MainWindowScreens screens(mainWindow);
    context.screens = &screens;
    // Screens of the other folders, one factory per menu entry.
    RegisterLedgerScreen(mainWindow);
    RegisterStatementScreen(mainWindow);
    RegisterCatalogueScreens(mainWindow);
    RegisterInquiryScreens(mainWindow);
    RegisterEstimateScreen(mainWindow);
    RegisterExpiryScreens(mainWindow);
    RegisterSmsScreen(mainWindow, launcher);
    RegisterBackup(mainWindow, backup);
    RegisterCompanions(mainWindow, context, companions, support);
    if (!mainWindow.start())
        return 0;
    // Maximised, so that the window manager's frame never pushes the status bar below the
    // screen's edge.
    mainWindow.showMaximized();
    // An old or missing backup is mentioned once, when the day's work starts.
    const QString reminder = BackupReminder::startupText(settings, QDateTime::currentDateTime());
    if (!reminder.isEmpty())
        mainWindow.announce(reminder);
    return app.exec();
}

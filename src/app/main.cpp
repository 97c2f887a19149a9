#include "AppContext.h"
#include "AppDialogs.h"
#include "AppOptions.h"
#include "AppScreens.h"
#include "BackupCatalog.h"
#include "BackupReminder.h"
#include "BackupSettings.h"
#include "BackupTool.h"
#include "CompanionLink.h"
#include "ConsolePrompter.h"
#include "CustomerImportCommand.h"
#include "DataPaths.h"
#include "FrmInfo.h"
#include "FrmMain.h"
#include "FrmServerMove.h"
#include "FrmServerSettings.h"
#include "ListReports.h"
#include "MainWindowScreens.h"
#include "PostalImportCommand.h"
#include "ProcessLauncher.h"
#include "QtPrompter.h"
#include "ReplaceBackup.h"
#include "RestoreJournal.h"
#include "ServerCheck.h"
#include "ServerMoveCommand.h"
#include "ServerSettings.h"
#include "Session.h"
#include "Settings.h"
#include "SmokeStart.h"
#include "StoreLock.h"
#include "Stores.h"
#include "SupportPages.h"
#include "ToolLock.h"
#include "WindowTools.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

namespace {

QStringList rawArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The main window is shown for a moment and the program ends: 0 when nothing went wrong on
// the way (the stores opened or were made, no warning), 1 otherwise.
int finishSmoke(QWidget &mainWindow, const ConsolePrompter &prompter, const QString &root)
{
    mainWindow.showMaximized();
    QTimer::singleShot(300, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    if (prompter.failed())
        return 1;
    QTextStream(stdout) << QStringLiteral("Torvik 시험 시작: 주 화면을 열었습니다 (자료 폴더 ")
                        << root << QStringLiteral(").") << Qt::endl;
    return 0;
}

// Until the server answers, the user is told why and may correct the settings (or go back to
// the files of this PC); false when the user gives up.
bool reachServer(Settings &settings, Prompter &prompter, const QString &title,
                 const DataPaths &paths, std::optional<ServerSettings> *server)
{
    while (*server) {
        const ServerCheck::Outcome outcome = ServerCheck::check(**server);
        if (outcome.reached())
            return true;
        const bool again = prompter.question(outcome.message
                                                     + QStringLiteral("\n\n자료 서버 설정을 "
                                                                      "고치시겠습니까?"),
                                             title, true);
        if (!again)
            return false;
        FrmServerSettings dialog(settings, prompter, *server);
        // The shop may still be in this PC's files: it can be moved to the server typed here.
        FrmServerMove::offerOn(dialog, settings, prompter, paths, execModal(),
                               ReplaceBackup::forProgram(settings, paths.dbsDir));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        *server = dialog.chosen();
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Before QApplication: the version and the help need no display.
    const AppOptions early = AppOptions::parse(rawArguments(argc, argv));
    if (early.help || early.version) {
        QTextStream(stdout) << (early.help ? AppOptions::helpText()
                                           : AppOptions::versionText() + QLatin1Char('\n'))
                            << Qt::flush;
        return 0;
    }
    // The move to the server needs no display either: it may run over a remote shell.
    if (early.moveGiven) {
        QCoreApplication app(argc, argv);
        if (!early.error.isEmpty()) {
            QTextStream(stderr) << early.error << QStringLiteral("\n도움말: torvik --help")
                                << Qt::endl;
            return 2;
        }
        QCoreApplication::setApplicationName(QStringLiteral("Torvik"));
        Settings settings;
        QTextStream out(stdout);
        QTextStream err(stderr);
        const DataPaths paths = DataPaths::fromRoot(DataPaths::defaultRoot());
        return ServerMoveCommand::run(early.moveTo, early.replace, paths, settings,
                                      ReplaceBackup::forProgram(settings, paths.dbsDir), out, err);
    }
    // So does the import of a customer list.
    if (early.importGiven) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Torvik"));
        if (!early.error.isEmpty()) {
            QTextStream(stderr) << early.error << QStringLiteral("\n도움말: torvik --help")
                                << Qt::endl;
            return 2;
        }
        Settings settings;
        CustomerImportCommand::Request request {early.importFile, early.mapping, early.duplicates,
                                                std::nullopt};
        request.server = early.serverGiven ? ServerSettings::fromUrl(early.server)
                                           : ServerSettings::load(settings);
        if (early.serverGiven && !request.server) {
            QTextStream(stderr) << QStringLiteral("--server 다음에는 postgresql://사용자@주소:"
                                                  "포트/데이터베이스 형식의 주소가 와야 합니다.")
                                << Qt::endl;
            return 2;
        }
        QTextStream out(stdout);
        QTextStream err(stderr);
        return CustomerImportCommand::run(request, DataPaths::fromRoot(DataPaths::defaultRoot()),
                                          settings, out, err);
    }
    // So does the postcode import: an installer or a server's administrator runs it.
    if (early.importPostal) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Torvik"));
        QTextStream out(stdout);
        QTextStream err(stderr);
        std::optional<ServerSettings> server;
        if (early.serverGiven)
            server = ServerSettings::fromUrl(early.server);
        if (!early.error.isEmpty() || (early.serverGiven && !server)) {
            err << (early.error.isEmpty() ? QStringLiteral("--server 다음에는 postgresql://"
                                                           "사용자@주소:포트/데이터베이스 형식의 "
                                                           "주소가 와야 합니다.")
                                          : early.error)
                << QStringLiteral("\n도움말: torvik --help") << Qt::endl;
            return 2;
        }
        if (!server)
            server = ServerSettings::load(Settings());
        ConsolePrompter prompter;
        return PostalImportCommand::run(early.postalPath, server,
                                        DataPaths::fromRoot(DataPaths::defaultRoot()), prompter,
                                        out, err);
    }
    QApplication app(argc, argv);
    const AppOptions options = AppOptions::parse(QCoreApplication::arguments());
    if (!options.error.isEmpty()) {
        QTextStream(stderr) << options.error << QStringLiteral("\n도움말: torvik --help")
                            << Qt::endl;
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("Torvik"));
    // The menu entry's name: the desktop shows the window under the program's icon.
    QApplication::setDesktopFileName(QStringLiteral("kr.co.torvik.Torvik"));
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
    QtPrompter windowPrompter;
    windowPrompter.setNoticeHandler(
            [](const QString &text) { FrmInfo::showNotice(text, ModalOwner()); });
    ConsolePrompter consolePrompter;
    Prompter &prompter = options.smoke ? static_cast<Prompter &>(consolePrompter) : windowPrompter;
    Settings settings;

    // The shop's data: a server named for this run, else the one this PC is set to, else the
    // files of the data folder.
    std::optional<ServerSettings> server;
    if (options.serverGiven) {
        server = ServerSettings::fromUrl(options.server);
        if (!server) {
            QTextStream(stderr) << QStringLiteral("--server 다음에는 postgresql://사용자@주소:포트/"
                                                  "데이터베이스 형식의 주소가 와야 합니다.")
                                << Qt::endl;
            return 2;
        }
    }
    if (!server)
        server = ServerSettings::load(settings);
    for (;;) {
        if (!reachServer(settings, prompter, session.applicationTitle, session.paths, &server))
            return options.smoke ? 1 : 0;

        // The program holds its data folder while it runs: the backup tool waits for it, and a
        // second program on the same data does not start. A server takes any number of programs.
        StoreLock storeLock(session.paths.dbsDir);
        const FileLock::Result locked = server ? FileLock::Result::Locked : storeLock.lock();
        if (locked == FileLock::Result::CannotCreate) {
            prompter.message(storeLock.createError(), session.applicationTitle, MsgIcon::Critical);
            return 0;
        }
        if (locked != FileLock::Result::Locked) {
            prompter.message(
                    QStringLiteral("다른 Torvik 프로그램이나 백업 도구가 자료를 쓰고 있습니다.\n"
                                   "그 프로그램이 끝난 뒤 다시 시작하십시오.\n"
                                   "여러 컴퓨터에서 함께 쓰려면 자료를 서버에 두어야 합니다."),
                    session.applicationTitle, MsgIcon::Warning);
            return 0;
        }
        // A restore that was stopped half-way is settled before any store is opened, so that
        // the program never works on stores of two different moments.
        if (!server && RestoreJournal::exists(session.paths.dbsDir)) {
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
        Stores stores(session.paths, server);
        AppContext context {session, prompter, settings, stores};
        context.verifiedBackupExists = [&settings] {
            return BackupCatalog(BackupSettings(settings).backupFolder())
                    .lastVerifiedBackup()
                    .has_value();
        };
        AppDialogs dialogs(context);
        dialogs.setListPrinter(ListReports::printer());
        context.setDialogs(&dialogs);
        SmokeStart smokeStart(context);
        if (options.smoke)
            context.start = &smokeStart;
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
        RegisterDashboard(mainWindow);
        // The backup tool backs up the files, or the server database this PC is set to.
        RegisterBackup(mainWindow, backup);
        RegisterCompanions(mainWindow, context, companions, support);
        const bool started = mainWindow.start();
        if (options.smoke)
            return finishSmoke(mainWindow, consolePrompter, session.paths.root);
        if (!started && dialogs.reopenOn()) {
            // The login window chose another place for the data: everything of this place
            // (its stores, its lock) is let go at the end of the round, and the next one opens
            // the stores there and shows the login again.
            server = *dialogs.reopenOn();
            continue;
        }
        if (!started)
            return 0;
        // Maximised, so that the window manager's frame never pushes the status bar below the
        // screen's edge.
        mainWindow.showMaximized();
        // An old or missing backup is mentioned once, when the day's work starts.
        const QString reminder
                = BackupReminder::startupText(settings, QDateTime::currentDateTime());
        if (!reminder.isEmpty())
            mainWindow.announce(reminder);
        return app.exec();
    }
}

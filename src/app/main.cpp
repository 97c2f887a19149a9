#include "AppContext.h"
#include "AppDialogs.h"
#include "AppScreens.h"
#include "BackupReminder.h"
#include "BackupTool.h"
#include "CompanionLink.h"
#include "DataPaths.h"
#include "FrmInfo.h"
#include "FrmMain.h"
#include "FrmServerSettings.h"
#include "ListReports.h"
#include "MainWindowScreens.h"
#include "ProcessLauncher.h"
#include "QtPrompter.h"
#include "RestoreJournal.h"
#include "ServerCheck.h"
#include "ServerSettings.h"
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
#include <QTextStream>
#include <QTranslator>

namespace {

// --server postgresql://user@host:port/db (or --server=…): the shop's server for this run.
// Answers false for an option without a usable address.
bool serverOption(const QStringList &arguments, std::optional<ServerSettings> *server)
{
    for (int i = 1; i < arguments.size(); ++i) {
        QString url;
        if (arguments[i] == QLatin1String("--server"))
            url = arguments.value(i + 1);
        else if (arguments[i].startsWith(QLatin1String("--server=")))
            url = arguments[i].mid(9);
        else
            continue;
        *server = ServerSettings::fromUrl(url);
        return server->has_value();
    }
    return true;
}

// Until the server answers, the user is told why and may correct the settings (or go back to
// the files of this PC); false when the user gives up.
bool reachServer(Settings &settings, QtPrompter &prompter, const QString &title,
                 std::optional<ServerSettings> *server)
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
        if (dialog.exec() != QDialog::Accepted)
            return false;
        *server = dialog.chosen();
    }
    return true;
}

} // namespace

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
    Settings settings;

    // The shop's data: a server named for this run, else the one this PC is set to, else the
    // files of the data folder.
    std::optional<ServerSettings> server;
    if (!serverOption(QCoreApplication::arguments(), &server)) {
        QTextStream(stderr) << QStringLiteral("--server 다음에는 postgresql://사용자@주소:포트/"
                                              "데이터베이스 형식의 주소가 와야 합니다.")
                            << Qt::endl;
        return 2;
    }
    if (!server)
        server = ServerSettings::load(settings);
    if (!reachServer(settings, prompter, session.applicationTitle, &server))
        return 0;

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
    AppDialogs dialogs(context);
    dialogs.setListPrinter(ListReports::printer());
    context.setDialogs(&dialogs);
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
    // The backup tool keeps files; a server's backups are the server's (its entries stay off).
    if (!server)
        RegisterBackup(mainWindow, backup);
    RegisterCompanions(mainWindow, context, companions, support);
    if (!mainWindow.start())
        return 0;
    // Maximised, so that the window manager's frame never pushes the status bar below the
    // screen's edge.
    mainWindow.showMaximized();
    // An old or missing backup of the files is mentioned once, when the day's work starts.
    const QString reminder = server
            ? QString()
            : BackupReminder::startupText(settings, QDateTime::currentDateTime());
    if (!reminder.isEmpty())
        mainWindow.announce(reminder);
    return app.exec();
}

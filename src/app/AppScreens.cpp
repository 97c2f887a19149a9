/*
 * Connects the main window's menu entries to factories that build each screen when the window asks
 * for it, and to commands that run at once. Each Register function calls FrmMain::setScreen or
 * setCommand once per entry and folds the answers with &=, which does not short-circuit: a missing
 * entry makes the function answer false, yet every later entry is still registered. The factories
 * get the AppContext only when a screen is built. The references they capture (main window,
 * launcher, backup tool, context, companions, support pages) must therefore stay alive as long as
 * the main window can call them. The entry-name functions let other code open the same screens by
 * name.
 */
#include "AppScreens.h"

#include "AppContext.h"
#include "BackupTool.h"
#include "CashbookConversion.h"
#include "CompanionLink.h"
#include "FrmChangeRecord.h"
#include "FrmClosing.h"
#include "FrmCodes.h"
#include "FrmCustomerImport.h"
#include "FrmDailyList.h"
#include "FrmDashboard.h"
#include "FrmEstimate.h"
#include "FrmExpiryChange.h"
#include "FrmExpiryInquiry.h"
#include "FrmInquiry.h"
#include "FrmLedger.h"
#include "FrmMain.h"
#include "FrmMoneyReport.h"
#include "FrmNotice.h"
#include "FrmPartMaintenance.h"
#include "FrmPostalImport.h"
#include "FrmReminder.h"
#include "FrmServiceIntervals.h"
#include "FrmSms.h"
#include "FrmStatement.h"
#include "ListReports.h"
#include "Session.h"
#include "SupportPages.h"

bool RegisterCatalogueScreens(FrmMain &mainWindow)
{
    bool ok = mainWindow.setScreen(QStringLiteral("mnu기타자료"),
                                   [](AppContext &c) -> QWidget * { return new FrmCodes(c); });
    ok &= mainWindow.setScreen(QStringLiteral("mnu고객가져오기"),
                               [](AppContext &c) -> QWidget * { return new FrmCustomerImport(c); });
    // Builds one factory per PartMaintenanceSetup; the setup is copied into the inner lambda, so
    // the catalogue and the reference entries each keep their own. Every parts screen built this
    // way also gets the list printer.
    const auto partsScreen = [](const PartMaintenanceSetup &setup) {
        return [setup](AppContext &c) -> QWidget * {
            auto *screen = new FrmPartMaintenance(c, setup);
            screen->setListPrinter(ListReports::printer());
            return screen;
        };
    };
    ok &= mainWindow.setScreen(QStringLiteral("mnu우편번호가져오기"),
                               [](AppContext &c) -> QWidget * { return new FrmPostalImport(c); });
    ok &= mainWindow.setScreen(QStringLiteral("mnu정비부품"),
                               partsScreen(PartMaintenanceSetup::catalogue()));
    ok &= mainWindow.setScreen(QStringLiteral("mnu참조부품"),
                               partsScreen(PartMaintenanceSetup::reference()));
    ok &= mainWindow.setScreen(QStringLiteral("mnu정비주기"), [](AppContext &c) -> QWidget * {
        return new FrmServiceIntervals(c);
    });
    return ok;
}

// The single place the ledger's entry name is spelled; RegisterLedgerScreen and
// MainWindowScreens::openLedger both use it, so the two cannot drift apart.
QString ledgerMenuEntry()
{
    return QStringLiteral("mnu정비내역");
}

bool RegisterLedgerScreen(FrmMain &mainWindow)
{
    // The name is captured by value into the undo command, while the main window is captured by
    // reference and must outlive the command.
    const QString ledger = ledgerMenuEntry();
    bool ok = mainWindow.setScreen(ledger,
                                   [](AppContext &c) -> QWidget * { return new FrmLedger(c); });
    // The ledger's Ctrl+Z, from the menu: the ledger comes to the front and asks.
    ok &= mainWindow.setCommand(QStringLiteral("mnu되돌리기"), [&mainWindow, ledger] {
        // qobject_cast yields null when openScreen returns nothing or a widget of another type;
        // the undo is then skipped rather than sent to the wrong screen.
        if (auto *screen = qobject_cast<FrmLedger *>(mainWindow.openScreen(ledger)))
            screen->undoLastChange();
    });
    return ok;
}

bool RegisterInquiryScreens(FrmMain &mainWindow)
{
    bool ok = mainWindow.setScreen(QStringLiteral("mnu정비내역조회"),
                                   [](AppContext &c) -> QWidget * { return new FrmInquiry(c); });
    ok &= mainWindow.setScreen(QStringLiteral("mnu일자별정비현황"),
                               [](AppContext &c) -> QWidget * { return new FrmDailyList(c); });
    // The same entry name that MainWindowScreens::openChangeRecord opens, so the menu and the
    // ledger reach one screen.
    ok &= mainWindow.setScreen(changeRecordMenuEntry(),
                               [](AppContext &c) -> QWidget * { return new FrmChangeRecord(c); });
    ok &= mainWindow.setScreen(QStringLiteral("mnu일일마감"),
                               [](AppContext &c) -> QWidget * { return new FrmClosing(c); });
    return ok;
}

bool RegisterEstimateScreen(FrmMain &mainWindow)
{
    return mainWindow.setScreen(QStringLiteral("mnu견적서"),
                                [](AppContext &c) -> QWidget * { return new FrmEstimate(c); });
}

bool RegisterExpiryScreens(FrmMain &mainWindow)
{
    bool ok = mainWindow.setScreen(
            QStringLiteral("mnu보험검사조회"),
            [](AppContext &c) -> QWidget * { return new FrmExpiryInquiry(c); });
    ok &= mainWindow.setScreen(QStringLiteral("mnu보험검사변경"),
                               [](AppContext &c) -> QWidget * { return new FrmExpiryChange(c); });
    ok &= mainWindow.setScreen(QStringLiteral("mnu안내장"),
                               [](AppContext &c) -> QWidget * { return new FrmNotice(c); });
    return ok;
}

bool RegisterSmsScreen(FrmMain &mainWindow, ProcessLauncher &launcher)
{
    // Both screens share the one launcher by reference; it is owned by the caller and must outlive
    // the main window.
    bool ok = mainWindow.setScreen(
            QStringLiteral("mnuSMS"),
            [&launcher](AppContext &c) -> QWidget * { return new FrmSms(c, launcher); });
    // The reminder list sends through the same companions.
    ok &= mainWindow.setScreen(
            QStringLiteral("mnu정비알림"),
            [&launcher](AppContext &c) -> QWidget * { return new FrmReminder(c, launcher); });
    return ok;
}

QString statementMenuEntry()
{
    return QStringLiteral("mnu정비내역서");
}

QString changeRecordMenuEntry()
{
    return QStringLiteral("mnu변경기록");
}

bool RegisterStatementScreen(FrmMain &mainWindow)
{
    return mainWindow.setScreen(statementMenuEntry(),
                                [](AppContext &c) -> QWidget * { return new FrmStatement(c); });
}

bool RegisterDashboard(FrmMain &mainWindow)
{
    const QString entry = QStringLiteral("mnu현황판");
    // Each dashboard built is connected to the window's screenClosed signal. Because the dashboard
    // is the receiver, Qt drops the connection when that dashboard is destroyed.
    bool ok = mainWindow.setScreen(entry, [&mainWindow](AppContext &c) -> QWidget * {
        auto *dashboard = new FrmDashboard(c);
        QObject::connect(&mainWindow, &FrmMain::screenClosed, dashboard,
                         &FrmDashboard::otherScreenClosed);
        return dashboard;
    });
    // Each report entry gets its own factory with the Kind copied in, so Sales and Ageing build
    // differently configured FrmMoneyReport screens.
    const auto report = [](FrmMoneyReport::Kind kind) {
        return [kind](AppContext &c) -> QWidget * {
            return new FrmMoneyReport(c, kind);
        };
    };
    ok &= mainWindow.setScreen(QStringLiteral("mnu월별매출"), report(FrmMoneyReport::Kind::Sales));
    ok &= mainWindow.setScreen(QStringLiteral("mnu미수금경과"),
                               report(FrmMoneyReport::Kind::Ageing));
    // && short-circuits: the dashboard becomes the idle screen only when all three entries were
    // registered; otherwise setIdleScreen is not called at all.
    return ok && mainWindow.setIdleScreen(entry);
}

bool RegisterBackup(FrmMain &mainWindow, BackupTool &backup)
{
    // The tool needs the stores to itself: once it has started, the program ends.
    const auto backUp = [&mainWindow, &backup](int mode) {
        if (backup.ExecBackUp(mode, false, QString()))
            mainWindow.close();
    };
    // Disk mode behind the backup entry, AfterSales mode behind the send entry; both share the
    // close-on-success rule.
    bool ok = mainWindow.setCommand(QStringLiteral("mnu자료백업"),
                                    [backUp] { backUp(BackupTool::Disk); });
    ok &= mainWindow.setCommand(QStringLiteral("mnuDataManagerAS"),
                                [backUp] { backUp(BackupTool::AfterSales); });
    ok &= mainWindow.setCommand(QStringLiteral("mnuDataManagerDN"), [&mainWindow, &backup] {
        // The restore follows the same rule as the backups: the window closes only when
        // ExecRestore answers true.
        if (backup.ExecRestore(1, QString()))
            mainWindow.close();
    });
    // Whatever ExecBackUpAuto answers becomes the answer of the window's exit question.
    mainWindow.setExitQuestion([&backup] { return backup.ExecBackUpAuto(QString()); });
    return ok;
}

bool RegisterCompanions(FrmMain &mainWindow, AppContext &context, CompanionLink &companions,
                        SupportPages &support)
{
    // The data directory is read when the entry is chosen: the companions get the one in use.
    bool ok = mainWindow.setCommand(QStringLiteral("mnuSchedule"), [&context, &companions] {
        companions.ShowSchedule(context.session.paths.dbsDir);
    });
    ok &= mainWindow.setCommand(QStringLiteral("mnu현금출납장등록"), [&context, &companions] {
        // Besides the data directory, the cashbook program is given the name of the old cashbook
        // data from CashbookConversion.
        companions.ShowRivodoro(context.session.paths.dbsDir, CashbookConversion::oldDataName());
    });
    ok &= mainWindow.setCommand(QStringLiteral("mnuHome"),
                                [&support] { support.OpenSupportPage(); });
    ok &= mainWindow.setCommand(QStringLiteral("mnu_Teminal"),
                                [&support] { support.OpenRemoteSupport(); });
    return ok;
}

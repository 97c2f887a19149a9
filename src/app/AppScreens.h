#pragma once

#include <QString>

class BackupTool;
class CompanionLink;
class FrmMain;
class ProcessLauncher;
class SupportPages;
struct AppContext;

// The screens of the other folders behind the main window's menu entries, and the commands
// of the backup module. The shell itself knows none of them. Each answers false when one of
// its menu entries does not exist.
bool RegisterCatalogueScreens(FrmMain &mainWindow);
bool RegisterLedgerScreen(FrmMain &mainWindow);
QString ledgerMenuEntry();
// The customer and company inquiry, the daily service list and the day's closing.
bool RegisterInquiryScreens(FrmMain &mainWindow);
// The estimate.
bool RegisterEstimateScreen(FrmMain &mainWindow);
// The expiry inquiry with its labels and letters, the change of expiry dates and the notice
// letter's text.
bool RegisterExpiryScreens(FrmMain &mainWindow);
// The SMS list and the service reminder list, whose companions start through launcher.
bool RegisterSmsScreen(FrmMain &mainWindow, ProcessLauncher &launcher);
// The maintenance statement, opened from the menu and from the ledger.
bool RegisterStatementScreen(FrmMain &mainWindow);
QString statementMenuEntry();
// The menu entry of the change record, which the ledger opens for its customer.
QString changeRecordMenuEntry();
// The owner's dashboard, in the work area whenever no other screen is open; it follows what
// the closing screens changed. With it the monthly sales and the receivables by age.
bool RegisterDashboard(FrmMain &mainWindow);
// The backup, send and restore entries, and the backup question when the window closes.
bool RegisterBackup(FrmMain &mainWindow, BackupTool &backup);
// The scheduler and cashbook programs (started with the data directory) and the maker's
// support pages.
bool RegisterCompanions(FrmMain &mainWindow, AppContext &context, CompanionLink &companions,
                        SupportPages &support);

#include "AppScreens.h"

#include "AppContext.h"
#include "BackupTool.h"
#include "FrmCodes.h"
#include "FrmLedger.h"
#include "FrmMain.h"
#include "FrmPartMaintenance.h"
#include "ListReports.h"

void RegisterCatalogueScreens(FrmMain &mainWindow)
{
    mainWindow.setScreen(QStringLiteral("mnu기타자료"),
                         [](AppContext &c) -> QWidget * { return new FrmCodes(c); });
    const auto partsScreen = [](const PartMaintenanceSetup &setup) {
        return [setup](AppContext &c) -> QWidget * {
            auto *screen = new FrmPartMaintenance(c, setup);
            screen->setListPrinter(ListReports::printer());
            return screen;
        };
    };
    mainWindow.setScreen(QStringLiteral("mnu정비부품"),
                         partsScreen(PartMaintenanceSetup::catalogue()));
    mainWindow.setScreen(QStringLiteral("mnu참조부품"),
                         partsScreen(PartMaintenanceSetup::reference()));
}

void RegisterLedgerScreen(FrmMain &mainWindow)
{
    mainWindow.setScreen(QStringLiteral("mnu정비내역"),
                         [](AppContext &c) -> QWidget * { return new FrmLedger(c); });
}

void RegisterBackup(FrmMain &mainWindow, BackupTool &backup)
{
    // The tool needs the stores to itself: once it has started, the program ends.
    const auto backUp = [&mainWindow, &backup](int mode) {
        if (backup.ExecBackUp(mode, false, QString()))
            mainWindow.close();
    };
    mainWindow.setCommand(QStringLiteral("mnu자료백업"), [backUp] { backUp(BackupTool::Disk); });
    mainWindow.setCommand(QStringLiteral("mnuDataManagerAS"),
                          [backUp] { backUp(BackupTool::AfterSales); });
    mainWindow.setCommand(QStringLiteral("mnuDataManagerDN"), [&mainWindow, &backup] {
        if (backup.ExecRestore(1, QString()))
            mainWindow.close();
    });
    mainWindow.setExitQuestion([&backup] { return backup.ExecBackUpAuto(QString()); });
}

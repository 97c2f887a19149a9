#pragma once

class BackupTool;
class FrmMain;

// The screens of the other folders behind the main window's menu entries, and the commands
// of the backup module. The shell itself knows none of them. Each answers false when one of
// its menu entries does not exist.
bool RegisterCatalogueScreens(FrmMain &mainWindow);
bool RegisterLedgerScreen(FrmMain &mainWindow);
bool RegisterEstimateScreen(FrmMain &mainWindow);
// The backup, send and restore entries, and the backup question when the window closes.
bool RegisterBackup(FrmMain &mainWindow, BackupTool &backup);

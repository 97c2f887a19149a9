#pragma once

#include "BackupEntry.h"
#include "ToolActions.h"
#include "ToolMode.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>

class Prompter;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class Settings;
class StoreLock;
class ToolLock;

// What the tool's window asks of the desktop; tests answer it themselves.
struct BackupToolHooks
{
    // A folder (title, where to start); empty when the user cancels.
    std::function<QString(const QString &, const QString &)> chooseFolder;
    // An archive file (title, where to start); empty when the user cancels.
    std::function<QString(const QString &, const QString &)> chooseArchive;
    // Starts the main program; false when it could not be started.
    std::function<bool()> startProgram;
    std::function<QDateTime()> now;
    // How long the window waits for the program to release the stores.
    int releaseTimeoutMs = 60000;
};

// The tool's window (objectName "frm데이터압축"): it backs up at once in the backup modes,
// or lists the archives to restore from; started by hand it lists them and offers 백업, 복구
// and 검사. It shows each step with a progress bar and the result in plain words.
class FrmBackupTool : public QWidget
{
    Q_OBJECT
public:
    FrmBackupTool(Settings &settings, Prompter &prompter, ToolMode mode, BackupToolHooks hooks = {},
                  QWidget *parent = nullptr);
    ~FrmBackupTool() override;

    // Runs a backup mode's work; in the restore mode fills the list. Called once shown.
    void start();
    bool isBusy() const { return m_busy; }
    // The last result, for the exit code when the window closes.
    ToolResult result() const { return m_result; }
    // Restores from the archive at path (asks first, as the button does).
    void restoreFrom(const QString &archivePath);
    // Checks the archive at path, as the command line's --verify does.
    void verifyArchive(const QString &archivePath);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLayout();
    void fillList();
    void runBackup();
    void restoreSelected();
    void chooseOtherArchive();
    void verifyChosen();
    bool listsArchives() const;
    void retry();
    void startProgram();

    // Holds the tool's lock and waits for the stores; false with the result shown.
    bool prepare(ToolLock &lock, const QString &backupFolder);
    // Waits for the program to release the stores (files only); false with the result shown.
    bool waitForTheProgram(ActionOutcome &outcome);
    void setBusy(bool busy);
    void showStep(const QString &step, int percent);
    void showOutcome(const ActionOutcome &outcome);
    WorkProgress progress();
    ToolActions actions();
    QDateTime now() const;

    Settings &m_settings;
    Prompter &m_prompter;
    ToolMode m_mode;
    BackupToolHooks m_hooks;
    QString m_dbsDir;
    std::optional<ServerSettings> m_server; // the shop's data is on it, not in m_dbsDir
    bool m_busy = false;
    ToolResult m_result = ToolResult::Done;
    std::function<void()> m_lastAction;
    QList<BackupEntry> m_entries;

    QLabel *m_title = nullptr;
    QLabel *m_places = nullptr;
    QTableWidget *m_list = nullptr;
    QLabel *m_step = nullptr;
    QProgressBar *m_bar = nullptr;
    QLabel *m_outcome = nullptr;
    QPushButton *m_backup = nullptr;
    QPushButton *m_verify = nullptr;
    QPushButton *m_other = nullptr;
    QPushButton *m_restore = nullptr;
    QPushButton *m_retry = nullptr;
    QPushButton *m_startProgram = nullptr;
    QPushButton *m_close = nullptr;
    std::unique_ptr<StoreLock> m_storeLock; // held while the tool works on the stores
};

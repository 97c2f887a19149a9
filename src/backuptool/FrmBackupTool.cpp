/*
 * The tool's window for one ToolMode. Choice and Restore list the backup folder's archives and
 * wait for the user; every other mode starts a backup as soon as start is called. Each action
 * follows the same path: setBusy, take the tool's lock, prepare (wait for the main program unless
 * a server is used, clean up leftovers), call ToolActions, then showOutcome, which drops the store
 * lock, re-enables the buttons and refreshes the list. The work runs on the GUI thread; progress
 * callbacks call processEvents to repaint. Dialogs, starting the program, the clock and the wait
 * time come through hooks so they can be replaced.
 */
#include "FrmBackupTool.h"

#include "BackupCatalog.h"
#include "BackupSettings.h"
#include "Prompter.h"
#include "Settings.h"
#include "StoreLock.h"
#include "StoreRelease.h"
#include "ToolLock.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Auto-default is turned off so a focused button is not pressed by Enter without being clicked.
QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The main program is looked for in the same folder as this tool's executable.
QString mainProgramPath()
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("torvik.exe");
#else
    const QString name = QStringLiteral("torvik");
#endif
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

} // namespace

// The data folder and server are read once here; folders for the archives are read again at each
// action.
FrmBackupTool::FrmBackupTool(Settings &settings, Prompter &prompter, ToolMode mode,
                             BackupToolHooks hooks, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_prompter(prompter)
    , m_mode(mode)
    , m_hooks(std::move(hooks))
    , m_dbsDir(BackupSettings(settings).dbsDir())
    , m_server(BackupSettings(settings).server())
{
    setObjectName(QStringLiteral("frm데이터압축"));
    setWindowTitle(QStringLiteral("데이터압축 - Torvik"));
    // Hooks left empty get the real file dialogs; a caller that sets them can answer without any
    // dialog.
    if (!m_hooks.chooseFolder) {
        m_hooks.chooseFolder = [this](const QString &title, const QString &start) {
            return QFileDialog::getExistingDirectory(this, title, start);
        };
    }
    if (!m_hooks.chooseArchive) {
        m_hooks.chooseArchive = [this](const QString &title, const QString &start) {
            return QFileDialog::getOpenFileName(this, title, start,
                                                QStringLiteral("압축 파일 (*.zip)"));
        };
    }
    // The program starts detached, in the tool's own folder, and outlives this window.
    if (!m_hooks.startProgram) {
        m_hooks.startProgram = [] {
            return QProcess::startDetached(mainProgramPath(), {},
                                           QCoreApplication::applicationDirPath());
        };
    }
    buildLayout();
}

void FrmBackupTool::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    m_title = new QLabel(ToolModes::title(m_mode), this);
    m_title->setObjectName(QStringLiteral("lbl제목"));
    QFont titleFont = m_title->font();
    titleFont.setPointSize(titleFont.pointSize() + 5);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    layout->addWidget(m_title);

    m_places = new QLabel(this);
    m_places->setObjectName(QStringLiteral("lbl폴더"));
    m_places->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_places->setText((m_server ? QStringLiteral("서버 자료: %1").arg(m_server->displayName())
                                : QStringLiteral("자료 폴더: %1").arg(native(m_dbsDir)))
                      + QStringLiteral("\n보관 폴더: %1")
                                .arg(native(BackupSettings(m_settings).backupFolder())));
    layout->addWidget(m_places);

    m_list = new QTableWidget(0, 4, this);
    m_list->setObjectName(QStringLiteral("lst보관파일"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("날짜"), QStringLiteral("종류"),
                                       QStringLiteral("크기"), QStringLiteral("검사")});
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->setVisible(false);
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 8);
    m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->horizontalHeader()->setStretchLastSection(true);
    // The list and its buttons only exist for the modes that choose an archive.
    m_list->setVisible(listsArchives());
    m_list->setMinimumHeight(listsArchives() ? 220 : 0);
    layout->addWidget(m_list, 1);

    m_step = new QLabel(this);
    m_step->setObjectName(QStringLiteral("lbl단계"));
    layout->addWidget(m_step);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("prg진행"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    layout->addWidget(m_bar);

    m_outcome = new QLabel(this);
    m_outcome->setObjectName(QStringLiteral("lbl결과"));
    m_outcome->setWordWrap(true);
    m_outcome->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_outcome->setMinimumHeight(m_outcome->fontMetrics().lineSpacing() * 4);
    m_outcome->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_outcome);

    auto *buttons = new QHBoxLayout;
    m_backup = button(this, QStringLiteral("cmd백업"), QStringLiteral("백업(&B)"));
    m_verify = button(this, QStringLiteral("cmd검사"), QStringLiteral("검사(&V)"));
    m_other = button(this, QStringLiteral("cmd다른파일"), QStringLiteral("다른 파일(&F)..."));
    m_restore = button(this, QStringLiteral("cmd복구"), QStringLiteral("복구(&R)"));
    m_retry = button(this, QStringLiteral("cmd다시"), QStringLiteral("다시 시도(&T)"));
    m_startProgram = button(this, QStringLiteral("cmd시작"), QStringLiteral("프로그램 시작(&S)"));
    m_close = button(this, QStringLiteral("cmd닫기"), QStringLiteral("닫기(&C)"));
    buttons->addWidget(m_other);
    buttons->addStretch(1);
    for (QPushButton *b : {m_backup, m_restore, m_verify, m_retry, m_startProgram, m_close})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    // Backup and check buttons appear only in Choice; the other modes do one fixed job.
    m_backup->setVisible(m_mode == ToolMode::Choice);
    m_verify->setVisible(m_mode == ToolMode::Choice);
    m_other->setVisible(listsArchives());
    m_restore->setVisible(listsArchives());
    m_retry->setVisible(false);
    m_startProgram->setVisible(false);

    // Recording the action before running it lets [다시 시도] repeat exactly this backup.
    connect(m_backup, &QPushButton::clicked, this, [this] {
        m_lastAction = [this] {
            runBackup();
        };
        runBackup();
    });
    connect(m_verify, &QPushButton::clicked, this, &FrmBackupTool::verifyChosen);
    connect(m_restore, &QPushButton::clicked, this, &FrmBackupTool::restoreSelected);
    connect(m_other, &QPushButton::clicked, this, &FrmBackupTool::chooseOtherArchive);
    connect(m_retry, &QPushButton::clicked, this, &FrmBackupTool::retry);
    connect(m_startProgram, &QPushButton::clicked, this, &FrmBackupTool::startProgram);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // Restore stays disabled while busy or without a selected row.
    connect(m_list, &QTableWidget::itemSelectionChanged, this,
            [this] { m_restore->setEnabled(!m_busy && !m_list->selectedItems().isEmpty()); });
    connect(m_list, &QTableWidget::cellDoubleClicked, this, &FrmBackupTool::restoreSelected);
    resize(listsArchives() ? 640 : 560, listsArchives() ? 480 : 260);
}

bool FrmBackupTool::listsArchives() const
{
    return m_mode == ToolMode::Restore || m_mode == ToolMode::Choice;
}

// Choice and Restore only fill the list and explain; any other mode runs its backup at once.
void FrmBackupTool::start()
{
    if (m_mode == ToolMode::Choice) {
        fillList();
        m_step->setText(QStringLiteral("[백업]은 지금 자료를 압축해 보관하고, [복구]는 고른 "
                                       "백업으로 되돌리며, [검사]는 압축 파일을 검사합니다."));
        return;
    }
    if (m_mode == ToolMode::Restore) {
        fillList();
        m_step->setText(m_entries.isEmpty()
                                ? QStringLiteral("보관 폴더에 압축 파일이 없습니다. [다른 파일]로 "
                                                 "고르십시오.")
                                : QStringLiteral("되돌릴 백업을 고른 뒤 [복구]를 누르십시오."));
        return;
    }
    m_lastAction = [this] {
        runBackup();
    };
    runBackup();
}

// m_entries keeps the catalog's order (newest first) and row i is entry i, which restoreSelected
// and verifyChosen rely on. The first verified plain backup, i.e. the newest, is preselected, so
// before-restore and support archives are never the default.
void FrmBackupTool::fillList()
{
    m_entries = BackupCatalog(BackupSettings(m_settings).backupFolder()).entries();
    m_list->setRowCount(0);
    const QLocale locale(QLocale::Korean);
    int select = -1;
    for (const BackupEntry &e : std::as_const(m_entries)) {
        const int row = m_list->rowCount();
        m_list->insertRow(row);
        const QStringList cells {
                e.time.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss")),
                BackupCatalog::kindName(e.kind),
                locale.formattedDataSize(e.size, 1, QLocale::DataSizeTraditionalFormat),
                e.verified ? QStringLiteral("검사 완료") : QStringLiteral("검사 안 됨")};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            // The size column is right-aligned so sizes line up.
            if (c == 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_list->setItem(row, c, item);
        }
        if (select < 0 && e.verified && e.kind == BackupEntry::Kind::Backup)
            select = row;
    }
    if (select >= 0)
        m_list->selectRow(select);
    m_restore->setEnabled(!m_list->selectedItems().isEmpty());
}

QDateTime FrmBackupTool::now() const
{
    return m_hooks.now ? m_hooks.now() : QDateTime::currentDateTime();
}

ToolActions FrmBackupTool::actions()
{
    // A fresh ToolActions for each action, carrying the progress callback, the server and the wait
    // time.
    ToolActions tool(m_dbsDir, progress());
    tool.setServer(m_server);
    tool.setServerWait(m_hooks.releaseTimeoutMs);
    return tool;
}

WorkProgress FrmBackupTool::progress()
{
    // The stage is ignored; only the text and percent are shown.
    return [this](Stage, const QString &step, int percent) {
        showStep(step, percent);
    };
}

void FrmBackupTool::showStep(const QString &step, int percent)
{
    m_step->setText(step);
    // A maximum of 0 is the busy indicator set while waiting for the program; the first real
    // percent switches back to a 0–100 bar.
    if (m_bar->maximum() == 0)
        m_bar->setRange(0, 100);
    m_bar->setValue(percent);
    // One thread does the work: the window is repainted between the pieces of it.
    QCoreApplication::processEvents();
}

// Every button, Close included, and the list are disabled while busy, since processEvents during
// the work would otherwise let a click start a second action. Leaving busy enables all of them,
// Restore too; fillList then sets Restore by the selection.
void FrmBackupTool::setBusy(bool busy)
{
    m_busy = busy;
    for (QPushButton *b :
         {m_backup, m_verify, m_other, m_restore, m_retry, m_startProgram, m_close})
        b->setEnabled(!busy);
    m_list->setEnabled(!busy);
    if (busy) {
        m_retry->setVisible(false);
        m_outcome->clear();
        m_outcome->setStyleSheet(QString());
    }
}

FrmBackupTool::~FrmBackupTool() = default;

void FrmBackupTool::showOutcome(const ActionOutcome &outcome)
{
    // The work is over: the program may have the stores again.
    m_storeLock.reset();
    m_result = outcome.result;
    m_outcome->setText(outcome.text);
    m_outcome->setStyleSheet(outcome.ok() ? QStringLiteral("color: rgb(0, 110, 0);")
                                          : QStringLiteral("color: rgb(180, 0, 0);"));
    m_step->setText(outcome.ok() ? QStringLiteral("끝났습니다.") : QStringLiteral("실패했습니다."));
    if (outcome.ok()) {
        m_bar->setRange(0, 100);
        m_bar->setValue(100);
    }
    setBusy(false);
    // Retry is offered for failures other than a damaged archive.
    m_retry->setVisible(!outcome.ok() && outcome.result != ToolResult::Damaged);
    m_startProgram->setVisible(true);
    if (listsArchives()) {
        fillList();
        if (outcome.ok())
            m_startProgram->setFocus();
    }
}

// Returns false after it has already shown the outcome, so callers simply return. The lock belongs
// to the caller and stays held until the caller's scope ends. The result starts as InUse, which a
// failed tryLock and a wait that times out both report.
bool FrmBackupTool::prepare(ToolLock &lock, const QString &backupFolder)
{
    ActionOutcome outcome;
    outcome.result = ToolResult::InUse;
    if (!lock.tryLock()) {
        outcome.text = lock.error();
        showOutcome(outcome);
        return false;
    }
    // The programs on the server need not end for a backup; a restore waits for them itself,
    // just before it switches the data.
    if (!m_server && !waitForTheProgram(outcome))
        return false;
    QString error;
    QString note;
    // Cleanup always runs in the configured backup folder, even when the archive goes elsewhere
    // (A/S).
    if (!actions().cleanUp(backupFolder, &error, &note)) {
        outcome.result = ToolResult::Failed;
        outcome.text = error;
        showOutcome(outcome);
        return false;
    }
    if (!note.isEmpty())
        ShowMsg(m_prompter, note);
    return true;
}

bool FrmBackupTool::waitForTheProgram(ActionOutcome &outcome)
{
    const QString waiting = QStringLiteral("Torvik 프로그램이 자료를 닫기를 기다리고 있습니다");
    m_step->setText(waiting + QStringLiteral("…"));
    // A range of 0 to 0 shows a moving bar, since the wait has no percent.
    m_bar->setRange(0, 0);
    // Held until the work is done, so the program does not start in the middle of it.
    m_storeLock = std::make_unique<StoreLock>(m_dbsDir);
    QString cannotLock;
    const bool free = StoreRelease::waitFree(
            m_dbsDir, m_hooks.releaseTimeoutMs,
            [&](int seconds) {
                m_step->setText(QStringLiteral("%1… (%2초)").arg(waiting).arg(seconds));
                QCoreApplication::processEvents();
            },
            m_storeLock.get(), &cannotLock);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    // A lock that could not be taken is an error of its own (Failed), checked before the timeout.
    if (!cannotLock.isEmpty()) {
        outcome.result = ToolResult::Failed;
        outcome.text = cannotLock;
        showOutcome(outcome);
        return false;
    }
    if (!free) {
        outcome.text = QStringLiteral("Torvik 프로그램이 아직 자료를 쓰고 있어 시작하지 "
                                      "않았습니다.\n프로그램을 모두 종료한 뒤 [다시 시도]를 "
                                      "누르십시오. 자료는 바뀌지 않았습니다.");
        showOutcome(outcome);
        return false;
    }
    return true;
}

void FrmBackupTool::runBackup()
{
    BackupSettings places(m_settings);
    // The configured backup folder, replaced below by the chosen folder in A/S mode.
    QString folder = places.backupFolder();
    QString second;
    QString note;
    if (m_mode == ToolMode::Server) {
        second = places.secondFolder();
        // Only asked when no second folder is stored yet; an empty second folder means the backup
        // stays on this PC only.
        if (second.isEmpty()) {
            // Asked once: the answer is kept for every later server backup.
            second = m_hooks.chooseFolder(QStringLiteral("두 번째 보관 폴더 (네트워크 폴더, USB "
                                                         "디스크 등) 선택"),
                                          QDir::homePath());
            if (!second.isEmpty())
                places.setSecondFolder(second);
            else
                note = QStringLiteral("\n두 번째 보관 폴더를 정하지 않아 이 컴퓨터에만 "
                                      "백업했습니다.");
        }
    } else if (m_mode == ToolMode::AfterSales) {
        QString start = places.afterSalesFolder();
        if (start.isEmpty())
            start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        // The last chosen A/S folder is the dialog's start, else the desktop; cancelling ends
        // without taking any lock.
        folder = m_hooks.chooseFolder(QStringLiteral("A/S용 압축 파일을 둘 폴더 선택"), start);
        if (folder.isEmpty()) {
            ActionOutcome cancelled;
            cancelled.result = ToolResult::Failed;
            cancelled.text = QStringLiteral("폴더를 고르지 않아 A/S용 압축 파일을 만들지 "
                                            "않았습니다.");
            showOutcome(cancelled);
            return;
        }
        places.setAfterSalesFolder(folder);
    }

    setBusy(true);
    ToolLock lock(places.lockFolder());
    // The lock folder and cleanup follow the configured places, not the A/S folder.
    if (!prepare(lock, places.backupFolder()))
        return;
    const BackupEntry::Kind kind = m_mode == ToolMode::AfterSales ? BackupEntry::Kind::AfterSales
                                                                  : BackupEntry::Kind::Backup;
    // The note about a missing second folder is appended only to a successful outcome.
    ActionOutcome outcome = actions().backup(folder, kind, ToolModes::label(m_mode), now(), second);
    if (outcome.ok())
        outcome.text += note;
    showOutcome(outcome);
}

void FrmBackupTool::restoreSelected()
{
    const int row = m_list->currentRow();
    // Ignores a double click while busy and any row without a matching entry.
    if (m_busy || row < 0 || row >= m_entries.size())
        return;
    restoreFrom(m_entries.at(row).path);
}

void FrmBackupTool::chooseOtherArchive()
{
    const QString path = m_hooks.chooseArchive(QStringLiteral("되돌릴 압축 파일 선택"),
                                               BackupSettings(m_settings).backupFolder());
    if (!path.isEmpty())
        restoreFrom(path);
}

void FrmBackupTool::verifyChosen()
{
    if (m_busy)
        return;
    // The archive chosen in the list, else one picked from the disk.
    const int row = m_list->currentRow();
    // The selection is used only when something is selected and the row matches an entry;
    // otherwise a file is picked, and cancelling does nothing.
    const bool listed = !m_list->selectedItems().isEmpty() && row >= 0 && row < m_entries.size();
    const QString path = listed ? m_entries.at(row).path
                                : m_hooks.chooseArchive(QStringLiteral("검사할 압축 파일 선택"),
                                                        BackupSettings(m_settings).backupFolder());
    if (!path.isEmpty())
        verifyArchive(path);
}

// Neither the tool's lock nor a wait for the program is taken: the check only reads.
void FrmBackupTool::verifyArchive(const QString &archivePath)
{
    m_lastAction = [this, archivePath] {
        verifyArchive(archivePath);
    };
    // A check only reads the archive: the program may keep working meanwhile.
    setBusy(true);
    showOutcome(actions().verify(archivePath));
}

void FrmBackupTool::restoreFrom(const QString &archivePath)
{
    // A name the catalog recognises shows its snapshot time in the question; any other file shows
    // its file name.
    const auto parsed = BackupCatalog::parseName(QFileInfo(archivePath).fileName());
    const QString which = parsed ? parsed->time.toString(QStringLiteral("yyyy.MM.dd HH:mm"))
                                 : QFileInfo(archivePath).fileName();
    const QString question = QStringLiteral("%1 의 자료로 되돌립니다.").arg(which) + kCrLf
            + QStringLiteral("지금 자료는 '복구 전' 압축 파일로 보관됩니다.") + kCrLf
            + QStringLiteral("계속하시겠습니까?");
    if (!AskYesNo(m_prompter, question, QStringLiteral("데이터 내려받기")))
        return;
    // Set only after the user agreed, so a declined question leaves the earlier retry action; a
    // retry asks again.
    m_lastAction = [this, archivePath] {
        restoreFrom(archivePath);
    };

    setBusy(true);
    const QString backupFolder = BackupSettings(m_settings).backupFolder();
    ToolLock lock(BackupSettings(m_settings).lockFolder());
    // prepare waits for the program (for stores) and cleans the backup folder where the
    // before-restore copy will go.
    if (!prepare(lock, backupFolder))
        return;
    showOutcome(actions().restore(archivePath, backupFolder, now()));
}

void FrmBackupTool::retry()
{
    if (m_lastAction && !m_busy)
        m_lastAction();
}

void FrmBackupTool::startProgram()
{
    // The window stays open with a message when the program cannot be started; it closes only
    // after a successful start.
    if (!m_hooks.startProgram()) {
        ShowMsg(m_prompter,
                QStringLiteral("%1 을(를) 시작할 수 없습니다.").arg(native(mainProgramPath())));
        return;
    }
    close();
}

void FrmBackupTool::closeEvent(QCloseEvent *event)
{
    // Half-way through, closing would leave the work to the next run to clean up.
    if (m_busy) {
        event->ignore();
        return;
    }
    event->accept();
}

/*
 * Lets the user pick a table file, preview its first rows with a field combo over each column, and
 * import the rows as customers. openFile reads the file into m_data, takes the widest row as
 * m_columns, sets the header box from the first row and applies the mapping recalled from
 * settings. showPreview rebuilds the table and its combos whenever the header box changes,
 * carrying earlier choices across by column, and mappingChanged gates the import button. runImport
 * asks first, then runs CustomerImport on the window's own thread while setRunning locks the
 * controls and the progress callback polls m_cancelRequested.
 */
#include "FrmCustomerImport.h"

#include "AppContext.h"
#include "EntryDialogs.h"
#include "ImportMapping.h"
#include "Prompter.h"
#include "ScreenActivation.h"
#include "Session.h"
#include "Settings.h"
#include "Stores.h"
#include "WindowPlace.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("고객 자료 가져오기");
const QString kHelp = QStringLiteral("도움말 =  열마다 채울 항목을 고른 뒤 가져오기");

// Groups digits the Korean way for the counts shown in the info line and the question, e.g. 12345
// becomes "12,345".
QString number(qint64 n)
{
    return QLocale(QLocale::Korean).toString(n);
}

} // namespace

FrmCustomerImport::FrmCustomerImport(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_file(new QLineEdit(this))
    , m_choose(new QPushButton(QStringLiteral("파일 선택(&O)..."), this))
    , m_info(new QLabel(QStringLiteral("가져올 고객 자료 파일(.csv, .xlsx)을 고르십시오."), this))
    , m_header(new QCheckBox(QStringLiteral("첫 줄은 제목(&H)"), this))
    , m_preview(new QTableWidget(this))
    , m_duplicates(new QButtonGroup(this))
    , m_progress(new QProgressBar(this))
    , m_status(new QLabel(this))
    , m_refused(new QPlainTextEdit(this))
    , m_import(new QPushButton(QStringLiteral("가져오기(&I)"), this))
    , m_cancel(new QPushButton(QStringLiteral("취소(&C)"), this))
    , m_close(new QPushButton(QStringLiteral("닫기(&X)"), this))
{
    setObjectName(QStringLiteral("frm고객가져오기"));
    setWindowTitle(kTitle);
    SetScreenPlace(this, ScreenPlace::centredAtTop());

    m_file->setObjectName(QStringLiteral("txt파일"));
    m_file->setReadOnly(true);
    m_file->setMinimumWidth(420);
    m_choose->setObjectName(QStringLiteral("cmd파일"));
    m_header->setObjectName(QStringLiteral("chk제목"));
    // The header box is enabled only once openFile has loaded rows to judge.
    m_header->setEnabled(false);
    auto *fileLabel = new QLabel(QStringLiteral("파일(&F)"), this);
    fileLabel->setBuddy(m_choose);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(m_choose);
    auto *infoRow = new QHBoxLayout;
    m_info->setObjectName(QStringLiteral("lbl정보"));
    infoRow->addWidget(m_info, 1);
    infoRow->addWidget(m_header);

    // Row 0 of the preview holds the field choice of each column; the file's rows follow.
    m_preview->setObjectName(QStringLiteral("vs미리보기"));
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->setSelectionMode(QAbstractItemView::NoSelection);
    // Row height is the font height plus 8, and the minimum height fits twelve such rows, e.g. a
    // 16-pixel font gives 24-pixel rows and a 288-pixel minimum.
    m_preview->verticalHeader()->setDefaultSectionSize(m_preview->fontMetrics().height() + 8);
    m_preview->setMinimumHeight(12 * (m_preview->fontMetrics().height() + 8));
    // Wide enough for seven or eight columns with their field choices at 1366×768.
    m_preview->setMinimumWidth(960);

    auto *duplicates = new QGroupBox(QStringLiteral("이미 있는 차량번호"), this);
    auto *duplicateRow = new QHBoxLayout(duplicates);
    const QList<std::pair<DuplicateChoice, QString>> choices {
            {DuplicateChoice::Skip, QStringLiteral("건너뛰기(&S)")},
            {DuplicateChoice::FillEmpty, QStringLiteral("빈 칸만 채우기(&E)")},
            {DuplicateChoice::AddAnyway, QStringLiteral("그래도 추가(&A)")}};
    for (const auto &[choice, caption] : choices) {
        auto *radio = new QRadioButton(caption, duplicates);
        // The button id is the DuplicateChoice value itself, so duplicateChoice can cast checkedId
        // straight back, and setDuplicateChoice can find the button by the same number.
        radio->setObjectName(QStringLiteral("opt중복%1").arg(int(choice)));
        m_duplicates->addButton(radio, int(choice));
        duplicateRow->addWidget(radio);
    }
    duplicateRow->addStretch();
    // Skip is checked from the start, so the exclusive group has a checked id before the user
    // touches it.
    m_duplicates->button(int(DuplicateChoice::Skip))->setChecked(true);

    m_progress->setObjectName(QStringLiteral("prg진행"));
    m_progress->setVisible(false);
    m_status->setObjectName(QStringLiteral("lbl결과"));
    m_status->setWordWrap(true);
    m_refused->setObjectName(QStringLiteral("txt못가져온줄"));
    m_refused->setReadOnly(true);
    m_refused->setPlaceholderText(QStringLiteral("가져오지 못한 줄이 여기에 줄 번호와 함께 "
                                                 "나옵니다."));
    // Tall enough for about five lines of refused rows.
    m_refused->setMaximumHeight(5 * m_refused->fontMetrics().height() + 12);

    m_import->setObjectName(QStringLiteral("cmd가져오기"));
    m_import->setEnabled(false);
    m_cancel->setObjectName(QStringLiteral("cmd취소"));
    m_cancel->setVisible(false);
    m_close->setObjectName(QStringLiteral("cmd닫기"));
    for (QPushButton *b : {m_choose, m_import, m_cancel, m_close}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
    }
    auto *buttons = new QHBoxLayout;
    m_progress->setMinimumWidth(400);
    buttons->addWidget(m_progress);
    buttons->addStretch();
    buttons->addWidget(m_import);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addLayout(infoRow);
    layout->addWidget(m_preview, 1);
    layout->addWidget(duplicates);
    layout->addWidget(m_status);
    layout->addWidget(m_refused);
    layout->addLayout(buttons);

    connect(m_choose, &QPushButton::clicked, this, &FrmCustomerImport::chooseFile);
    // Toggling the header moves the first row between the column titles and the data rows, so the
    // whole preview is rebuilt; the combos keep their choices by column.
    connect(m_header, &QCheckBox::toggled, this, [this] { showPreview(); });
    connect(m_import, &QPushButton::clicked, this, &FrmCustomerImport::runImport);
    // Cancel only raises a flag; the progress callback in runImport reads it at its next call.
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelRequested = true; });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    // The store is opened once; if that fails m_open stays false, and the file button and the
    // import button stay off for the life of the window.
    m_open = context.stores.openBase(context.prompter);
    m_choose->setEnabled(m_open);
    ScreenActivation::install(this, [this] { m_context.session.setHelpLine(kHelp); });
}

void FrmCustomerImport::chooseFile()
{
    // With no entry-dialog provider in the context, or a cancelled choice, the path is empty and
    // nothing changes.
    const QString path = m_context.entries ? m_context.entries->chooseFileToRead(
                                 QStringLiteral("가져올 고객 자료 파일"), TableFile::filter(), this)
                                           : QString();
    if (!path.isEmpty())
        openFile(path);
}

bool FrmCustomerImport::openFile(const QString &path)
{
    // A file read without error but with no rows is turned into an error, so every loaded m_data
    // has at least one row and first() below has something to read.
    TableData data = TableFile::read(path);
    if (data.ok() && data.rows.isEmpty())
        data.error = QStringLiteral("파일에 가져올 줄이 없습니다: %1").arg(path);
    // On failure the earlier file, preview and summary stay as they were.
    if (!data.ok()) {
        m_context.prompter.message(data.error, kTitle, MsgIcon::Warning);
        return false;
    }
    m_data = data;
    m_path = path;
    m_file->setText(QDir::toNativeSeparators(path));
    // m_columns is the widest row, e.g. rows of 3, 5 and 4 cells give 5 columns; shorter rows
    // leave their trailing cells empty in the preview.
    m_columns = 0;
    for (const TableRow &r : std::as_const(m_data.rows))
        m_columns = std::max(m_columns, int(r.cells.size()));
    // Emptying the summary lets mappingChanged clear the status line again, as it does only while
    // all counts are zero and nothing was refused.
    m_summary = ImportSummary();
    m_status->clear();
    m_refused->clear();
    const bool header = ImportMapping::looksLikeHeader(m_data.rows.first().cells);
    {
        // The box follows the file; the mapping is proposed once below.
        const QSignalBlocker block(m_header);
        m_header->setChecked(header);
    }
    m_header->setEnabled(true);
    // showPreview keeps the earlier file's choices by column; the loop below then sets every
    // column to the recalled field or to Ignore.
    showPreview();
    // A column the recalled list does not cover becomes Ignore through value's default.
    const QList<int> proposed = ImportMapping::recall(m_context.settings, m_data.rows.first().cells,
                                                      m_columns, firstRowIsHeader());
    for (int c = 0; c < m_columns; ++c)
        setTarget(c, proposed.value(c, ImportMapping::Ignore));
    // setTarget calls mappingChanged only through combos whose index really changed; this call
    // covers the case where none did.
    mappingChanged();
    m_preview->setFocus();
    return true;
}

void FrmCustomerImport::showPreview()
{
    // The choices are read before the combos are replaced, so a rebuild after toggling the header
    // keeps each column's field.
    const QList<int> kept = targets();
    // m_combos is emptied so it holds only the new combos, one per column in order.
    m_combos.clear();
    m_preview->clear();
    m_preview->setColumnCount(m_columns);
    const QList<TableRow> rows = dataRows();
    // At most kPreviewRows data rows are shown, plus row 0 for the combos, e.g. 250 data rows give
    // a table of 21 rows.
    const int shown = int(std::min<qsizetype>(kPreviewRows, rows.size()));
    m_preview->setRowCount(shown + 1);
    QStringList headers;
    for (int c = 0; c < m_columns; ++c) {
        // Titles come from the file's first row only when it counts as a header; an empty or
        // missing title becomes the column number, e.g. column 3 shows "3열".
        const QString title = firstRowIsHeader() ? m_data.rows.first().cells.value(c) : QString();
        headers << (title.isEmpty() ? QStringLiteral("%1열").arg(c + 1) : title);
    }
    m_preview->setHorizontalHeaderLabels(headers);
    QStringList labels {QStringLiteral("항목")};
    for (int r = 0; r < shown; ++r)
        labels << QString::number(rows[r].line);
    m_preview->setVerticalHeaderLabels(labels);
    for (int c = 0; c < m_columns; ++c) {
        auto *combo = new QComboBox(m_preview);
        combo->setObjectName(QStringLiteral("cbo열%1").arg(c + 1));
        // The first item is Ignore, then each target with its own index as data; findData on the
        // kept value selects it, and a column past the old list falls back to Ignore.
        combo->addItem(ImportMapping::ignoredName(), int(ImportMapping::Ignore));
        for (int t = 0; t < ImportMapping::TargetCount; ++t)
            combo->addItem(ImportMapping::targetName(t), t);
        combo->setCurrentIndex(combo->findData(kept.value(c, ImportMapping::Ignore)));
        // Connected after the index is set, so building the combos calls mappingChanged no more
        // than once per rebuild, at the end.
        connect(combo, &QComboBox::currentIndexChanged, this, &FrmCustomerImport::mappingChanged);
        m_preview->setCellWidget(0, c, combo);
        m_combos << combo;
    }
    for (int r = 0; r < shown; ++r) {
        const QStringList &cells = rows[r].cells;
        // Only a row's own cells are filled; columns past its end stay empty.
        for (int c = 0; c < cells.size(); ++c) {
            // A quoted line break shows as one line here, as it is stored.
            QString text = cells[c];
            text.replace(QLatin1Char('\n'), QLatin1Char(' '));
            m_preview->setItem(r + 1, c, new QTableWidgetItem(text));
        }
    }
    m_preview->resizeColumnsToContents();
    for (int c = 0; c < m_columns; ++c) {
        // The width is the larger of the combo width plus 8 and the content width capped at 240,
        // e.g. content 400 with a 150-pixel combo gives 240, and content 60 gives 158.
        const int wanted = std::max(m_combos[c]->sizeHint().width() + 8,
                                    std::min(m_preview->columnWidth(c), 240));
        m_preview->setColumnWidth(c, wanted);
    }
    // Tab runs from the file button through the combos left to right.
    if (!m_combos.isEmpty())
        setTabOrder(m_choose, m_combos.first());
    for (int c = 1; c < m_combos.size(); ++c)
        setTabOrder(m_combos[c - 1], m_combos[c]);
    // An empty encoding is shown as the first Excel sheet; otherwise the encoding is shown in
    // brackets after the count of data rows.
    m_info->setText(QStringLiteral("%1줄%2, 열 %3개. 앞의 %4줄을 보입니다.")
                            .arg(number(rows.size()))
                            .arg(m_data.encoding.isEmpty()
                                         ? QStringLiteral(" (엑셀 첫 시트)")
                                         : QStringLiteral(" (%1)").arg(m_data.encoding))
                            .arg(m_columns)
                            .arg(shown));
    mappingChanged();
}

void FrmCustomerImport::mappingChanged()
{
    const QList<int> t = targets();
    // Import needs at least one column mapped to Name or Vehicle; other fields alone leave the
    // button off and show the hint below.
    const bool customer = t.contains(ImportMapping::Name) || t.contains(ImportMapping::Vehicle);
    m_import->setEnabled(m_open && !m_running && !m_data.rows.isEmpty() && customer);
    if (!m_data.rows.isEmpty() && !customer && !m_running)
        m_status->setText(
                QStringLiteral("고객명이나 차량번호로 가져올 열을 하나 이상 고르십시오."));
    else if (!m_running && m_summary.added + m_summary.updated + m_summary.skipped == 0
             && m_summary.refused.isEmpty())
        m_status->clear();
}

QList<int> FrmCustomerImport::targets() const
{
    QList<int> t;
    // One entry per combo in column order; with no file loaded the list is empty.
    for (QComboBox *c : m_combos)
        t << c->currentData().toInt();
    return t;
}

void FrmCustomerImport::setTarget(int column, int target)
{
    // Columns outside the current combos are passed over.
    if (column >= 0 && column < m_combos.size())
        m_combos[column]->setCurrentIndex(m_combos[column]->findData(target));
}

DuplicateChoice FrmCustomerImport::duplicateChoice() const
{
    return DuplicateChoice(m_duplicates->checkedId());
}

void FrmCustomerImport::setDuplicateChoice(DuplicateChoice choice)
{
    m_duplicates->button(int(choice))->setChecked(true);
}

bool FrmCustomerImport::firstRowIsHeader() const
{
    return m_header->isChecked();
}

QList<TableRow> FrmCustomerImport::dataRows() const
{
    // With the header box checked the first row is left out of both the preview and the import.
    return firstRowIsHeader() ? m_data.rows.mid(1) : m_data.rows;
}

void FrmCustomerImport::setRunning(bool running)
{
    m_running = running;
    // The flag is reset on start and on end, so a cancel pressed in one run never carries into the
    // next.
    m_cancelRequested = false;
    m_progress->setVisible(running);
    m_cancel->setVisible(running);
    m_import->setVisible(!running);
    m_close->setEnabled(!running);
    m_choose->setEnabled(!running && m_open);
    m_header->setEnabled(!running);
    for (QComboBox *c : std::as_const(m_combos))
        c->setEnabled(!running);
    for (QAbstractButton *b : m_duplicates->buttons())
        b->setEnabled(!running);
    // At the end mappingChanged enables the import button again by the same rules as before the
    // run.
    if (running)
        m_cancel->setFocus();
    else
        mappingChanged();
}

void FrmCustomerImport::runImport()
{
    // runImport is public, so it checks the same conditions as the button itself before doing
    // anything.
    if (m_running || !m_import->isEnabled())
        return;
    const QList<TableRow> rows = dataRows();
    const QString question
            = QStringLiteral("%1의 %2줄을 고객 자료로 가져오시겠습니까?\n이미 있는 차량번호: %3")
                      .arg(QFileInfo(m_path).fileName(), number(rows.size()),
                           CustomerImport::choiceName(duplicateChoice()));
    // Declining leaves everything as it was, status and refused list included.
    if (!m_context.prompter.question(question, kTitle, true))
        return;

    setRunning(true);
    m_status->setText(QStringLiteral("가져오는 중입니다. 취소하면 아무것도 바뀌지 않습니다."));
    m_refused->clear();
    CustomerImport import(m_context.stores);
    import.setProgress([this](qint64 done, qint64 total) {
        // The maximum is at least 1: a total of 0 would give a 0..0 range, which QProgressBar
        // shows as a busy bar.
        m_progress->setMaximum(int(std::max<qint64>(total, 1)));
    m_progress->setValue(int(done));
    // The work runs on the window's thread: the window is drawn and the cancel button
    // heard between the statements.
    QCoreApplication::processEvents();
    return !m_cancelRequested;
});
// The combos are disabled during the run, so the targets read here match the mapping the user
// confirmed.
m_summary = import.run(rows, targets(), duplicateChoice());
setRunning(false);

// The refused lines are shown for every outcome, cancel and error included.
m_refused->setPlainText(m_summary.refusalLines().join(QLatin1Char('\n')));
QString text;
MsgIcon icon = MsgIcon::Information;
if (m_summary.cancelled) {
    text = QStringLiteral("가져오기를 취소했습니다. 고객 자료는 그대로입니다.");
} else if (!m_summary.error.isEmpty()) {
    text = QStringLiteral("고객 자료를 가져오지 못했습니다. 고객 자료는 그대로입니다.\n")
            + m_summary.error;
    icon = MsgIcon::Critical;
} else {
    // The mapping is remembered only after a run that was neither cancelled nor failed; the header
    // cells go along only when the first row is a header.
    ImportMapping::remember(m_context.settings,
                            firstRowIsHeader() ? m_data.rows.first().cells : QStringList(),
                            targets(), firstRowIsHeader());
    text = QStringLiteral("고객 자료를 가져왔습니다: ") + m_summary.counts();
    if (!m_summary.refused.isEmpty())
        text += QStringLiteral("\n가져오지 못한 줄은 창 아래에 줄 번호와 함께 있습니다.");
}
m_status->setText(text);
// The status line keeps the text after the message box is closed.
m_context.prompter.message(text, kTitle, icon);
}

void FrmCustomerImport::closeEvent(QCloseEvent *event)
{
    // An import under way is cancelled, never cut off: its transaction rolls back first.
    if (m_running) {
        m_cancelRequested = true;
        // The window stays open; the run sees the flag at its next progress call, and closing
        // works once it has ended.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

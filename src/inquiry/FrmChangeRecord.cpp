/*
 * Lists change-record rows for a period, narrowed by kind, PC, a vehicle-number piece and one
 * customer, and sends them to a workbook, a printer or a PDF file. The constructor builds the
 * boxes, grid and buttons and opens the base and maintenance stores. Only when both open does
 * list() query ChangeStore and fillPcs() read the PC names. list() keeps the rows it read in
 * m_rows, which exportRows() and print() require. heading() turns the current choices into the
 * line placed above the exported or printed rows. The printer lookup, print queue and PDF folder
 * are members so they can be replaced.
 */
#include "FrmChangeRecord.h"

#include "AppContext.h"
#include "AppInfo.h"
#include "ChangeRecordSheet.h"
#include "ChangeStore.h"
#include "ChangeUndo.h"
#include "CustomerStore.h"
#include "DateBoxes.h"
#include "DateUtil.h"
#include "ExportToExcel.h"
#include "FieldKeys.h"
#include "Grid.h"
#include "GridFit.h"
#include "PrintDevice.h"
#include "PrintQueue.h"
#include "PrintSurface.h"
#include "Prompter.h"
#include "ScreenActivation.h"
#include "ScreenButton.h"
#include "SearchKeys.h"
#include "Session.h"
#include "Stores.h"
#include "WaitCursor.h"
#include "WindowPlace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("변경 기록");
const QString kHelp = QStringLiteral(
        "도움말 =  조회(&F) : 기간의 변경  엑셀(&E) : 엑셀로 보내기  출력(&P) : 인쇄");
const QString kAll = QStringLiteral("(전체)");
// Passed to FitGridView to size the grid's view.
constexpr int kVisibleRows = 22;
constexpr int kMostVehicles = 500; // customers a vehicle-number piece stands for

} // namespace

FrmChangeRecord::FrmChangeRecord(AppContext &context, const QDate &today, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_from(new QLineEdit(this))
    , m_to(new QLineEdit(this))
    , m_kind(new QComboBox(this))
    , m_pc(new QComboBox(this))
    , m_vehicle(new QLineEdit(this))
    , m_customerOnly(new QCheckBox(QStringLiteral("이 고객만(&C)"), this))
    , m_grid(new Grid(this, QStringLiteral("spList"), Changes, 30))
    , m_count(new QLabel(this))
    , m_view(ScreenButton(this, "cmdView", "조회(&F)", kEvenButtonWidth))
    , m_excel(ScreenButton(this, "cmdExcel", "엑셀(&E)", kEvenButtonWidth))
    , m_print(ScreenButton(this, "cmdPrint", "출력(&P)", kEvenButtonWidth))
    , m_pdf(ScreenButton(this, "cmdPdf", "PDF(&D)", kEvenButtonWidth))
    , m_close(ScreenButton(this, "cmdClose", "닫기(&K)", kEvenButtonWidth))
    , m_exportSetup(context.prompter)
    , m_findPrinter(&PrintDevice::printerName)
    , m_queue(&PrintQueue::system())
{
    setObjectName(QStringLiteral("frm변경기록"));
    setWindowTitle(kTitle);
    SetScreenPlace(this, ScreenPlace::at(1200, 30));

    m_from->setObjectName(QStringLiteral("txtDate_0"));
    m_to->setObjectName(QStringLiteral("txtDate_1"));
    // Both date boxes are sized to a "0000.00.00" date plus 16 pixels of padding.
    for (QLineEdit *date : {m_from, m_to}) {
        date->setMaxLength(10);
        date->setFixedWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00"))
                            + 16);
        FieldKeys::install(date, FieldKeys::MoveOnEnter);
        DateBoxes::selectOnFocus(date);
        DateBoxes::normalizeOnLeave(date);
    }
    // The default period runs from seven days before today through today.
    m_from->setText(DateText(today.addDays(-7)));
    m_to->setText(DateText(today));
    m_kind->setObjectName(QStringLiteral("cbo종류"));
    m_kind->addItem(kAll);
    // Index 0 is kAll, so list() and heading() treat only an index above 0 as a chosen kind. The
    // PC box follows the same rule.
    m_kind->addItems(ChangeRow::kinds());
    m_pc->setObjectName(QStringLiteral("cbo컴퓨터"));
    m_pc->setMinimumContentsLength(12);
    m_vehicle->setObjectName(QStringLiteral("txt차량번호"));
    m_vehicle->setMaxLength(20);
    m_vehicle->setFixedWidth(
            m_vehicle->fontMetrics().horizontalAdvance(QStringLiteral("서울12가3456")) + 16);
    m_vehicle->setToolTip(QStringLiteral("차량번호의 일부: 그 차량 고객들의 변경만 봅니다"));
    FieldKeys::install(m_vehicle, FieldKeys::MoveOnEnter);
    m_customerOnly->setObjectName(QStringLiteral("chk고객"));
    // The box stays disabled until openFor() supplies a customer code above zero.
    m_customerOnly->setEnabled(false);
    m_count->setObjectName(QStringLiteral("lbl건수"));

    m_grid->setHeaderTexts({QStringLiteral("시각"), QStringLiteral("컴퓨터"),
                            QStringLiteral("사용자"), QStringLiteral("동작"),
                            QStringLiteral("자료"), QStringLiteral("열쇠"),
                            QStringLiteral("고객코드"), QStringLiteral("변경 내용")});
    // Indexed by column minus one, because Column starts at Time = 1. The eight widths match Time
    // through Changes.
    const double widths[] = {19, 12, 9, 9, 12, 8, 8, 60};
    for (int c = Time; c <= Changes; ++c)
        m_grid->setColumnWidth(c, widths[c - 1]);
    // The change text column takes whatever width is left over.
    m_grid->setStretchColumn(Changes);
    m_grid->lock(-1, -1, -1, -1);
    FitGridView(m_grid, kVisibleRows);

    auto *choices = new QHBoxLayout;
    auto *period = new QLabel(QStringLiteral("기간"), this);
    period->setBuddy(m_from);
    choices->addWidget(period);
    choices->addWidget(m_from);
    choices->addWidget(new QLabel(QStringLiteral("~"), this));
    choices->addWidget(m_to);
    auto *kind = new QLabel(QStringLiteral("종류"), this);
    kind->setBuddy(m_kind);
    choices->addSpacing(12);
    choices->addWidget(kind);
    choices->addWidget(m_kind);
    auto *pc = new QLabel(QStringLiteral("컴퓨터"), this);
    pc->setBuddy(m_pc);
    choices->addSpacing(12);
    choices->addWidget(pc);
    choices->addWidget(m_pc);
    auto *vehicle = new QLabel(QStringLiteral("차량번호"), this);
    vehicle->setBuddy(m_vehicle);
    choices->addSpacing(12);
    choices->addWidget(vehicle);
    choices->addWidget(m_vehicle);
    choices->addSpacing(12);
    choices->addWidget(m_customerOnly);
    choices->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_count);
    buttons->addStretch(1);
    for (QPushButton *b : {m_view, m_excel, m_print, m_pdf, m_close})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(buttons);
    layout->addWidget(m_grid->view(), 1);
    setTabOrder(m_from, m_to);
    setTabOrder(m_to, m_kind);
    setTabOrder(m_kind, m_pc);
    setTabOrder(m_pc, m_vehicle);
    setTabOrder(m_vehicle, m_customerOnly);
    setTabOrder(m_customerOnly, m_view);
    setTabOrder(m_view, m_excel);
    setTabOrder(m_excel, m_print);
    setTabOrder(m_print, m_pdf);
    setTabOrder(m_pdf, m_close);
    setTabOrder(m_close, m_grid->view());

    connect(m_view, &QPushButton::clicked, this, &FrmChangeRecord::list);
    connect(m_excel, &QPushButton::clicked, this, &FrmChangeRecord::exportRows);
    connect(m_print, &QPushButton::clicked, this, [this] { print(false); });
    connect(m_pdf, &QPushButton::clicked, this, [this] { print(true); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // The two actions click the view and close buttons, so a key runs exactly the same code as a
    // click.
    SearchKeys::install(
            this, m_to, [this] { m_view->click(); }, [this] { m_close->click(); });
    m_from->setFocus(Qt::OtherFocusReason);

    // Both stores must open. Otherwise list() returns at once and the PC box holds only kAll.
    m_open = context.stores.openBase(context.prompter)
            && context.stores.openMaintenance(context.prompter);
    fillPcs();
    ScreenActivation::install(this, [this] { m_context.session.setHelpLine(kHelp); });
}

void FrmChangeRecord::fillPcs()
{
    // kAll is always re-added first so that index 0 keeps meaning "every PC".
    m_pc->clear();
    m_pc->addItem(kAll);
    if (!m_open)
        return;
    // If the store cannot give its computer names, the box silently keeps only kAll.
    if (const auto names = ChangeStore(m_context.stores).computers())
        m_pc->addItems(*names);
}

// A code of zero or below unticks and disables "this customer only", which drops an earlier
// customer's filter. Either way the list is read again at once.
void FrmChangeRecord::openFor(qint64 customer)
{
    m_customer = customer;
    m_customerOnly->setEnabled(customer > 0);
    m_customerOnly->setChecked(customer > 0);
    m_customerOnly->setToolTip(customer > 0 ? QStringLiteral("고객코드 %1").arg(customer)
                                            : QString());
    list();
}

void FrmChangeRecord::list()
{
    // DateBoxes::take checks both boxes through the prompter. On false, nothing is queried and the
    // earlier rows stay.
    if (!m_open || !DateBoxes::take(m_context.prompter, {m_from, m_to}))
        return;
    ChangeFilter filter;
    filter.from = m_from->text();
    filter.to = m_to->text();
    // m_customer applies only while the box is ticked, which openFor allows only for a code above
    // zero.
    if (m_customerOnly->isChecked())
        filter.customer = m_customer;
    if (m_kind->currentIndex() > 0)
        filter.kinds = {m_kind->currentText()};
    if (m_pc->currentIndex() > 0)
        filter.pc = m_pc->currentText();
    WaitCursor wait;
    const QString vehicle = m_vehicle->text().trimmed();
    // The vehicle piece becomes a list of at most kMostVehicles customer codes. filter.customers
    // is set even when the search finds nobody. An unset list means no vehicle was given, while an
    // empty list means the vehicle matched no customer.
    if (!vehicle.isEmpty()) {
        CustomerStore customers(m_context.stores);
        const auto found = customers.search(SearchKind::Vehicle, vehicle, kMostVehicles);
        if (!found) {
            // The wait cursor is released before any message box appears.
            wait.release();
            ShowMsg(m_context.prompter, customers.lastError(), kTitle);
            return;
        }
        filter.customers = QList<qint64>();
        for (const CustomerRecord &c : *found)
            filter.customers->append(c.code);
    }
    ChangeStore store(m_context.stores);
    const auto rows = store.list(filter);
    wait.release();
    if (!rows) {
        ShowMsg(m_context.prompter, store.lastError(), kTitle);
        return;
    }
    // m_rows is replaced only after a successful query. A failed query keeps the previous rows,
    // the grid and the count.
    m_rows = *rows;
    QList<QStringList> cells;
    cells.reserve(m_rows.size());
    for (const ChangeRow &row : std::as_const(m_rows)) {
        // The cells follow the Column order. An entry's several column changes are joined into one
        // cell with " · ".
        cells << QStringList {row.time, row.pc, row.user, row.action, ChangeRow::kindOf(row.table),
                              // An undo's key is the batch it undid: nothing to read.
                              row.action == ChangeUndo::undoAction() ? QString() : row.key,
                              row.customer > 0 ? QString::number(row.customer) : QString(),
                              row.changes().join(QStringLiteral(" · "))};
    }
    m_grid->setRows(cells);
    m_count->setText(QStringLiteral("%1건").arg(m_rows.size()));
    // When rows exist, the cursor goes to the Time cell of the first row.
    if (!m_rows.isEmpty())
        m_grid->gotoCell(Time, 1);
}

QString FrmChangeRecord::heading() const
{
    // heading() reads the boxes as they stand now, not as they were at the last list(). With kind
    // and PC at kAll, no vehicle and the box unticked, it is just the period, e.g. "기간 A ~ B".
    QString text = QStringLiteral("기간 %1 ~ %2").arg(m_from->text(), m_to->text());
    if (m_kind->currentIndex() > 0)
        text += QStringLiteral("  종류 %1").arg(m_kind->currentText());
    if (m_pc->currentIndex() > 0)
        text += QStringLiteral("  컴퓨터 %1").arg(m_pc->currentText());
    if (!m_vehicle->text().trimmed().isEmpty())
        text += QStringLiteral("  차량번호 %1").arg(m_vehicle->text().trimmed());
    if (m_customerOnly->isChecked())
        text += QStringLiteral("  고객코드 %1").arg(m_customer);
    return text;
}

void FrmChangeRecord::exportRows()
{
    // Export works only on listed rows, so list() must have found at least one row first.
    if (m_rows.isEmpty()) {
        ShowMsg(m_context.prompter, QStringLiteral("먼저 조회하십시오."), kTitle);
        return;
    }
    ExcelSheetFrame frame;
    // The heading goes in as the frame's single lead row.
    frame.leadRows = {{heading()}};
    ExportToExcel(*m_grid, Changes, QList<QStringList>(), kTitle, {}, Time, m_exportSetup, frame);
}

void FrmChangeRecord::print(bool toPdf)
{
    if (m_rows.isEmpty()) {
        ShowMsg(m_context.prompter, QStringLiteral("먼저 조회하십시오."), kTitle);
        return;
    }
    const QString printer = m_findPrinter ? m_findPrinter() : QString();
    // A PDF goes ahead without a printer, and the printer name, empty or not, is still passed to
    // openPdf.
    if (!toPdf && printer.isEmpty()) {
        ShowMsg(m_context.prompter,
                QStringLiteral("설치된 프린터가 없어 인쇄할 수 없습니다.\n"
                               "프린터를 설치하고 기본 프린터로 정한 뒤 다시 출력하십시오.\n"
                               "PDF(&D)를 누르면 PDF 화일로 저장합니다."),
                kTitle);
        return;
    }
    PrintDevice device(kTitle, *m_queue);
    QString error;
    bool opened = false;
    if (toPdf) {
        // m_lastPdf is set before opening, so lastPdf() names the attempted file even when opening
        // or printing fails.
        m_lastPdf = AppInfo::datedFile(m_pdfFolder, kTitle, QStringLiteral("pdf"));
        opened = device.openPdf(m_lastPdf, printer, &error);
    } else {
        opened = device.openPrinter(printer, &error);
    }
    if (!opened) {
        ShowMsg(m_context.prompter, error, kTitle);
        return;
    }
    WaitCursor wait;
    ChangeRecordSheet sheet(*device.surface());
    // finish runs only when the sheet printed without a surface error, thanks to &&. Its error
    // text, if any, comes from finish itself.
    const bool printed = sheet.print(heading(), m_rows) && device.finish(&error);
    wait.release();
    if (!printed) {
        // With no error text from opening or finishing, the surface's own error text is used.
        if (error.isEmpty())
            error = device.surface()->errorText();
        // trimmed() drops the trailing newline when the error text is empty.
        ShowMsg(m_context.prompter,
                QStringLiteral("변경 기록을 인쇄하지 못했습니다.\n%1").arg(error).trimmed(),
                kTitle);
        return;
    }
    // Only a PDF reports where it was saved. A printed sheet ends without a message.
    if (toPdf)
        TellPdfSaved(m_context.prompter, m_lastPdf);
}

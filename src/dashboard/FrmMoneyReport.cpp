/*
 * Builds one of two report screens, chosen by Kind: sales per month over a typed range of months,
 * or every customer's balance aged as of the work date. list() reads records from DashboardStore
 * into m_months or m_balances and shows them in the grid as text. reportRows() rebuilds the same
 * records as typed values for the report engine, and exportSheet() copies the grid, so preview,
 * printer and spreadsheet all give what list() last read. The constructor runs list() once. When
 * either store failed to open, each list() empties the grid and returns false. m_from and m_to
 * exist only for Sales, and m_day only for Ageing.
 */
#include "FrmMoneyReport.h"

#include "AgeGroups.h"
#include "AppContext.h"
#include "DateUtil.h"
#include "ExportToExcel.h"
#include "Grid.h"
#include "GridFit.h"
#include "NumberFormat.h"
#include "Prompter.h"
#include "ScreenActivation.h"
#include "ScreenButton.h"
#include "Session.h"
#include "Stores.h"
#include "WaitCursor.h"
#include "WindowPlace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kSalesHelp = QStringLiteral("도움말 =  기간(년.월)을 넣고 조회(&F) 하십시오");
const QString kAgeingHelp
        = QStringLiteral("도움말 =  입금은 가장 오래된 정비부터 갚은 것으로 봅니다");

// The "#,##0" pattern groups thousands with commas and drops decimals, so 1234567 shows as
// 1,234,567.
QString won(qint64 value)
{
    return FormatNumber(value, QStringLiteral("#,##0"));
}

// These heads also name the report fields in reportRows(), and their order must match the rows
// built in list() and reportRows(). Renaming a head changes the field a template has to read.
const QStringList kSalesHeads
        = {"월", "정비금액", "할인", "받을금액", "현금", "카드", "계좌이체", "기타", "입금합계"};
const QStringList kAgeingHeads
        = {"차량번호", "고객명", "휴대폰", "미수시작일", "경과일", "미수금", "구분"};

// The grid's 구분 column and the report's 구분 field both take this text, so the two always agree.
QString ageGroupOf(const Balance &b)
{
    // An age that cannot be told counts with the oldest, as the dashboard counts it.
    return AgeGroupName(b.days < 0 ? ReceivableAges::kGroups - 1 : ReceivableAges::group(b.days));
}

// Only four digits, a dot and a two-digit month 01 to 12 pass, so a one-digit month or 13 fails.
// The fixed width is also what lets list() compare two such texts as plain strings.
bool isMonth(const QString &text)
{
    static const QRegularExpression month(QStringLiteral("^\\d{4}\\.(0[1-9]|1[0-2])$"));
    return month.match(text).hasMatch();
}

} // namespace

FrmMoneyReport::FrmMoneyReport(AppContext &context, Kind kind, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_kind(kind)
    , m_store(context.stores)
    , m_report(context, this)
    , m_exportSetup(context.prompter)
    , m_grid(new Grid(this, QStringLiteral("vs보고서"),
                      kind == Kind::Sales ? kSalesHeads.size() : kAgeingHeads.size(), 20))
    , m_view(ScreenButton(this, "cmdView", "조회(&F)", kEvenButtonWidth))
    , m_preview(ScreenButton(this, "cmdPreview", "미리보기(&V)", kEvenButtonWidth))
    , m_print(ScreenButton(this, "cmdPrint", "출력(&P)", kEvenButtonWidth))
    , m_excel(ScreenButton(this, "cmdExcel", "Excel변환(&E)", kEvenButtonWidth))
    , m_close(ScreenButton(this, "cmdClose", "닫기(&K)", kEvenButtonWidth))
{
    const bool sales = kind == Kind::Sales;
    setObjectName(sales ? QStringLiteral("frm월별매출") : QStringLiteral("frm미수금경과"));
    setWindowTitle(title());
    SetScreenPlace(this, ScreenPlace::centredAtTop());

    auto *top = new QHBoxLayout;
    if (sales) {
        // The work date is used when it parses, otherwise today. The default range is the twelve
        // months ending with that month, kept as the first seven characters of each date's text.
        const QDate day = DateFromText(context.session.workDate).isValid()
                ? DateFromText(context.session.workDate)
                : QDate::currentDate();
        m_from = new QLineEdit(DateText(day.addMonths(-11)).left(7), this);
        m_to = new QLineEdit(DateText(day).left(7), this);
        m_from->setObjectName(QStringLiteral("txt시작월"));
        m_to->setObjectName(QStringLiteral("txt끝월"));
        for (QLineEdit *box : {m_from, m_to}) {
            box->setMaxLength(7);
            // Each box is as wide as the sample "0000.00" plus 16 pixels.
            box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000.00"))
                               + 16);
        }
        top->addWidget(new QLabel(QStringLiteral("기간"), this));
        top->addWidget(m_from);
        top->addWidget(new QLabel(QStringLiteral("~"), this));
        top->addWidget(m_to);
    } else {
        m_day = new QLabel(this);
        m_day->setObjectName(QStringLiteral("lbl기준일"));
        top->addWidget(m_day);
    }
    top->addStretch(1);
    for (QPushButton *b : {m_view, m_preview, m_print, m_excel, m_close})
        top->addWidget(b);

    const QStringList heads = sales ? kSalesHeads : kAgeingHeads;
    m_grid->setHeaderTexts(heads);
    // Columns are numbered from 1. Sales gives the month column 8 and each amount 12. Ageing gives
    // the first three text columns 12 and the rest 10.
    for (int c = 1; c <= heads.size(); ++c)
        m_grid->setColumnWidth(c, sales ? (c == 1 ? 8 : 12) : (c <= 3 ? 12 : 10));
    // Sales right-aligns every amount, columns 2 to 9. Ageing does so only for 경과일 and 미수금,
    // columns 5 and 6.
    const QList<int> numbers = sales ? QList<int> {2, 3, 4, 5, 6, 7, 8, 9} : QList<int> {5, 6};
    for (const int c : numbers)
        m_grid->setNumberColumn(c);
    m_grid->lock(-1, -1, -1, -1);
    FitGridView(m_grid, 20, 5);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid->view(), 1);

    connect(m_view, &QPushButton::clicked, this, &FrmMoneyReport::list);
    connect(m_preview, &QPushButton::clicked, this, [this] { print(ReportRunner::ToPreview); });
    connect(m_print, &QPushButton::clicked, this, [this] { print(ReportRunner::ToPrinter); });
    connect(m_excel, &QPushButton::clicked, this, &FrmMoneyReport::exportSheet);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    // The maintenance store is only opened once the base store has opened. If either fails, the
    // screen stays empty.
    m_open = context.stores.openBase(context.prompter)
            && context.stores.openMaintenance(context.prompter);
    ScreenActivation::install(this, [this, sales] {
        m_context.session.setHelpLine(sales ? kSalesHelp : kAgeingHelp);
    });
    // The first list runs at once, with the default range for Sales.
    list();
}

QString FrmMoneyReport::title() const
{
    return m_kind == Kind::Sales ? QStringLiteral("월별 매출") : QStringLiteral("미수금 경과");
}

QString FrmMoneyReport::templateName() const
{
    return m_kind == Kind::Sales ? QStringLiteral("월별매출") : QStringLiteral("미수금경과");
}

// The old records and rows are cleared first, so a failed or refused read leaves nothing from a
// previous list for print() or exportSheet().
bool FrmMoneyReport::list()
{
    m_months.clear();
    m_balances.clear();
    m_grid->setRows({});
    if (!m_open)
        return false;
    QList<QStringList> rows;
    if (m_kind == Kind::Sales) {
        // Text order matches month order for this fixed format. A range whose start equals its end
        // is allowed and lists one month.
        if (!isMonth(m_from->text()) || !isMonth(m_to->text()) || m_from->text() > m_to->text()) {
            ShowMsg(m_context.prompter, QStringLiteral("기간을 0000.00 (년.월) 으로 넣으십시오."),
                    title());
            m_from->setFocus();
            return false;
        }
        WaitCursor wait;
        const auto months = m_store.monthlySales(m_from->text(), m_to->text());
        if (!months) {
            // The busy cursor is released before the message box, so the box is not shown under
            // it.
            wait.release();
            ShowMsg(m_context.prompter,
                    QStringLiteral("매출을 읽지 못했습니다.\n") + m_store.lastError(), title());
            return false;
        }
        m_months = *months;
        // By the head order, paidBy[0] to paidBy[3] fill 현금, 카드, 계좌이체 and 기타, and totals.paid
        // fills 입금합계.
        for (const MonthSales &m : m_months) {
            rows << QStringList {m.month,           won(m.totals.amount), won(m.totals.discount),
                                 won(m.totals.due), won(m.paidBy[0]),     won(m.paidBy[1]),
                                 won(m.paidBy[2]),  won(m.paidBy[3]),     won(m.totals.paid)};
        }
    } else {
        const QDate work = DateFromText(m_context.session.workDate);
        const QDate day = work.isValid() ? work : QDate::currentDate();
        // The day is kept as text so the label, the report's 기준일 value and the export's lead line
        // all show the day the balances were read for.
        m_shownDay = DateText(day);
        m_day->setText(QStringLiteral("기준일 %1").arg(m_shownDay));
        WaitCursor wait;
        const auto balances = m_store.ageingList(day);
        if (!balances) {
            wait.release();
            ShowMsg(m_context.prompter,
                    QStringLiteral("미수금을 읽지 못했습니다.\n") + m_store.lastError(), title());
            return false;
        }
        m_balances = *balances;
        for (const Balance &b : m_balances) {
            rows << QStringList {b.vehicle,
                                 b.name,
                                 b.mobile,
                                 b.oldestUnpaid,
                                 b.days >= 0 ? won(b.days) : QString(),
                                 won(b.balance),
                                 ageGroupOf(b)};
        }
    }
    // At least 20 rows are kept. For example, 5 months still give 20 rows, while 30 balances give
    // 30.
    m_grid->setMaxRows(std::max<int>(20, rows.size()));
    m_grid->setRows(rows);
    return true;
}

// Each column is addressed as the template name and a head. The values stay numbers, not the
// formatted text the grid shows.
ReportRows FrmMoneyReport::reportRows() const
{
    const QString table = templateName();
    const auto fields = [&table](const QStringList &names) {
        QList<ReportField> out;
        for (const QString &name : names)
            out << ReportField {table, name};
        return out;
    };
    ReportRows rows;
    if (m_kind == Kind::Sales) {
        rows.setColumns(fields(kSalesHeads));
        for (const MonthSales &m : m_months) {
            rows.append({m.month, m.totals.amount, m.totals.discount, m.totals.due, m.paidBy[0],
                         m.paidBy[1], m.paidBy[2], m.paidBy[3], m.totals.paid});
        }
    } else {
        rows.setColumns(fields(kAgeingHeads));
        for (const Balance &b : m_balances) {
            rows.append({b.vehicle, b.name, b.mobile, b.oldestUnpaid,
                         b.days >= 0 ? QVariant(b.days) : QVariant(), b.balance, ageGroupOf(b)});
        }
    }
    return rows;
}

// Template, store, rows and values are set again on each call. Sales passes the two boxes' current
// texts, and Ageing passes the day list() read for.
bool FrmMoneyReport::print(int destination)
{
    m_report.setTemplate(templateName());
    m_report.setStore(ReportStore::Maintenance);
    m_report.setRows(reportRows());
    if (m_kind == Kind::Sales) {
        m_report.setValue(QStringLiteral("XDate"), m_from->text());
        m_report.setValue(QStringLiteral("EDate"), m_to->text());
    } else {
        m_report.setValue(QStringLiteral("기준일"), m_shownDay);
    }
    m_report.SetDestination(destination);
    return m_report.RunReport();
}

// The export takes the grid's formatted text in all its columns, under one lead line with the
// period or the day.
void FrmMoneyReport::exportSheet()
{
    const QString lead = m_kind == Kind::Sales
            ? QStringLiteral("기간 %1 ~ %2").arg(m_from->text(), m_to->text())
            : QStringLiteral("기준일 %1").arg(m_shownDay);
    ExportToExcel(*m_grid, m_grid->maxCols(), QStringList(), title(), {lead}, 1, m_exportSetup);
}

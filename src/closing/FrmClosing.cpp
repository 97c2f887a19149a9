/*
 * Builds the daily closing screen and fills it from ClosingStore. list validates the date box,
 * clears every figure label and the grid, and then reads the day's closing and its unreceipted
 * cash payments; only when both reads succeed does it keep the closing in m_closing and fill the
 * labels and rows. The labels are created through addFigure and found again by name in m_figures,
 * with underscores dropped. The counted-cash box is checked on every keystroke by showDifference
 * against the kept closing's cash. print lists again when the date box no longer matches the kept
 * closing, then hands that closing and the counted cash to ClosingPrint and previews it.
 */
#include "FrmClosing.h"

#include "AppContext.h"
#include "ClosingPrint.h"
#include "DateBoxes.h"
#include "FrmProgress.h"
#include "Grid.h"
#include "GridFit.h"
#include "NumberFormat.h"
#include "Prompter.h"
#include "ScreenActivation.h"
#include "ScreenButton.h"
#include "SearchKeys.h"
#include "Session.h"
#include "Stores.h"
#include "WindowPlace.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kHelp = QStringLiteral(
        "도움말 =  조회(&F) : 그 날의 마감  실제 현금을 넣으면 차액을 보여 줍니다");

QString won(qint64 value)
{
    return FormatNumber(value, QStringLiteral("#,##0"));
}

// Puts a count and an amount in one label, so 3 and 45000 give "3건  45,000".
QString counting(int count, qint64 amount)
{
    return QStringLiteral("%1건  %2").arg(count).arg(won(amount));
}

} // namespace

FrmClosing::FrmClosing(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_store(context.stores)
    , m_report(context, this)
    , m_date(new QLineEdit(this))
    , m_counted(new QLineEdit(this))
    , m_grid(new Grid(this, QStringLiteral("vs미발급"), 3, kMinRows))
    , m_dateButton(ScreenButton(this, "cmd마감일자", "마감일자(&Y)"))
    , m_view(ScreenButton(this, "cmdView", "조회(&F)", kEvenButtonWidth))
    , m_print(ScreenButton(this, "cmdPrint", "출력(&P)", kEvenButtonWidth))
    , m_close(ScreenButton(this, "cmdClose", "닫기(&K)", kEvenButtonWidth))
{
    setObjectName(QStringLiteral("frm일일마감"));
    setWindowTitle(QStringLiteral("일일 마감"));
    SetScreenPlace(this, ScreenPlace::at(1080, 30));

    m_date->setObjectName(QStringLiteral("txt마감일자"));
    m_date->setMaxLength(10);
    // Wide enough for a full date as typed, plus room for the frame.
    m_date->setFixedWidth(m_date->fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00"))
                          + 16);
    DateBoxes::selectOnFocus(m_date);
    m_date->setText(context.session.workDate);
    m_counted->setObjectName(QStringLiteral("txt실제현금"));
    m_counted->setMaxLength(18);
    m_counted->setAlignment(Qt::AlignRight);

    // Each group is a titled box whose form rows take their caption from the name with underscores
    // turned into spaces, so 방문_고객 shows as 방문 고객.
    const auto group = [this](const QString &title, const QStringList &names) {
        auto *box = new QGroupBox(title, this);
        auto *form = new QFormLayout(box);
        form->setLabelAlignment(Qt::AlignLeft);
        for (const QString &name : names) {
            QString caption = name;
            caption.replace(QLatin1Char('_'), QLatin1Char(' '));
            form->addRow(caption, addFigure(name));
        }
        return std::pair(box, form);
    };
    auto [service, serviceForm] = group(QStringLiteral("정비"), {"정비금액", "할인", "받을금액"});
    auto [visits, visitsForm] = group(QStringLiteral("방문"), {"방문_고객", "정비_차량"});
    auto [owed, owedForm] = group(QStringLiteral("미수금"), {"전일_미수금", "당일_미수금"});
    auto [payments, paymentsForm]
            = group(QStringLiteral("입금"), {"현금", "카드", "계좌이체", "기타", "입금_합계"});
    auto [receipts, receiptsForm] = group(QStringLiteral("현금영수증"), {"발급", "미발급"});
    auto [drawer, drawerForm] = group(QStringLiteral("시재"), {"현금_입금"});
    // The drawer group adds the counted-cash box and the 차액 label after its own figure, so 차액 is
    // kept in m_figures like the rest.
    drawerForm->addRow(QStringLiteral("실제 현금"), m_counted);
    drawerForm->addRow(QStringLiteral("차액"), addFigure(QStringLiteral("차액")));

    m_grid->setHeaderTexts(
            {QStringLiteral("차량번호"), QStringLiteral("고객명"), QStringLiteral("입금액")});
    // Columns count from 1, so widths[c - 1] gives Vehicle, Name and Amount the widths 14, 14 and
    // 13.
    const double widths[] = {14, 14, 13};
    for (int c = Vehicle; c <= Amount; ++c)
        m_grid->setColumnWidth(c, widths[c - 1]);
    m_grid->setNumberColumn(Amount);
    m_grid->lock(-1, -1, -1, -1);
    m_grid->setStretchColumn(Name);
    FitGridView(m_grid, kMinRows, 5, Name);

    auto *top = new QHBoxLayout;
    top->addWidget(m_dateButton);
    top->addWidget(m_date);
    top->addStretch(1);
    for (QPushButton *b : {m_view, m_print, m_close})
        top->addWidget(b);
    auto *left = new QVBoxLayout;
    left->addWidget(service);
    left->addWidget(visits);
    left->addWidget(owed);
    left->addStretch(1);
    auto *middle = new QVBoxLayout;
    middle->addWidget(payments);
    middle->addWidget(receipts);
    middle->addWidget(drawer);
    middle->addStretch(1);
    auto *listBox = new QVBoxLayout;
    auto *listTitle = new QLabel(QStringLiteral("현금영수증 미발급 현금 입금"), this);
    listTitle->setObjectName(QStringLiteral("lbl미발급목록"));
    listBox->addWidget(listTitle);
    listBox->addWidget(m_grid->view(), 1);
    auto *body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(middle);
    body->addLayout(listBox, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);
    setTabOrder(m_date, m_view);
    setTabOrder(m_view, m_print);
    setTabOrder(m_print, m_close);
    setTabOrder(m_close, m_counted);

    connect(m_dateButton, &QPushButton::clicked, this, [this] { m_date->setFocus(); });
    connect(m_view, &QPushButton::clicked, this, &FrmClosing::list);
    connect(m_print, &QPushButton::clicked, this, &FrmClosing::print);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_counted, &QLineEdit::textChanged, this, &FrmClosing::showDifference);
    // On leaving the box, a valid amount is rewritten with separators, so 1500000 becomes
    // 1,500,000. An empty box stays empty, and an invalid one brings up the message from
    // readCounted.
    connect(m_counted, &QLineEdit::editingFinished, this, [this] {
        std::optional<qint64> counted;
        if (readCounted(&counted) && counted)
            m_counted->setText(won(*counted));
    });
    SearchKeys::install(
            this, m_date, [this] { m_view->click(); }, [this] { m_close->click(); });

    // Both stores must open; when either fails, list stops right after clearing, so the screen
    // shows blank figures.
    m_open = context.stores.openBase(context.prompter)
            && context.stores.openMaintenance(context.prompter);
    ScreenActivation::install(this, [this] { m_context.session.setHelpLine(kHelp); });
    // Filled once at construction, for the session's work date.
    list();
    m_date->setFocus(Qt::OtherFocusReason);
}

QLabel *FrmClosing::addFigure(const QString &name)
{
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("lbl") + QString(name).remove(QLatin1Char('_')));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Sized for the widest text a label takes: a count together with an amount in the billions.
    label->setMinimumWidth(
            label->fontMetrics().horizontalAdvance(QStringLiteral("000건  0,000,000,000")));
    // The object name and the hash key both drop underscores, so figure("방문고객") finds the label
    // built from 방문_고객.
    m_figures.insert(QString(name).remove(QLatin1Char('_')), label);
    return label;
}

QString FrmClosing::figure(const QString &name) const
{
    const QLabel *label = m_figures.value(name);
    return label ? label->text() : QString();
}

void FrmClosing::list()
{
    // When the date box is not accepted, nothing is cleared and the previous figures stay.
    if (!DateBoxes::take(m_context.prompter, {m_date}))
        return;
    // Everything is cleared before reading, so a failed read leaves an empty screen and no kept
    // closing, which print and showDifference test for.
    m_closing.reset();
    for (QLabel *label : std::as_const(m_figures))
        label->clear();
    m_grid->setRows({});
    m_grid->setMaxRows(kMinRows);
    if (!m_open)
        return;
    const QString date = m_date->text();
    auto closing = m_store.closing(date);
    // The unreceipted list is read only after the closing itself was read.
    auto unreceipted = closing ? m_store.withoutReceipt(date, date) : std::nullopt;
    if (!closing || !unreceipted) {
        ShowMsg(m_context.prompter,
                QStringLiteral("마감 자료를 읽지 못했습니다.\n") + m_store.lastError(),
                QStringLiteral("일일 마감"));
        return;
    }
    m_closing = closing;
    const DailyClosing &c = *closing;
    const QHash<QString, QString> texts = {
            {QStringLiteral("정비금액"), won(c.amount)},
            {QStringLiteral("할인"), won(c.discount)},
            {QStringLiteral("받을금액"), won(c.due)},
            {QStringLiteral("방문고객"), QStringLiteral("%1명").arg(c.customers)},
            {QStringLiteral("정비차량"), QStringLiteral("%1대").arg(c.vehicles)},
            {QStringLiteral("전일미수금"), won(c.openingReceivable)},
            {QStringLiteral("당일미수금"), won(c.closingReceivable)},
            {QStringLiteral("현금"), won(c.paidIn(PaymentMethod::Cash))},
            {QStringLiteral("카드"), won(c.paidIn(PaymentMethod::Card))},
            {QStringLiteral("계좌이체"), won(c.paidIn(PaymentMethod::Transfer))},
            {QStringLiteral("기타"), won(c.paidIn(PaymentMethod::Other))},
            {QStringLiteral("입금합계"), won(c.paid)},
            {QStringLiteral("발급"), counting(c.receiptCount, c.receiptAmount)},
            {QStringLiteral("미발급"), counting(c.unreceiptedCount, c.unreceiptedAmount)},
            {QStringLiteral("현금입금"), won(c.cash())},
    };
    // Each key matches a label made by addFigure, so value() finds one for all of them; 차액 is left
    // to showDifference.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        m_figures.value(it.key())->setText(it.value());
    QList<QStringList> rows;
    // Amounts go in unformatted; the Amount column was set as a number column.
    for (const UnreceiptedPayment &p : *unreceipted)
        rows << QStringList {p.vehicle, p.name, QString::number(p.amount)};
    // The grid grows past its twelve rows only when there are more payments than that.
    m_grid->setMaxRows(std::max<int>(kMinRows, int(rows.size())));
    m_grid->setRows(rows);
    showDifference();
}

bool FrmClosing::readCounted(std::optional<qint64> *counted)
{
    const QString typed = m_counted->text().trimmed();
    // Reset first so an empty box returns true with no amount. The 14-digit limit matches the
    // message below.
    counted->reset();
    if (typed.isEmpty())
        return true;
    *counted = ParseWholeNumber(typed, 14);
    if (*counted)
        return true;
    ShowMsg(m_context.prompter, QStringLiteral("실제 현금은 14자리까지의 숫자로 입력하세요."),
            QStringLiteral("일일 마감"));
    m_counted->setFocus();
    m_counted->selectAll();
    return false;
}

void FrmClosing::showDifference()
{
    QLabel *difference = m_figures.value(QStringLiteral("차액"));
    // Parsed quietly on each keystroke: an empty or unparsable box just clears the difference,
    // without the message that readCounted shows.
    const auto counted = ParseWholeNumber(m_counted->text().trimmed(), 14);
    if (!m_closing || !counted) {
        difference->clear();
        return;
    }
    // Counted minus the cash taken, so 980,000 counted against 1,000,000 gives -20,000 (모자람).
    const qint64 d = *counted - m_closing->cash();
    const QString word = d == 0 ? QStringLiteral("일치")
            : d > 0             ? QStringLiteral("남음")
                                : QStringLiteral("모자람");
    difference->setText(QStringLiteral("%1 (%2)").arg(won(d), word));
}

void FrmClosing::print()
{
    std::optional<qint64> counted;
    // A bad counted amount stops the print after the message.
    if (!readCounted(&counted))
        return;
    // The kept closing is reused only for the date now in the box. A changed date is listed again
    // first, and a failed read stops the print.
    if (!m_closing || m_closing->date != m_date->text()) {
        list();
        if (!m_closing)
            return;
    }
    // The progress window stands while the report is prepared and previewed, with a fixed maximum
    // of 100 and no steps counted here.
    FrmProgress progress(this);
    progress.SetFormMode(QStringLiteral("출력할 자료를 만들고 있습니다..."), 100);
    ClosingPrint::apply(m_report, *m_closing, counted);
    m_report.SetDestination(ReportRunner::ToPreview);
    m_report.RunReport();
    progress.Finish();
}

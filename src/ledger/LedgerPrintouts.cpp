/*
 * Runs the ledger's print-outs for the customer set through setCustomer: a floating receipt panel
 * with issue, first and last date fields, plus the hand-overs to the maintenance statement, the
 * change record and the vehicle service history. The receipt button opens the panel, which is
 * filled with today's date and placed under the button. Enter walks from one date field to the
 * next and prints on the last one; the OK button prints too. printReceipt checks the dates, reads
 * the period's balances and the customer record, loads the report runner with its sort, values and
 * conditions, and hides the panel only when the report ran. The receipt and history return early
 * without a customer; the statement and change record are opened with whatever customer is set, 0
 * included.
 */
#include "LedgerPrintouts.h"

#include "AppContext.h"
#include "CustomerStore.h"
#include "DateBoxes.h"
#include "DateUtil.h"
#include "FieldKeys.h"
#include "NumberFormat.h"
#include "Prompter.h"
#include "Screens.h"
#include "Session.h"
#include "Stores.h"
#include "VehicleHistory.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Used for both the brought-forward balance and the balance due, so the two print with the same
// thousands grouping.
QString balanceText(qint64 value)
{
    // A zero balance prints "0"; an overpaid customer's balance keeps its minus sign.
    return FormatNumber(double(value), QStringLiteral("#,##0"));
}

} // namespace

// The object, the panel and the two report runners all hang on the screen, so they live as long as
// it does; the panel's buttons are children of the panel.
LedgerPrintouts::LedgerPrintouts(QWidget *screen, AppContext &context, QPushButton *receipt,
                                 QPushButton *statement)
    : QObject(screen)
    , m_screen(screen)
    , m_context(context)
    , m_receipt(receipt)
    , m_panel(new QFrame(screen))
    , m_ok(new QPushButton(QStringLiteral("확인(&T)"), m_panel))
    , m_cancel(new QPushButton(QStringLiteral("취소(&C)"), m_panel))
    , m_report(context, screen)
    , m_history(context, screen)
    , m_store(context.stores)
{
    // The ledger's receipt is bound to its one template.
    m_report.setTemplate(QStringLiteral("영수증"));
    // Must run before any signal can reach showPanel or eventFilter, because both index m_dates,
    // which only buildPanel fills.
    buildPanel();
    // The buttons are enabled whether or not a customer is set yet; each handler checks m_customer
    // itself.
    receipt->setEnabled(true);
    statement->setEnabled(true);
    connect(receipt, &QPushButton::clicked, this, &LedgerPrintouts::showPanel);
    connect(statement, &QPushButton::clicked, this, &LedgerPrintouts::openStatement);
    // With WidgetWithChildrenShortcut, Ctrl+H fires only while the focus is on the screen or one
    // of its children, not in other windows.
    auto *record = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), screen);
    record->setContext(Qt::WidgetWithChildrenShortcut);
    connect(record, &QShortcut::activated, this, &LedgerPrintouts::openChangeRecord);
    connect(m_ok, &QPushButton::clicked, this, &LedgerPrintouts::printReceipt);
    connect(m_cancel, &QPushButton::clicked, this, &LedgerPrintouts::hidePanel);
    // F11 anywhere on the screen, like F12 for the bankbook.
    auto *f11 = new QShortcut(QKeySequence(Qt::Key_F11), screen);
    // Same context as Ctrl+H, so F11 works anywhere inside the ledger screen but not elsewhere.
    f11->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f11, &QShortcut::activated, this, &LedgerPrintouts::printHistory);
}

void LedgerPrintouts::setHistoryButton(QPushButton *button)
{
    // The button and F11 both reach printHistory; its bool result is dropped by the signal
    // connection.
    button->setToolTip(QStringLiteral("F11 : 차량정비이력서"));
    connect(button, &QPushButton::clicked, this, &LedgerPrintouts::printHistory);
}

bool LedgerPrintouts::printHistory()
{
    // Without a customer there is no vehicle to report on, so nothing happens and no message is
    // shown.
    if (m_customer == 0)
        return false;
    QString error;
    // prepare loads m_history for the customer; on failure its error text is shown under the
    // history's title and the report is not run.
    if (!VehicleHistory::prepare(m_history, m_context.stores, m_customer, &error)) {
        ShowMsg(m_context.prompter, error, QStringLiteral("차량정비이력서"));
        return false;
    }
    // The local object lives until the return, so it spans the whole report run.
    WaitCursor wait;
    return m_history.RunReport();
}

void LedgerPrintouts::buildPanel()
{
    m_panel->setObjectName(QStringLiteral("ss영수증"));
    m_panel->setFrameShape(QFrame::Panel);
    m_panel->setFrameShadow(QFrame::Raised);
    m_panel->setLineWidth(2);
    m_panel->setAutoFillBackground(true);
    m_ok->setObjectName(QStringLiteral("cmdok"));
    m_cancel->setObjectName(QStringLiteral("cmdexit"));

    auto *title = new QLabel(QStringLiteral("영수증 출력"), m_panel);
    title->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    auto *fields = new QGridLayout;
    // The loop index is the DateField value, and it serves as label index, grid row, object-name
    // suffix and position in m_dates at once; for example, i = 2 gives label 마지막일, row 2, Text3_2
    // and m_dates[LastDate]. The labels must therefore stay in DateField order.
    const char *const labels[] = {"발급일자", "시  작  일", "마지막일"};
    for (int i = IssueDate; i <= LastDate; ++i) {
        auto *edit = new QLineEdit(m_panel);
        edit->setObjectName(QStringLiteral("Text3_%1").arg(i));
        edit->setMaxLength(10);
        edit->setFixedWidth(100);
        // The filter normalises a date when its field loses the focus and handles Enter and
        // Escape.
        edit->installEventFilter(this);
        FieldKeys::install(edit, FieldKeys::SelectOnFocus);
        auto *label = new QLabel(QString::fromUtf8(labels[i]), m_panel);
        label->setBuddy(edit);
        fields->addWidget(label, i, 0);
        fields->addWidget(edit, i, 1);
        m_dates << edit;
    }
    auto *buttons = new QHBoxLayout;
    // The buttons are filtered as well, so Escape closes the panel even when a button has the
    // focus.
    for (QPushButton *b : {m_ok, m_cancel}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
        buttons->addWidget(b);
    }
    auto *layout = new QVBoxLayout(m_panel);
    layout->addWidget(title);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // Stays hidden until showPanel.
    m_panel->hide();
}

QList<ReportCondition> LedgerPrintouts::conditions(qint64 customer, const QString &first,
                                                   const QString &last)
{
    // Two conditions: the customer code in the 고객 table equals the customer, and the 정비일자 of 정비내역
    // lies between first and last. printReceipt passes the same dates it used for the balances, so
    // the lines and the balances cover one period.
    return {ReportCondition::equals({QStringLiteral("고객"), QStringLiteral("고객코드")}, customer),
            ReportCondition::between({QStringLiteral("정비내역"), QStringLiteral("정비일자")},
                                     first, last)};
}

// --- The panel ------------------------------------------------------------------------------

void LedgerPrintouts::showPanel()
{
    // No customer means no panel.
    if (m_customer == 0)
        return;
    const QString today = TodayText();
    // All three fields are reset to today on every opening, so dates typed for an earlier receipt
    // do not carry over.
    for (QLineEdit *date : std::as_const(m_dates))
        date->setText(today);
    // Placed before it is shown, so the panel never appears at a stale position.
    placePanel();
    m_panel->show();
    m_panel->raise();
    // Focus starts on the issue date, from which Enter walks through the other two fields.
    m_dates[IssueDate]->setFocus();
}

void LedgerPrintouts::placePanel()
{
    // Just below the receipt button, its right edge under the button's.
    m_panel->adjustSize();
    // corner is the receipt button's top-right in screen coordinates. For example, with the button
    // spanning x 500..580 at y 40, 30 high, and a 200-wide panel: x = 580 − 200 = 380, y = 40 + 30
    // + 4 = 74.
    const QPoint corner = m_receipt->mapTo(m_screen, QPoint(m_receipt->width(), 0));
    int x = corner.x() - m_panel->width();
    int y = corner.y() + m_receipt->height() + 4;
    // This keeps the panel inside the screen. qMax(0, …) keeps the upper bound at or above 0 when
    // the panel is wider or taller than the screen, which pins it to the left or top edge.
    x = qBound(0, x, qMax(0, m_screen->width() - m_panel->width()));
    y = qBound(0, y, qMax(0, m_screen->height() - m_panel->height()));
    m_panel->move(x, y);
}

void LedgerPrintouts::hidePanel()
{
    // This is checked before hiding, because hiding moves the focus away. The focus returns to the
    // receipt button only if it was inside the panel, so a hide from elsewhere does not take the
    // focus.
    const bool hadFocus = m_panel->isAncestorOf(QApplication::focusWidget());
    m_panel->hide();
    if (hadFocus)
        m_receipt->setFocus();
}

bool LedgerPrintouts::eventFilter(QObject *watched, QEvent *event)
{
    // The buttons give a null edit and an index of −1, so the date-only branches below touch edit
    // only when index ≥ 0.
    auto *edit = qobject_cast<QLineEdit *>(watched);
    const int index = m_dates.indexOf(edit);
    // An empty field is left empty here; only typed text is normalised.
    if (index >= 0 && event->type() == QEvent::FocusOut && !edit->text().isEmpty())
        edit->setText(NormDate(edit->text()));
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Escape from any filtered widget, date field or button, closes the panel and is consumed.
        if (key == Qt::Key_Escape) {
            hidePanel();
            return true;
        }
        // On the last field the focus does not leave, so no focus-out normalisation has happened
        // yet; the text is normalised here before printing. The other fields pass the focus on.
        if (index >= 0 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            if (index == LastDate) {
                edit->setText(NormDate(edit->text()));
                printReceipt();
            } else {
                m_dates[index + 1]->setFocus(Qt::TabFocusReason);
            }
            return true;
        }
    }
    // Anything else, including events of unfiltered objects, goes on as usual.
    return QObject::eventFilter(watched, event);
}

// --- Printing -------------------------------------------------------------------------------

void LedgerPrintouts::showError(int number, const QString &text)
{
    m_context.prompter.message(QStringLiteral("오류번호 : %1\n오류내용 : %2").arg(number).arg(text),
                               m_context.prompter.applicationTitle(), MsgIcon::None);
}

bool LedgerPrintouts::printReceipt()
{
    // The customer is read once, so every step below works for the same customer.
    const qint64 customer = m_customer;
    if (customer == 0)
        return false;
    // A date that is no date would print the wrong lines and balances.
    if (!DateBoxes::take(m_context.prompter, m_dates))
        return false;
    // The dates are read only after take has accepted all three, and they feed both the balances
    // and the report conditions.
    const QString first = m_dates[FirstDate]->text();
    const QString last = m_dates[LastDate]->text();
    // An empty result means the store failed; its own error code and text are shown, and the panel
    // stays open.
    const auto balances = m_store.balances(customer, first, last);
    if (!balances) {
        showError(m_store.lastErrorCode(), m_store.lastError());
        return false;
    }
    // The customer record supplies the name, vehicle and model printed on the receipt.
    CustomerStore customers(m_context.stores);
    const auto record = customers.load(customer);
    if (!record) {
        // Gone meanwhile (deleted at another PC): there is nobody to hand a receipt to.
        showError(0,
                  customers.lastError().isEmpty() ? QStringLiteral("고객을 찾을 수 없습니다.")
                                                  : customers.lastError());
        return false;
    }
    // The lines of the maintenance store with their customers of the base store.
    m_report.setStore(ReportStore::Maintenance);
    // The helper builds a sort field on a column of the 정비내역 table.
    const auto line = [](const QString &column) {
        return SortField {{QStringLiteral("정비내역"), column}};
    };
    // Lines print by date, then by 구분, then by code.
    m_report.setSort({line(QStringLiteral("정비일자")), line(QStringLiteral("구분")),
                      line(QStringLiteral("정비코드"))});
    m_report.setValue(QStringLiteral("발행일자"), m_dates[IssueDate]->text());
    m_report.setValue(QStringLiteral("전미수"), balanceText(balances->broughtForward));
    m_report.setValue(QStringLiteral("미수금"), balanceText(balances->due));
    // The period, so that the receipt says which days it covers.
    m_report.setValue(QStringLiteral("시작일"), first);
    m_report.setValue(QStringLiteral("마지막일"), last);
    // Whose receipt it is, also for a period without lines to take it from.
    m_report.setValue(QStringLiteral("고객명"), (*record)[CustomerRecord::Name]);
    m_report.setValue(QStringLiteral("차량번호"), record->vehicle());
    m_report.setValue(QStringLiteral("차량명"), (*record)[CustomerRecord::Model]);
    // The receipt takes the period's lines of this customer only.
    m_report.setConditions(conditions(customer, first, last));
    // The runner is told not to show its own errors. A failure below is shown here, unless the
    // error says it was already shown, so the user never gets the same message twice.
    m_report.setShowErrors(false);
    if (!m_report.RunReport()) {
        const ReportError &error = m_report.lastError();
        if (!error.shown)
            showError(error.number, error.text);
        return false;
    }
    // The panel closes only after a successful run; each failure above leaves it open with the
    // dates as typed.
    hidePanel();
    return true;
}

// --- The maintenance statement --------------------------------------------------------------

void LedgerPrintouts::openStatement()
{
    // Without the screens service nothing opens; the customer is handed over even when it is 0.
    if (m_context.screens)
        m_context.screens->openStatement(m_customer, m_screen);
}

void LedgerPrintouts::openChangeRecord()
{
    // Same as openStatement: nothing without screens, and a customer of 0 is handed over as is.
    if (m_context.screens)
        m_context.screens->openChangeRecord(m_customer, m_screen);
}

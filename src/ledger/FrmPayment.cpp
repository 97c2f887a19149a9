/*
 * Collects one payment in a dialog. Column 1 of a grid holds the date in kDateRow and the amount
 * in kAmountRow, radio buttons choose the method, and a check box with an approval-number field
 * records a cash receipt. On the first show, the session's working date and the caller's suggested
 * amount are placed in the grid. Once the dialog is accepted, the caller reads date(), amount()
 * and terms(). Enter in the grid moves from the date to the amount and then confirms. confirm
 * accepts only an empty amount or a whole number of up to 14 digits.
 */
#include "FrmPayment.h"

#include "AppContext.h"
#include "DateUtil.h"
#include "Grid.h"
#include "NumberFormat.h"
#include "Prompter.h"
#include "Session.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {
// The grid rows of the two cells; both values live in column 1.
const int kDateRow = 1;
const int kAmountRow = 2;
// The row height in points. The view and the labels are sized from the height the grid gives the
// rows after this is applied.
const double kRowPoints = 16;
} // namespace

FrmPayment::FrmPayment(AppContext &context, const QString &suggestion, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_suggestion(suggestion)
    , m_grid(new Grid(this, QStringLiteral("vs1"), 1, 2))
    , m_methods(new QButtonGroup(this))
    , m_receipt(new QCheckBox(QStringLiteral("발급함(&R)"), this))
    , m_receiptNumber(new QLineEdit(this))
    , m_ok(new QPushButton(QStringLiteral("확인(&S)"), this))
    , m_exit(new QPushButton(QStringLiteral("닫기(&K)"), this))
{
    setObjectName(QStringLiteral("frm입금"));
    setWindowTitle(QStringLiteral("입금"));
    m_ok->setObjectName(QStringLiteral("cmdok"));
    m_exit->setObjectName(QStringLiteral("cmdexit"));
    m_ok->setAutoDefault(false);
    m_exit->setAutoDefault(false);

    m_grid->setColumnMaxLength(1, 10);
    m_grid->setColumnWidth(1, 18);
    m_grid->setRowHeight(-1, kRowPoints);
    m_grid->setRowHeadersVisible(false);
    m_grid->view()->horizontalHeader()->hide();
    m_grid->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int rowHeight = m_grid->view()->rowHeight(0);
    // The view is exactly two rows tall plus its frame on each side, since both scroll bars are
    // off; for example, 20 px rows and a 1 px frame give 42 px.
    m_grid->view()->setFixedHeight(rowHeight * 2 + 2 * m_grid->view()->frameWidth());
    m_grid->view()->setFixedWidth(m_grid->view()->columnWidth(0)
                                  + 2 * m_grid->view()->frameWidth());

    auto *labels = new QVBoxLayout;
    labels->setSpacing(0);
    for (const QString &text : {QStringLiteral("입금일자"), QStringLiteral("입  금  액")}) {
        auto *label = new QLabel(text, this);
        // Each label gets the grid's row height, and the layout spacing is 0, so each label lines
        // up with its grid row.
        label->setFixedHeight(rowHeight);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        labels->addWidget(label);
    }
    // The method: Alt+1 .. Alt+4 anywhere, 1 .. 4 on the choices themselves.
    auto *methods = new QHBoxLayout;
    const QStringList names = PaymentMethods::names();
    for (int i = 0; i < names.size(); ++i) {
        // "&1" .. "&4" make Alt+1 .. Alt+4 the mnemonics. The button ids run from 1 in the order
        // of names(), and button(int(PaymentMethod::...)) relies on the enum values matching those
        // ids.
        auto *choice = new QRadioButton(QStringLiteral("&%1 %2").arg(i + 1).arg(names.at(i)), this);
        choice->setObjectName(QStringLiteral("opt결제방법_%1").arg(i + 1));
        // The filter lets a bare digit key, pressed on a choice, select a method.
        choice->installEventFilter(this);
        m_methods->addButton(choice, i + 1);
        methods->addWidget(choice);
    }
    // This happens before idToggled is connected below, so methodChanged does not run here; the
    // receipt fields start enabled, which fits Cash.
    m_methods->button(int(PaymentMethod::Cash))->setChecked(true);
    m_receipt->setObjectName(QStringLiteral("chk현금영수증"));
    m_receiptNumber->setObjectName(QStringLiteral("txt승인번호"));
    m_receiptNumber->setMaxLength(20);
    m_receiptNumber->setPlaceholderText(QStringLiteral("승인번호"));
    auto *receipt = new QHBoxLayout;
    receipt->addWidget(m_receipt);
    receipt->addWidget(m_receiptNumber, 1);
    // One column of labels beside the grid rows and the method and receipt rows.
    auto *form = new QGridLayout;
    form->addLayout(labels, 0, 0);
    form->addWidget(m_grid->view(), 0, 1, Qt::AlignLeft);
    int row = 1;
    // Row 0 holds the labels and the grid, so the method and receipt rows start at 1.
    for (const auto &[text, cells] : {std::pair(QStringLiteral("결제방법"), methods),
                                      std::pair(QStringLiteral("현금영수증"), receipt)}) {
        auto *label = new QLabel(text, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addWidget(label, row, 0);
        form->addLayout(cells, row++, 1);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());

    // Leaving the date after a change rewrites it; a text that is no date becomes the
    // working date.
    connect(m_grid, &Grid::editEnded, this, [this](int, int row, bool changed) {
        if (row != kDateRow || !changed)
            return;
        QString date = NormDate(m_grid->text(1, kDateRow), QStringLiteral("."));
        // An empty result from NormDate means the text was no date; the working date replaces it.
        if (date.isEmpty())
            date = m_context.session.workDate;
        m_grid->setText(1, kDateRow, date);
    });
    connect(m_grid, &Grid::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool *consumed) {
        if (key != Qt::Key_Return)
            return;
        *consumed = true;
        if (m_grid->activeRow() == kDateRow) {
            m_grid->gotoCell(1, kAmountRow);
        } else {
            // Editing ends before confirm, which ends it again on its own path from the 확인 button.
            m_grid->setEditMode(false);
            confirm();
        }
    });
    connect(m_methods, &QButtonGroup::idToggled, this, [this](int, bool on) {
        // A change of choice toggles two buttons; only the one turned on triggers methodChanged,
        // so it runs once per change.
        if (on)
            methodChanged();
    });
    // A typed approval number is a receipt issued.
    connect(m_receiptNumber, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Typing a number ticks the box, but clearing the number leaves the box ticked.
        if (!text.trimmed().isEmpty())
            m_receipt->setChecked(true);
    });
    connect(m_ok, &QPushButton::clicked, this, &FrmPayment::confirm);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmPayment::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_prepared keeps these defaults from overwriting the user's entries when the dialog is shown
    // again.
    if (m_prepared)
        return;
    m_prepared = true;
    // The amount is a number of up to 14 digits, its sign allowed (a refund is negative).
    m_grid->setText(1, kAmountRow, QString());
    m_grid->setText(1, kDateRow, m_context.session.workDate);
    m_grid->setText(1, kAmountRow, m_suggestion);
    m_grid->setFocus();
    // Focus lands on the amount, so the suggested amount can be taken with a single Enter.
    m_grid->gotoCell(1, kAmountRow);
}

QString FrmPayment::date() const
{
    return m_grid->text(1, kDateRow);
}

QString FrmPayment::amount() const
{
    return m_grid->text(1, kAmountRow);
}

PaymentTerms FrmPayment::terms() const
{
    PaymentTerms t;
    t.method = PaymentMethods::fromNumber(m_methods->checkedId());
    if (t.method == PaymentMethod::Cash) {
        t.receiptNumber = m_receiptNumber->text().trimmed();
        // A typed approval number counts as issued even when the box is unticked. Other methods
        // return the terms without the receipt fields set here.
        t.receiptIssued = m_receipt->isChecked() || !t.receiptNumber.isEmpty();
    }
    return t;
}

void FrmPayment::setMethod(PaymentMethod method)
{
    // Checking the button emits idToggled, so the receipt fields follow the new method.
    m_methods->button(int(method))->setChecked(true);
}

void FrmPayment::methodChanged()
{
    // Only cash has a cash receipt.
    const bool cash = m_methods->checkedId() == int(PaymentMethod::Cash);
    m_receipt->setEnabled(cash);
    m_receiptNumber->setEnabled(cash);
}

bool FrmPayment::eventFilter(QObject *watched, QEvent *event)
{
    const auto *choice = qobject_cast<QAbstractButton *>(watched);
    if (event->type() == QEvent::KeyPress && choice && choice->group() == m_methods) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A key whose text maps to no method falls through to the default handling below.
        if (const auto method = PaymentMethods::fromText(key->text())) {
            setMethod(*method);
            m_methods->button(int(*method))->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmPayment::confirm()
{
    m_grid->setEditMode(false);
    const QString typed = amount().trimmed();
    // An empty amount is accepted as it is; only non-empty text has to parse as a whole number of
    // up to 14 digits.
    if (!typed.isEmpty() && !ParseWholeNumber(typed, 14)) {
        ShowMsg(m_context.prompter, QStringLiteral("입금액은 14자리까지의 숫자로 입력하세요."),
                QStringLiteral("입금"));
        m_grid->setFocus();
        m_grid->gotoCell(1, kAmountRow);
        return;
    }
    accept();
}

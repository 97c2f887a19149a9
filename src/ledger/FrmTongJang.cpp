/*
 * Shows the bankbook print dialog, which asks for a date period, the number of the first line to
 * print and whether to save to a PDF file instead of printing. The constructor builds and lays out
 * the fields, fixes the window size and sets the Enter and Tab order. The first show puts the
 * cursor in the start date. Confirming checks the start date, then the end date, then the line
 * number, and stops at the first bad one with a message and focus on that field. Only a full pass
 * stores the range and accepts the dialog.
 */
#include "FrmTongJang.h"

#include "DateUtil.h"
#include "FieldKeys.h"
#include "Prompter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Both ends of the period use this field: four, two and two digits between dots, starting from the
// given date.
QLineEdit *dateEdit(QWidget *parent, const char *name, const QString &date)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setInputMask(QStringLiteral("0000.00.00;_"));
    edit->setText(date);
    FieldKeys::install(edit);
    return edit;
}

} // namespace

FrmTongJang::FrmTongJang(Prompter &prompter, const BankbookQuery &query, QWidget *parent)
    : QDialog(parent)
    , m_prompter(prompter)
    , m_from(dateEdit(this, "txtDate_0", query.today))
    , m_to(dateEdit(this, "txtDate_1", query.today))
    , m_startLine(new QLineEdit(QStringLiteral("1"), this))
    , m_pdf(new QCheckBox(QStringLiteral("PDF로 저장"), this))
    , m_print(new QPushButton(QStringLiteral("출력(&N)"), this))
    , m_cancel(new QPushButton(QStringLiteral("취소(&Z)"), this))
{
    setObjectName(QStringLiteral("FrmTongJang"));
    setWindowTitle(QStringLiteral("통장출력"));
    m_startLine->setObjectName(QStringLiteral("txtTLine"));
    m_startLine->setMaxLength(6);
    FieldKeys::install(m_startLine);
    m_pdf->setObjectName(QStringLiteral("chkPdf"));
    m_pdf->setChecked(query.toPdf);
    m_pdf->setToolTip(
            QStringLiteral("프린터 대신 PDF 화일로 저장합니다. 종이에 찍힐 자리 그대로이며, "
                           "통장 출력 위치는 바뀌지 않습니다."));
    FieldKeys::install(m_pdf, FieldKeys::MoveOnEnter);
    m_print->setObjectName(QStringLiteral("cmd내용"));
    m_cancel->setObjectName(QStringLiteral("vaBtn1"));

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("출력일자"), this), 0, 0);
    fields->addWidget(m_from, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("~"), this), 0, 2);
    fields->addWidget(m_to, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("시작라인번호"), this), 1, 0);
    fields->addWidget(m_startLine, 1, 1);
    fields->addWidget(m_pdf, 2, 1, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // The keyboard goes down the window as it reads; Enter walks the fields to 출력, where it
    // prints.
    setTabOrder(m_from, m_to);
    setTabOrder(m_to, m_startLine);
    setTabOrder(m_startLine, m_pdf);
    setTabOrder(m_pdf, m_print);
    setTabOrder(m_print, m_cancel);
    // The layouts are built first, so the size hint takes in every field, and fixing it stops the
    // window from being resized.
    setFixedSize(sizeHint());

    connect(m_print, &QPushButton::clicked, this, &FrmTongJang::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmTongJang::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // exchange returns the old flag, so only the first show moves focus, and showing the dialog
    // again keeps the user's place.
    if (std::exchange(m_shown, true))
        return;
    m_from->setFocus();
    m_from->selectAll();
}

QString FrmTongJang::checkedDate(QLineEdit *field)
{
    const QString typed = field->text();
    // With the mask, a partly typed date comes back shorter than its ten characters, so the length
    // test catches it before the date itself is checked.
    if (typed.size() == 10 && DateFromText(typed).isValid())
        return typed;
    ShowMsg(m_prompter, QStringLiteral("출력일자를 바르게 입력하세요. (예: 2005.12.31)"),
            QStringLiteral("통장출력"));
    field->setFocus();
    field->selectAll();
    return QString();
}

void FrmTongJang::confirm()
{
    // A half-typed date would quietly leave lines out of a page that cannot be printed again.
    const QString from = checkedDate(m_from);
    if (from.isEmpty())
        return;
    const QString to = checkedDate(m_to);
    if (to.isEmpty())
        return;
    bool isNumber = false;
    // Surrounding spaces are allowed, but "0", "-2", "" or letters fail. Six characters at most
    // keeps the value well inside int.
    const int startLine = m_startLine->text().trimmed().toInt(&isNumber);
    if (!isNumber || startLine < 1) {
        ShowMsg(m_prompter, QStringLiteral("시작라인번호는 1 이상의 숫자로 입력하세요."),
                QStringLiteral("통장출력"));
        m_startLine->setFocus();
        m_startLine->selectAll();
        return;
    }
    // This is the only place the range is set, so range() stays empty after 취소 or closing the
    // window.
    m_range = BankbookRange {from, to, startLine, m_pdf->isChecked()};
    accept();
}

/*
 * Edits the top and left print margins of one document kind in a small dialog. Both fields are
 * read from the settings under kVoz and the kind's section, with "0" when nothing is stored. 설정
 * writes them back through Settings::setMargins only when each field holds a whole number, then
 * accepts. The constructor loads the values, and the first show loads them again, so a value
 * stored between construction and showing still appears.
 */
#include "FrmMargin.h"

#include "FieldKeys.h"
#include "Prompter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {
// The first key passed to every settings read in load; storing goes through setMargins and does
// not use it.
const QString kVoz = QStringLiteral("voz");
} // namespace

FrmMargin::FrmMargin(Settings &settings, Prompter &prompter, Settings::DocumentKind kind,
                     QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_prompter(prompter)
    , m_kind(kind)
    , m_top(new QLineEdit(this))
    , m_left(new QLineEdit(this))
{
    setObjectName(QStringLiteral("FrmMargin"));
    setWindowTitle(QStringLiteral("Margin설정"));
    m_top->setObjectName(QStringLiteral("TxtTop"));
    m_left->setObjectName(QStringLiteral("TxtLeft"));
    for (QLineEdit *field : {m_top, m_left}) {
        // Four characters hold values up to 9999, or a sign and three digits; the content itself
        // is checked only in isWholeNumber.
        field->setMaxLength(4);
        FieldKeys::install(field);
    }
    auto *set = new QPushButton(QStringLiteral("설정(&S)"), this);
    auto *cancel = new QPushButton(QStringLiteral("취소(&C)"), this);
    set->setObjectName(QStringLiteral("Cmd설정"));
    cancel->setObjectName(QStringLiteral("Cmd취소"));

    // The printers count the margins in lines and in character columns, not in millimetres.
    const auto withUnit = [this](QLineEdit *field, const char *unit) {
        auto *row = new QHBoxLayout;
        row->addWidget(field);
        auto *label = new QLabel(QString::fromUtf8(unit), this);
        // Each unit label is named after its field, e.g. "TxtTopUnit" and "TxtLeftUnit".
        label->setObjectName(field->objectName() + QStringLiteral("Unit"));
        row->addWidget(label);
        return row;
    };
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Top"), withUnit(m_top, "줄 (1줄 = 1/6인치)"));
    fields->addRow(QStringLiteral("Left"), withUnit(m_left, "칸 (1칸 = 영문 한 글자 폭)"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(set);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setTabOrder(m_top, m_left);
    setTabOrder(m_left, set);
    setTabOrder(set, cancel);
    setFixedSize(sizeHint());

    connect(set, &QPushButton::clicked, this, &FrmMargin::store);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    load();
}

void FrmMargin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // std::exchange sets m_shown and returns its old value, so only the first show reloads and
    // selects; a later show keeps what was typed.
    if (std::exchange(m_shown, true))
        return;
    load();
    m_top->setFocus();
    m_top->selectAll();
}

void FrmMargin::load()
{
    const QString section = Settings::documentKindSection(m_kind);
    m_top->setText(
            m_settings.value(kVoz, section, QStringLiteral("TopMargin"), QStringLiteral("0")));
    m_left->setText(
            m_settings.value(kVoz, section, QStringLiteral("LeftMargin"), QStringLiteral("0")));
}

bool FrmMargin::isWholeNumber(QLineEdit *field)
{
    bool ok = false;
    // Spaces around the number are ignored, so " 3 " passes and so does a signed "-2"; an empty
    // field fails because toInt reports ok false for it.
    field->text().trimmed().toInt(&ok);
    if (ok)
        return true;
    // A margin that is no number would stop every later print-out with an error.
    ShowMsg(m_prompter, QStringLiteral("여백은 숫자로 입력하세요."), QStringLiteral("Margin설정"));
    field->setFocus();
    field->selectAll();
    return false;
}

void FrmMargin::store()
{
    // The check stops at the first bad field, so only one message appears and focus goes to that
    // field.
    if (!isWholeNumber(m_top) || !isWholeNumber(m_left))
        return;
    // setMargins takes the left margin before the top one, and both are stored trimmed.
    m_settings.setMargins(m_kind, m_left->text().trimmed(), m_top->text().trimmed());
    accept();
}

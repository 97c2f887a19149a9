/*
 * A one-line dialog for typing a code name, limited to CodeStore::kNameLength characters.
 * Accepting copies the typed text into m_entered and rejecting clears it, so entered() shows only
 * what the last 확인 handed back.
 */
#include "FrmCodeEntry.h"

#include "CodeStore.h"
#include "FieldKeys.h"
#include "InputMode.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmCodeEntry::FrmCodeEntry(QWidget *parent)
    : QDialog(parent)
    , m_text(new QLineEdit(this))
    , m_ok(new QPushButton(QStringLiteral("확인(&S)"), this))
    , m_exit(new QPushButton(QStringLiteral("닫기(&K)"), this))
{
    setObjectName(QStringLiteral("frm참조"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_text->setObjectName(QStringLiteral("text1"));
    m_text->setMaxLength(CodeStore::kNameLength);
    m_text->setMinimumWidth(260);
    FieldKeys::install(m_text, FieldKeys::SelectOnFocus);
    SetHangulMode(m_text, true);
    m_ok->setObjectName(QStringLiteral("cmdok"));
    m_exit->setObjectName(QStringLiteral("cmdexit"));
    // Enter in the text is 확인.
    m_ok->setDefault(true);
    // Because 닫기 is not auto-default, Enter on it does not close the dialog as a cancel.
    m_exit->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    // The dialog keeps the size of its layout and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(m_text, m_ok);
    setTabOrder(m_ok, m_exit);

    connect(m_ok, &QPushButton::clicked, this, &FrmCodeEntry::accept);
    connect(m_exit, &QPushButton::clicked, this, &FrmCodeEntry::reject);
    m_text->setFocus();
}

void FrmCodeEntry::setText(const QString &text)
{
    m_text->setText(text);
    // The whole text is selected so that typing replaces the given name.
    m_text->selectAll();
}

void FrmCodeEntry::accept()
{
    m_entered = m_text->text();
    QDialog::accept();
}

void FrmCodeEntry::reject()
{
    // Clearing here means a value from an earlier 확인 is never handed back after a cancel.
    m_entered.reset();
    QDialog::reject();
}

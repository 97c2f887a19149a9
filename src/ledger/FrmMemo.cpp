/*
 * Shows and edits one customer's memo in a dialog backed by a MemoStore taken from the base
 * stores. The constructor opens the base and, when that succeeds, loads the memo and remembers
 * whether one existed. save hands that flag back to the store. When the store fails, save shows
 * its error and keeps the dialog open with the text intact.
 */
#include "FrmMemo.h"

#include "AppContext.h"
#include "Prompter.h"
#include "Stores.h"
#include "Twips.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmMemo::FrmMemo(AppContext &context, qint64 customer, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_store(context.stores.base())
    , m_customer(customer)
    , m_text(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("frm메모장"));
    setWindowTitle(QStringLiteral("메모장") + QString(84, QLatin1Char(' '))
                   + QStringLiteral("[닫기:Esc]"));
    m_text->setObjectName(QStringLiteral("txt_Memo"));
    m_text->setTabChangesFocus(true);
    auto *clear = new QPushButton(QStringLiteral("지우기(&N)"), this);
    auto *save = new QPushButton(QStringLiteral("저장(&S)"), this);
    auto *close = new QPushButton(QStringLiteral("닫기(&X)"), this);
    clear->setObjectName(QStringLiteral("cmd신규"));
    save->setObjectName(QStringLiteral("cmd저장"));
    close->setObjectName(QStringLiteral("Cmd취소"));
    // No button turns into the default, so Enter never saves or closes through a default button.
    for (QPushButton *b : {clear, save, close})
        b->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(clear);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    resize(460, 300);

    // Clearing only empties the text; nothing is stored until 저장.
    connect(clear, &QPushButton::clicked, this, [this] {
        m_text->clear();
        m_text->setFocus();
    });
    connect(save, &QPushButton::clicked, this, &FrmMemo::save);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // When the base cannot be opened, the dialog still shows with empty text and m_hadMemo false.
    if (!m_context.stores.openBase(m_context.prompter))
        return;
    const auto memo = m_store.load(m_customer);
    m_hadMemo = memo.has_value();
    if (memo)
        m_text->setPlainText(*memo);
    m_text->setFocus();
}

void FrmMemo::placeBy(const QWidget *ledger)
{
    if (!ledger)
        return;
    const QPoint topLeft = ledger->mapToGlobal(QPoint(0, 0));
    // width() is the dialog's current width, 460 after the resize above, so the dialog's right
    // edge lands 280 twips inside the ledger's right edge.
    move(topLeft.x() + ledger->width() - width() - TwipsToPixels(280),
         topLeft.y() + TwipsToPixels(2000));
}

void FrmMemo::save()
{
    if (!m_store.save(m_customer, m_text->toPlainText(), m_hadMemo)) {
        ShowMsg(m_context.prompter,
                QStringLiteral("메모를 저장하지 못했습니다.\n") + m_store.lastError(),
                QStringLiteral("메모장"));
        return;
    }
    accept();
}

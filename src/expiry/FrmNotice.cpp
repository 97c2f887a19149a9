/*
 * Edits the one notice-letter text that NoticeStore keeps. The constructor opens the base and
 * loads the text under a wait cursor. m_notice keeps the loaded row and version, and save writes
 * the typed text over a copy of it, advancing the version on success. A stale save reloads the
 * stored row and lets the user choose between the stored text and their own. The save button's
 * enabled state serves as the unsaved-text flag: typing enables it, and a save or a reload
 * disables it. Closing while it is enabled asks whether to save.
 */
#include "FrmNotice.h"

#include "AppContext.h"
#include "InputMode.h"
#include "Prompter.h"
#include "ScreenActivation.h"
#include "ScreenButton.h"
#include "Session.h"
#include "StaleSave.h"
#include "Stores.h"
#include "WindowPlace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kFormName = QStringLiteral("frm안내장");
const QString kHelp = QStringLiteral("도움말 =  안내장에 인쇄될 글을 쓰고 저장(&S)을 누르십시오");

} // namespace

FrmNotice::FrmNotice(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_store(context.stores.base())
    , m_memo(new QPlainTextEdit(this))
    , m_new(ScreenButton(this, "cmd신규", "신규(&N)", kEvenButtonWidth))
    , m_save(ScreenButton(this, "cmd저장", "저장(&S)", kEvenButtonWidth))
    , m_close(ScreenButton(this, "Cmd취소", "닫기(&X)", kEvenButtonWidth))
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("안내장"));
    SetScreenPlace(this, ScreenPlace::at(1860, 465));

    auto *panel = new QLabel(QStringLiteral("안 내 장을 작성하세요..."), this);
    panel->setObjectName(QStringLiteral("Panel3D1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setMargin(4);
    m_memo->setObjectName(QStringLiteral("txt_Memo"));
    m_memo->setTabChangesFocus(true);
    m_memo->setMinimumSize(m_memo->fontMetrics().horizontalAdvance(QString(44, QChar(0xAC00))),
                           m_memo->fontMetrics().lineSpacing() * 16);
    SetHangulMode(m_memo, true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {m_new, m_save, m_close})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(m_memo, 1);
    layout->addLayout(buttons);
    setTabOrder(m_memo, m_new);
    setTabOrder(m_new, m_save);
    setTabOrder(m_save, m_close);

    connect(m_new, &QPushButton::clicked, this, &FrmNotice::newText);
    connect(m_save, &QPushButton::clicked, this, &FrmNotice::save);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_open = context.stores.openBase(context.prompter);
    std::optional<NoticeText> notice;
    if (m_open)
        notice = m_store.load();
    // The cursor is restored before any message is shown, so the error appears with the normal
    // cursor.
    QApplication::restoreOverrideCursor();
    // Only a failed load is reported here; a failed openBase gets no second message.
    if (m_open && !notice) {
        ShowError(context.prompter, 0, m_store.lastError(), QStringLiteral("Form_Load"), kFormName,
                  true);
    }
    // From here on m_open means both the base and the text are available.
    m_open = m_open && notice.has_value();
    if (notice) {
        m_notice = *notice;
        m_memo->setPlainText(notice->text);
    }
    // Without the table nothing typed could be kept.
    m_memo->setEnabled(m_open);
    m_new->setEnabled(m_open);
    // setPlainText above ran before the textChanged connection was made, so the loaded text does
    // not count as typed.
    m_save->setEnabled(false);
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] { m_save->setEnabled(m_open); });
    m_memo->setFocus();
    ScreenActivation::install(this, [this] { m_context.session.setHelpLine(kHelp); });
}

void FrmNotice::newText()
{
    // Clearing fires textChanged and enables save, so an emptied text counts as an edit.
    m_memo->clear();
    m_memo->setFocus();
}

bool FrmNotice::save()
{
    if (!m_open)
        return false;
    // Starting from m_notice lets the save carry the row and version read earlier, which the store
    // checks for staleness.
    NoticeText typed = m_notice;
    typed.text = m_memo->toPlainText();
    switch (m_store.save(typed)) {
    case RowVersion::Outcome::Saved:
        break;
    case RowVersion::Outcome::Stale:
        staleSave();
        return false;
    case RowVersion::Outcome::Gone:
    case RowVersion::Outcome::Failed:
        ShowError(m_context.prompter, 0, m_store.lastError(), QStringLiteral("cmd저장_Click"),
                  kFormName, true);
        return false;
    }
    m_notice = typed;
    // The version is kept one ahead of the one this save used, so the next save from this screen
    // is checked against it.
    ++m_notice.version;
    m_save->setEnabled(false);
    ShowMsg(m_context.prompter, QStringLiteral("저장되었습니다!"), QStringLiteral("안내장등록"));
    return true;
}

void FrmNotice::staleSave()
{
    const auto stored = m_store.load();
    if (!stored) {
        ShowError(m_context.prompter, 0, m_store.lastError(), QStringLiteral("cmd저장_Click"),
                  kFormName, true);
        return;
    }
    // The newer version is taken even when the user keeps their own text, so the next save is not
    // refused as stale again.
    m_notice.version = stored->version;
    if (StaleSave::askReload(m_context.prompter, QStringLiteral("이 안내장을"))) {
        m_notice = *stored;
        // setPlainText re-enables save through textChanged; the next line turns it off again.
        m_memo->setPlainText(stored->text);
        m_save->setEnabled(false);
    }
    // Otherwise the typed text stays, and saving it again puts it over the newer one.
}

void FrmNotice::closeEvent(QCloseEvent *event)
{
    // A letter's text written and not saved is asked about instead of being dropped.
    if (m_save->isEnabled()
        && AskYesNo(m_context.prompter,
                    QStringLiteral("작성한 안내장을 저장하지 않았습니다.\n저장하시겠습니까?"),
                    QStringLiteral("안내장"))) {
        // After a stale save that reloaded the stored text, the button is off, so the window
        // closes showing the reloaded text.
        if (!save() && m_save->isEnabled()) {
            // The text was not stored and is still here (kept over a newer text, or the
            // store refused): the window stays; closing again may drop it.
            event->ignore();
            return;
        }
    }
    // This also runs when the user answers No, and then the unsaved text is dropped.
    event->accept();
}

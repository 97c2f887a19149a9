/*
 * Shows the login dialog and turns its keys into a login. load prepares LoginService and sets up
 * the password box; Enter in that box goes to checkPassword, and Esc rejects. The F9 shortcut and
 * its button let the user pick another data place through StartDialogs. A changed place is kept in
 * m_dataPlace, and the dialog closes rejected so the caller can reopen the stores and show the
 * login again. Painting uses loginbg.jpg from the program folder when it loads, and a gradient
 * otherwise.
 */
#include "FrmStart.h"

#include "AppContext.h"
#include "AppInfo.h"
#include "FieldKeys.h"
#include "Prompter.h"
#include "ScreenButton.h"
#include "Session.h"
#include "StartDialogs.h"
#include "Stores.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

FrmStart::FrmStart(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_service(context)
    , m_password(new QLineEdit(this))
    , m_serverSettings(
              ScreenButton(this, QStringLiteral("cmdServer"), QStringLiteral("자료 서버 설정(F9)")))
{
    setObjectName(QStringLiteral("frmstart"));
    setWindowTitle(QStringLiteral("카센터 업무관리 Torvik"));
    setFixedSize(480, 300);
    setModal(true);

    // Without the picture, m_background stays null. That both selects the gradient in paintEvent
    // and shows the title label.
    const QString picture = AppInfo::programFolder() + QStringLiteral("/Image/loginbg.jpg");
    if (QFileInfo::exists(picture))
        m_background.load(picture);

    auto *title = new QLabel(QStringLiteral("카센터 업무관리 Torvik"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: white; font-size: 22pt; font-weight: bold;"));
    title->setVisible(m_background.isNull());

    auto *caption = new QLabel(QStringLiteral("비밀번호"), this);
    caption->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    caption->setBuddy(m_password);

    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_password->setFixedWidth(220);
    m_password->setAlignment(Qt::AlignCenter);
    // The filter takes Enter and Esc from the box before QLineEdit or QDialog handle them.
    m_password->installEventFilter(this);
    FieldKeys::install(m_password, FieldKeys::SelectOnFocus);

    auto *layout = new QVBoxLayout(this);
    layout->addStretch(2);
    layout->addWidget(title);
    layout->addStretch(3);
    layout->addWidget(caption, 0, Qt::AlignHCenter);
    layout->addWidget(m_password, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    layout->addWidget(m_serverSettings, 0, Qt::AlignRight);

    // The button never takes the focus from the password box: Enter stays the login.
    m_serverSettings->setFocusPolicy(Qt::NoFocus);
    connect(m_serverSettings, &QPushButton::clicked, this, &FrmStart::chooseDataPlace);
    // F9 works wherever the focus is in the dialog, since the button itself never takes the focus.
    auto *f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    connect(f9, &QShortcut::activated, this, &FrmStart::chooseDataPlace);
}

void FrmStart::chooseDataPlace()
{
    // Without StartDialogs in the context, the choice is not offered at all.
    StartDialogs *dialogs = m_context.start;
    if (!dialogs)
        return;
    const std::optional<ServerSettings> current = m_context.stores.server();
    std::optional<ServerSettings> chosen = current;
    // A cancelled choice, or the same place as before, changes nothing, and the focus goes back to
    // the password box.
    if (!dialogs->chooseDataPlace(&chosen, this) || chosen == current) {
        m_password->setFocus();
        return;
    }
    // The stores stay open on the old place until the window closes; the program opens
    // the new place before anyone logs in.
    m_context.prompter.message(QStringLiteral("자료를 두는 곳이 바뀌었습니다.\n"
                                              "새 자료를 열고 로그인 창을 다시 띄웁니다."),
                               m_context.prompter.applicationTitle(), MsgIcon::Information);
    // dataPlaceChanged is what tells the caller that this Rejected means a switch of place, not a
    // quit.
    m_dataPlace = chosen;
    m_dataPlaceChanged = true;
    reject();
}

void FrmStart::load()
{
    // prepare's result is not checked here. A failed prepare leaves check answering NotReady, so
    // the window stays up.
    m_service.prepare();
    if (m_service.passwordRequired()) {
        m_password->setEchoMode(QLineEdit::Password);
        m_password->clear();
    } else {
        // With no password needed, the box shows the hint in plain text; check treats exactly that
        // text as an empty password.
        m_password->setEchoMode(QLineEdit::Normal);
        m_password->setText(LoginService::hintText());
    }
    m_password->setFocus();
    // Selecting all makes the first key typed replace the hint.
    m_password->selectAll();
}

bool FrmStart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_password && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Both Return and the keypad Enter log in. The key is consumed so QDialog does not also
        // act on it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            checkPassword();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmStart::checkPassword()
{
    switch (m_service.check(m_password->text())) {
    case LoginService::Check::Accepted:
        accept();
        break;
    // TooManyAttempts closes the window rejected, which ends the program.
    case LoginService::Check::TooManyAttempts:
        reject();
        break;
    case LoginService::Check::Wrong:
        m_password->clear();
        m_password->setFocus();
        break;
    // NotReady keeps the typed text; LoginService has already shown why.
    case LoginService::Check::NotReady:
        m_password->setFocus();
        break;
    }
}

void FrmStart::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (!m_background.isNull()) {
        painter.drawPixmap(rect(), m_background);
    } else {
        // A vertical gradient over the dialog's height, from the top colour down to the darker
        // bottom one.
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, QColor(5, 126, 128));
        gradient.setColorAt(1, QColor(3, 70, 72));
        painter.fillRect(rect(), gradient);
    }
    QDialog::paintEvent(event);
}

void FrmStart::closeEvent(QCloseEvent *event)
{
    // Closing the window without a login ends the program; the caller sees Rejected.
    if (!m_context.session.loginSucceeded)
        setResult(QDialog::Rejected);
    QDialog::closeEvent(event);
}

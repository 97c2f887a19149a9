/*
 * Shows a dialog that chooses where the data lives, either this PC's files or a server described
 * by host, port, database, user and password. typed() reads and checks the boxes, and the
 * connection test, the move and OK all go through it first. OK either switches the settings back
 * to files or saves the server. A successful move closes the dialog directly, because the move has
 * already saved the settings. The move button stays hidden until setMove supplies a callback, and
 * the server boxes and buttons are enabled only while the server option is checked.
 */
#include "FrmServerSettings.h"

#include "FieldKeys.h"
#include "Prompter.h"
#include "ServerCheck.h"
#include "WaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("자료 서버 설정");

} // namespace

// The default check returns ServerCheck's message; testConnection treats an empty message as a
// working connection.
FrmServerSettings::FrmServerSettings(Settings &settings, Prompter &prompter,
                                     const std::optional<ServerSettings> &current, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_prompter(prompter)
    , m_check([](const ServerSettings &s) { return ServerCheck::check(s).message; })
    , m_files(new QRadioButton(QStringLiteral("이 컴퓨터(&L)"), this))
    , m_server(new QRadioButton(QStringLiteral("서버(&V)"), this))
    , m_host(new QLineEdit(this))
    , m_port(new QLineEdit(this))
    , m_database(new QLineEdit(this))
    , m_user(new QLineEdit(this))
    , m_password(new QLineEdit(this))
    , m_keepPassword(new QCheckBox(QStringLiteral("비밀번호 저장(&P)"), this))
    , m_test(new QPushButton(QStringLiteral("연결 시험(&T)"), this))
    , m_moveButton(new QPushButton(QStringLiteral("자료를 서버로 옮기기(&M)"), this))
    , m_ok(new QPushButton(QStringLiteral("확인"), this))
    , m_cancel(new QPushButton(QStringLiteral("취소"), this))
{
    setObjectName(QStringLiteral("frm자료서버설정"));
    setWindowTitle(kTitle);
    m_files->setObjectName(QStringLiteral("opt이컴퓨터"));
    m_server->setObjectName(QStringLiteral("opt서버"));
    m_host->setObjectName(QStringLiteral("txtHost"));
    m_port->setObjectName(QStringLiteral("txtPort"));
    m_database->setObjectName(QStringLiteral("txtDatabase"));
    m_user->setObjectName(QStringLiteral("txtUser"));
    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_keepPassword->setObjectName(QStringLiteral("chk비밀번호저장"));
    m_test->setObjectName(QStringLiteral("cmd연결시험"));
    m_moveButton->setObjectName(QStringLiteral("cmd서버로옮기기"));
    m_ok->setObjectName(QStringLiteral("cmd확인"));
    m_cancel->setObjectName(QStringLiteral("cmd취소"));
    m_password->setEchoMode(QLineEdit::Password);
    // The validator limits typing to numbers up to 65535 but still lets an empty box through, so
    // typed() checks the range again.
    m_port->setValidator(new QIntValidator(1, 65535, m_port));
    m_ok->setDefault(true);
    m_test->setAutoDefault(false);
    m_moveButton->setAutoDefault(false);
    m_moveButton->setVisible(false);
    m_cancel->setAutoDefault(false);

    // With no current server the boxes show a default ServerSettings and the local-files option is
    // checked.
    const ServerSettings shown = current.value_or(ServerSettings {});
    (current ? m_server : m_files)->setChecked(true);
    m_host->setText(shown.host);
    m_port->setText(QString::number(shown.port));
    m_database->setText(shown.database);
    m_user->setText(shown.user);
    m_password->setText(shown.password);
    // Keep password starts checked only for an existing server that has a stored password.
    m_keepPassword->setChecked(current && !shown.password.isEmpty());

    auto *engine = new QHBoxLayout;
    engine->addWidget(new QLabel(QStringLiteral("자료가 있는 곳"), this));
    engine->addWidget(m_files);
    engine->addWidget(m_server);
    engine->addStretch();

    auto *grid = new QGridLayout;
    const QList<QPair<QString, QLineEdit *>> rows {{QStringLiteral("서버 주소(&A)"), m_host},
                                                   {QStringLiteral("포트(&O)"), m_port},
                                                   {QStringLiteral("데이터베이스(&D)"), m_database},
                                                   {QStringLiteral("사용자(&U)"), m_user},
                                                   {QStringLiteral("비밀번호(&W)"), m_password}};
    // Each label is the buddy of its box, so its mnemonic focuses the box; the event filter adds
    // Enter navigation.
    for (int i = 0; i < rows.size(); ++i) {
        auto *label = new QLabel(rows[i].first, this);
        label->setBuddy(rows[i].second);
        grid->addWidget(label, i, 0);
        grid->addWidget(rows[i].second, i, 1);
        rows[i].second->setMinimumWidth(240);
        rows[i].second->installEventFilter(this);
        FieldKeys::install(rows[i].second, FieldKeys::SelectOnFocus);
    }
    // The checkbox takes the row after the last box (row 5) in the boxes' column.
    grid->addWidget(m_keepPassword, int(rows.size()), 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_test);
    buttons->addWidget(m_moveButton);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(engine);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // The two radio buttons share a parent and are auto-exclusive, so any switch toggles m_files
    // and one connection covers both. The call on the last line sets the initial enabled state.
    connect(m_files, &QRadioButton::toggled, this, &FrmServerSettings::engineChanged);
    connect(m_test, &QPushButton::clicked, this, &FrmServerSettings::testConnection);
    connect(m_moveButton, &QPushButton::clicked, this, &FrmServerSettings::moveToServer);
    connect(m_ok, &QPushButton::clicked, this, &FrmServerSettings::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    engineChanged();
}

void FrmServerSettings::engineChanged()
{
    const bool server = m_server->isChecked();
    // The move button is enabled here, but whether it shows at all is decided by setMove.
    for (QWidget *w :
         std::initializer_list<QWidget *> {m_host, m_port, m_database, m_user, m_password,
                                           m_keepPassword, m_test, m_moveButton})
        w->setEnabled(server);
}

bool FrmServerSettings::eventFilter(QObject *watched, QEvent *event)
{
    // Enter moves on to the next box, as in every window of the program.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in the password box moves focus to OK without pressing it; in the other boxes
            // it moves to the next widget. Enter is always consumed.
            auto *box = qobject_cast<QLineEdit *>(watched);
            if (box == m_password)
                m_ok->setFocus();
            else if (box)
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Every field except the password is trimmed; the password is kept exactly as typed.
std::optional<ServerSettings> FrmServerSettings::typed()
{
    ServerSettings s;
    s.host = m_host->text().trimmed();
    bool ok = false;
    s.port = m_port->text().trimmed().toInt(&ok);
    s.database = m_database->text().trimmed();
    s.user = m_user->text().trimmed();
    s.password = m_password->text();
    // The first bad field, in the order host, port, database, gets focus and a selection. Example:
    // port "70000" converts fine but exceeds 65535, so the port box is chosen. User and password
    // may be empty.
    QLineEdit *missing = s.host.isEmpty()           ? m_host
            : (!ok || s.port < 1 || s.port > 65535) ? m_port
            : s.database.isEmpty()                  ? m_database
                                                    : nullptr;
    if (missing) {
        m_prompter.message(QStringLiteral("서버 주소, 포트(1~65535)와 데이터베이스 이름을 "
                                          "입력하십시오."),
                           kTitle, MsgIcon::Warning);
        missing->setFocus();
        missing->selectAll();
        return std::nullopt;
    }
    return s;
}

void FrmServerSettings::testConnection()
{
    const auto server = typed();
    if (!server)
        return;
    QString failure;
    {
        // The wait cursor's scope ends before the message box opens, so the normal cursor is back
        // while the result is read.
        WaitCursor wait;
        failure = m_check(*server);
    }
    if (failure.isEmpty()) {
        m_prompter.message(QStringLiteral("자료 서버에 연결되었습니다."), kTitle,
                           MsgIcon::Information);
    } else {
        m_prompter.message(failure, kTitle, MsgIcon::Warning);
    }
    m_test->setFocus();
}

void FrmServerSettings::setMove(Move move)
{
    m_move = std::move(move);
    // An empty function hides the button again.
    m_moveButton->setVisible(bool(m_move));
}

void FrmServerSettings::moveToServer()
{
    const auto server = typed();
    // Nothing happens when the boxes are invalid or no move callback is set; a move that fails
    // leaves the dialog open.
    if (!server || !m_move)
        return;
    // The move has set this PC to the server already, as accept() would.
    if (m_move(*server, m_keepPassword->isChecked())) {
        // QDialog::accept is called directly, bypassing this class's accept, so the settings are
        // not saved a second time.
        m_chosen = server;
        QDialog::accept();
    }
}

void FrmServerSettings::accept()
{
    // The local-files choice clears any chosen server and closes without checking the server
    // boxes.
    if (m_files->isChecked()) {
        ServerSettings::useFiles(m_settings);
        m_chosen.reset();
        QDialog::accept();
        return;
    }
    const auto server = typed();
    // Invalid boxes keep the dialog open, with focus on the first bad one.
    if (!server)
        return;
    ServerSettings::save(m_settings, *server, m_keepPassword->isChecked());
    m_chosen = server;
    QDialog::accept();
}

/*
 * Tests the data-server settings dialog, using a temporary settings folder, a scripted prompter
 * and a connection check that only records what it was given. Window builds all of these together,
 * and C++ initialises its members in declaration order. So dir must come before settings, which is
 * built from dir.path(), and settings and prompter must come before dialog, which is handed both.
 * The tests fill the boxes, click by object name, and then read the dialog's result, chosen(), the
 * prompter's messages and ServerSettings::load on the same settings.
 */
#include "FrmServerSettings.h"
#include "ScriptedPrompter.h"
#include "ServerSettings.h"
#include "Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Window
{
    // current preloads the dialog with a server, as the two tests that pass one expect; the
    // default starts on this computer.
    explicit Window(const std::optional<ServerSettings> &current = std::nullopt)
        : settings(dir.path())
        , dialog(settings, prompter, current)
    {
        // Each connection check appends the tried settings' displayName to checked and returns
        // answer. connectionTestSaysWhatHappened expects the connected message while answer is
        // unset, and answer itself as the message once it is set.
        dialog.setCheck([this](const ServerSettings &s) {
            checked << s.displayName();
            return answer;
        });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }

    // Object names here are Korean, so the name is converted from UTF-8; a name that is not found
    // gives null.
    template<typename T>
    T *find(const char *name) const
    {
        return dialog.findChild<T *>(QString::fromUtf8(name));
    }
    QLineEdit *box(const char *name) const { return find<QLineEdit>(name); }
    void click(const char *name) const { find<QPushButton>(name)->click(); }

    QTemporaryDir dir;
    Settings settings;
    ScriptedPrompter prompter;
    FrmServerSettings dialog;
    // For example "kim@server/shop" for user kim, host server and database shop.
    QStringList checked;
    QString answer;
};

} // namespace

class TestServerSettings : public QObject
{
    Q_OBJECT
private slots:
    void namesAndTheEngineChoice();
    void serverIsKeptForThisPc_data();
    void serverIsKeptForThisPc();
    void missingEntriesAreAskedFor_data();
    void missingEntriesAreAskedFor();
    void connectionTestSaysWhatHappened();
    void filesChosenAgain();
};

void TestServerSettings::namesAndTheEngineChoice()
{
    Window w;
    QCOMPARE(w.dialog.windowTitle(), QStringLiteral("자료 서버 설정"));
    QCOMPARE(w.find<QRadioButton>("opt이컴퓨터")->text(), QStringLiteral("이 컴퓨터(&L)"));
    QCOMPARE(w.find<QRadioButton>("opt서버")->text(), QStringLiteral("서버(&V)"));
    QCOMPARE(w.find<QPushButton>("cmd연결시험")->text(), QStringLiteral("연결 시험(&T)"));
    QCOMPARE(w.find<QCheckBox>("chk비밀번호저장")->text(), QStringLiteral("비밀번호 저장(&P)"));
    // Files by default: the server's boxes wait until the server is chosen.
    QVERIFY(w.find<QRadioButton>("opt이컴퓨터")->isChecked());
    // The host box stays disabled until the server option is chosen, while the port already shows
    // 5432.
    QVERIFY(!w.box("txtHost")->isEnabled());
    QCOMPARE(w.box("txtPort")->text(), QStringLiteral("5432"));
    QCOMPARE(w.box("txtPassword")->echoMode(), QLineEdit::Password);
    w.find<QRadioButton>("opt서버")->click();
    for (const char *name : {"txtHost", "txtPort", "txtDatabase", "txtUser", "txtPassword"})
        QVERIFY2(w.box(name)->isEnabled(), name);
    // Enter walks down the boxes.
    w.box("txtHost")->setFocus();
    // Enter moves focus from one box to the next.
    QTest::keyClick(w.box("txtHost"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.box("txtPort"));
}

void TestServerSettings::serverIsKeptForThisPc_data()
{
    QTest::addColumn<bool>("keepPassword");
    QTest::newRow("password not kept") << false;
    QTest::newRow("password kept") << true;
}

void TestServerSettings::serverIsKeptForThisPc()
{
    QFETCH(bool, keepPassword);
    Window w;
    w.find<QRadioButton>("opt서버")->click();
    // The spaces around the host must be trimmed before it is saved.
    w.box("txtHost")->setText(QStringLiteral(" 192.168.0.10 "));
    w.box("txtPort")->setText(QStringLiteral("5433"));
    w.box("txtDatabase")->setText(QStringLiteral("shop"));
    w.box("txtUser")->setText(QStringLiteral("torvik"));
    w.box("txtPassword")->setText(QStringLiteral("비밀"));
    w.find<QCheckBox>("chk비밀번호저장")->setChecked(keepPassword);
    w.click("cmd확인");
    QCOMPARE(w.dialog.result(), int(QDialog::Accepted));
    QVERIFY(w.dialog.chosen());
    // The password is used for this run whether or not it is kept; only the saved copy depends on
    // the check box.
    QCOMPARE(w.dialog.chosen()->password, QStringLiteral("비밀")); // used for this run
    const auto kept = ServerSettings::load(w.settings);
    QVERIFY(kept);
    QCOMPARE(kept->host, QStringLiteral("192.168.0.10"));
    QCOMPARE(kept->port, 5433);
    QCOMPARE(kept->database, QStringLiteral("shop"));
    QCOMPARE(kept->user, QStringLiteral("torvik"));
    QCOMPARE(kept->password, keepPassword ? QStringLiteral("비밀") : QString());
    QVERIFY(w.prompter.shown().isEmpty());
}

// Each row leaves one entry missing or invalid, and focus names the box that should get focus
// afterwards; 70000 is above 65535, the largest TCP port.
void TestServerSettings::missingEntriesAreAskedFor_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no address") << ""
                                << "5432"
                                << "shop"
                                << "txtHost";
    QTest::newRow("no port") << "server"
                             << ""
                             << "shop"
                             << "txtPort";
    QTest::newRow("port too large") << "server"
                                    << "70000"
                                    << "shop"
                                    << "txtPort";
    QTest::newRow("no database") << "server"
                                 << "5432"
                                 << ""
                                 << "txtDatabase";
}

void TestServerSettings::missingEntriesAreAskedFor()
{
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(QString, database);
    QFETCH(QString, focus);
    Window w;
    w.find<QRadioButton>("opt서버")->click();
    w.box("txtHost")->setText(host);
    w.box("txtPort")->setText(port);
    w.box("txtDatabase")->setText(database);
    w.click("cmd확인");
    // A bad entry keeps the dialog open, shows one message and saves nothing. The connection test
    // then does not try the settings at all.
    QVERIFY(w.dialog.isVisible());
    QCOMPARE(w.prompter.shown().size(), 1);
    QCOMPARE(QApplication::focusWidget(), w.box(focus.toUtf8().constData()));
    QVERIFY(!ServerSettings::load(w.settings));
    w.click("cmd연결시험");
    QVERIFY(w.checked.isEmpty()); // nothing tried with what is missing
}

void TestServerSettings::connectionTestSaysWhatHappened()
{
    // Fields in order: host, port, database, user, with an empty password.
    ServerSettings s {QStringLiteral("server"), 5432, QStringLiteral("shop"), QStringLiteral("kim"),
                      QString()};
    Window w(s);
    QVERIFY(w.find<QRadioButton>("opt서버")->isChecked());
    w.click("cmd연결시험");
    QCOMPARE(w.checked, QStringList {QStringLiteral("kim@server/shop")});
    QCOMPARE(w.prompter.texts(), QStringList {QStringLiteral("자료 서버에 연결되었습니다.")});
    w.prompter.clear();
    w.answer = QStringLiteral("자료 서버에 'shop' 데이터베이스가 없습니다.");
    w.click("cmd연결시험");
    QCOMPARE(w.prompter.texts(), QStringList {w.answer});
    // After the message, focus goes back to the connection-test button.
    QCOMPARE(QApplication::focusWidget(), w.find<QPushButton>("cmd연결시험"));
    QVERIFY(w.dialog.isVisible()); // a test decides nothing
}

void TestServerSettings::filesChosenAgain()
{
    ServerSettings s {QStringLiteral("server"), 5432, QStringLiteral("shop"), QStringLiteral("kim"),
                      QString()};
    Window w(s);
    // A server is saved first, so choosing this computer and pressing OK must clear it and leave
    // chosen() empty.
    ServerSettings::save(w.settings, s, false);
    w.find<QRadioButton>("opt이컴퓨터")->click();
    w.click("cmd확인");
    QCOMPARE(w.dialog.result(), int(QDialog::Accepted));
    QVERIFY(!w.dialog.chosen());
    QVERIFY(!ServerSettings::load(w.settings));
}

QTEST_MAIN(TestServerSettings)
#include "tst_serversettings.moc"

/*
 * Drives the password-change window through its widgets against a TestShop database, then checks
 * the 암호관리 table, the session's login password and the messages the prompter showed. Change shows
 * the window, finds its two line edits and two buttons by object name and puts focus in the
 * current-password box. accounts() turns the whole table into one string, so each test can compare
 * every row at once. Each test builds a fresh TestShop and seeds rows by SQL before it builds
 * Change, because the window is handed the shop's context when it is constructed.
 */
#include "FrmPasswordChange.h"
#include "TestShop.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Test harness that owns the window under test and holds the four widgets the tests press or type
// into.
struct Change
{
    // The form's object names must stay Text1, Text2, cmdok and cmdexit, because these lookups are
    // used later without a null check.
    explicit Change(TestShop &shop)
        : window(shop.context())
    {
        window.show();
        // Key clicks only reach widgets in an active window, so a failed wait is reported as a
        // warning but does not stop the test.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the window did not become active");
        current = window.findChild<QLineEdit *>(QStringLiteral("Text1"));
        next = window.findChild<QLineEdit *>(QStringLiteral("Text2"));
        ok = window.findChild<QPushButton *>(QStringLiteral("cmdok"));
        exit = window.findChild<QPushButton *>(QStringLiteral("cmdexit"));
        // The tests expect typing to start in the current-password box.
        current->setFocus();
    }
    // Types the current password and presses Enter, which moves to the new one.
    void confirm(const QString &text)
    {
        typeText(current, text);
        QTest::keyClick(current, Qt::Key_Return);
        // Lets anything the Enter handler queued, such as moving focus or showing a prompt, run
        // before the caller checks focus or messages.
        QCoreApplication::processEvents();
    }
    FrmPasswordChange window;
    QLineEdit *current;
    QLineEdit *next;
    QPushButton *ok;
    QPushButton *exit;
};

// Lists the rows ordered by account as "account=password", joined with commas, so ('1','old') and
// ('2','staff') give "1=old,2=staff". A NULL password prints as NULL, which keeps it apart from an
// empty one ("1="). If the query cannot be made, the result is an empty string.
QString accounts(TestShop &shop)
{
    QStringList out;
    auto q = shop.base().query(QStringLiteral("SELECT 계정, 암호 FROM 암호관리 ORDER BY 계정"));
    while (q && q->next()) {
        const QVariant password = q->value(1);
        out << q->value(0).toString() + QLatin1Char('=')
                        + (password.isNull() ? QStringLiteral("NULL") : password.toString());
    }
    return out.join(QLatin1Char(','));
}

} // namespace

class TestPasswordChange : public QObject
{
    Q_OBJECT
private slots:
    void controlsAndCaption();
    void nothingToCheckEnablesOk_data();
    void nothingToCheckEnablesOk();
    void wrongCurrentPassword();
    void rightCurrentPasswordReplacesAccountOne();
    void emptyNewPasswordMeansNone();
    void closeChangesNothing();
};

void TestPasswordChange::controlsAndCaption()
{
    TestShop shop;
    Change change(shop);
    QCOMPARE(change.window.objectName(), QStringLiteral("frm입력비밀번호"));
    QCOMPARE(change.window.windowTitle(), QStringLiteral("비밀번호 변경"));
    QCOMPARE(change.ok->text(), QStringLiteral("확인(&S)"));
    QCOMPARE(change.exit->text(), QStringLiteral("닫기(&K)"));
    QVERIFY(!change.ok->isEnabled());
}

// In both rows there is no stored password to check against, so any current password is accepted.
void TestPasswordChange::nothingToCheckEnablesOk_data()
{
    QTest::addColumn<bool>("nullRow");
    QTest::newRow("empty table") << false;
    QTest::newRow("null first password") << true;
}

void TestPasswordChange::nothingToCheckEnablesOk()
{
    QFETCH(bool, nullRow);
    TestShop shop;
    // With no row seeded, the expected end state "1=새암호" means saving must create account 1.
    if (nullRow)
        QVERIFY(shop.base().exec(
                QStringLiteral("INSERT INTO 암호관리 (계정, 암호) VALUES ('1', NULL)")));
    Change change(shop);
    change.confirm(QStringLiteral("아무거나"));
    QVERIFY(change.next->hasFocus());
    QVERIFY(change.ok->isEnabled());
    typeText(change.next, QStringLiteral("새암호"));
    QTest::keyClick(change.next, Qt::Key_Return);
    QVERIFY(change.ok->hasFocus());
    QTest::mouseClick(change.ok, Qt::LeftButton);
    QCOMPARE(change.window.result(), int(QDialog::Accepted));
    QCOMPARE(accounts(shop), QStringLiteral("1=새암호"));
    QCOMPARE(shop.session().loginPassword, QStringLiteral("새암호"));
    // The prompter should show nothing, because no password was checked.
    QVERIFY(shop.prompter().shown().isEmpty());
}

void TestPasswordChange::wrongCurrentPassword()
{
    TestShop shop;
    QVERIFY(shop.base().exec(QStringLiteral(
            "INSERT INTO 암호관리 (계정, 암호) VALUES ('1', 'old'), ('2', 'staff')")));
    Change change(shop);
    // Only account 1's password counts, so the one that belongs to account 2 is rejected.
    change.confirm(QStringLiteral("staff")); // another account's password does not do here
    QCOMPARE(shop.prompter().texts(),
             QStringList({QStringLiteral("비밀번호가 일치하지 않습니다!.")}));
    QCOMPARE(shop.prompter().shown().first().title, QStringLiteral("비밀번호 오류"));
    QCOMPARE(change.current->text(), QString());
    // QTRY_VERIFY keeps retrying until its timeout, in case focus comes back after a queued event.
    QTRY_VERIFY(change.current->hasFocus());
    QVERIFY(!change.ok->isEnabled());
    QCOMPARE(accounts(shop), QStringLiteral("1=old,2=staff"));
}

void TestPasswordChange::rightCurrentPasswordReplacesAccountOne()
{
    TestShop shop;
    // The doubled quote stores o'ld, so the typed text and the new n'ew both carry a quote through
    // the window's SQL.
    QVERIFY(shop.base().exec(QStringLiteral(
            "INSERT INTO 암호관리 (계정, 암호) VALUES ('1', 'o''ld'), ('2', 'staff')")));
    Change change(shop);
    change.confirm(QStringLiteral("o'ld"));
    QVERIFY(change.ok->isEnabled());
    typeText(change.next, QStringLiteral("n'ew"));
    QTest::mouseClick(change.ok, Qt::LeftButton);
    QCOMPARE(accounts(shop), QStringLiteral("1=n'ew,2=staff"));
    QCOMPARE(shop.session().loginPassword, QStringLiteral("n'ew"));
}

void TestPasswordChange::emptyNewPasswordMeansNone()
{
    TestShop shop;
    QVERIFY(shop.base().exec(
            QStringLiteral("INSERT INTO 암호관리 (계정, 암호) VALUES ('1', 'old')")));
    Change change(shop);
    change.confirm(QStringLiteral("old"));
    QTest::mouseClick(change.ok, Qt::LeftButton);
    // "1=" rather than "1=NULL" shows that an empty new password is stored as an empty string; the
    // next line checks the same thing straight against the column.
    QCOMPARE(accounts(shop), QStringLiteral("1="));
    QVERIFY(!shop.base().scalar(QStringLiteral("SELECT 암호 FROM 암호관리")).isNull());
}

// Closing without confirming must leave the window hidden and the table exactly as it was seeded.
void TestPasswordChange::closeChangesNothing()
{
    TestShop shop;
    QVERIFY(shop.base().exec(
            QStringLiteral("INSERT INTO 암호관리 (계정, 암호) VALUES ('1', 'old')")));
    Change change(shop);
    QTest::mouseClick(change.exit, Qt::LeftButton);
    QVERIFY(!change.window.isVisible());
    QCOMPARE(accounts(shop), QStringLiteral("1=old"));
}

QTEST_MAIN(TestPasswordChange)
#include "tst_passwordchange.moc"

/*
 * Tests the login window through QtTest. Each test builds a fresh TestShop, writes its password
 * rows with setPasswords, then opens the window through the Login helper and types into its
 * password box. Results are read from three places: the dialog result, the shop's session (success
 * flag, typed password, shop name) and the prompter, which records every message instead of
 * displaying it. Data-driven tests pair a _data function that declares columns and rows with a
 * test that QFETCHes them. Rows must be written before Login is built, because its constructor
 * loads and shows the window at once.
 */
#include "FrmStart.h"
#include "LoginService.h"
#include "Schema.h"
#include "TestShop.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Owns one login window built on the shop's context, and a pointer to its password box found by
// object name. The pointer stays null if no child carries that name, and every later use
// dereferences it.
struct Login
{
    explicit Login(TestShop &shop)
        : window(shop.context())
    {
        // load() runs before show(), so the box already holds its hint or mask when the window
        // appears. The tests look for stores created and messages shown right after a Login is
        // constructed, so construction is the moment the login does its start-up work.
        window.load();
        window.show();
        // Key clicks reach the box only while the window is active. A timeout only logs a warning,
        // so the test goes on and its own checks decide whether it passes.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the window did not become active");
        box = window.findChild<QLineEdit *>(QStringLiteral("txtPassword"));
    }
    // One login attempt: empties the box (hint text included), types the attempt and presses
    // Return. A bare Return on the untouched box is used instead where the test wants to enter
    // without a password.
    void enter(const QString &text)
    {
        // Select-all then delete removes whatever is there, so earlier attempts or the hint never
        // get mixed into the new text.
        box->selectAll();
        box->del();
        typeText(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    FrmStart window;
    QLineEdit *box = nullptr;
};

// Writes one row per entry, numbering accounts 1, 2, 3 in list order. A default QVariant is bound
// as a NULL password. Values go in as bound parameters rather than inside the SQL text. QVERIFY in
// a void helper only returns from the helper, so a failed insert is recorded as a failure while
// the caller keeps running.
void setPasswords(TestShop &shop, const QList<QVariant> &passwords)
{
    int account = 1;
    for (const QVariant &p : passwords) {
        QVERIFY(shop.base().exec(QStringLiteral("INSERT INTO 암호관리 (계정, 암호) VALUES (?, ?)"),
                                 {QString::number(account++), p}));
    }
}

// Expected once for every wrong attempt; tests count it or list it in order.
const QString kWrong = QStringLiteral("비밀번호가 틀렸습니다. 다시 입력해 주십시요");

} // namespace

class TestLogin : public QObject
{
    Q_OBJECT
private slots:
    void boxShowsHintOrMask_data();
    void boxShowsHintOrMask();
    void enterWithoutPassword_data();
    void enterWithoutPassword();
    void wrongThreeTimesEndsTheProgram();
    void twoWrongThenRight();
    void anyAccountsPasswordIsAccepted();
    void typedSqlIsOnlyAPassword();
    void escapeEndsAtOnce();
    void closingTheWindowEndsTheProgram();
    void shopNameIsReadOnLogin();
    void firstStartCreatesTheStores();
    void olderBaseGetsBankbookRowsOnce();
    void newerMaintenanceStoreIsRefusedAfterLogin();
    void unreadableStoreKeepsTheWindowUp();
    void dataPlaceOpensFromButtonAndKey_data();
    void dataPlaceOpensFromButtonAndKey();
};

// The box is masked only when the first row holds a non-empty password. An empty table, a NULL or
// an empty string all leave the hint shown. The last row puts an empty first row before '9' to
// show that later accounts do not decide the mask.
void TestLogin::boxShowsHintOrMask_data()
{
    QTest::addColumn<QList<QVariant>>("passwords");
    QTest::addColumn<bool>("masked");
    QTest::newRow("empty table") << QList<QVariant> {} << false;
    QTest::newRow("null password") << QList<QVariant> {QVariant()} << false;
    QTest::newRow("empty password") << QList<QVariant> {QString("")} << false;
    QTest::newRow("password") << QList<QVariant> {QStringLiteral("1234")} << true;
    QTest::newRow("only the first row counts")
            << QList<QVariant> {QString(""), QStringLiteral("9")} << false;
}

void TestLogin::boxShowsHintOrMask()
{
    QFETCH(QList<QVariant>, passwords);
    QFETCH(bool, masked);
    TestShop shop;
    setPasswords(shop, passwords);
    Login login(shop);
    // Masked means password echo with an empty box; unmasked means the hint text shown plainly.
    // Neither case may show a message.
    QCOMPARE(login.box->echoMode() == QLineEdit::Password, masked);
    QCOMPARE(login.box->text(), masked ? QString() : LoginService::hintText());
    QVERIFY(shop.prompter().shown().isEmpty());
}

void TestLogin::enterWithoutPassword_data()
{
    QTest::addColumn<QList<QVariant>>("passwords");
    QTest::newRow("empty table") << QList<QVariant> {};
    QTest::newRow("null password") << QList<QVariant> {QVariant()};
    QTest::newRow("empty password") << QList<QVariant> {QString("")};
}

// With no usable password in the first row, a bare Return on the untouched box accepts at once.
// The hint text in the box is not taken as the typed password.
void TestLogin::enterWithoutPassword()
{
    QFETCH(QList<QVariant>, passwords);
    TestShop shop;
    setPasswords(shop, passwords);
    Login login(shop);
    QTest::keyClick(login.box, Qt::Key_Return);
    QCOMPARE(login.window.result(), int(QDialog::Accepted));
    QVERIFY(shop.session().loginSucceeded);
    // Deleting a customer later asks for this: it is what was typed, not the hint.
    QCOMPARE(shop.session().loginPassword, QString());
    QVERIFY(shop.prompter().shown().isEmpty());
}

// After each of the first two misses the window stays up, and the box is emptied and given focus
// again. The third miss rejects the dialog. The three wrong-password messages are followed by two
// closing messages, five in all.
void TestLogin::wrongThreeTimesEndsTheProgram()
{
    TestShop shop;
    setPasswords(shop, {QStringLiteral("1234")});
    Login login(shop);
    login.enter(QStringLiteral("1"));
    QVERIFY(login.window.isVisible());
    QCOMPARE(login.box->text(), QString());
    QVERIFY(login.box->hasFocus());
    login.enter(QStringLiteral("12"));
    QVERIFY(login.window.isVisible());
    login.enter(QStringLiteral("123"));
    QVERIFY(!login.window.isVisible());
    QCOMPARE(login.window.result(), int(QDialog::Rejected));
    QVERIFY(!shop.session().loginSucceeded);
    QCOMPARE(shop.prompter().texts(),
             QStringList({kWrong, kWrong, kWrong,
                          QStringLiteral("관리자나 프로그램 개발업체에 문의하시기 바랍니다."),
                          QStringLiteral("프로그램을 종료합니다.")}));
    // at(3) is the fourth message, the first one after the three wrong-password notices; it
    // carries its own title.
    QCOMPARE(shop.prompter().shown().at(3).title, QStringLiteral("TEL : 1588-0000"));
}

// In the first shop the stored password becomes 'new' before the third attempt. The old password
// therefore counts as the third miss: the window rejects with three wrong messages and an attempt
// count of 3. The second shop repeats the same two misses and then types the stored password,
// which is accepted; only the two misses leave messages.
void TestLogin::twoWrongThenRight()
{
    TestShop shop;
    setPasswords(shop, {QStringLiteral("정비1234")});
    Login login(shop);
    login.enter(QStringLiteral("x"));
    login.enter(QStringLiteral("y"));
    // The password changes between attempts: every attempt is compared with the table.
    QVERIFY(shop.base().exec(QStringLiteral("UPDATE 암호관리 SET 암호 = 'new'")));
    login.enter(QStringLiteral("정비1234"));
    QCOMPARE(login.window.result(), int(QDialog::Rejected));
    QCOMPARE(shop.prompter().texts().count(kWrong), 3);
    QCOMPARE(login.window.service().attempts(), 3);
    QVERIFY(!shop.session().loginSucceeded);

    // A separate shop and window, carrying none of the first window's attempts or messages.
    TestShop other;
    setPasswords(other, {QStringLiteral("정비1234")});
    Login second(other);
    second.enter(QStringLiteral("x"));
    second.enter(QStringLiteral("y"));
    second.enter(QStringLiteral("정비1234"));
    QCOMPARE(second.window.result(), int(QDialog::Accepted));
    QCOMPARE(other.session().loginPassword, QStringLiteral("정비1234"));
    QCOMPARE(other.prompter().texts(), QStringList({kWrong, kWrong}));
}

// Both accounts' passwords are in the table, and the second account's password is accepted. The
// session keeps exactly what was typed.
void TestLogin::anyAccountsPasswordIsAccepted()
{
    TestShop shop;
    setPasswords(shop, {QStringLiteral("owner"), QStringLiteral("staff")});
    Login login(shop);
    login.enter(QStringLiteral("staff"));
    QCOMPARE(login.window.result(), int(QDialog::Accepted));
    QCOMPARE(shop.session().loginPassword, QStringLiteral("staff"));
}

// Text that would change the meaning of a query built by joining strings must count as one more
// wrong password. One wrong message is shown, the window stays up and the login does not succeed.
void TestLogin::typedSqlIsOnlyAPassword()
{
    TestShop shop;
    setPasswords(shop, {QStringLiteral("1234")});
    Login login(shop);
    login.enter(QStringLiteral("' or ''='"));
    QVERIFY(login.window.isVisible());
    QVERIFY(!shop.session().loginSucceeded);
    QCOMPARE(shop.prompter().texts(), QStringList({kWrong}));
}

// Escape rejects the dialog even with text typed. It counts no attempt and shows no message.
void TestLogin::escapeEndsAtOnce()
{
    TestShop shop;
    setPasswords(shop, {QStringLiteral("1234")});
    Login login(shop);
    typeText(login.box, QStringLiteral("12"));
    QTest::keyClick(login.box, Qt::Key_Escape);
    QVERIFY(!login.window.isVisible());
    QCOMPARE(login.window.result(), int(QDialog::Rejected));
    QVERIFY(shop.prompter().shown().isEmpty());
}

// Closing the window gives the same rejected result as Escape, and the session is not marked as
// logged in.
void TestLogin::closingTheWindowEndsTheProgram()
{
    TestShop shop;
    Login login(shop);
    login.window.close();
    QCOMPARE(login.window.result(), int(QDialog::Rejected));
    QVERIFY(!shop.session().loginSucceeded);
}

// The shop name comes from the user-registration row with code 9999 and is put into the session
// when the login succeeds. No password rows are written, so a bare Return succeeds, as in the
// empty-table case above.
void TestLogin::shopNameIsReadOnLogin()
{
    TestShop shop;
    QVERIFY(shop.base().exec(
            QStringLiteral("INSERT INTO 사용자등록 (코드, 사용자명) VALUES (9999, ?)"),
            {QStringLiteral("한빛 카센터")}));
    Login login(shop);
    QTest::keyClick(login.box, Qt::Key_Return);
    QCOMPARE(shop.session().shopName, QStringLiteral("한빛 카센터"));
}

// TestShop(false, false) starts with no base file, and constructing the login creates the stores
// without any message. The file checks apply only when stores live on files rather than on a
// server. After them, the maintenance and postal stores are opened and one known table is looked
// for in each store, which shows that their layouts were made too.
void TestLogin::firstStartCreatesTheStores()
{
    TestShop shop(false, false);
    QVERIFY(!QFile::exists(shop.stores().paths().basePath));
    Login login(shop);
    QVERIFY(shop.prompter().shown().isEmpty());
    if (!shop.onServer()) {
        for (const QString &path :
             {shop.stores().paths().basePath, shop.stores().paths().maintenancePath,
              shop.stores().paths().postalPath}) {
            QVERIFY2(QFile::exists(path), qPrintable(path));
        }
    }
    QVERIFY(shop.stores().openMaintenance(shop.prompter()));
    QVERIFY(shop.stores().openPostal(shop.prompter()));
    QVERIFY(shop.base().hasTable(QStringLiteral("고객")));
    QVERIFY(shop.maintenance().hasTable(QStringLiteral("정비내역")));
    QVERIFY(shop.stores().postal().hasTable(QStringLiteral("우편번호")));
    QTest::keyClick(login.box, Qt::Key_Return);
    QCOMPARE(login.window.result(), int(QDialog::Accepted));
}

// An older base is simulated by dropping two tables and forgetting the schema version. The first
// login recreates both tables and adds one line-0 row for each of the three existing customers. A
// customer added afterwards gets no row at the second login, so the count stays 3. The rows are
// therefore made once, at the upgrade, and not at every start.
void TestLogin::olderBaseGetsBankbookRowsOnce()
{
    TestShop shop;
    Database &base = shop.base();
    QVERIFY(base.exec(QStringLiteral("DROP TABLE 통장")));
    QVERIFY(base.exec(QStringLiteral("DROP TABLE 메모장")));
    QVERIFY(TestShop::forgetVersion(base));
    for (int i = 0; i < 3; ++i)
        QVERIFY(base.exec(QStringLiteral("INSERT INTO 고객 (고객명) VALUES ('고객')")));
    {
        Login first(shop);
        QCOMPARE(base.scalar(QStringLiteral("SELECT count(*) FROM 통장 WHERE line = 0")).toInt(),
                 3);
        QVERIFY(base.hasTable(QStringLiteral("메모장")));
    }
    QVERIFY(base.exec(QStringLiteral("INSERT INTO 고객 (고객명) VALUES ('새 고객')")));
    Login second(shop);
    QCOMPARE(base.scalar(QStringLiteral("SELECT count(*) FROM 통장")).toInt(), 3);
    QVERIFY(shop.prompter().shown().isEmpty());
}

void TestLogin::newerMaintenanceStoreIsRefusedAfterLogin()
{
    // The login makes the missing stores and leaves the others closed: the maintenance
    // store's version is checked when it opens, and a newer one is left alone.
    TestShop shop(true, false);
    // One above the version this build knows, so the store must be refused when it is opened.
    const int newer = Schema::currentVersion(StoreId::Maintenance) + 1;
    QVERIFY(shop.stores().openMaintenance(shop.prompter()));
    QVERIFY(shop.maintenance().exec(
            QStringLiteral("UPDATE %1 SET version = ?")
                    .arg(shop.maintenance().ownTable(QStringLiteral("schema_version"))),
            {newer}));
    // All stores are closed so the login has to deal with them itself. It leaves the maintenance
    // store shut and shows nothing.
    shop.stores().closeAll();
    Login login(shop);
    QVERIFY(shop.prompter().shown().isEmpty());
    // Opening after the login fails, and the only message is the schema's own newer-version text
    // for this store and version.
    QVERIFY(!shop.stores().openMaintenance(shop.prompter()));
    QCOMPARE(shop.prompter().texts(),
             QStringList {Schema::newerMessage(StoreId::Maintenance, newer)});
}

// A 4096-byte file of 'x' where the base should be cannot be opened as a database. The login shows
// at least one message and keeps the window up. Each Return then adds exactly one more message
// without succeeding. Stores on a server have no such file, so that case is skipped.
void TestLogin::unreadableStoreKeepsTheWindowUp()
{
    TestShop shop(true, false);
    if (shop.onServer())
        QSKIP("a store file that is not a database exists on files only");
    QFile garbage(shop.stores().paths().basePath);
    QVERIFY(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    Login login(shop);
    QVERIFY(!shop.prompter().shown().isEmpty());
    QVERIFY(login.window.isVisible());
    const int shown = shop.prompter().shown().size();
    QTest::keyClick(login.box, Qt::Key_Return);
    QVERIFY(login.window.isVisible());
    QCOMPARE(shop.prompter().shown().size(), shown + 1);
    QVERIFY(!shop.session().loginSucceeded);
}

// byKey chooses F9 on the box over clicking the button. answer is what the scripted dialog
// returns: "closed" gives no answer, "same" gives the current place and "other" gives the
// alternative.
void TestLogin::dataPlaceOpensFromButtonAndKey_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("answer"); // "closed", "same" or "other"
    QTest::newRow("button, closed") << false << "closed";
    QTest::newRow("F9, closed") << true << "closed";
    QTest::newRow("F9, same place") << true << "same";
    QTest::newRow("button, other place") << false << "other";
    QTest::newRow("F9, other place") << true << "other";
}

// "자료 서버 설정" opens from the login window; only a new place closes it, telling the
// program where to open the stores before anyone logs in.
void TestLogin::dataPlaceOpensFromButtonAndKey()
{
    QFETCH(bool, byKey);
    QFETCH(QString, answer);
    TestShop shop;
    // No value means the stores are on this PC's files; a value means a server.
    const std::optional<ServerSettings> current = shop.stores().server();
    ServerSettings elsewhere;
    elsewhere.host = QStringLiteral("정비서버");
    elsewhere.database = QStringLiteral("torvik");
    // On files the other place is a server; on the server it is this PC's files.
    const std::optional<ServerSettings> other
            = current ? std::nullopt : std::optional<ServerSettings>(elsewhere);
    // The hook returns an optional holding an optional. An empty outer value means the dialog was
    // closed, while an empty inner value is a real answer meaning local files. That is how
    // "closed" and "files" are told apart.
    shop.dialogs().onDataPlace = [&](const std::optional<ServerSettings> &shown)
            -> std::optional<std::optional<ServerSettings>> {
        // Only warns, without failing, if the dialog was not opened on the place now in use.
        if (shown != current)
            qWarning("the window did not start from the current place");
        if (answer == QStringLiteral("closed"))
            return std::nullopt;
        return answer == QStringLiteral("same") ? current : other;
    };
    Login login(shop);
    auto *button = login.window.findChild<QPushButton *>(QStringLiteral("cmdServer"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("자료 서버 설정(F9)"));
    if (byKey)
        QTest::keyClick(login.box, Qt::Key_F9);
    else
        button->click();
    // Exactly one dialog, of kind dataPlace, whichever way it was asked for.
    QCOMPARE(shop.dialogs().openedKinds(), QStringList {QStringLiteral("dataPlace")});

    // Closing the dialog or picking the place already in use changes nothing, and the login
    // carries on. Only a different place ends the login.
    if (answer != QStringLiteral("other")) {
        QVERIFY(login.window.isVisible());
        QVERIFY(!login.window.dataPlaceChanged());
        QVERIFY(shop.prompter().shown().isEmpty());
        // The login goes on as before.
        QTest::keyClick(login.box, Qt::Key_Return);
        QCOMPARE(login.window.result(), int(QDialog::Accepted));
        return;
    }
    // A new place rejects the dialog without logging in. It hands the chosen place back through
    // dataPlace() and shows one message saying the stores will be reopened.
    QVERIFY(!login.window.isVisible());
    QCOMPARE(login.window.result(), int(QDialog::Rejected));
    QVERIFY(!shop.session().loginSucceeded);
    QVERIFY(login.window.dataPlaceChanged());
    QVERIFY(login.window.dataPlace() == other);
    QCOMPARE(shop.prompter().texts(),
             QStringList {QStringLiteral("자료를 두는 곳이 바뀌었습니다.\n"
                                         "새 자료를 열고 로그인 창을 다시 띄웁니다.")});
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"

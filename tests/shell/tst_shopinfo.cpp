/*
 * Drives the FrmShopInfo window, which edits the shop's single row in 사용자등록, through simulated
 * typing, clicks and keys, then checks its widgets and what was stored. Each test builds its own
 * TestShop, opens the window through Screen and reads the table back with rows(), whose columns
 * follow the window's field order. The shop's prompter answers the questions the window asks, so
 * each answer must be queued before the action that asks. One test opens a second Stores and
 * ShopStore on the same paths to save the row as another PC would, while the window still holds
 * its own copy.
 */
#include "Cursor.h"
#include "DataAccess.h"
#include "FrmShopInfo.h"
#include "ShopStore.h"
#include "Stores.h"
#include "TestShop.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Listed in the order of the window's fields, so rows() puts field i at index i + 1 after the
// code: the name is at index 1 and field 8, the address, at index 9.
const QStringList kColumns = {"사용자명", "사업자번호", "대표자명", "업태", "업종",
                              "전화번호", "팩스번호",   "우편번호", "주소", "정비업등록번호"};

// Owns the window under test, built from the shop's context and shown at once. Tests insert rows
// before building a Screen because the window shows what is stored when it opens.
struct Screen
{
    explicit Screen(TestShop &shop)
        : window(shop.context())
    {
        // Keyboard and focus tests need the window active; a window that never activates only
        // warns here, and the later focus checks then fail instead.
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the window did not become active");
    }
    QLineEdit *field(int i) const { return window.field(i); }
    QPushButton *button(const char *name) const
    {
        return window.findChild<QPushButton *>(QString::fromUtf8(name));
    }
    // Clears the field the way a user would, by focus, select-all and delete, before typeText
    // enters the text. The window therefore registers an edit and enables its save button, which
    // storedRowIsLoaded relies on.
    void type(int i, const QString &text)
    {
        field(i)->setFocus();
        field(i)->selectAll();
        field(i)->del();
        typeText(field(i), text);
    }
    FrmShopInfo window;
};

// Every row of 사용자등록 as 코드 followed by the ten columns in field order.
QList<QStringList> rows(TestShop &shop)
{
    QList<QStringList> out;
    Cursor c;
    // A failed query returns the empty list, so size checks in the caller fail instead of going on
    // with an unopened cursor.
    if (!OpenQuery(shop.prompter(), shop.base(), c, "select * from 사용자등록 order by 코드"))
        return out;
    for (c.moveFirst(); !c.eof(); c.moveNext()) {
        QStringList row {c.text("코드")};
        for (const QString &column : kColumns) {
            const QVariant v = c.value(column);
            // NULL is written as <null> so that a NULL column differs from an empty text;
            // onlyTheNameStoresEmptyTexts expects empty texts, not NULLs.
            row << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        out << row;
    }
    return out;
}

// Adds one 우편번호 row with 번지 left empty. sido and gugun are variants so a test can store a NULL or
// an empty 시도 or 구군. On failure QVERIFY returns from this helper only, and the calling test goes
// on.
void addPostal(TestShop &shop, const QString &code, const QVariant &sido, const QVariant &gugun,
               const QString &dong)
{
    QVERIFY(shop.stores().postal().exec(
            "insert into 우편번호 (우편번호, 시도, 구군, 동면, 번지) values (?, ?, ?, ?, '')",
            {code, sido, gugun, dong}));
}

} // namespace

class TestShopInfo : public QObject
{
    Q_OBJECT
private slots:
    void emptyTableOpensBlank();
    void storedRowIsLoaded();
    void saveTwiceLeavesOneRow();
    void loadedRowIsUpdatedInPlace();
    void rowGoneMeanwhileIsWrittenAgain();
    void savedOnAnotherPc_data();
    void savedOnAnotherPc();
    void eraseResidentBackParts_data();
    void eraseResidentBackParts();
    void onlyTheNameStoresEmptyTexts();
    void nameIsRequired();
    void quoteIsData();
    void newEmptiesTheFields();
    void addressSearch_data();
    void addressSearch();
    void f1MovesOn_data();
    void f1MovesOn();
    void f1InPostalCodeContinuesTheAddress();
    void enterWalksTheFieldsInOrder();
};

// With nothing stored the window reports row code 9998; once a row exists it reports 9999 (see
// storedRowIsLoaded). All ten fields start empty and save starts disabled.
void TestShopInfo::emptyTableOpensBlank()
{
    TestShop shop;
    Screen s(shop);
    QCOMPARE(s.window.objectName(), QStringLiteral("frm사용자등록"));
    QCOMPARE(s.window.windowTitle(), QStringLiteral("사용자 등록"));
    QCOMPARE(s.window.rowCode(), 9998);
    for (int i = 0; i < 10; ++i)
        QVERIFY(s.field(i)->text().isEmpty());
    QVERIFY(!s.button("cmd저장")->isEnabled());
    // The & marks the Alt mnemonic letter of each button.
    QCOMPARE(s.button("cmd신규")->text(), QStringLiteral("신규(&N)"));
    QCOMPARE(s.button("cmd저장")->text(), QStringLiteral("저장(&S)"));
    QCOMPARE(s.button("Cmd취소")->text(), QStringLiteral("닫기(&X)"));
}

void TestShopInfo::storedRowIsLoaded()
{
    TestShop shop;
    // Inserted before Screen is built, since the window shows the stored row when it opens.
    QVERIFY(shop.base().exec("insert into 사용자등록 (코드, 사용자명, 정비업등록번호, 사업자번호, "
                             "대표자명, 업태, 업종, 전화번호, 팩스번호, 우편번호, 주소) "
                             "values (9999, '대한카센터', '제2005-1호', "
                             "'123-45-67890', '김대한', '서비스', '자동차정비', '02-123-4567', "
                             "'02-123-4568', '135-080', '서울 강남구 역삼동 1')"));
    Screen s(shop);
    const QStringList expected = {"대한카센터",           "123-45-67890", "김대한",      "서비스",
                                  "자동차정비",           "02-123-4567",  "02-123-4568", "135-080",
                                  "서울 강남구 역삼동 1", "제2005-1호"};
    for (int i = 0; i < 10; ++i)
        QCOMPARE(s.field(i)->text(), expected.at(i));
    QCOMPARE(s.window.rowCode(), 9999);
    // Filling the fields from the stored row does not count as an edit; the first changed
    // keystroke enables save.
    QVERIFY(!s.button("cmd저장")->isEnabled());
    s.type(2, "이");
    QVERIFY(s.button("cmd저장")->isEnabled());
}

// The first save inserts row 9999 and the second updates it. The result is one row holding both
// edits, one notice per save, and a session shopName that follows the saved name.
void TestShopInfo::saveTwiceLeavesOneRow()
{
    TestShop shop;
    Screen s(shop);
    s.type(0, "대한카센터");
    s.type(2, "김대한");
    QTest::mouseClick(s.button("cmd저장"), Qt::LeftButton);
    // A successful save disables the button again until the next edit.
    QVERIFY(!s.button("cmd저장")->isEnabled());
    s.type(5, "02-123-4567");
    QTest::mouseClick(s.button("cmd저장"), Qt::LeftButton);

    const QList<QStringList> stored = rows(shop);
    QCOMPARE(stored.size(), 1);
    // Code first, then the ten columns. Untouched fields are stored as empty texts; 대표자명 is at
    // index 3 and 전화번호 at index 6.
    QCOMPARE(stored.first(),
             (QStringList {"9999", "대한카센터", "", "김대한", "", "", "02-123-4567", "", "", "",
                           ""}));
    QCOMPARE(shop.session().shopName, QStringLiteral("대한카센터"));
    QCOMPARE(shop.prompter().texts(),
             (QStringList {"사용자정보가 저장되었습니다....", "사용자정보가 저장되었습니다...."}));
    QCOMPARE(shop.prompter().shown().first().kind, ScriptedPrompter::Kind::Notice);
}

// The row already exists, and deletes and inserts on it are refused. So the single notice, and the
// 대표자명 at index 3 that was never typed here, prove the save wrote over the stored row.
void TestShopInfo::loadedRowIsUpdatedInPlace()
{
    TestShop shop;
    QVERIFY(shop.base().exec("insert into 사용자등록 (코드, 사용자명, 대표자명) "
                             "values (9999, '옛이름', '김대한')"));
    // Updated, not replaced: a delete or an insert would fail the save.
    for (const char *event : {"DELETE", "INSERT"})
        QVERIFY(shop.refuseWrites(shop.base(), "사용자등록", event, "replaced"));
    Screen s(shop);
    s.type(0, "새이름");
    QTest::mouseClick(s.button("cmd저장"), Qt::LeftButton);
    QCOMPARE(shop.prompter().texts(), QStringList {"사용자정보가 저장되었습니다...."});
    QCOMPARE(rows(shop).size(), 1);
    QCOMPARE(rows(shop).first().at(1), QStringLiteral("새이름"));
    QCOMPARE(rows(shop).first().at(3), QStringLiteral("김대한"));
}

// The row is deleted behind the open window. The save still ends with one row, code 9999, holding
// the new name, rather than updating nothing.
void TestShopInfo::rowGoneMeanwhileIsWrittenAgain()
{
    TestShop shop;
    QVERIFY(shop.base().exec("insert into 사용자등록 (코드, 사용자명) values (9999, '대한')"));
    Screen s(shop);
    QVERIFY(shop.base().exec("delete from 사용자등록"));
    s.type(0, "대한카센터");
    QTest::mouseClick(s.button("cmd저장"), Qt::LeftButton);
    QCOMPARE(rows(shop).size(), 1);
    QCOMPARE(rows(shop).first().mid(0, 2), (QStringList {"9999", "대한카센터"}));
}

// reload is whether the user answers Yes to reloading. Yes shows and keeps the other PC's name. No
// keeps the typed name on screen, and a second click stores it over the other PC's.
void TestShopInfo::savedOnAnotherPc_data()
{
    QTest::addColumn<bool>("reload");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("storedName");
    QTest::newRow("reloaded") << true << "저쪽 카센터"
                              << "저쪽 카센터";
    QTest::newRow("typing kept and saved again") << false << "이쪽 카센터"
                                                 << "이쪽 카센터";
}

// The shop record is open here while another PC saves it: saving here asks first.
void TestShopInfo::savedOnAnotherPc()
{
    QFETCH(bool, reload);
    QFETCH(QString, shownName);
    QFETCH(QString, storedName);
    TestShop shop;
    QVERIFY(shop.base().exec("insert into 사용자등록 (코드, 사용자명) values (9999, '대한')"));
    Screen s(shop);
    ScriptedPrompter quiet;
    // A second Stores on the same paths and server acts as another PC. Its load returns the fields
    // with the row code and version. Its save makes the window's loaded copy out of date, which is
    // what makes the window ask before saving.
    Stores other(shop.stores().paths(), shop.stores().server());
    QVERIFY(other.openBase(quiet));
    ShopStore elsewhere(other, quiet);
    int rowCode = 0;
    qint64 version = 0;
    QStringList fields = elsewhere.load(&rowCode, &version);
    fields[0] = QStringLiteral("저쪽 카센터");
    QCOMPARE(elsewhere.save(fields, rowCode, version), RowVersion::Outcome::Saved);

    // Answers are queued before the click, since the question comes during it.
    if (reload)
        shop.prompter().answerYes();
    else
        shop.prompter().answerNo();
    s.type(0, "이쪽 카센터");
    QTest::mouseClick(s.button("cmd저장"), Qt::LeftButton);
    QCOMPARE(shop.prompter().texts(),
             QStringList {"다른 컴퓨터에서 이 업체 정보를 먼저 고쳤습니다. 다시 불러올까요?"});
    // After No the window keeps the typed name, and this further click saves it.
    if (!reload)
        QTest::mouseClick(s.button("cmd저장"), Qt::LeftButton);
    QCOMPARE(s.field(0)->text(), shownName);
    QCOMPARE(rows(shop).size(), 1);
    QCOMPARE(rows(shop).first().at(1), storedName);
}

// Four cases: no checked backup, No to the question, a wrong password, and all conditions met. In
// the last case two customers had back parts to erase, which gives 고객 2명의. 750312-1234567 and
// 8001011234567 are longer than six characters; 750312 and the empty number are not.
void TestShopInfo::eraseResidentBackParts_data()
{
    QTest::addColumn<bool>("backup");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("erased");
    QTest::addColumn<QString>("said");
    QTest::newRow("no checked backup")
            << false << true << "1234" << false << "검사를 마친 백업이 없습니다";
    QTest::newRow("No") << true << false << "1234" << false << "되돌릴 수 없습니다";
    QTest::newRow("wrong password") << true << true << "0000" << false << "일치하지 않습니다";
    QTest::newRow("erased") << true << true << "1234" << true << "고객 2명의";
}

// Every stored back part goes, front parts and everything else stay; only after a checked
// backup, a question and the password.
void TestShopInfo::eraseResidentBackParts()
{
    QFETCH(bool, backup);
    QFETCH(bool, yes);
    QFETCH(QString, password);
    QFETCH(bool, erased);
    QFETCH(QString, said);
    TestShop shop;
    // The password answered at the prompt must equal this login password.
    shop.session().loginPassword = QStringLiteral("1234");
    // Decides the backup check for this run from the row's backup column.
    shop.context().verifiedBackupExists = [backup] {
        return backup;
    };
    // A number with a dash, one without, a front part alone and an empty one.
    const QStringList stored {"750312-1234567", "8001011234567", "750312", ""};
    QList<qint64> codes;
    for (const QString &number : stored) {
        codes << shop.addCustomer(QStringLiteral("고객") + number, QStringLiteral("12가3456"));
        QVERIFY(shop.base().exec("UPDATE 고객 SET 주민번호 = ?, 주소 = '서울' WHERE 고객코드 = ?",
                                 {number, codes.last()}));
    }
    const auto column = [&shop](const char *name, qint64 code) {
        return shop.base()
                .scalar(QStringLiteral("SELECT %1 FROM 고객 WHERE 고객코드 = ?").arg(name), {code})
                .toString();
    };
    Screen s(shop);
    if (yes)
        shop.prompter().answerYes();
    else
        shop.prompter().answerNo();
    // Queued for the password prompt that follows the Yes/No question.
    shop.prompter().answerInput(password);
    QTest::mouseClick(s.button("cmd주민번호지우기"), Qt::LeftButton);
    QVERIFY2(shop.prompter().texts().join('|').contains(said),
             qPrintable(shop.prompter().texts().join('|')));
    // Only the first six characters stay: 750312-1234567 becomes 750312 and 8001011234567 becomes
    // 800101, while the short and empty numbers are unchanged.
    const QStringList after {"750312", "800101", "750312", ""};
    // Each customer is checked: 주민번호 is erased only in the last case, the address is always
    // untouched, and 수정차수 rises to 1 only on the two rows the erase changed.
    for (int i = 0; i < stored.size(); ++i) {
        QCOMPARE(column("주민번호", codes.at(i)), erased ? after.at(i) : stored.at(i));
        QCOMPARE(column("주소", codes.at(i)), QStringLiteral("서울"));
        // A PC with the customer open cannot save the old number back over it.
        QCOMPARE(column("수정차수", codes.at(i)),
                 QString::number(erased && stored.at(i).size() > 6 ? 1 : 0));
    }
}

// Saving with only the name typed stores all nine other columns as empty texts, none as NULL.
void TestShopInfo::onlyTheNameStoresEmptyTexts()
{
    TestShop shop;
    Screen s(shop);
    s.type(0, "대한카센터");
    QTest::mouseClick(s.button("cmd저장"), Qt::LeftButton);
    QCOMPARE(rows(shop),
             (QList<QStringList> {{"9999", "대한카센터", "", "", "", "", "", "", "", "", ""}}));
}

// Without a name the save stops with a message, stores nothing and keeps the typed fields.
void TestShopInfo::nameIsRequired()
{
    TestShop shop;
    Screen s(shop);
    s.type(2, "김대한");
    QTest::mouseClick(s.button("cmd저장"), Qt::LeftButton);
    QCOMPARE(shop.prompter().texts(), QStringList {"업체명을 입력하여 주십시오."});
    QVERIFY(rows(shop).isEmpty());
    QCOMPARE(s.field(2)->text(), QStringLiteral("김대한"));
}

// A quote and SQL text in the name and the address come back unchanged, and exactly one row is
// stored; index 9 holds field 8, the address.
void TestShopInfo::quoteIsData()
{
    TestShop shop;
    Screen s(shop);
    s.type(0, "O'Neil 카센터");
    s.type(8, "서울'); delete from 고객; --");
    QTest::mouseClick(s.button("cmd저장"), Qt::LeftButton);
    QCOMPARE(rows(shop).size(), 1);
    QCOMPARE(rows(shop).first().at(1), QStringLiteral("O'Neil 카센터"));
    QCOMPARE(rows(shop).first().at(9), QStringLiteral("서울'); delete from 고객; --"));
}

// 신규 clears the fields and disables save, while the stored row is left untouched.
void TestShopInfo::newEmptiesTheFields()
{
    TestShop shop;
    QVERIFY(shop.base().exec("insert into 사용자등록 (코드, 사용자명, 주소) "
                             "values (9999, '대한', '서울')"));
    Screen s(shop);
    s.type(1, "1");
    QTest::mouseClick(s.button("cmd신규"), Qt::LeftButton);
    for (int i = 0; i < 10; ++i)
        QVERIFY(s.field(i)->text().isEmpty());
    QVERIFY(!s.button("cmd저장")->isEnabled());
    // The stored row stays until a save.
    QCOMPARE(rows(shop).first().at(1), QStringLiteral("대한"));
}

// typed goes into the postal field, withLookup says whether dialogs exist, and lookups counts
// dialog calls. ' 역삼 ', spaces and all, finds the one 역삼동 row, giving 135-080 and '서울 강남구 역삼동 '
// with its trailing space. 세종 finds a row whose NULL 시도 and empty 구군 are left out, giving '세종리 '.
// 삼성 finds 삼성동 and 삼성1동, so the list opens once and its choice is written. Without dialogs, with
// no match, or with a literal %, both fields stay.
void TestShopInfo::addressSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("withLookup");
    QTest::addColumn<QString>("postal");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("lookups");
    QTest::newRow("one match") << " 역삼 " << true << "135-080"
                               << "서울 강남구 역삼동 " << 0;
    QTest::newRow("missing part left out") << "세종" << true << "339-700"
                                           << "세종리 " << 0;
    QTest::newRow("several: the list") << "삼성" << true << "999-999"
                                       << "고른 주소 " << 1;
    QTest::newRow("several without the list") << "삼성" << false << "삼성"
                                              << "그대로" << 0;
    QTest::newRow("none") << "없는동" << true << "없는동"
                          << "그대로" << 0;
    QTest::newRow("typed wildcard is literal") << "%" << true << "%"
                                               << "그대로" << 0;
}

void TestShopInfo::addressSearch()
{
    QFETCH(QString, typed);
    QFETCH(bool, withLookup);
    QFETCH(QString, postal);
    QFETCH(QString, address);
    QFETCH(int, lookups);
    TestShop shop;
    addPostal(shop, "135-080", "서울", "강남구", "역삼동");
    addPostal(shop, "135-090", "서울", "강남구", "삼성동");
    addPostal(shop, "135-091", "서울", "강남구", "삼성1동");
    addPostal(shop, "339-700", QVariant(), QString(""), "세종리");
    Screen s(shop);
    int called = 0;
    if (withLookup) {
        // Counts calls and answers only the 삼성 query from the shop information caller; any other
        // query gets no choice.
        shop.dialogs().onAddress = [&](const AddressQuery &query) -> std::optional<AddressChoice> {
            ++called;
            if (query.text != QStringLiteral("삼성")
                || query.caller != LookupCaller::ShopInformation) {
                return std::nullopt;
            }
            return AddressChoice {"999-999", "고른 주소 ", QString()};
        };
    } else {
        // Without dialogs, several matches leave both fields as they were.
        shop.context().setDialogs(nullptr);
    }
    // A preset address shows whether the search wrote it.
    s.field(8)->setText("그대로");
    s.field(7)->setText(typed);
    // Called directly, not through F1.
    s.window.searchAddress();
    QCOMPARE(called, lookups);
    QCOMPARE(s.field(7)->text(), postal);
    QCOMPARE(s.field(8)->text(), address);
}

// from is the field that has focus when F1 is pressed, and to is the object name that must have
// focus afterwards. From fields 8 and 9, focus leaves the fields for cmd신규.
void TestShopInfo::f1MovesOn_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("name") << 0 << "Text1_1";
    QTest::newRow("fax") << 6 << "Text1_7";
    QTest::newRow("address") << 8 << "cmd신규";
    QTest::newRow("registration number") << 9 << "cmd신규";
}

void TestShopInfo::f1MovesOn()
{
    QFETCH(int, from);
    QFETCH(QString, to);
    TestShop shop;
    Screen s(shop);
    s.field(from)->setFocus();
    QTest::keyClick(s.field(from), Qt::Key_F1);
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
}

// F1 in the postal field runs the address search. With one match it fills both fields and moves to
// the address, where typing continues after the found text. The filled fields count as an edit, so
// save becomes enabled.
void TestShopInfo::f1InPostalCodeContinuesTheAddress()
{
    TestShop shop;
    addPostal(shop, "135-080", "서울", "강남구", "역삼동");
    Screen s(shop);
    s.type(7, "역삼");
    QTest::keyClick(s.field(7), Qt::Key_F1);
    QCOMPARE(QApplication::focusWidget(), s.field(8));
    // Lets the events queued by the search run before the keys arrive.
    QCoreApplication::processEvents();
    QTest::keyClicks(s.field(8), "123-4");
    QCOMPARE(s.field(8)->text(), QStringLiteral("서울 강남구 역삼동 123-4"));
    QCOMPARE(s.field(7)->text(), QStringLiteral("135-080"));
    QVERIFY(s.button("cmd저장")->isEnabled());
}

// Enter moves through the fields in a fixed order and then to cmd신규. The loop stops after 12
// presses so that an order which never reaches cmd신규 still ends.
void TestShopInfo::enterWalksTheFieldsInOrder()
{
    TestShop shop;
    Screen s(shop);
    s.field(0)->setFocus();
    QStringList visited;
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        visited << QApplication::focusWidget()->objectName();
        if (visited.last() == QStringLiteral("cmd신규"))
            break;
    }
    QCOMPARE(visited,
             (QStringList {"Text1_1", "Text1_2", "Text1_3", "Text1_4", "Text1_5", "Text1_6",
                           "Text1_7", "Text1_8", "Text1_9", "cmd신규"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The save button is off until something changes: Tab passes it.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Cmd취소"));
}

QTEST_MAIN(TestShopInfo)
#include "tst_shopinfo.moc"

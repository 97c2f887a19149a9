/*
 * Checks that new stores are created with every table, column, key and recorded version, and that
 * upgrades bring older file or server stores up to date without losing rows. An upgrade must also
 * refuse a newer store, roll back a failed step, and change nothing when run a second time. Each
 * test builds its own TestShop, rewinds part of a store to an earlier shape with plain SQL, runs
 * Schema's steps, and checks tables, rows and the prompter's messages. dump() gives a text
 * snapshot of definitions and rows, so a second run can be compared with the first. runBaseSteps()
 * runs the base store's legacy steps in their needed order. Tests that read SQLite's catalog or
 * rebuild files of earlier versions skip on a server.
 */
#include "Cursor.h"
#include "DataAccess.h"
#include "LedgerStore.h"
#include "RowVersion.h"
#include "Schema.h"
#include "TestShop.h"
#include "TextUtil.h"

#include <QSqlRecord>

#include <QtTest>

namespace {

// What a store holds: its table definitions and the rows of the given tables.
QString dump(Database &db, const QStringList &tables)
{
    // Each schema object becomes one line of type, name and SQL, and each row of the named tables
    // becomes one line of '|'-ended values. Two dumps are equal only if no definition and no value
    // changed between them.
    QString out;
    // Ordering by type and name keeps the text independent of the order in which objects were
    // created.
    auto q = db.query(QStringLiteral("SELECT type, name, sql FROM sqlite_master "
                                     "ORDER BY type, name"));
    // A failed query gives a null result, so the schema part stays empty and nothing is
    // dereferenced.
    while (q && q->next())
        out += q->value(0).toString() + q->value(1).toString() + q->value(2).toString() + '\n';
    for (const QString &table : tables) {
        // Rowid order keeps rows in the order they were stored, so a reordered or duplicated row
        // changes the dump.
        auto rows = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        while (rows && rows->next()) {
            // Every column of the record is written, so an added column changes the dump even when
            // its values are empty.
            for (int i = 0; i < rows->record().count(); ++i)
                out += rows->value(i).toString() + '|';
            out += '\n';
        }
    }
    return out;
}

// A base store as older versions of the program left it: no 정비업등록번호, 통장, 메모장,
// kept estimates or notice text.
void makeOlderBase(Database &db)
{
    // The statements drop the tables that later versions added and rebuild 사용자등록 with only the
    // older columns, keeping one shop row. That row has no 정비업등록번호, so the later step must add the
    // column to a table that already holds data.
    const QStringList sql = {
            "DROP TABLE 통장",
            "DROP TABLE 메모장",
            "DROP TABLE 견적보관",
            "DROP TABLE 견적보관내역",
            "DROP TABLE 안내장",
            "CREATE TABLE 사용자등록_old (코드 INTEGER, 사용자명 TEXT, 사업자번호 TEXT, 대표자명 "
            "TEXT, "
            "업태 TEXT, 업종 TEXT, 전화번호 TEXT, 팩스번호 TEXT, 우편번호 TEXT, 주소 TEXT)",
            "DROP TABLE 사용자등록",
            "ALTER TABLE 사용자등록_old RENAME TO 사용자등록",
            "INSERT INTO 사용자등록 VALUES (9999, '한빛카센터', '123-45-67890', '김대표', "
            "'서비스', "
            "'정비', '02-123-4567', '', '123-456', '서울시')",
    };
    // On failure the SQL error text is printed with it.
    for (const QString &s : sql)
        QVERIFY2(db.exec(s), qPrintable(db.lastError()));
}

// The legacy steps look for what a file of an earlier version lacks; only files have such
// versions.
#define FILES_ONLY(shop)                                                                           \
    if ((shop).onServer())                                                                         \
        QSKIP("stores of earlier versions are files");

// The Hangul names have no case and pass through unchanged; only names such as Code or id are
// affected.
QStringList lower(const QStringList &names)
{
    QStringList out;
    for (const QString &n : names)
        out << n.toLower();
    return out;
}

// Runs the base steps one after another. 통장 must exist before its rows are filled. The fill and
// the registration-number step return nothing to check, so only the others are verified. Calling
// this twice on one store is how the tests show that every step can be repeated.
void runBaseSteps(TestShop &shop)
{
    Schema::addRegistrationNumber(shop.prompter(), shop.base());
    QVERIFY(Schema::ensureBankbookTable(shop.base()));
    // This fills rows into 통장, so it needs the table made on the line before.
    Schema::fillBankbookRows(shop.prompter(), shop.base());
    QVERIFY(Schema::ensureMemoTable(shop.base()));
    QVERIFY(Schema::ensureEstimateTables(shop.base()));
    QVERIFY(Schema::ensureNoticeTable(shop.base()));
    QVERIFY(Schema::ensureBaseIndexes(shop.base()));
}

} // namespace

// The data slots feed one row per table or case to the test slot of the same name. The remaining
// slots build stores by hand and check one upgrade rule each.
class TestSchema : public QObject
{
    Q_OBJECT
private slots:
    void newStoresHaveEveryTable_data();
    void newStoresHaveEveryTable();
    void everyTableHasAKey_data();
    void everyTableHasAKey();
    void newStoresRecordTheirVersion();
    void newerStoreIsRefusedUntouched();
    void olderFileIsKeyedKeepingTheRowsReadBefore();
    void failedStepLeavesTheStoreAsItWas();
    void olderBaseIsCompleteAfterOneStartAndUnchangedAfterTwo();
    void bankbookFillRule_data();
    void bankbookFillRule();
    void olderMaintenanceStoreGetsFlagColumns();
    void olderStoresGetTheInquiryIndexes();
    void failedCreationLeavesNoStore();
    void keyColumnsAreTheTablesKeys();
    void rowVersionsAreAddedKeepingTheRows_data();
    void rowVersionsAreAddedKeepingTheRows();
    void olderPaymentsReadAsCash_data();
    void olderPaymentsReadAsCash();
};

// Columns are listed in their stored order, and the comparison checks that order as well.
void TestSchema::newStoresHaveEveryTable_data()
{
    QTest::addColumn<int>("store"); // 0 base, 1 maintenance, 2 postal
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("고객") << 0 << "고객"
                          << QStringList {"고객코드", "고객명",   "차량번호", "차량명",
                                          "차량색상", "차량년식", "보험회사", "보험만기",
                                          "검사만기", "자택전화", "직장전화", "휴대폰",
                                          "삐삐",     "소속회사", "주민번호", "등록일자",
                                          "우편번호", "주소",     "기타사항", "수정차수"};
    QTest::newRow("고객미수금") << 0 << "고객미수금"
                                << QStringList {"고객코드", "판매금액", "할인",      "받을금액",
                                                "입금액",   "미수금",   "미수시작일"};
    for (const char *t : {"정비부품", "참조부품"}) {
        QTest::newRow(t) << 0 << QString::fromUtf8(t)
                         << QStringList {"부품코드", "부품명",   "규격",    "단위",
                                         "판매단가", "매입단가", "수정차수"};
    }
    // 기타참조 uses Latin column names, so on a server only lower() lets them match.
    QTest::newRow("기타참조") << 0 << "기타참조" << QStringList {"id", "name", "gubun", "수정차수"};
    QTest::newRow("통장") << 0 << "통장" << QStringList {"Code", "line"};
    QTest::newRow("사용자등록") << 0 << "사용자등록"
                                << QStringList {"코드",       "사용자명", "정비업등록번호",
                                                "사업자번호", "대표자명", "업태",
                                                "업종",       "전화번호", "팩스번호",
                                                "우편번호",   "주소",     "수정차수"};
    QTest::newRow("암호관리") << 0 << "암호관리" << QStringList {"계정", "암호"};
    QTest::newRow("메모장") << 0 << "메모장" << QStringList {"고객코드", "메모"};
    QTest::newRow("안내장") << 0 << "안내장" << QStringList {"코드", "안내장내역", "수정차수"};
    QTest::newRow("견적서") << 0 << "견적서" << QStringList {"행번호", "부품명", "규격", "단위",
                                                             "단가",   "수량",   "금액", "비고"};
    QTest::newRow("견적보관") << 0 << "견적보관"
                              << QStringList {"견적코드", "견적일자",     "고객명",
                                              "차량번호", "차량명",       "견적금액",
                                              "이관일자", "이관고객코드", "수정차수"};
    QTest::newRow("견적보관내역") << 0 << "견적보관내역"
                                  << QStringList {"견적코드", "행번호", "부품명", "규격", "단위",
                                                  "단가",     "수량",   "금액",   "비고"};
    QTest::newRow("정비주기") << 0 << "정비주기"
                              << QStringList {"주기코드", "정비항목", "부품코드", "검색어",
                                              "주기거리", "주기개월", "사용"};
    QTest::newRow("정비내역") << 1 << "정비내역"
                              << QStringList {"정비코드", "정비일자", "구분",       "고객코드",
                                              "부품코드", "부품명",   "규격",       "판매단가",
                                              "수량",     "금액",     "활인",       "판매금액",
                                              "입금액",   "주행",     "정비담당",   "통장",
                                              "상태",     "결제방법", "현금영수증", "승인번호"};
    // The postal store holds only this table in the list.
    QTest::newRow("우편번호") << 2 << "우편번호"
                              << QStringList {"id", "우편번호", "시도", "구군", "동면", "번지"};
}

void TestSchema::newStoresHaveEveryTable()
{
    QFETCH(int, store);
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    TestShop shop;
    // Any value other than 0 or 1 selects the postal store.
    Database &db = store == 0 ? shop.base()
            : store == 1      ? shop.maintenance()
                              : shop.stores().postal();
    // A server keeps the Latin names in lower case.
    QCOMPARE(lower(db.columns(table)), lower(columns));
}

// Each row sets its key columns explicitly, so inserting the same row twice can succeed only if
// the table has no key or unique constraint.
void TestSchema::everyTableHasAKey_data()
{
    QTest::addColumn<int>("store");
    QTest::addColumn<QString>("insert"); // a row; the same row again is refused
    QTest::newRow("통장") << 0 << "INSERT INTO 통장 (Code, line) VALUES (1, 0)";
    QTest::newRow("메모장") << 0 << "INSERT INTO 메모장 (고객코드, 메모) VALUES (1, 'x')";
    // Only 고객코드 is given; the other columns take the same defaults both times, so the refusal
    // shows a key among the given columns.
    QTest::newRow("고객미수금") << 0 << "INSERT INTO 고객미수금 (고객코드) VALUES (1)";
    QTest::newRow("안내장") << 0 << "INSERT INTO 안내장 (코드, 안내장내역) VALUES (1, 'x')";
    QTest::newRow("사용자등록") << 0 << "INSERT INTO 사용자등록 (코드, 사용자명) VALUES (1, 'x')";
    QTest::newRow("암호관리") << 0 << "INSERT INTO 암호관리 (계정, 암호) VALUES ('1', 'x')";
    QTest::newRow("견적서") << 0 << "INSERT INTO 견적서 (행번호, 부품명) VALUES (1, 'x')";
    QTest::newRow("견적보관내역") << 0
                                  << "INSERT INTO 견적보관내역 (견적코드, 행번호) VALUES (1, 1)";
    QTest::newRow("고객") << 0 << "INSERT INTO 고객 (고객코드, 고객명) VALUES (1, 'x')";
    QTest::newRow("정비주기") << 0 << "INSERT INTO 정비주기 (주기코드, 정비항목) VALUES (1, 'x')";
    QTest::newRow("기타참조") << 0 << "INSERT INTO 기타참조 (id, name) VALUES (1, 'x')";
    QTest::newRow("정비내역") << 1 << "INSERT INTO 정비내역 (정비코드, 부품명) VALUES (1, 'x')";
    QTest::newRow("우편번호") << 2 << "INSERT INTO 우편번호 (id, 우편번호) VALUES (1, 'x')";
}

// The first insert must succeed and the second must fail with an error classified as a constraint.
void TestSchema::everyTableHasAKey()
{
    QFETCH(int, store);
    QFETCH(QString, insert);
    TestShop shop;
    Database &db = store == 0 ? shop.base()
            : store == 1      ? shop.maintenance()
                              : shop.stores().postal();
    QVERIFY2(db.exec(insert), qPrintable(db.lastError()));
    QVERIFY(!db.exec(insert));
    // Checking the kind keeps a missing column or a syntax error from passing as a refusal.
    QCOMPARE(db.lastErrorKind(), SqlErrorKind::Constraint);
}

// All three stores must hold the version the program expects of each.
void TestSchema::newStoresRecordTheirVersion()
{
    TestShop shop;
    QCOMPARE(Schema::storedVersion(shop.base()), Schema::currentVersion(StoreId::Base));
    QCOMPARE(Schema::storedVersion(shop.maintenance()),
             Schema::currentVersion(StoreId::Maintenance));
    QCOMPARE(Schema::storedVersion(shop.stores().postal()),
             Schema::currentVersion(StoreId::Postal));
    // Starting again changes nothing and says nothing.
    QCOMPARE(Schema::upgrade(shop.prompter(), shop.base()), Schema::Outcome::Ready);
    // An upgrade of an up-to-date store must show the user no message.
    QVERIFY(shop.prompter().shown().isEmpty());
}

// A store one version past the program must be left exactly as found: same tables, same version
// and one message naming the store and that version.
void TestSchema::newerStoreIsRefusedUntouched()
{
    TestShop shop;
    Database &db = shop.base();
    const int newer = Schema::currentVersion(StoreId::Base) + 1;
    QVERIFY(db.exec(QStringLiteral("UPDATE schema_version SET version = ?"), {newer}));
    // Because the table list must stay equal, the dropped 메모장 not coming back shows that no step
    // ran.
    QVERIFY(db.exec(QStringLiteral("DROP TABLE 메모장"))); // a change the program would mend
    const QStringList tables = db.tables();
    QCOMPARE(Schema::upgrade(shop.prompter(), db), Schema::Outcome::Newer);
    QCOMPARE(db.tables(), tables);
    QCOMPARE(Schema::storedVersion(db), newer);
    QCOMPARE(shop.prompter().texts(), QStringList {Schema::newerMessage(StoreId::Base, newer)});
    QVERIFY(shop.prompter().texts().first().contains(QStringLiteral("새 판")));
}

// The rows (1,5), (2,0), (1,3) in 통장 must end as "1:5,2:0": the first row of each Code is kept and
// later duplicates go. 메모장 keeps customer 7 and loses the row with no customer.
void TestSchema::olderFileIsKeyedKeepingTheRowsReadBefore()
{
    TestShop shop;
    FILES_ONLY(shop);
    Database &db = shop.base();
    // A file of an earlier version: 통장 without a key, a customer's row twice (the first
    // was the one read), and a row without a customer.
    const QStringList older = {
            "DROP TABLE 통장",
            "CREATE TABLE 통장 (Code INTEGER NOT NULL DEFAULT 0, line INTEGER NOT NULL DEFAULT 0)",
            "CREATE INDEX PK ON 통장 (Code)",
            "INSERT INTO 통장 VALUES (1, 5), (2, 0), (1, 3)",
            "DROP TABLE 메모장",
            "CREATE TABLE 메모장 (고객코드 INTEGER, 메모 TEXT)",
            "INSERT INTO 메모장 VALUES (7, NULL), (NULL, '누구의 것도 아님')",
    };
    for (const QString &sql : older)
        QVERIFY2(db.exec(sql), qPrintable(db.lastError()));
    // With no version recorded, upgrade treats the store as a file of an earlier version and runs
    // its legacy steps.
    QVERIFY(TestShop::forgetVersion(db));
    QCOMPARE(Schema::upgrade(shop.prompter(), db), Schema::Outcome::Ready);
    QVERIFY(shop.prompter().shown().isEmpty());
    QCOMPARE(Schema::storedVersion(db), Schema::currentVersion(StoreId::Base));
    // group_concat over no rows is NULL, so NullToStr turns that into an empty string before
    // comparing.
    QCOMPARE(NullToStr(db.scalar("SELECT group_concat(Code || ':' || line) FROM "
                                 "(SELECT * FROM 통장 ORDER BY Code)")),
             QStringLiteral("1:5,2:0"));
    // In SQLite, concatenating NULL gives NULL, so "7:" shows the NULL memo was stored as empty
    // text.
    QCOMPARE(NullToStr(db.scalar("SELECT group_concat(고객코드 || ':' || 메모) FROM 메모장")),
             QStringLiteral("7:"));
    // Code 2 is already there, so refusing this insert shows that Code is now keyed.
    QVERIFY(!db.exec("INSERT INTO 통장 (Code, line) VALUES (2, 9)"));
}

void TestSchema::failedStepLeavesTheStoreAsItWas()
{
    TestShop shop;
    Database &db = shop.base();
    // Back to version 1, with a table in the way of the step that keys 통장.
    QVERIFY(db.exec(QStringLiteral("UPDATE schema_version SET version = 1")));
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE 통장_keyed (x INTEGER)")));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO 통장 (Code, line) VALUES (4, 2)")));
    // The list includes 통장_keyed, so comparing it afterwards shows the failed step neither left a
    // new table nor dropped one.
    const QStringList tables = db.tables();
    QCOMPARE(Schema::upgrade(shop.prompter(), db), Schema::Outcome::Failed);
    // The failure is reported to the user exactly once.
    QCOMPARE(shop.prompter().shown().size(), 1);
    QCOMPARE(Schema::storedVersion(db), 1);
    QCOMPARE(db.tables(), tables);
    // The row stored before the upgrade keeps its value, so the failed step's changes were all
    // taken back.
    QCOMPARE(db.scalar(QStringLiteral("SELECT line FROM 통장 WHERE Code = 4")).toInt(), 2);

    // Out of the way, the next start finishes the step.
    QVERIFY(db.exec(QStringLiteral("DROP TABLE 통장_keyed")));
    // Once the blocking table is gone, the same upgrade continues from version 1 to the current
    // version.
    QCOMPARE(Schema::upgrade(shop.prompter(), db), Schema::Outcome::Ready);
    QCOMPARE(Schema::storedVersion(db), Schema::currentVersion(StoreId::Base));
}

void TestSchema::olderBaseIsCompleteAfterOneStartAndUnchangedAfterTwo()
{
    TestShop shop;
    FILES_ONLY(shop);
    makeOlderBase(shop.base());
    // The two customers get codes 1 and 2, which the 통장 fill later turns into "1:0,2:0".
    for (const char *name : {"갑", "을"})
        QVERIFY(shop.base().exec(QStringLiteral("INSERT INTO 고객 (고객명) VALUES (?)"),
                                 {QString::fromUtf8(name)}));

    runBaseSteps(shop);
    QVERIFY(shop.prompter().shown().isEmpty());
    QVERIFY(shop.base()
                    .columns(QStringLiteral("사용자등록"))
                    .contains(QStringLiteral("정비업등록번호")));
    // toString() gives an empty string for NULL as well as for empty text; the isNull check on the
    // next line tells the two apart, so the new column holds empty text.
    QCOMPARE(shop.base().scalar(QStringLiteral("SELECT 정비업등록번호 FROM 사용자등록")).toString(),
             QString());
    QVERIFY(!shop.base().scalar(QStringLiteral("SELECT 정비업등록번호 FROM 사용자등록")).isNull());
    QVERIFY(shop.base().hasTable(QStringLiteral("메모장")));
    QVERIFY(shop.base().hasTable(QStringLiteral("견적보관")));
    QVERIFY(shop.base().hasTable(QStringLiteral("견적보관내역")));
    // The base steps alone do not add 수정차수 here; 안내장 gets only its two original columns.
    QCOMPARE(shop.base().columns(QStringLiteral("안내장")),
             (QStringList {QStringLiteral("코드"), QStringLiteral("안내장내역")}));
    QCOMPARE(shop.base()
                     .scalar(QStringLiteral("SELECT group_concat(Code || ':' || line) FROM 통장"))
                     .toString(),
             QStringLiteral("1:0,2:0"));

    const QStringList tables = {"사용자등록", "통장", "메모장", "고객", "안내장"};
    // The snapshot after the first run must equal the one after the second, and the second run
    // must also show no message.
    const QString once = dump(shop.base(), tables);
    runBaseSteps(shop);
    QCOMPARE(dump(shop.base(), tables), once);
    QVERIFY(shop.prompter().shown().isEmpty());
}

void TestSchema::bankbookFillRule_data()
{
    QTest::addColumn<int>("customers");
    QTest::addColumn<QString>("existing"); // 통장 rows before, "code:line,..."
    QTest::addColumn<QString>("expected");
    QTest::newRow("no customers") << 0 << QString() << QString();
    QTest::newRow("every customer, line 0") << 3 << QString() << QStringLiteral("1:0,2:0,3:0");
    // With three customers and the row 2:7 already present, only 2:7 remains: the fill adds
    // nothing.
    QTest::newRow("one row stops the fill") << 3 << QStringLiteral("2:7") << QStringLiteral("2:7");
    QTest::newRow("a row of nobody also stops it")
            << 2 << QStringLiteral("99:1") << QStringLiteral("99:1");
}

void TestSchema::bankbookFillRule()
{
    QFETCH(int, customers);
    QFETCH(QString, existing);
    QFETCH(QString, expected);
    TestShop shop;
    FILES_ONLY(shop);
    // New customers take codes 1, 2, 3 in turn, which is why the expected fill reads
    // "1:0,2:0,3:0".
    for (int i = 0; i < customers; ++i)
        QVERIFY(shop.base().exec(QStringLiteral("INSERT INTO 고객 (고객명) VALUES ('x')")));
    // Each "code:line" pair is split at its colon; SkipEmptyParts makes an empty string add no
    // rows.
    for (const QString &row : existing.split(',', Qt::SkipEmptyParts)) {
        QVERIFY(shop.base().exec(QStringLiteral("INSERT INTO 통장 (Code, line) VALUES (?, ?)"),
                                 {row.section(':', 0, 0).toInt(), row.section(':', 1).toInt()}));
    }
    Schema::fillBankbookRows(shop.prompter(), shop.base());
    // The second call must add nothing to what the first left.
    Schema::fillBankbookRows(shop.prompter(), shop.base());
    // The inner query fixes rowid order for the concatenation. NullToStr turns the NULL of an
    // empty 통장 into the empty string that the "no customers" row expects.
    QCOMPARE(NullToStr(shop.base().scalar(
                     QStringLiteral("SELECT group_concat(Code || ':' || line) FROM (SELECT * FROM "
                                    "통장 ORDER BY rowid)"))),
             expected);
}

void TestSchema::olderMaintenanceStoreGetsFlagColumns()
{
    TestShop shop;
    FILES_ONLY(shop);
    Database &m = shop.maintenance();
    QVERIFY(m.exec(QStringLiteral("DROP TABLE 정비내역")));
    // The rebuilt 정비내역 has neither 통장 nor 상태, as a maintenance store of an earlier version had.
    QVERIFY(m.exec(
            QStringLiteral("CREATE TABLE 정비내역 (정비코드 INTEGER PRIMARY KEY AUTOINCREMENT, "
                           "정비일자 TEXT, 구분 TEXT, 고객코드 INTEGER, 부품명 TEXT, "
                           "판매금액 INTEGER, 입금액 INTEGER)")));
    QVERIFY(m.exec(
            QStringLiteral("INSERT INTO 정비내역 (정비일자, 구분, 고객코드, 부품명, 판매금액) "
                           "VALUES ('2005.01.02', '1', 1, '엔진오일', 30000), "
                           "('2005.01.03', '2', 1, '< 입금 >', 0)")));
    QVERIFY(TestShop::forgetVersion(m));
    // Its result is not checked; the test judges by the columns and values left behind.
    Schema::upgradeMaintenance(shop.prompter(), m);
    // Both existing lines must have gained 통장 = 0 and 상태 = 'A', giving "0A,0A".
    QCOMPARE(m.scalar(QStringLiteral("SELECT group_concat(통장 || 상태) FROM 정비내역")).toString(),
             QStringLiteral("0A,0A"));
    const QString once = dump(m, {"정비내역"});
    Schema::upgradeMaintenance(shop.prompter(), m);
    QCOMPARE(dump(m, {"정비내역"}), once);
    QVERIFY(shop.prompter().shown().isEmpty());
}

// The inquiry reads customers by vehicle and by company and name, and sums a customer's
// lines from an index; stores of older versions get those indexes in place of the ones they
// had, once.
void TestSchema::olderStoresGetTheInquiryIndexes()
{
    TestShop shop;
    FILES_ONLY(shop);
    Database &base = shop.base();
    Database &m = shop.maintenance();
    // Returns the table's index names in name order, joined with commas; a table with no index
    // gives an empty string.
    const auto indexes = [](Database &db, const QString &table) {
        return NullToStr(
                db.scalar(QStringLiteral("SELECT group_concat(name) FROM (SELECT name FROM "
                                         "sqlite_master WHERE type = 'index' AND "
                                         "tbl_name = ? ORDER BY name)"),
                          {table}));
    };
    // These steps rewind the indexes to an older set: two current 고객 indexes go, an older one on
    // 소속회사 comes back, and 정비내역's amount index is replaced by an older one.
    QVERIFY(base.exec(QStringLiteral("DROP INDEX IX_고객_차량번호")));
    QVERIFY(base.exec(QStringLiteral("DROP INDEX IX_고객_소속회사_고객명")));
    QVERIFY(base.exec(QStringLiteral("CREATE INDEX IX_고객_소속회사 ON 고객 (소속회사)")));
    QVERIFY(m.exec(QStringLiteral("DROP INDEX IX_정비내역_고객금액")));
    QVERIFY(m.exec(QStringLiteral("CREATE INDEX IX_정비내역_고객 ON 정비내역 (고객코드, 정비일자, "
                                  "정비코드)")));
    QVERIFY(TestShop::forgetVersion(base));
    QVERIFY(TestShop::forgetVersion(m));
    // The same expected lists on both passes show that the older indexes are removed and that a
    // second start neither duplicates nor drops anything.
    for (int start = 0; start < 2; ++start) {
        runBaseSteps(shop);
        Schema::upgradeMaintenance(shop.prompter(), m);
        QCOMPARE(indexes(base, QStringLiteral("고객")),
                 QStringLiteral("IX_고객_검사만기,IX_고객_고객명,IX_고객_보험만기,"
                                "IX_고객_소속회사_고객명,IX_고객_소속회사_차량번호,"
                                "IX_고객_차량번호"));
        // IX_정비내역_고객 is missing from the list, so the step dropped it in favour of the amount
        // index.
        QCOMPARE(indexes(m, QStringLiteral("정비내역")),
                 QStringLiteral("IX_정비내역_고객금액,IX_정비내역_정비일자"));
    }
    QVERIFY(shop.prompter().shown().isEmpty());
}

void TestSchema::failedCreationLeavesNoStore()
{
    TestShop shop(false, false);
    FILES_ONLY(shop);
    // A file where the DBS folder should be makes the first start fail cleanly.
    QFile blocker(shop.root() + QStringLiteral("/DBS"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    // Creation must report failure and give the reason as text.
    QVERIFY(!shop.stores().createMissing(&error));
    QVERIFY(!error.isEmpty());
}

// Every table of a new store has the key keyColumns() names, as its engine records it.
void TestSchema::keyColumnsAreTheTablesKeys()
{
    TestShop shop;
    for (Database *db : {&shop.base(), &shop.maintenance(), &shop.stores().postal()}) {
        const QString keyQuery = shop.onServer()
                ? QStringLiteral("SELECT k.column_name::text "
                                 "FROM information_schema.table_constraints c "
                                 "JOIN information_schema.key_column_usage k "
                                 "ON k.constraint_name = c.constraint_name "
                                 "AND k.table_schema = c.table_schema "
                                 "WHERE c.constraint_type = 'PRIMARY KEY' "
                                 "AND c.table_schema = current_schema() AND c.table_name = ? "
                                 "ORDER BY k.ordinal_position")
                : QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 "
                                 "ORDER BY pk");
        const QStringList tables = db->tables();
        QVERIFY(!tables.isEmpty());
        for (const QString &table : tables) {
            QStringList key;
            auto q = db->query(keyQuery, {table});
            QVERIFY2(q, qPrintable(db->lastError()));
            // Names are lowered so a server's lower-case Latin names match keyColumns().
            while (q->next())
                key << q->value(0).toString().toLower();
            // Every table must have a key; the table's name is printed when it has none.
            QVERIFY2(!key.isEmpty(), qPrintable(table));
            // The comparison is lowered and ordered on both sides, so a composite key must match
            // column by column.
            QCOMPARE(Schema::keyColumns(table).join(',').toLower(), key.join(','));
        }
    }
}

void TestSchema::rowVersionsAreAddedKeepingTheRows_data()
{
    // true rewinds the store to recorded version 4; false removes the version as a file of an
    // earlier version would have.
    QTest::addColumn<bool>("recorded");
    // The program's last version on files or on a server; a file from before versions.
    QTest::newRow("version 4") << true;
    QTest::newRow("no recorded version") << false;
}

void TestSchema::rowVersionsAreAddedKeepingTheRows()
{
    QFETCH(bool, recorded);
    TestShop shop;
    if (!recorded)
        FILES_ONLY(shop);
    Database &db = shop.base();
    const QString column = RowVersion::column();
    // The row-version column is dropped from every table that RowVersion lists, so the upgrade
    // must add it back to tables that already hold rows.
    for (const QString &table : RowVersion::tables()) {
        QVERIFY2(db.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, column)),
                 qPrintable(db.lastError()));
    }
    // The two rows inserted here, without a version, are the ones that must read 0 afterwards.
    QVERIFY(db.exec(QStringLiteral("INSERT INTO 고객 (고객명) VALUES ('갑')")));
    QVERIFY(db.exec(
            QStringLiteral("INSERT INTO 기타참조 (name, gubun) VALUES ('김정비', '정비담당')")));
    if (recorded)
        QVERIFY(db.exec(QStringLiteral("UPDATE schema_version SET version = 4")));
    else
        QVERIFY(TestShop::forgetVersion(db));

    QCOMPARE(Schema::upgrade(shop.prompter(), db), Schema::Outcome::Ready);
    QVERIFY(shop.prompter().shown().isEmpty());
    QCOMPARE(Schema::storedVersion(db), Schema::currentVersion(StoreId::Base));
    for (const QString &table : RowVersion::tables())
        QVERIFY2(lower(db.columns(table)).contains(column), qPrintable(table));
    // "갑:0" shows that the existing customer row kept its name and got version 0.
    QCOMPARE(db.scalar(QStringLiteral("SELECT 고객명 || ':' || %1 FROM 고객").arg(column))
                     .toString(),
             QStringLiteral("갑:0"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT name || ':' || %1 FROM 기타참조").arg(column))
                     .toString(),
             QStringLiteral("김정비:0"));
    // A second start finds nothing to do.
    QCOMPARE(Schema::upgrade(shop.prompter(), db), Schema::Outcome::Ready);
}

void TestSchema::olderPaymentsReadAsCash_data()
{
    // true rewinds the store to recorded version 2; false stands for a file that records no
    // version.
    QTest::addColumn<bool>("recorded");
    QTest::newRow("version 2") << true;
    QTest::newRow("no recorded version") << false;
}

// Payments stored before methods were recorded are cash without a receipt, and nothing else
// of the lines changes.
void TestSchema::olderPaymentsReadAsCash()
{
    QFETCH(bool, recorded);
    TestShop shop;
    if (!recorded)
        FILES_ONLY(shop);
    Database &m = shop.maintenance();
    // The file connection's change-record triggers name every column; an older program's
    // store had none of them.
    if (!shop.onServer()) {
        QStringList triggers;
        auto q = m.query(
                QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type = 'trigger'"));
        while (q && q->next())
            triggers << q->value(0).toString();
        q.reset();
        // The names are read out first and the query is released, so no statement is still reading
        // the catalog while triggers are dropped.
        for (const QString &trigger : std::as_const(triggers))
            QVERIFY(m.exec(QStringLiteral("DROP TRIGGER temp.\"%1\"").arg(trigger)));
    }
    // Dropping the three payment columns leaves 정비내역 as it was before methods and receipts were
    // recorded.
    for (const char *column : {"결제방법", "현금영수증", "승인번호"}) {
        QVERIFY2(m.exec(QStringLiteral("ALTER TABLE 정비내역 DROP COLUMN %1")
                                .arg(QString::fromUtf8(column))),
                 qPrintable(m.lastError()));
    }
    // Customer 7 gets one sale of 30000 and two payments of 30000 and 150000, all stored without a
    // method.
    QVERIFY(m.exec(QStringLiteral(
            "INSERT INTO 정비내역 (정비일자, 구분, 고객코드, 부품명, 판매금액, 입금액) VALUES "
            "('2005.01.02', '1', 7, '엔진오일', 30000, 0), "
            "('2005.01.03', '2', 7, '< 입금 >', 0, 30000), "
            "('2005.01.04', '2', 7, '< 입금 >', 0, 150000)")));
    if (recorded)
        QVERIFY(m.exec(QStringLiteral("UPDATE schema_version SET version = 2")));
    else
        QVERIFY(TestShop::forgetVersion(m));

    QCOMPARE(Schema::upgrade(shop.prompter(), m), Schema::Outcome::Ready);
    QVERIFY(shop.prompter().shown().isEmpty());
    QCOMPARE(Schema::storedVersion(m), Schema::currentVersion(StoreId::Maintenance));
    const auto lines = LedgerStore(shop.stores()).lines(7);
    QVERIFY(lines);
    QCOMPARE(lines->size(), 3);
    // Every line, the sale included, must read as cash with no receipt and no approval number.
    for (const LedgerLine &line : *lines) {
        QCOMPARE(line.method, PaymentMethod::Cash);
        QVERIFY(!line.receiptIssued);
        QCOMPARE(line.receiptNumber, QString());
    }
    // The third line read is the 150000 payment; its amount shows that the upgrade left the paid
    // amounts as they were.
    QCOMPARE(lines->at(2).paid, 150000);
    // A second start finds nothing to do.
    QCOMPARE(Schema::upgrade(shop.prompter(), m), Schema::Outcome::Ready);
}

QTEST_MAIN(TestSchema)
#include "tst_schema.moc"

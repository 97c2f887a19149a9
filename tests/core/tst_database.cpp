/*
 * Qt Test suite for the database layer, run against a fresh TestShop fixture in each test, so no
 * state carries from one test to the next. The fixture's store lives either in files or on a
 * server (shop.onServer() / shop.server()), and many tests branch on this because the two back
 * ends differ in locking, snapshots and how lists are fetched. The helpers under test report
 * problems through the shop's prompter, which records each message shown and each beep so the
 * tests can compare titles and texts. The tests cover error messages, schema changes, value round
 * trips, row cursors and sliced readers, snapshots, transactions, LIKE patterns, journal mode and
 * write waiting.
 */
#include "Cursor.h"
#include "DataAccess.h"
#include "FileLock.h"
#include "LikePattern.h"
#include "ListStatement.h"
#include "PostgresCursor.h"
#include "RowCursor.h"
#include "RowReader.h"
#include "StoreLock.h"
#include "TestShop.h"
#include "TextUtil.h"
#include "Transaction.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QtTest>

#include <atomic>

namespace {

// The first column of every row the statement reads, joined with commas.
QString joined(Database &db, const QString &sql, const QVariantList &params = {})
{
    // Holds the first column's text of each row, in row order.
    QStringList values;
    // A failed statement gives an empty q, and the loop below then yields an empty string. Callers
    // that need to tell a failure from an empty result check db.lastError() separately.
    auto q = db.query(sql, params);
    // q is tested before each next(), so a failed query ends the loop at once instead of being
    // dereferenced.
    while (q && q->next())
        values << q->value(0).toString();
    // No rows and one empty row both give an empty string.
    return values.join(QLatin1Char(','));
}

} // namespace

// QtTest runs each private slot in declaration order, and each slot ending in _data supplies the
// rows for the test slot of the same name.
class TestDatabase : public QObject
{
    Q_OBJECT
    static QString countingStatement();

private slots:
    void openTblMissingTableShowsQueryMessage();
    void openTblOnClosedStoreShowsMdbMessage();
    void openQueryBadStatementTitles();
    void openMdbMissingFileShowsError();
    void showMsgEmptyTitleIsApplicationTitle();
    void addFieldExistingColumnInOtherCase();
    void addFieldTextSizeOneAcceptsEmpty();
    void addFieldMissingTable();
    void textValuesRoundTrip_data();
    void textValuesRoundTrip();
    void countersAreNeverReused();
    void cursorReadsWhatQtSqlReads();
    void cursorThatFailsOnTheWayIsNoWholeList();
    void longListsReadWholeInBatches_data();
    void longListsReadWholeInBatches();
    void listLeftHalfwayFreesItsConnection();
    void serverStatementsNumberTheirMarks_data();
    void serverStatementsNumberTheirMarks();
    void readerOfAStoreClosedMeanwhile();
    void snapshotSeesOneStateOfTheStore();
    void readerInSlicesLeavesTheConnectionFree();
    void pagedReaderReadsWhatTheStatementReads_data();
    void pagedReaderReadsWhatTheStatementReads();
    void keptStatementsFollowTheTable();
    void transactionCommitAndRollback();
    void nestedTransactionsRollBackInner();
    void likePatternsMatchTypedTextLiterally_data();
    void likePatternsMatchTypedTextLiterally();
    void patternLimitIsSqlites();
    void maintenanceStoreJoinsBaseTables();
    void walStoreOfAnEarlierVersionIsSwitched();
    void saveWaitsOutALongSnapshot();
};

// OpenTbl on a table that does not exist returns false and shows exactly one message with one
// beep. The message's first line is a fixed prompt and everything after the first newline is the
// table name.
void TestDatabase::openTblMissingTableShowsQueryMessage()
{
    TestShop shop;
    Cursor c;
    QVERIFY(!OpenTbl(shop.prompter(), shop.base(), c, QStringLiteral("없는테이블")));
    QCOMPARE(shop.prompter().shown().size(), 1);
    const auto shown = shop.prompter().shown().first();
    QCOMPARE(shown.title, QStringLiteral("Query"));
    // section(…, 1) with no end index takes everything from the second line to the end, so any
    // extra text after the name would fail this check.
    QCOMPARE(shown.text.section(QLatin1Char('\n'), 1), QStringLiteral("없는테이블"));
    QCOMPARE(shown.text.section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("Jet Data Base Engine의 식을 확인하세요."));
    QCOMPARE(shop.prompter().beeps(), 1);
}

// These constructor arguments give a shop whose base store is not open, as the next check
// confirms. Opening a table then fails with the store-level message rather than the query message.
void TestDatabase::openTblOnClosedStoreShowsMdbMessage()
{
    TestShop shop(true, false);
    QVERIFY(!shop.base().isOpen());
    Cursor c;
    QVERIFY(!OpenTbl(shop.prompter(), shop.base(), c, QStringLiteral("고객")));
    QCOMPARE(shop.prompter().shown().first().title, QStringLiteral("MDB 오류"));
    QCOMPARE(shop.prompter().shown().first().text,
             QStringLiteral("Data Base MDB가 선언되지 않았습니다.\n고객"));
}

// A statement naming an unknown column fails with the Query title. A parameterized count that
// matches no rows still succeeds and gives one row holding 0, with the ? bound from the list.
void TestDatabase::openQueryBadStatementTitles()
{
    TestShop shop;
    Cursor c;
    QVERIFY(!OpenQuery(shop.prompter(), shop.base(), c,
                       QStringLiteral("select nothing from 고객")));
    QCOMPARE(shop.prompter().shown().last().title, QStringLiteral("Query"));
    QVERIFY(OpenQuery(shop.prompter(), shop.base(), c,
                      QStringLiteral("select count(*) from 고객 where 고객명 = ?"),
                      {QStringLiteral("x")}));
    QCOMPARE(c.recordCount(), 1);
    QCOMPARE(c.value(0).toInt(), 0);
}

// Opening a store file that does not exist fails with an Error title and must not create the file
// as a side effect.
void TestDatabase::openMdbMissingFileShowsError()
{
    TestShop shop(false, false);
    Database db(QStringLiteral("missing"));
    QVERIFY(!OpenMdb(shop.prompter(), db, shop.root() + QStringLiteral("/DBS/없음.db")));
    QCOMPARE(shop.prompter().shown().first().title, QStringLiteral("Error"));
    QVERIFY(!QFile::exists(shop.root() + QStringLiteral("/DBS/없음.db")));
}

// ShowMsg given only a text uses the application's title and no icon.
void TestDatabase::showMsgEmptyTitleIsApplicationTitle()
{
    TestShop shop;
    ShowMsg(shop.prompter(), QStringLiteral("안내"));
    QCOMPARE(shop.prompter().shown().first().title, QStringLiteral("Torvik"));
    QCOMPARE(shop.prompter().shown().first().icon, MsgIcon::None);
}

// A column whose name differs from an existing one only in letter case counts as already present.
// DAO_AddField then returns false without showing a message and skips its follow-up statement, so
// the columns and n stay as they were.
void TestDatabase::addFieldExistingColumnInOtherCase()
{
    TestShop shop;
    Database &db = shop.base();
    // Quoted: the server keeps the case of a quoted name only.
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (\"Name\" TEXT DEFAULT '', n INTEGER)")));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO t (\"Name\", n) VALUES ('a', 5)")));
    // The follow-up "UPDATE t SET n = 0" acts as a probe: n stays 5 only if it was skipped.
    QVERIFY(!DAO_AddField(shop.prompter(), db, QStringLiteral("t"), QStringLiteral("NAME"),
                          FieldType::Text, 20, true, QStringLiteral("UPDATE t SET n = 0")));
    QCOMPARE(db.columns(QStringLiteral("t")), QStringList({"Name", "n"}));
    QCOMPARE(db.scalar(QStringLiteral("SELECT n FROM t")).toInt(), 5); // follow-up not run
    QVERIFY(shop.prompter().shown().isEmpty());

    // A new column runs its follow-up once.
    QVERIFY(DAO_AddField(shop.prompter(), db, QStringLiteral("t"), QStringLiteral("flag"),
                         FieldType::Long, 0, false, QStringLiteral("UPDATE t SET n = 0")));
    QCOMPARE(db.scalar(QStringLiteral("SELECT n FROM t")).toInt(), 0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT flag FROM t")).toInt(), 0);
}

// A text column of size 1 added to a table that already has rows must still accept an empty
// string. On files the declared type keeps the size as TEXT(1).
void TestDatabase::addFieldTextSizeOneAcceptsEmpty()
{
    TestShop shop;
    Database &db = shop.base();
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (a INTEGER)")));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO t (a) VALUES (1)")));
    QVERIFY(DAO_AddField(shop.prompter(), db, QStringLiteral("t"), QStringLiteral("s"),
                         FieldType::Text, 1, true));
    if (!shop.onServer()) { // only files record the size
        auto q = db.query(
                QStringLiteral("SELECT type FROM pragma_table_info('t') WHERE name = 's'"));
        QVERIFY(q && q->next());
        QCOMPARE(q->value(0).toString(), QStringLiteral("TEXT(1)"));
    }
    // The empty string is bound as a parameter, and the check after next shows it is stored as ''
    // and not as Null.
    QVERIFY(db.exec(QStringLiteral("INSERT INTO t (a, s) VALUES (2, ?)"), {QString("")}));
    QCOMPARE(db.scalar(QStringLiteral("SELECT s FROM t WHERE a = 2")).toString(), QString());
    QVERIFY(!db.scalar(QStringLiteral("SELECT s FROM t WHERE a = 2")).isNull());
    // toString() gives an empty string for both '' and Null, so this only checks that the row
    // written before the column existed reads as empty text.
    QCOMPARE(db.scalar(QStringLiteral("SELECT s FROM t WHERE a = 1")).toString(), QString());
}

// Adding a column to a missing table fails with exactly one message. Its text starts with "Error "
// and names the procedure, the table and the field.
void TestDatabase::addFieldMissingTable()
{
    TestShop shop;
    QVERIFY(!DAO_AddField(shop.prompter(), shop.base(), QStringLiteral("없음"), QStringLiteral("c"),
                          FieldType::Long, 0, false, QStringLiteral("UPDATE 없음 SET c = 0")));
    QCOMPARE(shop.prompter().shown().size(), 1);
    QVERIFY(shop.prompter().shown().first().text.startsWith(QStringLiteral("Error ")));
    QVERIFY(shop.prompter().shown().first().text.contains(
            QStringLiteral("in procedure DAO_AddField of Module mdlCommonHV\n"
                           "[TABLE]: 없음,    [FIELD]: c")));
}

// Each value must come back unchanged because it travels as a bound parameter. The rows cover
// quotes, text shaped like SQL, Hangul, LIKE wildcards, an empty string, and a double quote with a
// backslash.
void TestDatabase::textValuesRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("quote") << QStringLiteral("O'Brien's 차");
    QTest::newRow("sql") << QStringLiteral("' or ''='");
    QTest::newRow("hangul") << QStringLiteral("홍길동 12가3456");
    QTest::newRow("wildcards") << QStringLiteral("100% *할인* _x_");
    QTest::newRow("empty") << QString("");
    QTest::newRow("double quote and backslash") << QStringLiteral("\"엔진\\오일\"");
}

void TestDatabase::textValuesRoundTrip()
{
    QFETCH(QString, value);
    TestShop shop;
    // The same value goes into both the name and the vehicle number, so both columns are compared
    // with it.
    const qint64 code = shop.addCustomer(value, value);
    Cursor c;
    QVERIFY(OpenQuery(
            shop.prompter(), shop.base(), c,
            QStringLiteral("select 고객명, 차량번호, 기타사항 from 고객 where 고객코드 = ?"),
            {code}));
    QCOMPARE(c.recordCount(), 1);
    QCOMPARE(c.text(QStringLiteral("고객명")), value);
    QCOMPARE(c.text(QStringLiteral("차량번호")), value);
    // A column nobody wrote holds '' rather than Null.
    QVERIFY(!c.value(QStringLiteral("기타사항")).isNull());
    QCOMPARE(c.text(QStringLiteral("기타사항")), QString());
}

// Codes handed out by addCustomer only grow. After the highest code is deleted, the next customer
// still gets a larger code.
void TestDatabase::countersAreNeverReused()
{
    TestShop shop;
    const qint64 first = shop.addCustomer(QStringLiteral("가"), QStringLiteral("1"));
    const qint64 second = shop.addCustomer(QStringLiteral("나"), QStringLiteral("2"));
    // Two adds in a row give consecutive codes, for example 1 and 2.
    QCOMPARE(second, first + 1);
    QVERIFY(shop.base().exec(QStringLiteral("DELETE FROM 고객 WHERE 고객코드 = ?"), {second}));
    const qint64 third = shop.addCustomer(QStringLiteral("다"), QStringLiteral("3"));
    QVERIFY(third > second);

    Database &m = shop.maintenance();
    // insert() returns the generated key of the column named by its third argument. The row is
    // written without a state and then reads back 'A'.
    const qint64 line
            = m.insert(QStringLiteral("INSERT INTO 정비내역 (고객코드, 부품명) VALUES (?, ?)"),
                       {first, QStringLiteral("엔진오일")}, QStringLiteral("정비코드"));
    QVERIFY(line > 0);
    QCOMPARE(m.scalar(QStringLiteral("SELECT 상태 FROM 정비내역 WHERE 정비코드 = ?"), {line})
                     .toString(),
             QStringLiteral("A"));
}

// The rows a list reads through rows() are the values Qt SQL gives for every kind of
// column, on the first row as on the later ones, and an empty result is no failure.
void TestDatabase::cursorReadsWhatQtSqlReads()
{
    TestShop shop;
    Database &db = shop.base();
    // integerType() and textType() come from the dialect, so the same CREATE TABLE fits both back
    // ends.
    QVERIFY2(db.exec(QStringLiteral("CREATE TABLE 값시험 (순번 %1, 정수 %1, 실수 DOUBLE PRECISION, "
                                    "글 %2)")
                             .arg(db.dialect().integerType(), db.dialect().textType())),
             qPrintable(db.lastError()));
    // 9007199254740993 is 2^53 + 1, the first integer a double cannot hold exactly, so reading it
    // through a double would change it. Row 4 is all Null apart from its number, and row 5 holds
    // the largest negative int64 that still has a positive counterpart.
    const QList<QVariantList> values {
            {1, 0, 0.0, QString()},
            {2, -42, 2.5, QStringLiteral("엔진오일 교환")},
            {3, Q_INT64_C(9007199254740993), -0.125, QStringLiteral("O'Brien 100%")},
            {4, QVariant(), QVariant(), QVariant()},
            {5, Q_INT64_C(-9223372036854775807), 1e15, QStringLiteral("서울12가3456")},
    };
    for (const QVariantList &row : values) {
        QVERIFY2(db.exec(QStringLiteral("INSERT INTO 값시험 VALUES (?, ?, ?, ?)"), row),
                 qPrintable(db.lastError()));
    }
    const QString sql = QStringLiteral("SELECT 순번, 정수, 실수, 글 FROM 값시험 ORDER BY 순번");
    // As Qt SQL reads them, whole before the cursor runs (a server connection reads one
    // result at a time).
    QList<QVariantList> expected;
    {
        auto q = db.query(sql);
        QVERIFY(q);
        // QSqlQuery's own reading of the same statement is the reference every cursor value is
        // compared with.
        while (q->next()) {
            QVariantList row;
            for (int c = 0; c < 4; ++c)
                row << q->value(c);
            expected << row;
        }
    }
    QCOMPARE(expected.size(), values.size());
    // On the server a list on a connection of its own (a snapshot) is read through a cursor
    // of the server's, in batches.
    auto snapshot = shop.server() ? db.snapshot() : nullptr;
    // On the server a snapshot must be available. On files none is requested, and the loops below
    // then skip the null pointer.
    QVERIFY(!shop.server() || snapshot);
    for (Database *source : {&db, snapshot.get()}) {
        if (!source)
            continue;
        auto rows = source->rows(sql);
        QVERIFY2(rows, qPrintable(source->lastError()));
        int read = 0;
        while (rows->next()) {
            QCOMPARE(rows->columns(), 4);
            QVERIFY(read < expected.size());
            ++read;
            for (int c = 0; c < 4; ++c) {
                const QVariant want = expected.at(read - 1).at(c);
                const QByteArray where = QByteArray::number(read) + '/' + QByteArray::number(c);
                // A Null result is accepted when the expected value is Null as well, and any other
                // value must compare equal.
                QVERIFY2(rows->value(c) == want || (rows->value(c).isNull() && want.isNull()),
                         where.constData());
                // The type must match too, so an integer that comes back as a double or a string
                // fails even where QVariant equality would convert.
                QCOMPARE(rows->value(c).typeId(), want.typeId());
                // text() must agree with NullToStr applied to the expected value, which covers how
                // Null is shown as text.
                QCOMPARE(rows->text(c), NullToStr(want));
                QCOMPARE(rows->isNull(c), want.isNull());
                // Only the first two columns are integer columns, so integer() is checked on those
                // alone.
                if (c < 2)
                    QCOMPARE(rows->integer(c), want.toLongLong());
            }
        }
        // failed() is checked after the loop because next() returning false means either the end
        // of the rows or an error.
        QVERIFY2(!rows->failed(), qPrintable(rows->error()));
        QCOMPARE(read, int(values.size()));
    }

    for (Database *source : {&db, snapshot.get()}) {
        if (!source)
            continue;
        // A statement that matches nothing still gives a cursor: next() is false and failed()
        // stays false. A bad column gives no cursor at all and sets lastError().
        auto none = source->rows(QStringLiteral("SELECT 순번 FROM 값시험 WHERE 순번 > 99"));
        QVERIFY(none);
        QVERIFY(!none->next());
        QVERIFY(!none->failed());
        QVERIFY(!source->rows(QStringLiteral("SELECT 없는열 FROM 값시험")));
        QVERIFY(!source->lastError().isEmpty());
    }
}

// Numbers 1..count, one a row, in order: a list of any length without a table.
QString TestDatabase::countingStatement()
{
    // The first ? bounds the recursion and the second filters the output. Because the seed row is
    // always 1, the first value must be at least 1, and an empty list is made with the second one.
    // Each row is the number and '줄' followed by that number.
    return QStringLiteral("WITH RECURSIVE 수(번호) AS (SELECT 1 UNION ALL SELECT 번호 + 1 FROM 수 "
                          "WHERE 번호 < ?) SELECT 번호, '줄' || 번호 FROM 수 WHERE 번호 <= ? "
                          "ORDER BY 번호");
}

void TestDatabase::longListsReadWholeInBatches_data()
{
    // Around the batches in which the server hands a long list over.
    const int batch = PostgresCursor::kBatch;
    QTest::addColumn<int>("count");
    // Zero rows is the case where no batch is ever fetched.
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("a batch short of one") << batch - 1;
    QTest::newRow("a batch") << batch;
    QTest::newRow("a batch and one") << batch + 1;
    QTest::newRow("two batches and one") << 2 * batch + 1;
}

// A long list read a slice at a time has every row once, in order, whatever its length;
// on the server so does one read on a snapshot.
void TestDatabase::longListsReadWholeInBatches()
{
    QFETCH(int, count);
    TestShop shop;
    Database &db = shop.base();
    // For count 0 the params are {1, 0}: the recursion yields only 1, and 번호 <= 0 drops it, so the
    // list is empty. For count 5 the params are {5, 5}.
    const QVariantList params {qMax(count, 1), count};
    // reader() runs the statement and read() appends up to the given number of rows per call, so
    // rows grows across calls until atEnd().
    auto reader = db.reader(countingStatement(), params);
    QVERIFY2(reader, qPrintable(db.lastError()));
    QList<QStringList> rows;
    while (!reader->atEnd())
        reader->read(rows, 333);
    QVERIFY2(!reader->failed(), qPrintable(reader->error()));
    QCOMPARE(rows.size(), count);
    for (int i = 0; i < count; ++i) {
        // Each row must be exactly {n, "줄n"} at position n - 1. The first mismatch is reported
        // with its content joined by '|'.
        if (rows.at(i) != QStringList {QString::number(i + 1), QStringLiteral("줄%1").arg(i + 1)})
            QFAIL(qPrintable(QStringLiteral("row %1: %2").arg(i + 1).arg(rows.at(i).join(u'|'))));
    }
    // Snapshots exist only on the server, so on files the test ends here.
    if (!shop.server())
        return;
    auto snapshot = db.snapshot();
    QVERIFY(snapshot);
    // A snapshot's rows() cursor must also give 1..count once each, in order, with integer()
    // reading the number column.
    auto q = snapshot->rows(countingStatement(), params);
    QVERIFY2(q, qPrintable(snapshot->lastError()));
    int read = 0;
    while (q->next()) {
        ++read;
        QCOMPARE(q->integer(0), qint64(read));
    }
    QVERIFY2(!q->failed(), qPrintable(q->error()));
    QCOMPARE(read, count);
}

// A long list left before its last row (Esc, or the window closed) lets go of its
// connection at once: the window's connection and a snapshot read on as before. A list
// that fails in a later batch ends as failed.
void TestDatabase::listLeftHalfwayFreesItsConnection()
{
    TestShop shop;
    Database &db = shop.base();
    // Three batches long, so stopping after 10 rows leaves most of the list unread on the server
    // side.
    const int count = 3 * PostgresCursor::kBatch;
    {
        auto reader = db.reader(countingStatement(), {count, count});
        QVERIFY2(reader, qPrintable(db.lastError()));
        QList<QStringList> rows;
        // read() returns how many rows it appended, here the full 10. Leaving the block destroys
        // the reader before its last row.
        QCOMPARE(reader->read(rows, 10), 10);
    }
    // The window's connection must answer a new statement right after the half-read list is
    // dropped.
    QCOMPARE(db.scalar(QStringLiteral("SELECT 1 + 1")).toInt(), 2);
    {
        // On one row the absolute value of the smallest number, which does not fit.
        auto reader = db.reader(QStringLiteral("WITH RECURSIVE 수(번호) AS (SELECT 1 UNION ALL "
                                               "SELECT 번호 + 1 FROM 수 WHERE 번호 < ?) "
                                               "SELECT CASE WHEN 번호 = ? THEN "
                                               "abs(번호 - 번호 - 9223372036854775807 - 1) "
                                               "ELSE 번호 END FROM 수"),
                                {count, count - 5});
        // The engine may refuse this statement at once, and then there is no reader to check.
        // Otherwise it must stop as failed.
        if (reader) {
            QList<QStringList> rows;
            while (!reader->atEnd())
                reader->read(rows, 500);
            QVERIFY(reader->failed());
            // The overflowing row is row count - 5, so at most count - 6 rows can arrive before
            // the failure.
            QVERIFY(rows.size() < count - 5);
        }
    }
    if (!shop.server())
        return;
    auto snapshot = db.snapshot();
    QVERIFY(snapshot);
    // Two lists are each left after 10 rows on the same snapshot. The second must start although
    // the first was abandoned, and the plain query after them must still run.
    for (int i = 0; i < 2; ++i) {
        auto q = snapshot->rows(countingStatement(), {count, count});
        QVERIFY2(q, qPrintable(snapshot->lastError()));
        for (int r = 0; r < 10; ++r)
            QVERIFY(q->next());
    }
    QCOMPARE(snapshot->scalar(QStringLiteral("SELECT 1 + 1")).toInt(), 2);
}

void TestDatabase::serverStatementsNumberTheirMarks_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("numbered");
    QTest::newRow("none") << QStringLiteral("SELECT 1") << QStringLiteral("SELECT 1");
    QTest::newRow("in order") << QStringLiteral("a = ? AND b LIKE ? ESCAPE '\\' AND c IN (?, ?)")
                              << QStringLiteral(
                                         "a = $1 AND b LIKE $2 ESCAPE '\\' AND c IN ($3, $4)");
    QTest::newRow("in quotes") << QStringLiteral("SELECT '?', \"열?\", 'it''s ?' WHERE x = ?")
                               << QStringLiteral("SELECT '?', \"열?\", 'it''s ?' WHERE x = $1");
}

void TestDatabase::serverStatementsNumberTheirMarks()
{
    QFETCH(QString, sql);
    QFETCH(QString, numbered);
    // numbered() replaces each ? outside quotes with $1, $2, … in order. Marks inside single or
    // double quotes stay as they are, including after a doubled quote, so 'it''s ?' is kept and
    // the x = ? becomes $1.
    QCOMPARE(QString::fromUtf8(PostgresCursor::numbered(sql)), numbered);
}

// A statement that fails on its second row is never read as a whole list: the engine
// refuses it at once, or the cursor ends there as failed.
void TestDatabase::cursorThatFailsOnTheWayIsNoWholeList()
{
    TestShop shop;
    Database &db = shop.base();
    // Row 1 takes abs(-5) = 5, while row 2 holds the smallest int64, whose absolute value
    // overflows.
    QVERIFY(db.exec(
            QStringLiteral("CREATE TABLE 넘침 (순번 %1, 값 %1)").arg(db.dialect().integerType())));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO 넘침 VALUES (1, -5)")));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO 넘침 VALUES (2, -9223372036854775807 - 1)")));
    // The absolute value of the smallest number does not fit. Without an order the rows come
    // as they were written, each worked out as it is read.
    auto rows = db.rows(QStringLiteral("SELECT abs(값) FROM 넘침"));
    // Refusing the statement up front is allowed, as long as it leaves an error text.
    if (!rows) {
        QVERIFY(!db.lastError().isEmpty());
        return;
    }
    int read = 0;
    while (rows->next())
        ++read;
    // Exactly the first row is read before the cursor stops. It must then report failed() with an
    // error, not a normal end.
    QCOMPARE(read, 1);
    QVERIFY(rows->failed());
    QVERIFY(!rows->error().isEmpty());
}

// A store closed between two slices of a long list (the shop changed under an open
// window): on files the list ends as failed, on the server it reads on over its own
// connection.
void TestDatabase::readerOfAStoreClosedMeanwhile()
{
    TestShop shop;
    Database &db = shop.base();
    // Names are zero-padded (고객01 … 고객10), so the ORDER BY 고객명 order matches the numbering.
    for (int i = 1; i <= 10; ++i)
        shop.addCustomer(QStringLiteral("고객%1").arg(i, 2, 10, QLatin1Char('0')), QString());
    auto reader = db.reader(QStringLiteral("SELECT 고객명 FROM 고객 ORDER BY 고객명"));
    QVERIFY(reader);
    QList<QStringList> rows;
    QCOMPARE(reader->read(rows, 3), 3);
    // The store is closed after the first slice of 3, while the reader is still open.
    db.close();
    // The next read must end the reader in either case. On the server it reads on over its own
    // connection, so all 10 rows arrive, while on files it stops as failed with only the first 3.
    reader->read(rows, 100);
    QVERIFY(reader->atEnd());
    if (shop.server()) {
        QVERIFY2(!reader->failed(), qPrintable(reader->error()));
        QCOMPARE(rows.size(), 10);
    } else {
        QVERIFY(reader->failed());
        QCOMPARE(rows.size(), 3);
    }
}

// A snapshot keeps seeing the store as it stood at its first statement while the window's
// connection writes; on files a list is read by one statement and there is none.
void TestDatabase::snapshotSeesOneStateOfTheStore()
{
    // On files snapshot() returns null and sets lastError(). On the server the snapshot's count
    // stays at the value from its first statement while the window's connection adds a customer.
    TestShop shop;
    Database &db = shop.base();
    shop.addCustomer(QStringLiteral("처음"), QString());
    auto snapshot = db.snapshot();
    if (!shop.server()) {
        QVERIFY(!snapshot);
        QVERIFY(!db.lastError().isEmpty());
        return;
    }
    QVERIFY2(snapshot, qPrintable(db.lastError()));
    const QString count = QStringLiteral("SELECT count(*) FROM 고객");
    QCOMPARE(snapshot->scalar(count).toInt(), 1);
    QVERIFY(shop.addCustomer(QStringLiteral("나중"), QString()) > 0);
    QCOMPARE(db.scalar(count).toInt(), 2);
    QCOMPARE(snapshot->scalar(count).toInt(), 1);
    // It only reads.
    QVERIFY(!snapshot->exec(QStringLiteral("DELETE FROM 고객")));
    QCOMPARE(db.scalar(count).toInt(), 2);
}

void TestDatabase::readerInSlicesLeavesTheConnectionFree()
{
    TestShop shop;
    Database &db = shop.base();
    // 25 customers, zero-padded so that the name order is the numbering order.
    const int count = 25;
    for (int i = 1; i <= count; ++i)
        shop.addCustomer(QStringLiteral("고객%1").arg(i, 2, 10, QLatin1Char('0')), QString());
    auto reader = db.reader(QStringLiteral("SELECT 고객명, 1 FROM 고객 ORDER BY 고객명"));
    QVERIFY(reader);
    QList<QStringList> rows;
    // The first slice takes 10 rows. Between slices the connection must answer a count and accept
    // a write.
    QCOMPARE(reader->read(rows, 10), 10);
    // Between two slices the window's other statements run on the store as usual, writes
    // too, and the reader goes on where it was.
    QCOMPARE(joined(db, QStringLiteral("SELECT count(*) FROM 고객")), QString::number(count));
    const qint64 added = shop.addCustomer(QStringLiteral("나중"), QString());
    QVERIFY(added > 0);
    // The remaining rows are read in slices of 4 until atEnd().
    while (!reader->atEnd())
        reader->read(rows, 4);
    QVERIFY2(!reader->failed(), qPrintable(reader->error()));
    // count() must equal the number of rows handed out across all read() calls.
    QCOMPARE(reader->count(), int(rows.size()));
    // At least the 25 customers, since the one added meanwhile may or may not be among the rows
    // read. The first 25 must be the customers in order.
    QVERIFY(rows.size() >= count);
    for (int i = 0; i < count; ++i)
        QCOMPARE(rows.at(i),
                 (QStringList {QStringLiteral("고객%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                               QStringLiteral("1")}));
    // A statement with an unknown column gives no reader and sets lastError().
    QVERIFY(!db.reader(QStringLiteral("SELECT nothing FROM 고객")));
    QVERIFY(!db.lastError().isEmpty());
}

void TestDatabase::pagedReaderReadsWhatTheStatementReads_data()
{
    QTest::addColumn<int>("customers");
    QTest::addColumn<int>("sameName"); // customers sharing each name
    QTest::addColumn<QString>("firstWhere");
    // The cases cover list lengths around kFirstPage, the size of the first page the reader
    // delivers.
    const int page = RowReader::kFirstPage;
    QTest::newRow("none") << 0 << 1 << QString();
    QTest::newRow("short of a page") << page - 1 << 1 << QString();
    QTest::newRow("one page") << page << 1 << QString();
    QTest::newRow("a page and one") << page + 1 << 1 << QString();
    // Seven customers share each name, so equal names run across a page's end and only the second
    // order column, 고객코드, keeps their order fixed.
    QTest::newRow("names shared across the page's end") << 2 * page + 11 << 7 << QString();
    // Same length as above, but the first page gets a condition of its own that must select the
    // same rows the main condition does.
    QTest::newRow("first page by its own condition")
            << 2 * page + 11 << 3 << QStringLiteral("차량번호 <> ? and 고객명 <> ''");
}

// The reader built from a ListStatement must give exactly the rows, and order, of the same
// statement read whole, whatever the page boundaries.
void TestDatabase::pagedReaderReadsWhatTheStatementReads()
{
    QFETCH(int, customers);
    QFETCH(int, sameName);
    QFETCH(QString, firstWhere);
    TestShop shop;
    Database &db = shop.base();
    // Entered against the order, so that only the order makes the list; one vehicle the
    // condition leaves out.
    for (int i = customers; i >= 1; --i) {
        // The name index is (i - 1) / sameName, padded to three digits. With sameName 7, i = 1…7
        // give 고객000 and i = 8…14 give 고객001. Customer 5 gets the vehicle '빼기', which the where
        // condition leaves out.
        shop.addCustomer(QStringLiteral("고객%1").arg((i - 1) / sameName, 3, 10, QLatin1Char('0')),
                         i == 5 ? QStringLiteral("빼기") : QStringLiteral("서울%1").arg(i));
    }
    ListStatement s;
    s.select = QStringLiteral("select 고객명, 차량번호, 고객코드 from 고객");
    s.where = QStringLiteral("차량번호 <> ?");
    s.params = {QStringLiteral("빼기")};
    // The main order wraps 고객명 with the dialect's unindexed() and adds the key as a tie-break.
    // firstOrder names the same columns plainly.
    s.order = db.dialect().unindexed(QStringLiteral("고객명")) + QStringLiteral(", 고객코드");
    s.firstOrder = QStringLiteral("고객명, 고객코드");
    s.firstWhere = firstWhere;
    // keyColumn is the key's zero-based position in the select list: 고객명 is 0, 차량번호 is 1, 고객코드 is
    // 2.
    s.keyColumn = 2;
    s.key = QStringLiteral("고객코드");

    QList<QStringList> expected;
    // The whole statement, s.sql() with s.params, read through query() is the reference list.
    auto whole = db.query(s.sql(), s.params);
    QVERIFY(whole);
    while (whole->next())
        expected << QStringList {whole->value(0).toString(), whole->value(1).toString(),
                                 whole->value(2).toString()};
    // The reference query is released before the reader starts, so the reader does not run
    // alongside it.
    whole.reset();

    auto reader = db.reader(s);
    QVERIFY2(reader, qPrintable(db.lastError()));
    QList<QStringList> rows;
    // The first read asks for one full page and must match the head of the reference list.
    reader->read(rows, RowReader::kFirstPage);
    QCOMPARE(rows, expected.mid(0, RowReader::kFirstPage));
    // The first page leaves the connection free: a write goes through before the rest.
    QVERIFY(shop.addCustomer(QStringLiteral("가나중"), QStringLiteral("서울0")) > 0);
    while (!reader->atEnd())
        reader->read(rows, 13);
    QVERIFY2(!reader->failed(), qPrintable(reader->error()));
    // Every row once, in order; the customer added meanwhile may be among the rest.
    rows.removeIf([](const QStringList &row) { return row.value(0) == QStringLiteral("가나중"); });
    QCOMPARE(rows, expected);
}

// exec keeps its statements prepared: one that failed runs again, and one whose table was made
// anew writes the columns of the new table by their names.
void TestDatabase::keptStatementsFollowTheTable()
{
    TestShop shop;
    Database &db = shop.base();
    // The same statement text is reused for every insert below, so exec serves it from its kept
    // statements.
    const QString insert = QStringLiteral("INSERT INTO 보관시험 (번호, 이름) VALUES (?, ?)");
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE 보관시험 (번호 INTEGER PRIMARY KEY, 이름 TEXT)")));
    QVERIFY(db.exec(insert, {1, QStringLiteral("가")}));
    // A duplicate primary key fails. The next call with the same statement text must still
    // succeed.
    QVERIFY(!db.exec(insert, {1, QStringLiteral("겹침")}));
    QVERIFY(db.exec(insert, {2, QStringLiteral("나")}));
    QCOMPARE(joined(db, QStringLiteral("SELECT 이름 FROM 보관시험 ORDER BY 번호")),
             QStringLiteral("가,나"));

    QVERIFY(db.exec(QStringLiteral("DROP TABLE 보관시험")));
    // The recreated table has its columns in a new order plus a column with a default, so the kept
    // insert must bind 번호 and 이름 by name. 덧붙임 then takes its default, giving "3다7".
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE 보관시험 (이름 TEXT, 덧붙임 INTEGER DEFAULT 7, "
                                   "번호 INTEGER PRIMARY KEY)")));
    QVERIFY(db.exec(insert, {3, QStringLiteral("다")}));
    QCOMPARE(joined(db, QStringLiteral("SELECT 번호 || 이름 || 덧붙임 FROM 보관시험")),
             QStringLiteral("3다7"));
}

void TestDatabase::transactionCommitAndRollback()
{
    TestShop shop;
    Database &db = shop.base();
    {
        // The first guard commits, so its customer stays.
        Transaction t(db);
        QVERIFY(t.isActive());
        shop.addCustomer(QStringLiteral("남김"), QStringLiteral("1"));
        QVERIFY(t.commit());
    }
    {
        // The second guard is destroyed without commit(). Its customer must disappear, and the
        // failed insert's error must still be in lastError() after the guard's scope ends.
        Transaction t(db);
        shop.addCustomer(QStringLiteral("버림"), QStringLiteral("2"));
        QVERIFY(!db.exec(QStringLiteral("INSERT INTO 없는표 VALUES (1)")));
        // leaving the scope without commit takes the insert back
    }
    QVERIFY(db.lastError().contains(QStringLiteral("없는표")));
    QCOMPARE(joined(db, QStringLiteral("SELECT 고객명 FROM 고객 ORDER BY 고객코드")),
             QStringLiteral("남김"));
}

void TestDatabase::nestedTransactionsRollBackInner()
{
    TestShop shop;
    Database &db = shop.base();
    {
        Transaction outer(db);
        shop.addCustomer(QStringLiteral("밖"), QStringLiteral("1"));
        {
            // The inner guard is active, but it leaves its scope without commit(). Only the
            // customer added inside it is taken back, while the outer guard's customer survives
            // the outer commit().
            Transaction inner(db);
            QVERIFY(inner.isActive());
            shop.addCustomer(QStringLiteral("안"), QStringLiteral("2"));
        }
        QVERIFY(outer.commit());
    }
    QCOMPARE(joined(db, QStringLiteral("SELECT 고객명 FROM 고객 ORDER BY 고객코드")),
             QStringLiteral("밖"));
    // A new outer guard starts a real transaction again.
    Transaction again(db);
    QVERIFY(again.isActive());
    QVERIFY(again.commit());
}

// Each typed text goes through LikePattern::beginsWith or contains, and expected lists the
// matching part names sorted by 부품명, comma-joined, or empty for no match.
void TestDatabase::likePatternsMatchTypedTextLiterally_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("begins");
    QTest::addColumn<QString>("expected");
    QTest::newRow("prefix") << QStringLiteral("엔진") << true
                            << QStringLiteral("엔진오일,엔진오일 교환");
    QTest::newRow("prefix misses inside") << QStringLiteral("오일") << true << QString();
    QTest::newRow("contains") << QStringLiteral("오일") << false
                              << QStringLiteral("미션오일,엔진오일,엔진오일 교환");
    QTest::newRow("percent is data")
            << QStringLiteral("100%") << true << QStringLiteral("100% 합성유");
    QTest::newRow("underscore is data")
            << QStringLiteral("a_b") << false << QStringLiteral("a_b 필터");
    QTest::newRow("star is data") << QStringLiteral("*") << false << QStringLiteral("특*가");
    QTest::newRow("quote is data") << QStringLiteral("O'") << true << QStringLiteral("O'ring");
    QTest::newRow("backslash") << QStringLiteral("\\") << false << QStringLiteral("역\\슬래시");
    // The NUL is dropped, so 엔진\0오일 searches for the prefix 엔진오일.
    QTest::newRow("NUL is left out") << QStringLiteral("엔진") + QChar(0) + QStringLiteral("오일")
                                     << true << QStringLiteral("엔진오일,엔진오일 교환");
    // SQLite ends a pattern at a NUL: "%" was left, and it found every row.
    QTest::newRow("NUL first finds no longer everything")
            << QChar(0) + QStringLiteral("없는 부품") << false << QString();
    // Tab, CR and LF are dropped, so the text searches for 미션오일.
    QTest::newRow("tab and line ends are left out")
            << QStringLiteral("미션\t오\r\n일") << false << QStringLiteral("미션오일");
    // At kMaxWordLength characters of three UTF-8 bytes each, or with every character escaped, the
    // pattern must still run without an error, even though nothing matches.
    QTest::newRow("longest word, three bytes a character")
            << QString(LikePattern::kMaxWordLength, QChar(u'가')) << false << QString();
    QTest::newRow("longest word, every character escaped")
            << QString(LikePattern::kMaxWordLength, QLatin1Char('%')) << false << QString();
    // An empty prefix matches all nine parts, listed in 부품명 order.
    QTest::newRow("empty begins matches all")
            << QString() << true
            << QStringLiteral("100% 합성유,O'ring,a_b 필터,axb 필터,"
                              "미션오일,엔진오일,엔진오일 교환,"
                              "역\\슬래시,특*가");
}

void TestDatabase::likePatternsMatchTypedTextLiterally()
{
    QFETCH(QString, typed);
    QFETCH(bool, begins);
    QFETCH(QString, expected);
    TestShop shop;
    Database &db = shop.base();
    for (const QString &name :
         {QStringLiteral("엔진오일"), QStringLiteral("엔진오일 교환"), QStringLiteral("미션오일"),
          QStringLiteral("100% 합성유"), QStringLiteral("a_b 필터"), QStringLiteral("axb 필터"),
          QStringLiteral("특*가"), QStringLiteral("O'ring"), QStringLiteral("역\\슬래시")}) {
        QVERIFY(db.exec(QStringLiteral("INSERT INTO 정비부품 (부품명) VALUES (?)"), {name}));
    }
    // db.like() supplies the comparison that follows the column name, and the finished pattern is
    // its only bound value.
    const QString pattern = begins ? LikePattern::beginsWith(typed) : LikePattern::contains(typed);
    const QString found = joined(db,
                                 QStringLiteral("SELECT 부품명 FROM 정비부품 WHERE 부품명")
                                         + db.like() + QStringLiteral(" ORDER BY 부품명"),
                                 {pattern});
    // No statement error for any row, including the longest patterns.
    QVERIFY2(db.lastError().isEmpty(), qPrintable(db.lastError()));
    QCOMPARE(found, expected);
}

// On files, a pattern of kMaxPatternBytes must run and one byte more must not. patternFits() must
// give the same answer as the query for both lengths.
void TestDatabase::patternLimitIsSqlites()
{
    // Report formulas check their finished patterns against the limit: SQLite must agree.
    TestShop shop;
    if (shop.onServer())
        QSKIP("the limit is SQLite's; the server takes longer patterns");
    QVERIFY(shop.base().exec(QStringLiteral("INSERT INTO 정비부품 (부품명) VALUES ('엔진오일')")));
    for (const int bytes : {LikePattern::kMaxPatternBytes, LikePattern::kMaxPatternBytes + 1}) {
        const QString pattern(bytes, QLatin1Char('a'));
        // query() returns an optional-like value that is empty when the statement fails, so
        // has_value() tells whether SQLite accepted the pattern.
        const bool ran = shop.base()
                                 .query(QStringLiteral("SELECT count(*) FROM 정비부품 WHERE 부품명")
                                                + shop.base().like(),
                                        {pattern})
                                 .has_value();
        QCOMPARE(ran, LikePattern::patternFits(pattern));
    }
}

// A statement on the maintenance store can join its own 정비내역 with the base tables 고객 and 고객미수금,
// reading the name, the amount owed and the sale.
void TestDatabase::maintenanceStoreJoinsBaseTables()
{
    TestShop shop;
    const qint64 code = shop.addCustomer(QStringLiteral("홍길동"), QStringLiteral("서울12가3456"));
    QVERIFY(shop.base().exec(
            QStringLiteral("INSERT INTO 고객미수금 (고객코드, 미수금) VALUES (?, 5000)"), {code}));
    Database &m = shop.maintenance();
    QVERIFY(m.exec(QStringLiteral("INSERT INTO 정비내역 (고객코드, 정비일자, 부품명, 판매금액) "
                                  "VALUES (?, '2005.12.31', '엔진오일', 30000)"),
                   {code}));
    Cursor c;
    QVERIFY(OpenQuery(
            shop.prompter(), m, c,
            QStringLiteral("SELECT 고객.고객명, 고객미수금.미수금, 정비내역.판매금액 "
                           "FROM 정비내역 LEFT JOIN 고객 ON 고객.고객코드 = 정비내역.고객코드 "
                           "LEFT JOIN 고객미수금 ON 고객미수금.고객코드 = 고객.고객코드")));
    QCOMPARE(c.recordCount(), 1);
    QCOMPARE(c.text(QStringLiteral("고객명")), QStringLiteral("홍길동"));
    QCOMPARE(c.value(QStringLiteral("미수금")).toLongLong(), 5000);
    QCOMPARE(c.value(QStringLiteral("판매금액")).toLongLong(), 30000);
}

void TestDatabase::walStoreOfAnEarlierVersionIsSwitched()
{
    // These constructor arguments leave the base store closed, so only the separate QSqlDatabase
    // connection below holds the file.
    TestShop shop(true, false);
    if (shop.onServer())
        QSKIP("journal modes and their files are the files' own");
    const DataPaths &paths = shop.stores().paths();
    QTemporaryDir crashed;
    const DataPaths after = DataPaths::fromRoot(crashed.path());
    QVERIFY(QDir().mkpath(after.dbsDir));
    {
        // An earlier version wrote in WAL mode; its last customer is still only in the log
        // when the machine stops (the files copied while it is open).
        QSqlDatabase earlier
                = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("earlier"));
        earlier.setDatabaseName(paths.basePath);
        QVERIFY(earlier.open());
        QSqlQuery q(earlier);
        // WAL mode with automatic checkpoints turned off keeps the insert only in the -wal file,
        // as the size check confirms.
        QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO 고객 (고객명) VALUES ('로그에만')")));
        QVERIFY(QFileInfo(paths.basePath + QStringLiteral("-wal")).size() > 0);
        // The store and its -wal file are copied into a second directory while the connection is
        // still open, so the copy looks like a store whose program stopped mid-run.
        for (const QString &suffix : {QString(), QStringLiteral("-wal")})
            QVERIFY(QFile::copy(paths.basePath + suffix, after.basePath + suffix));

        // While it runs, the file is not taken from it.
        Database db(QStringLiteral("while-open"));
        // openFile() must refuse a store another connection holds, with the "in use by another
        // program" message.
        QVERIFY(!db.openFile(paths.basePath, false));
        QCOMPARE(db.lastError(),
                 QStringLiteral("기초자료.db 화일을 다른 프로그램이 사용하고 있습니다. "
                                "그 프로그램을 닫고 다시 하십시오."));
        // The query is finished and the connection closed before this scope ends. QSqlQuery and
        // QSqlDatabase must be gone before removeDatabase(), or Qt reports the connection as still
        // in use.
        q.finish();
        earlier.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("earlier"));

    // Opening the copied store must recover the customer that was only in the log, switch to
    // Database::journalMode(), and leave no -wal file behind.
    Stores stores(after);
    QVERIFY(stores.openBase(shop.prompter()));
    QCOMPARE(stores.base().scalar(QStringLiteral("SELECT 고객명 FROM 고객")).toString(),
             QStringLiteral("로그에만"));
    QCOMPARE(stores.base().scalar(QStringLiteral("PRAGMA journal_mode")).toString(),
             Database::journalMode());
    QVERIFY(!QFileInfo::exists(after.basePath + QStringLiteral("-wal")));
    stores.closeAll();
}

void TestDatabase::saveWaitsOutALongSnapshot()
{
    // A backup's snapshot holds its marker and reads the base store for longer than a save
    // would otherwise wait; the save waits it out instead of failing.
    TestShop shop;
    if (shop.onServer())
        QSKIP("backup snapshots and their lock files are the files' own; server readers never "
              "hold off a writer");
    // The snapshot marker lives in the store directory under StoreLock::snapshotFileName().
    const QString dbs = shop.stores().paths().dbsDir;
    FileLock marker(QDir(dbs).filePath(StoreLock::snapshotFileName()));
    // The marker is taken on this thread before the reader starts. The reader thread releases it
    // only after its read transaction ends.
    QCOMPARE(marker.tryLock(), FileLock::Result::Locked);
    std::atomic<bool> reading {false};
    QString readError;
    // The thread captures shop, marker and readError by reference, so it must be waited for before
    // they go out of scope.
    std::unique_ptr<QThread> snapshot(QThread::create([&] {
        Database reader(QStringLiteral("snapshot"));
        // BEGIN followed by a read leaves a read transaction open on the base file for the whole
        // sleep.
        if (!reader.openFile(shop.stores().paths().basePath, false)
            || !reader.exec(QStringLiteral("BEGIN"))
            || !reader.scalar(QStringLiteral("SELECT count(*) FROM 고객")).isValid()) {
            readError = reader.lastError();
            return;
        }
        reading = true;
        QThread::msleep(6000);
        reader.exec(QStringLiteral("COMMIT"));
        reader.close();
        marker.unlock();
    }));
    snapshot->start();
    // QTRY_VERIFY polls while processing events until the thread has its transaction open or has
    // failed, and fails the test if neither happens before its timeout.
    QTRY_VERIFY(reading || !readError.isEmpty());
    QVERIFY2(readError.isEmpty(), qPrintable(readError));
    // The insert runs while the reader still holds its transaction and must succeed by waiting
    // rather than returning an error.
    const bool saved = shop.base().exec(QStringLiteral("INSERT INTO 고객 (고객명) VALUES (?)"),
                                        {QStringLiteral("홍길동")});
    // lastError() is taken right after the insert, before anything else can run on the connection.
    const QString error = shop.base().lastError();
    // The thread is joined before any assertion, because a failing QVERIFY returns at once and
    // would destroy the objects the thread still uses.
    snapshot->wait();
    QVERIFY2(saved, qPrintable(error));
    // Exactly the one saved customer is in the store afterwards.
    QCOMPARE(shop.base().scalar(QStringLiteral("SELECT count(*) FROM 고객")).toInt(), 1);
}

// QTEST_MAIN supplies main(): it creates the application object the tests need and runs every slot
// of TestDatabase.
QTEST_MAIN(TestDatabase)
#include "tst_database.moc"

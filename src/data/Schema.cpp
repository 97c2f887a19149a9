#include "Schema.h"

#include "ChangeRecord.h"
#include "Cursor.h"
#include "DataAccess.h"
#include "Database.h"
#include "Prompter.h"
#include "RoadTable.h"
#include "RowVersion.h"
#include "ServiceDueSummary.h"
#include "Transaction.h"
#include "UnpaidSince.h"

#include <QHash>
#include <QStringList>

namespace {

const QString kVersionTable = QStringLiteral("schema_version");

// The column types of the store's engine: text holds '' for an empty value, amounts are
// whole won.
struct Types
{
    explicit Types(const Database &db)
        : integer(db.dialect().integerType())
        , textType(db.dialect().textType())
        , counter(db.dialect().counterKey())
        , number(integer + QStringLiteral(" NOT NULL DEFAULT 0"))
        , text(textType + QStringLiteral(" NOT NULL DEFAULT ''"))
    { }
    QString integer;
    QString textType;
    QString counter;
    QString number;
    QString text;
};

QString customerTable(const Types &t)
{
    return QStringLiteral("CREATE TABLE 고객 ("
                          "고객코드 %1, "
                          "고객명 %2, 차량번호 %2, 차량명 %2, 차량색상 %2, 차량년식 %2, "
                          "보험회사 %2, 보험만기 %2, 검사만기 %2, 자택전화 %2, 직장전화 %2, "
                          "휴대폰 %2, 삐삐 %2, 소속회사 %2, 주민번호 %2, 등록일자 %2, "
                          "우편번호 %2, 주소 %2, 기타사항 %2)")
            .arg(t.counter, t.text);
}

QString catalogueTable(const Types &t, const QString &name)
{
    return QStringLiteral("CREATE TABLE %1 ("
                          "부품코드 %2, 부품명 %3, 규격 %3, 단위 %3, 판매단가 %4, 매입단가 %4)")
            .arg(name, t.counter, t.text, t.number);
}

QString bankbookTable(const Types &t)
{
    return QStringLiteral("CREATE TABLE 통장 (Code %1, line %1)").arg(t.number);
}

QString memoTable(const Types &t)
{
    return QStringLiteral("CREATE TABLE 메모장 (고객코드 %1, 메모 %2)").arg(t.number, t.text);
}

// The kept estimates: one 견적보관 row per estimate, its grid rows in 견적보관내역.
QStringList estimateTables(const Types &t)
{
    return {QStringLiteral("CREATE TABLE 견적보관 (견적코드 %1, "
                           "견적일자 %2, 고객명 %2, 차량번호 %2, 차량명 %2, 견적금액 %3)")
                    .arg(t.counter, t.text, t.number),
            QStringLiteral("CREATE TABLE 견적보관내역 (견적코드 %1, 행번호 %1, 부품명 %2, "
                           "규격 %2, 단위 %2, 단가 %1, 수량 %1, 금액 %1, 비고 %2)")
                    .arg(t.number, t.text),
            QStringLiteral("CREATE INDEX IX_견적보관내역_견적코드 ON 견적보관내역 "
                           "(견적코드, 행번호)"),
            QStringLiteral("CREATE INDEX IX_견적보관_견적일자 ON 견적보관 (견적일자, 견적코드)")};
}

QString noticeTable(const Types &t)
{
    return QStringLiteral("CREATE TABLE 안내장 (코드 %1, 안내장내역 %2)").arg(t.number, t.text);
}

QString estimateWorkTable(const Types &t)
{
    return QStringLiteral("CREATE TABLE 견적서 (부품명 %1, 규격 %1, 단위 %1, 단가 %2, 수량 %2, "
                          "금액 %2, 비고 %1)")
            .arg(t.text, t.number);
}

bool runAll(Database &db, const QStringList &statements)
{
    Transaction t(db);
    if (!t.isActive())
        return false;
    for (const QString &sql : statements) {
        if (!db.exec(sql))
            return false;
    }
    return t.commit();
}

struct IndexStep
{
    QString table;
    QString statement;
};

QList<IndexStep> baseIndexes()
{
    const auto step = [](const QString &name, const QString &table, const QString &columns) {
        return IndexStep {table,
                          QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                                  .arg(name, table, columns)};
    };
    return {
            step(QStringLiteral("IX_고객_고객명"), QStringLiteral("고객"),
                 QStringLiteral("고객명")),
            // Companies, and the inquiry's customers by company and name.
            step(QStringLiteral("IX_고객_소속회사_고객명"), QStringLiteral("고객"),
                 QStringLiteral("소속회사, 고객명")),
            // The inquiry's company tabs read each company's customers in vehicle order, so
            // that their first rows come before the last company's are read.
            step(QStringLiteral("IX_고객_소속회사_차량번호"), QStringLiteral("고객"),
                 QStringLiteral("소속회사, 차량번호, 고객코드")),
            // The inquiry reads customers in vehicle order and finds one vehicle exactly.
            step(QStringLiteral("IX_고객_차량번호"), QStringLiteral("고객"),
                 QStringLiteral("차량번호")),
            step(QStringLiteral("IX_고객_보험만기"), QStringLiteral("고객"),
                 QStringLiteral("보험만기")),
            step(QStringLiteral("IX_고객_검사만기"), QStringLiteral("고객"),
                 QStringLiteral("검사만기")),
            step(QStringLiteral("IX_고객미수금_고객코드"), QStringLiteral("고객미수금"),
                 QStringLiteral("고객코드")),
            step(QStringLiteral("IX_정비부품_부품명"), QStringLiteral("정비부품"),
                 QStringLiteral("부품명")),
            step(QStringLiteral("IX_참조부품_부품명"), QStringLiteral("참조부품"),
                 QStringLiteral("부품명")),
            step(QStringLiteral("IX_기타참조_gubun"), QStringLiteral("기타참조"),
                 QStringLiteral("gubun, id")),
            step(QStringLiteral("IX_메모장_고객코드"), QStringLiteral("메모장"),
                 QStringLiteral("고객코드")),
    };
}

// --- Version 1: the layout the program kept before versions were recorded -------------------

QStringList baseLayout(const Types &t)
{
    QStringList sql = {
            customerTable(t),
            QStringLiteral("CREATE TABLE 고객미수금 (고객코드 %1, 판매금액 %1, 할인 %1, "
                           "받을금액 %1, 입금액 %1, 미수금 %1)")
                    .arg(t.number),
            catalogueTable(t, QStringLiteral("정비부품")),
            catalogueTable(t, QStringLiteral("참조부품")),
            QStringLiteral("CREATE TABLE 기타참조 (id %1, name %2, gubun %2)")
                    .arg(t.counter, t.text),
            bankbookTable(t),
            QStringLiteral("CREATE INDEX PK ON 통장 (Code)"),
            QStringLiteral("CREATE TABLE 사용자등록 (코드 %1, 사용자명 %2, 정비업등록번호 %2, "
                           "사업자번호 %2, 대표자명 %2, 업태 %2, 업종 %2, 전화번호 %2, "
                           "팩스번호 %2, 우편번호 %2, 주소 %2)")
                    .arg(t.number, t.text),
            // 암호 may be Null in files brought from elsewhere; the program writes ''.
            QStringLiteral("CREATE TABLE 암호관리 (계정 %1, 암호 %2 DEFAULT '')")
                    .arg(t.text, t.textType),
            memoTable(t),
            noticeTable(t),
            estimateWorkTable(t),
    };
    sql << estimateTables(t);
    for (const IndexStep &index : baseIndexes())
        sql << index.statement;
    return sql;
}

// The lines by date, with the amounts, so that the sums of a day, a month or the year's chart
// are read from the index alone.
const char kDateIndex[] = "CREATE INDEX IF NOT EXISTS IX_정비내역_정비일자 "
                          "ON 정비내역 (정비일자, 정비코드, 금액, 활인, 판매금액, 입금액)";

QStringList maintenanceLayout(const Types &t)
{
    return {QStringLiteral("CREATE TABLE 정비내역 (정비코드 %1, "
                           "정비일자 %2, 구분 %2, 고객코드 %3, 부품코드 %3, 부품명 %2, 규격 %2, "
                           "판매단가 %3, 수량 %3, 금액 %3, 활인 %3, 판매금액 %3, 입금액 %3, "
                           "주행 %3, 정비담당 %2, 통장 %3, 상태 %4 NOT NULL DEFAULT 'A')")
                    .arg(t.counter, t.text, t.number, t.textType),
            // A customer's lines in ledger order, with the kind and the amounts, so that
            // balances and the inquiry's sums are read from the index alone.
            QStringLiteral("CREATE INDEX IF NOT EXISTS IX_정비내역_고객금액 "
                           "ON 정비내역 (고객코드, 정비일자, 정비코드, 구분, "
                           "금액, 활인, 판매금액, 입금액)"),
            QString::fromUtf8(kDateIndex)};
}

QStringList postalLayout(const Types &t)
{
    // Postal codes come from outside; the columns may hold Null as well as ''.
    const QString column = t.textType + QStringLiteral(" DEFAULT ''");
    return {QStringLiteral("CREATE TABLE 우편번호 (우편번호 %1, 시도 %1, 구군 %1, 동면 %1, "
                           "번지 %1)")
                    .arg(column),
            QStringLiteral("CREATE INDEX IF NOT EXISTS IX_우편번호_우편번호 "
                           "ON 우편번호 (우편번호)")};
}

QStringList layout(Database &db)
{
    const Types t(db);
    switch (db.store()) {
    case StoreId::Base:
        return baseLayout(t);
    case StoreId::Maintenance:
        return maintenanceLayout(t);
    case StoreId::Postal:
        return postalLayout(t);
    }
    return {};
}

// --- The numbered steps after version 1 ----------------------------------------------------

// Gives a table of an older layout a key: it is made again with the key, keeping the first
// row of each key in the order the rows were stored (the one every reader took) and every
// column as it was (select gives the old columns, Null made '' or 0 where the new column
// takes no Null). Rows without a key value were never found by anyone and are left out.
QStringList keyedCopy(Database &db, const QString &table, const QString &definition,
                      const QString &columns, const QString &select, const QString &key)
{
    const QString row = db.dialect().rowIdentity();
    const QString keyed = table + QStringLiteral("_keyed");
    QString where;
    if (!key.isEmpty()) {
        QStringList present;
        for (const QString &k : key.split(QStringLiteral(", ")))
            present << k + QStringLiteral(" IS NOT NULL");
        where = QStringLiteral(" WHERE %1 AND %2 IN (SELECT min(%2) FROM %3 GROUP BY %4)")
                        .arg(present.join(QStringLiteral(" AND ")), row, table, key);
    }
    return {QStringLiteral("CREATE TABLE %1 (%2)").arg(keyed, definition),
            QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4%5 ORDER BY %6")
                    .arg(keyed, columns, select, table, where, row),
            QStringLiteral("DROP TABLE %1").arg(table),
            QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(keyed, table)};
}

// Version 2 of the base store: every table has a key, so that no statement needs the
// engine's own row numbers.
bool keyBaseTables(Database &db)
{
    const Types t(db);
    const QString key = QStringLiteral(" PRIMARY KEY");
    const auto num = [](const char *c) {
        return QStringLiteral("coalesce(%1, 0)").arg(QString::fromUtf8(c));
    };
    const auto txt = [](const char *c) {
        return QStringLiteral("coalesce(%1, '')").arg(QString::fromUtf8(c));
    };
    QStringList sql;
    sql << keyedCopy(db, QStringLiteral("통장"),
                     QStringLiteral("Code %1, line %2").arg(t.integer + key, t.number),
                     QStringLiteral("Code, line"), QStringLiteral("Code, %1").arg(num("line")),
                     QStringLiteral("Code"));
    sql << keyedCopy(db, QStringLiteral("메모장"),
                     QStringLiteral("고객코드 %1, 메모 %2").arg(t.integer + key, t.text),
                     QStringLiteral("고객코드, 메모"),
                     QStringLiteral("고객코드, %1").arg(txt("메모")), QStringLiteral("고객코드"));
    sql << keyedCopy(db, QStringLiteral("고객미수금"),
                     QStringLiteral("고객코드 %1, 판매금액 %2, 할인 %2, 받을금액 %2, 입금액 %2, "
                                    "미수금 %2")
                             .arg(t.integer + key, t.number),
                     QStringLiteral("고객코드, 판매금액, 할인, 받을금액, 입금액, 미수금"),
                     QStringLiteral("고객코드, %1, %2, %3, %4, %5")
                             .arg(num("판매금액"), num("할인"), num("받을금액"), num("입금액"),
                                  num("미수금")),
                     QStringLiteral("고객코드"));
    sql << keyedCopy(db, QStringLiteral("안내장"),
                     QStringLiteral("코드 %1, 안내장내역 %2").arg(t.integer + key, t.text),
                     QStringLiteral("코드, 안내장내역"),
                     QStringLiteral("코드, %1").arg(txt("안내장내역")), QStringLiteral("코드"));
    sql << keyedCopy(db, QStringLiteral("사용자등록"),
                     QStringLiteral("코드 %1, 사용자명 %2, 정비업등록번호 %2, 사업자번호 %2, "
                                    "대표자명 %2, 업태 %2, 업종 %2, 전화번호 %2, 팩스번호 %2, "
                                    "우편번호 %2, 주소 %2")
                             .arg(t.integer + key, t.text),
                     QStringLiteral("코드, 사용자명, 정비업등록번호, 사업자번호, 대표자명, 업태, "
                                    "업종, 전화번호, 팩스번호, 우편번호, 주소"),
                     QStringLiteral("코드, %1, %2, %3, %4, %5, %6, %7, %8, %9")
                                     .arg(txt("사용자명"), txt("정비업등록번호"), txt("사업자번호"),
                                          txt("대표자명"), txt("업태"), txt("업종"),
                                          txt("전화번호"), txt("팩스번호"), txt("우편번호"))
                             + QStringLiteral(", ") + txt("주소"),
                     QStringLiteral("코드"));
    // 암호 keeps a Null: a Null first password means no password is asked for.
    sql << keyedCopy(
            db, QStringLiteral("암호관리"),
            QStringLiteral("계정 %1, 암호 %2 DEFAULT ''").arg(t.textType + key, t.textType),
            QStringLiteral("계정, 암호"), QStringLiteral("계정, 암호"), QStringLiteral("계정"));
    // The estimate on screen: its rows by row number, in the order they were written.
    sql << keyedCopy(db, QStringLiteral("견적서"),
                     QStringLiteral("행번호 %1, 부품명 %2, 규격 %2, 단위 %2, 단가 %3, 수량 %3, "
                                    "금액 %3, 비고 %2")
                             .arg(t.counter, t.text, t.number),
                     QStringLiteral("부품명, 규격, 단위, 단가, 수량, 금액, 비고"),
                     QStringLiteral("%1, %2, %3, %4, %5, %6, %7")
                             .arg(txt("부품명"), txt("규격"), txt("단위"), num("단가"), num("수량"),
                                  num("금액"), txt("비고")),
                     QString());
    sql << keyedCopy(db, QStringLiteral("견적보관내역"),
                     QStringLiteral("견적코드 %1, 행번호 %1, 부품명 %2, 규격 %2, 단위 %2, "
                                    "단가 %1, 수량 %1, 금액 %1, 비고 %2, "
                                    "PRIMARY KEY (견적코드, 행번호)")
                             .arg(t.number, t.text),
                     QStringLiteral("견적코드, 행번호, 부품명, 규격, 단위, 단가, 수량, 금액, 비고"),
                     QStringLiteral("견적코드, 행번호, %1, %2, %3, %4, %5, %6, %7")
                             .arg(txt("부품명"), txt("규격"), txt("단위"), num("단가"), num("수량"),
                                  num("금액"), txt("비고")),
                     QStringLiteral("견적코드, 행번호"));
    return runAll(db, sql);
}

// Version 2 of the postal store: a counter key in front of the rows as they came.
bool keyPostalTable(Database &db)
{
    const Types t(db);
    const QString column = t.textType + QStringLiteral(" DEFAULT ''");
    QStringList sql = keyedCopy(db, QStringLiteral("우편번호"),
                                QStringLiteral("id %1, 우편번호 %2, 시도 %2, 구군 %2, 동면 %2, "
                                               "번지 %2")
                                        .arg(t.counter, column),
                                QStringLiteral("우편번호, 시도, 구군, 동면, 번지"),
                                QStringLiteral("우편번호, 시도, 구군, 동면, 번지"), QString());
    sql << QStringLiteral("CREATE INDEX IF NOT EXISTS IX_우편번호_우편번호 ON 우편번호 (우편번호)");
    return runAll(db, sql);
}

// Version 3 of the base store: a kept estimate remembers the day and the customer its rows
// went to the ledger for. Stores of the program's last version without recorded versions
// may have the columns already.
bool addEstimateMark(Database &db)
{
    const Types t(db);
    const QStringList columns = db.columns(QStringLiteral("견적보관"));
    if (!columns.contains(QStringLiteral("이관일자"), Qt::CaseInsensitive)
        && !db.exec(QStringLiteral("ALTER TABLE 견적보관 ADD COLUMN 이관일자 %1").arg(t.text))) {
        return false;
    }
    return columns.contains(QStringLiteral("이관고객코드"), Qt::CaseInsensitive)
            || db.exec(QStringLiteral("ALTER TABLE 견적보관 ADD COLUMN 이관고객코드 %1")
                               .arg(t.number));
}

// The one-row table every store gets for checking an uncertain commit (see Transaction).
// Stores of the program's last version without recorded versions may have it already.
bool addCommitMark(Database &db)
{
    const Types t(db);
    const QString table = Database::commitMarkTable();
    if (!db.hasTable(table)
        && !db.exec(QStringLiteral("CREATE TABLE %1 (번호 %2 PRIMARY KEY, 표시 %3)")
                            .arg(table, t.integer, t.text))) {
        return false;
    }
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(db.ownTable(table))).toInt() > 0
            || db.exec(QStringLiteral("INSERT INTO %1 (번호, 표시) VALUES (1, '')")
                               .arg(db.ownTable(table)));
}

// Version 5 of the base store: the records several PCs edit carry a row version, so that a
// save made over another PC's newer save is refused instead of overwriting it. Rows already
// there start at 0.
bool addRowVersions(Database &db)
{
    const Types t(db);
    const QString column = RowVersion::column();
    for (const QString &table : RowVersion::tables()) {
        if (db.columns(table).contains(column, Qt::CaseInsensitive))
            continue;
        if (!db.exec(
                    QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, t.number)))
            return false;
    }
    return true;
}

// Version 4 of the postal store: the road-name addresses of the national postcode files,
// empty until the shop imports them.
bool addRoadTable(Database &db)
{
    return db.hasTable(RoadTable::name()) || RoadTable::createEmpty(db, RoadTable::name());
}

// Version 6 of the base store: the service intervals the reminders are made from, empty
// until the shop enters them or takes the starter set.
bool addServiceRules(Database &db)
{
    const Types t(db);
    return db.hasTable(QStringLiteral("정비주기"))
            || db.exec(
                    QStringLiteral("CREATE TABLE 정비주기 (주기코드 %1, 정비항목 %2, 부품코드 %3, "
                                   "검색어 %2, 주기거리 %3, 주기개월 %3, "
                                   "사용 %4 NOT NULL DEFAULT 1)")
                            .arg(t.counter, t.text, t.number, t.integer));
}

// Version 3 of the maintenance store: how a payment was made, and for cash whether a cash
// receipt was issued and its approval number. Every line stored before reads as cash without
// a receipt.
bool addPaymentMethod(Database &db)
{
    const Types t(db);
    const QStringList have = db.columns(QStringLiteral("정비내역"));
    const QList<std::pair<QString, QString>> columns
            = {{QStringLiteral("결제방법"), t.integer + QStringLiteral(" NOT NULL DEFAULT 1")},
               {QStringLiteral("현금영수증"), t.number},
               {QStringLiteral("승인번호"), t.text}};
    for (const auto &[name, type] : columns) {
        if (!have.contains(name, Qt::CaseInsensitive)
            && !db.exec(QStringLiteral("ALTER TABLE 정비내역 ADD COLUMN %1 %2").arg(name, type)))
            return false;
    }
    return true;
}

// Version 8 of the maintenance store: the index on the date takes the amounts as well.
bool widenDateIndex(Database &db)
{
    // A table of an older layout without the amounts keeps the index it has.
    const QStringList have = db.columns(QStringLiteral("정비내역"));
    for (const char *column : {"금액", "활인", "판매금액", "입금액"}) {
        if (!have.contains(QString::fromUtf8(column), Qt::CaseInsensitive))
            return true;
    }
    return db.exec(QStringLiteral("DROP INDEX IF EXISTS IX_정비내역_정비일자"))
            && db.exec(QString::fromUtf8(kDateIndex));
}

struct Step
{
    int version;
    bool (*run)(Database &db);
};

QList<Step> steps(StoreId store)
{
    switch (store) {
    case StoreId::Base:
        return {{2, &keyBaseTables},
                {3, &addEstimateMark},
                {4, &addCommitMark},
                {5, &addRowVersions},
                {6, &addServiceRules},
                {7, &ChangeRecord::addTable},
                {8, &ChangeRecord::renewTriggers},
                {9, &UnpaidSince::addColumn}};
    case StoreId::Maintenance:
        return {{2, &addCommitMark},
                {3, &addPaymentMethod},
                {4, &ChangeRecord::addTable},
                {5, &ServiceDueSummary::addTables},
                {6, &ChangeRecord::renewTriggers},
                {7, &ServiceDueSummary::numberDates},
                {8, &widenDateIndex}};
    case StoreId::Postal:
        return {{2, &keyPostalTable}, {3, &addCommitMark}, {4, &addRoadTable}};
    }
    return {};
}

bool setVersion(Database &db, int version)
{
    if (!db.hasTable(kVersionTable)
        && !db.exec(QStringLiteral("CREATE TABLE %1 (id %2 PRIMARY KEY, version %3)")
                            .arg(kVersionTable, Types(db).integer, Types(db).number))) {
        return false;
    }
    auto q = db.query(QStringLiteral("UPDATE %1 SET version = ? WHERE id = 1").arg(kVersionTable),
                      {version});
    if (!q)
        return false;
    return q->numRowsAffected() > 0
            || db.exec(
                    QStringLiteral("INSERT INTO %1 (id, version) VALUES (1, ?)").arg(kVersionTable),
                    {version});
}

// Runs the steps after `from`, each in a transaction of its own with its version number.
bool runSteps(Database &db, int from)
{
    for (const Step &step : steps(db.store())) {
        if (step.version <= from)
            continue;
        Transaction t(db);
        if (!t.isActive() || !step.run(db) || !setVersion(db, step.version) || !t.commit())
            return false;
    }
    return true;
}

} // namespace

int Schema::currentVersion(StoreId store)
{
    int version = 1;
    for (const Step &step : steps(store))
        version = std::max(version, step.version);
    return version;
}

int Schema::storedVersion(Database &db)
{
    if (!db.hasTable(kVersionTable))
        return 0;
    return db.scalar(QStringLiteral("SELECT version FROM %1 WHERE id = 1").arg(kVersionTable))
            .toInt();
}

QStringList Schema::keyColumns(const QString &table)
{
    // Version 2 gave every table of the older layout a key; the counters were keys from the
    // start.
    static const QHash<QString, QStringList> keys = {
            {QStringLiteral("고객"), {QStringLiteral("고객코드")}},
            {QStringLiteral("고객미수금"), {QStringLiteral("고객코드")}},
            {QStringLiteral("정비부품"), {QStringLiteral("부품코드")}},
            {QStringLiteral("참조부품"), {QStringLiteral("부품코드")}},
            {QStringLiteral("기타참조"), {QStringLiteral("id")}},
            {QStringLiteral("통장"), {QStringLiteral("Code")}},
            {QStringLiteral("사용자등록"), {QStringLiteral("코드")}},
            {QStringLiteral("암호관리"), {QStringLiteral("계정")}},
            {QStringLiteral("메모장"), {QStringLiteral("고객코드")}},
            {QStringLiteral("안내장"), {QStringLiteral("코드")}},
            {QStringLiteral("견적서"), {QStringLiteral("행번호")}},
            {QStringLiteral("견적보관"), {QStringLiteral("견적코드")}},
            {QStringLiteral("견적보관내역"),
             {QStringLiteral("견적코드"), QStringLiteral("행번호")}},
            {QStringLiteral("정비내역"), {QStringLiteral("정비코드")}},
            {QStringLiteral("정비주기"), {QStringLiteral("주기코드")}},
            {ServiceDueSummary::table(), {QStringLiteral("고객코드"), QStringLiteral("주기코드")}},
            {ServiceDueSummary::rulesTable(), {QStringLiteral("주기코드")}},
            {QStringLiteral("우편번호"), {QStringLiteral("id")}},
            {RoadTable::name(), {QStringLiteral("id")}},
            {RoadTable::staging(), {QStringLiteral("id")}},
            {kVersionTable, {QStringLiteral("id")}},
            {Database::commitMarkTable(), {QStringLiteral("번호")}},
            {SqlDialect::changeTable(), {QStringLiteral("번호")}},
    };
    return keys.value(table.toLower());
}

bool Schema::create(Database &db)
{
    Transaction t(db);
    if (!t.isActive() || !db.createOwnSchema())
        return false;
    for (const QString &sql : layout(db)) {
        if (!db.exec(sql))
            return false;
    }
    return setVersion(db, 1) && runSteps(db, 1) && t.commit();
}

QString Schema::newerMessage(StoreId store, int stored)
{
    return QStringLiteral("%1 자료는 이 프로그램보다 새 판의 Torvik으로 만들어졌습니다 "
                          "(자료 판 %2, 이 프로그램은 %3까지 압니다).\n"
                          "자료는 그대로 두었습니다. 새 판의 프로그램을 설치한 뒤 다시 "
                          "시작하십시오.")
            .arg(SqlDialect::storeName(store))
            .arg(stored)
            .arg(currentVersion(store));
}

Schema::Outcome Schema::upgrade(Prompter &prompter, Database &db)
{
    const int stored = storedVersion(db);
    if (stored > currentVersion(db.store())) {
        ShowMsg(prompter, newerMessage(db.store(), stored), QStringLiteral("자료 판"));
        return Outcome::Newer;
    }
    const auto failed = [&] {
        ShowMsg(prompter, db.lastError(), QStringLiteral("Error"));
        return Outcome::Failed;
    };
    if (stored == 0) {
        if (db.tables().isEmpty())
            return create(db) ? Outcome::Ready : failed();
        // A file from before versions: what it lacks is added, as the program always did.
        switch (db.store()) {
        case StoreId::Base:
            if (!upgradeOlderBase(prompter, db))
                return Outcome::Failed;
            break;
        case StoreId::Maintenance:
            addLineFlags(prompter, db);
            ensureMaintenanceIndexes(db);
            break;
        case StoreId::Postal:
            break;
        }
        Transaction t(db);
        if (!t.isActive() || !setVersion(db, 1) || !t.commit())
            return failed();
    }
    return runSteps(db, std::max(stored, 1)) ? Outcome::Ready : failed();
}

bool Schema::upgradeBase(Prompter &prompter, Database &db)
{
    return upgrade(prompter, db) == Outcome::Ready && startRecording(prompter, db);
}

bool Schema::upgradeMaintenance(Prompter &prompter, Database &db)
{
    return upgrade(prompter, db) == Outcome::Ready && fillUnpaidSince(prompter, db)
            && startRecording(prompter, db);
}

bool Schema::fillUnpaidSince(Prompter &prompter, Database &db)
{
    // The dates the base store's upgrade could not work out: the lines are here.
    Transaction t(db);
    if (t.isActive() && UnpaidSince::fillUnknown(db) && t.commit())
        return true;
    ShowMsg(prompter, db.lastError(), QStringLiteral("Error"));
    return false;
}

bool Schema::startRecording(Prompter &prompter, Database &db)
{
    if (ChangeRecord::start(db))
        return true;
    ShowMsg(prompter, db.lastError(), QStringLiteral("Error"));
    return false;
}

bool Schema::upgradeOlderBase(Prompter &prompter, Database &db)
{
    addRegistrationNumber(prompter, db);
    if (!ensureBankbookTable(db)) {
        ShowMsg(prompter, db.lastError(), QStringLiteral("Error"));
        return false;
    }
    fillBankbookRows(prompter, db);
    if (!ensureMemoTable(db)) {
        ShowMsg(prompter, db.lastError(), QStringLiteral("Error"));
        return false;
    }
    if (!ensureEstimateTables(db)) {
        ShowMsg(prompter, db.lastError(), QStringLiteral("Error"));
        return false;
    }
    if (!ensureNoticeTable(db)) {
        ShowMsg(prompter, db.lastError(), QStringLiteral("Error"));
        return false;
    }
    ensureBaseIndexes(db);
    return true;
}

void Schema::addRegistrationNumber(Prompter &prompter, Database &db)
{
    DAO_AddField(prompter, db, QStringLiteral("사용자등록"), QStringLiteral("정비업등록번호"),
                 FieldType::Text, 30, true,
                 QStringLiteral("UPDATE 사용자등록 Set 정비업등록번호 = ''"));
}

bool Schema::ensureBankbookTable(Database &db)
{
    if (db.hasTable(QStringLiteral("통장")))
        return true;
    return runAll(db, {bankbookTable(Types(db)), QStringLiteral("CREATE INDEX PK ON 통장 (Code)")});
}

void Schema::fillBankbookRows(Prompter &prompter, Database &db)
{
    Cursor customers;
    Cursor bankbook;
    if (!OpenTbl(prompter, db, customers, QStringLiteral("select 고객코드 from 고객"))
        || !OpenTbl(prompter, db, bankbook, QStringLiteral("select code from 통장"))) {
        return;
    }
    if (customers.isEmpty() || !bankbook.isEmpty())
        return;
    Transaction t(db);
    for (customers.moveFirst(); !customers.eof(); customers.moveNext()) {
        if (!db.exec(QStringLiteral("INSERT INTO 통장 (Code, line) VALUES (?, 0)"),
                     {customers.value(0)})) {
            ShowMsg(prompter, db.lastError(), QStringLiteral("Error"));
            return;
        }
    }
    t.commit();
}

bool Schema::ensureMemoTable(Database &db)
{
    if (db.hasTable(QStringLiteral("메모장")))
        return true;
    return runAll(db, {memoTable(Types(db))});
}

bool Schema::ensureEstimateTables(Database &db)
{
    QStringList sql;
    if (!db.hasTable(QStringLiteral("견적서")))
        sql << estimateWorkTable(Types(db));
    if (!db.hasTable(QStringLiteral("견적보관")))
        sql << estimateTables(Types(db));
    return sql.isEmpty() || runAll(db, sql);
}

bool Schema::ensureNoticeTable(Database &db)
{
    if (db.hasTable(QStringLiteral("안내장")))
        return true;
    return runAll(db, {noticeTable(Types(db))});
}

bool Schema::ensureBaseIndexes(Database &db)
{
    // An older store may lack one of the tables; its index comes with the table.
    QStringList sql;
    for (const IndexStep &index : baseIndexes()) {
        if (db.hasTable(index.table))
            sql << index.statement;
    }
    // Replaced by the index on company and name.
    if (db.hasTable(QStringLiteral("고객")))
        sql << QStringLiteral("DROP INDEX IF EXISTS IX_고객_소속회사");
    return runAll(db, sql);
}

void Schema::addLineFlags(Prompter &prompter, Database &db)
{
    DAO_AddField(prompter, db, QStringLiteral("정비내역"), QStringLiteral("통장"), FieldType::Long,
                 0, false, QStringLiteral("UPDATE 정비내역 Set 통장 = 0"));
    DAO_AddField(prompter, db, QStringLiteral("정비내역"), QStringLiteral("상태"), FieldType::Text,
                 1, true, QStringLiteral("UPDATE 정비내역 Set 상태 = 'A'"));
}

bool Schema::ensureMaintenanceIndexes(Database &db)
{
    if (!db.hasTable(QStringLiteral("정비내역")))
        return false;
    // A customer's lines in ledger order, with the kind and the amounts, so that balances
    // and the inquiry's sums are read from the index alone. It takes the place of the
    // earlier index on the first three columns, which is dropped once it exists.
    const bool byCustomer
            = runAll(db,
                     {QStringLiteral("CREATE INDEX IF NOT EXISTS IX_정비내역_고객금액 "
                                     "ON 정비내역 (고객코드, 정비일자, 정비코드, 구분, "
                                     "금액, 활인, 판매금액, 입금액)"),
                      QStringLiteral("DROP INDEX IF EXISTS IX_정비내역_고객")});
    const bool byDate = runAll(db, {QString::fromUtf8(kDateIndex)});
    return byCustomer && byDate;
}

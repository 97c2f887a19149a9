/*
 * Exercises the change record that store actions on a TestShop leave behind, and ChangeUndo, which
 * reads those rows back to reverse the latest action about a customer. RecordedShop builds a shop
 * with one customer and one service line. It starts recording on the base connection and then
 * empties the change table in both databases, so each test sees only rows written by its own
 * actions. The tests check each row's table, action, PC, date and changed fields, and that one
 * action's rows share a batch. They also cover filtering, that a refused transaction leaves no
 * row, and undo outcomes, including a refusal when the data changed after the action.
 */
#include "ChangeRecord.h"
#include "ChangeStore.h"
#include "ChangeUndo.h"
#include "CodeStore.h"
#include "CustomerStore.h"
#include "Estimate.h"
#include "EstimateStore.h"
#include "LedgerStore.h"
#include "MemoStore.h"
#include "PartStore.h"
#include "ShopStore.h"
#include "TestShop.h"

#include <QDate>
#include <QSysInfo>
#include <QtTest>

namespace {

// A shop whose connections say who writes (the maintenance one does once it is brought up
// to date, the base one at login), with one customer and a service line, and a change record
// emptied after them.
struct RecordedShop
{
    RecordedShop()
    {
        // The returned customer code owns the service line below and is the customer the tests
        // filter and undo by.
        customer = shop.addCustomer("김철수", "서울12가3456");
        LedgerLine l;
        l.customer = customer;
        l.date = "2026.12.01";
        l.text = "엔진오일";
        l.price = 50000;
        l.quantity = 1;
        // Amounts are derived from price and quantity, so this line starts at 50000; the line~
        // data row expects 50000 → 100000 once quantity goes from 1 to 2.
        l.computeAmounts();
        line = LedgerStore(shop.stores()).insertLine(l);
        // Recording starts only after the setup writes, and the DELETE that follows clears
        // whatever either connection recorded so far, so row counts in the tests start from zero.
        ChangeRecord::start(shop.base());
        for (Database *db : {&shop.base(), &shop.maintenance()})
            db->exec("DELETE FROM 변경기록");
    }

    // An empty filter lists every row; the erase check in neverKeepsAResidentNumbersBackPart
    // relies on the newest row coming first.
    QList<ChangeRow> rows(const ChangeFilter &filter = {})
    {
        return ChangeStore(shop.stores()).list(filter).value();
    }

    TestShop shop;
    qint64 customer = 0;
    qint64 line = 0;
};

// In a fresh RecordedShop the customer has exactly one line, the one from the constructor, so
// constFirst is that line.
LedgerLine lineOf(RecordedShop &s)
{
    const auto lines = LedgerStore(s.shop.stores()).lines(s.customer).value();
    return lines.constFirst();
}

} // namespace

class TestChangeRecord : public QObject
{
    Q_OBJECT

private slots:
    void writesARowForEveryKindOfChange_data();
    void writesARowForEveryKindOfChange();
    void neverKeepsAResidentNumbersBackPart();
    void aFailedActionLeavesNoRow();
    void anActionsRowsShareTheirBatch();
    void listsByPeriodCustomerKindAndPc();
    void leavesOutConnectionsThatDidNotSayWhoWrites();
    void undoesTheLastSlip_data();
    void undoesTheLastSlip();
    void refusesAnUndoOfWhatChangedSince();
    void aDeletedLineWhoseCodeWasTakenComesBackUnderANewOne();
};

// Each row names a change key dispatched in the test, the table and action word its change row
// must carry, and lines that must appear among that row's changes. In the customer changed row,
// the empty space before the arrow is the old, empty mobile number.
void TestChangeRecord::writesARowForEveryKindOfChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("customer added") << "customer+"
                                    << "고객"
                                    << "추가" << QStringList {"고객명: 이영희"};
    QTest::newRow("customer changed, only what changed")
            << "customer~"
            << "고객"
            << "수정" << QStringList {"휴대폰:  → 010-1234-5678"};
    QTest::newRow("line added") << "line+"
                                << "정비내역"
                                << "추가" << QStringList {"부품명: 타이어", "판매금액: 240000"};
    QTest::newRow("line changed") << "line~"
                                  << "정비내역"
                                  << "수정"
                                  << QStringList {"수량: 1 → 2", "판매금액: 50000 → 100000",
                                                  "금액: 50000 → 100000"};
    QTest::newRow("line deleted") << "line-"
                                  << "정비내역"
                                  << "삭제" << QStringList {"부품명: 엔진오일"};
    QTest::newRow("payment") << "payment"
                             << "정비내역"
                             << "추가" << QStringList {"입금액: 30000", "부품명: < 입금 >"};
    QTest::newRow("memo added") << "memo+"
                                << "메모장"
                                << "추가" << QStringList {"메모: 단골"};
    QTest::newRow("memo changed") << "memo~"
                                  << "메모장"
                                  << "수정" << QStringList {"메모: 단골 → 단골, 현금"};
    QTest::newRow("memo deleted") << "memo-"
                                  << "메모장"
                                  << "삭제" << QStringList {"메모: 단골"};
    QTest::newRow("estimate") << "estimate"
                              << "견적보관내역"
                              << "추가" << QStringList {"부품명: 브레이크패드"};
    QTest::newRow("code") << "code"
                          << "기타참조"
                          << "추가" << QStringList {"이름: 박정비"};
    QTest::newRow("code removed") << "code-"
                                  << "기타참조"
                                  << "삭제" << QStringList {"이름: 박정비"};
    QTest::newRow("part changed") << "part~"
                                  << "정비부품"
                                  << "수정" << QStringList {"판매단가: 9000 → 9500"};
    QTest::newRow("shop record") << "shop"
                                 << "사용자등록"
                                 << "추가" << QStringList {"사용자명: 토르빅카센터"};
}

void TestChangeRecord::writesARowForEveryKindOfChange()
{
    QFETCH(QString, change);
    QFETCH(QString, table);
    QFETCH(QString, action);
    QFETCH(QStringList, shown);

    // A fresh shop per data row, so rows from other changes never mix in.
    RecordedShop s;
    Stores &stores = s.shop.stores();
    if (change == "customer+") {
        CustomerRecord r;
        r[CustomerRecord::Name] = "이영희";
        r[CustomerRecord::VehicleRegion] = "경기";
        r[CustomerRecord::VehicleNumber] = "34나5678";
        QVERIFY(CustomerStore(stores).insert(r) > 0);
    } else if (change == "customer~") {
        const CustomerRecord loaded = CustomerStore(stores).load(s.customer).value();
        CustomerRecord r = loaded;
        r[CustomerRecord::Mobile] = "010-1234-5678";
        // update gets both the edited and the loaded record, and the test later requires the
        // changes to list only the differing field.
        QCOMPARE(CustomerStore(stores).update(r, loaded), CustomerStore::UpdateResult::Updated);
    } else if (change == "line+") {
        LedgerLine l;
        l.customer = s.customer;
        l.date = "2026.12.02";
        l.text = "타이어";
        l.price = 60000;
        l.quantity = 4;
        l.computeAmounts();
        QVERIFY(LedgerStore(stores).insertLine(l) > 0);
    } else if (change == "line~") {
        LedgerLine l = lineOf(s);
        l.quantity = 2;
        l.computeAmounts();
        QVERIFY(LedgerStore(stores).updateLine(l));
    } else if (change == "line-") {
        QVERIFY(LedgerStore(stores).deleteLine(s.line, s.customer));
    } else if (change == "payment") {
        QVERIFY(LedgerStore(stores).insertPayment(s.customer, "2026.12.03", 30000) > 0);
    } else if (change.startsWith("memo")) {
        // memo~ and memo- first save a memo and then overwrite it. An empty text over an existing
        // memo is expected to come out as a delete row.
        MemoStore memos(s.shop.base());
        QVERIFY(memos.save(s.customer, "단골", false));
        if (change == "memo~")
            QVERIFY(memos.save(s.customer, "단골, 현금", true));
        if (change == "memo-")
            QVERIFY(memos.save(s.customer, QString(), true));
    } else if (change == "estimate") {
        Estimate e;
        e.customerName = "김철수";
        // Brace order follows EstimateRow's field order: row 1, the part name, then price 80000,
        // quantity 1 and amount 80000 among the other fields.
        e.rows << EstimateRow {1, "브레이크패드", {}, {}, 80000, 1, 80000, {}};
        QVERIFY(EstimateStore(stores).save(e) > 0);
    } else if (change.startsWith("code")) {
        CodeStore codes(s.shop.base());
        const qint64 id = codes.add("정비담당", "박정비");
        QVERIFY(id > 0);
        if (change == "code-")
            QVERIFY(codes.remove(id));
    } else if (change == "part~") {
        PartStore parts(s.shop.base(), PartTable::Catalogue);
        // Only the price differs between insert and update, so exactly one change line, 9000 →
        // 9500, is expected.
        const qint64 code = parts.insert({0, "에어필터", {}, {}, 9000, 5000, 0});
        PartRecord p = parts.load(code).value();
        p.price = 9500;
        QCOMPARE(parts.update(p), RowVersion::Outcome::Saved);
    } else if (change == "shop") {
        // A list of kFieldCount empty strings with only the first field set; saved against kNoRow,
        // the expected action is an add.
        QStringList fields(ShopStore::kFieldCount);
        fields[0] = "토르빅카센터";
        QCOMPARE(ShopStore(stores, s.shop.prompter()).save(fields, ShopStore::kNoRow, 0),
                 RowVersion::Outcome::Saved);
    }

    const QList<ChangeRow> rows = s.rows();
    QVERIFY(!rows.isEmpty());
    // memo~, memo-, code- and the part case write more than one row. Since the list is newest
    // first, the first row of the wanted table is the later action.
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [&](const ChangeRow &r) { return r.table == table; });
    QVERIFY2(it != rows.end(), qPrintable(table));
    const ChangeRow &row = *it;
    QCOMPARE(row.action, action);
    QVERIFY(!row.key.isEmpty());
    // The pc column holds the host name, and the time starts with the date in yyyy.MM.dd form.
    QCOMPARE(row.pc, QSysInfo::machineHostName());
    QCOMPARE(row.time.left(10), QDate::currentDate().toString("yyyy.MM.dd"));
    const QStringList changes = row.changes();
    for (const QString &line : shown)
        QVERIFY2(changes.contains(line), qPrintable(changes.join(" | ")));
    if (action == "수정") {
        // An update records only what changed, never the row version.
        QCOMPARE(changes.size(), shown.size());
    }
    // Rows of customer-bound tables carry the customer code so they can be filtered and undone per
    // customer.
    if (table == "고객" || table == "정비내역" || table == "메모장")
        QVERIFY(row.customer > 0);
}

void TestChangeRecord::neverKeepsAResidentNumbersBackPart()
{
    RecordedShop s;
    Stores &stores = s.shop.stores();
    CustomerRecord r;
    r[CustomerRecord::Name] = "최민수";
    r[CustomerRecord::ResidentFirst] = "800101";
    r[CustomerRecord::ResidentSecond] = "1234567";
    const qint64 code = CustomerStore(stores).insert(r);
    QVERIFY(code > 0);
    // The table was emptied in setup, so the newest row is this insert.
    const QStringList added = s.rows().constFirst().changes();
    QVERIFY2(added.contains("주민번호 앞자리: 800101"), qPrintable(added.join(" | ")));

    // Only the back part changed: nothing to record.
    const CustomerRecord loaded = CustomerStore(stores).load(code).value();
    CustomerRecord changed = loaded;
    changed[CustomerRecord::ResidentSecond] = "2345678";
    QCOMPARE(CustomerStore(stores).update(changed, loaded), CustomerStore::UpdateResult::Updated);
    // A change only to the back part adds no row: the count stays at the single insert row.
    QCOMPARE(s.rows().size(), 1);

    // The erase is one row of its own, with how many, not what.
    QCOMPARE(CustomerStore(stores).eraseResidentBackParts(), std::optional<int>(1));
    const QList<ChangeRow> rows = s.rows();
    QCOMPARE(rows.size(), 2);
    // The erase is the newest row, its only change being the number of customers touched.
    QCOMPARE(rows.constFirst().action, QString("주민번호 뒷자리 지우기"));
    QCOMPARE(rows.constFirst().changes(), QStringList {"고객 수: 1"});
    for (const ChangeRow &row : rows) {
        // "234567" occurs in both "1234567" and "2345678", so this one check covers the old and
        // the new back part.
        QVERIFY(!row.before.contains("234567"));
        QVERIFY(!row.after.contains("234567"));
    }
}

void TestChangeRecord::aFailedActionLeavesNoRow()
{
    RecordedShop s;
    // The customer's delete goes through both stores in one transaction; its last statement
    // is refused, so the customer's delete and its row are undone with it.
    QVERIFY(s.shop.refuseWrites(s.shop.maintenance(), "정비내역", "DELETE", "거부"));
    QVERIFY(!CustomerStore(s.shop.stores()).remove(s.customer));
    QVERIFY(s.rows().isEmpty());
    // load still succeeds, so the customer's delete was rolled back along with its change row.
    QVERIFY(CustomerStore(s.shop.stores()).load(s.customer));
}

void TestChangeRecord::anActionsRowsShareTheirBatch()
{
    RecordedShop s;
    // The payment is a separate, earlier action; its add row must get its own batch.
    QVERIFY(LedgerStore(s.shop.stores()).insertPayment(s.customer, "2026.12.03", 30000) > 0);
    QVERIFY(CustomerStore(s.shop.stores()).remove(s.customer));
    const QList<ChangeRow> rows = s.rows();
    QList<ChangeRow> deletes;
    for (const ChangeRow &row : rows) {
        if (row.action == "삭제")
            deletes << row;
    }
    // The customer and both of its lines, in one action.
    QCOMPARE(deletes.size(), 3);
    QVERIFY(!deletes.constFirst().batch.isEmpty());
    for (const ChangeRow &row : std::as_const(deletes)) {
        QCOMPARE(row.batch, deletes.constFirst().batch);
        QCOMPARE(row.customer, s.customer);
    }
    // After setup cleared the table, the payment is the only add, so this finds its row.
    const auto payment = std::find_if(rows.begin(), rows.end(),
                                      [](const ChangeRow &r) { return r.action == "추가"; });
    QVERIFY(payment != rows.end());
    QVERIFY(payment->batch != deletes.constFirst().batch);
}

void TestChangeRecord::listsByPeriodCustomerKindAndPc()
{
    RecordedShop s;
    // Adding this customer after recording started writes an add row for it, which the
    // customer-list filter below counts.
    const qint64 other = s.shop.addCustomer("이영희", "경기34나5678");
    QVERIFY(MemoStore(s.shop.base()).save(s.customer, "단골", false));
    QVERIFY(LedgerStore(s.shop.stores()).insertPayment(other, "2026.12.03", 1000) > 0);
    QVERIFY(CodeStore(s.shop.base()).add("정비담당", "박정비") > 0);

    const QString today = QDate::currentDate().toString("yyyy.MM.dd");
    const QString tomorrow = QDate::currentDate().addDays(1).toString("yyyy.MM.dd");
    const auto count = [&](const ChangeFilter &f) {
        return s.rows(f).size();
    };
    // ChangeFilter fields as used here: from date, to date, a single customer (0 for any), kinds,
    // PC, and a list of customers.
    const int all = count({});
    QVERIFY(all >= 4); // the customer added, the memo, the payment, the code
    // Today to today includes every row, so both bounds take whole days.
    QCOMPARE(count({today, today, 0, {}, {}, {}}), all);
    QCOMPARE(count({tomorrow, {}, 0, {}, {}, {}}), 0);
    QCOMPARE(count({{}, QDate::currentDate().addDays(-1).toString("yyyy.MM.dd"), 0, {}, {}, {}}),
             0);
    // Only the memo is about the first customer, since its own add happened before the table was
    // emptied.
    QCOMPARE(count({{}, {}, s.customer, {}, {}, {}}), 1);
    QCOMPARE(count({{}, {}, other, {"정비내역·입금"}, {}, {}}), 1);
    QCOMPARE(count({{}, {}, 0, {"코드", "메모"}, {}, {}}), 2);
    QCOMPARE(count({{}, {}, 0, {}, QSysInfo::machineHostName(), {}}), all);
    QCOMPARE(count({{}, {}, 0, {}, "다른PC", {}}), 0);
    // other matches its add row and its payment; 999 matches nothing, giving 2.
    QCOMPARE(count({{}, {}, 0, {}, {}, QList<qint64> {other, 999}}), 2);
    // An explicit empty customer list matches nothing, unlike the {} left out in the other
    // filters.
    QCOMPARE(count({{}, {}, 0, {}, {}, QList<qint64> {}}), 0);
    // computers lists each PC that wrote rows, here only this host.
    QCOMPARE(ChangeStore(s.shop.stores()).computers().value(),
             QStringList {QSysInfo::machineHostName()});
}

void TestChangeRecord::leavesOutConnectionsThatDidNotSayWhoWrites()
{
    // A move to the server, a restore or another program writes without saying who.
    TestShop shop;
    shop.addCustomer("김철수", "서울12가3456");
    // Before start the base connection writes without recording.
    QCOMPARE(shop.base().scalar("SELECT count(*) FROM 변경기록").toInt(), 0);
    ChangeRecord::start(shop.base());
    shop.addCustomer("이영희", "경기34나5678");
    QCOMPARE(shop.base().scalar("SELECT count(*) FROM 변경기록").toInt(), 1);
}

namespace {

// What the customer's ledger shows: every line as stored and the receivable summary.
QStringList ledgerOf(RecordedShop &s, qint64 customer)
{
    LedgerStore ledger(s.shop.stores());
    QStringList text;
    const QList<LedgerLine> lines = ledger.lines(customer).value();
    for (const LedgerLine &l : lines) {
        // One text per line, code|date|text|quantity|due|paid|mileage; arg(l.date, l.text) fills
        // %2 and %3 in one call.
        text << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                        .arg(l.lineCode)
                        .arg(l.date, l.text)
                        .arg(l.quantity)
                        .arg(l.due)
                        .arg(l.paid)
                        .arg(l.mileage);
    }
    // With no stored summary, for example once the customer is deleted, a default summary is used.
    const ReceivableSummary sum = ledger.storedSummary(customer).value_or(ReceivableSummary {});
    // The receivable shown is due minus paid, e.g. 50000 due and 30000 paid gives 20000.
    text << QStringLiteral("미수금 %1, 입금 %2").arg(sum.due - sum.paid).arg(sum.paid);
    return text;
}

QString since()
{
    // A time a minute back, in the same yyyy.MM.dd HH:mm:ss form as row times, passed to
    // ChangeUndo as where the actions it looks at begin.
    return QDateTime::currentDateTime().addSecs(-60).toString("yyyy.MM.dd HH:mm:ss");
}

} // namespace

// The description is the table and the action, with the line's part name in parentheses for ledger
// rows.
void TestChangeRecord::undoesTheLastSlip_data()
{
    QTest::addColumn<QString>("slip");
    QTest::addColumn<QString>("description");
    QTest::newRow("a changed line") << "line~"
                                    << "정비내역 수정 (엔진오일)";
    QTest::newRow("a deleted line") << "line-"
                                    << "정비내역 삭제 (엔진오일)";
    QTest::newRow("a payment") << "payment"
                               << "정비내역 추가 (< 입금 >)";
    QTest::newRow("a customer deleted") << "customer-"
                                        << "고객 삭제";
}

void TestChangeRecord::undoesTheLastSlip()
{
    QFETCH(QString, slip);
    QFETCH(QString, description);

    RecordedShop s;
    Stores &stores = s.shop.stores();
    LedgerStore ledger(stores);
    // The snapshot includes line codes, so a restored line must come back under its old code to
    // compare equal.
    const QStringList before = ledgerOf(s, s.customer);
    // An earlier action of the session stays as it is.
    const qint64 other = s.shop.addCustomer("이영희", "경기34나5678");
    // This earlier action about another customer must survive the undo and still be found for that
    // customer afterwards.
    QVERIFY(ledger.insertPayment(other, "2026.12.02", 5000) > 0);

    if (slip == "line~") {
        LedgerLine l = lineOf(s);
        l.quantity = 3;
        l.computeAmounts();
        QVERIFY(ledger.updateLine(l));
    } else if (slip == "line-") {
        QVERIFY(ledger.deleteLine(s.line, s.customer));
    } else if (slip == "payment") {
        QVERIFY(ledger.insertPayment(s.customer, "2026.12.03", 30000) > 0);
    } else {
        QVERIFY(CustomerStore(stores).remove(s.customer));
    }
    // Guards against a slip that changed nothing, which would make the later equality check pass
    // trivially.
    QVERIFY(ledgerOf(s, s.customer) != before);

    ChangeUndo undo(stores, since());
    // last picks the latest action about this customer since the given time.
    const auto action = undo.last(s.customer);
    QVERIFY(action);
    QCOMPARE(action->description(), description);
    QCOMPARE(undo.undo(*action), ChangeUndo::Outcome::Undone);
    // The whole ledger text, summary included, must match the state before the slip.
    QCOMPARE(ledgerOf(s, s.customer), before);
    if (slip == "customer-") {
        const auto back = CustomerStore(stores).load(s.customer);
        QVERIFY(back);
        QCOMPARE(back->fields[CustomerRecord::Name], QString("김철수"));
    }

    // The undo is recorded, and is not itself the next thing to undo: that is the earlier
    // payment of the other customer only where it is about the customer on screen.
    const QList<ChangeRow> rows = s.rows();
    const auto note = std::find_if(rows.begin(), rows.end(), [](const ChangeRow &r) {
        return r.action == ChangeUndo::undoAction();
    });
    QVERIFY(note != rows.end());
    QVERIFY2(note->changes().constFirst().endsWith(description),
             qPrintable(note->changes().join(" | ")));
    // The undo's own row is not offered for undo, and no earlier action about this customer is
    // left, so nothing is found.
    QVERIFY(!ChangeUndo(stores, since()).last(s.customer));
    QVERIFY(ChangeUndo(stores, since()).last(other));
}

void TestChangeRecord::refusesAnUndoOfWhatChangedSince()
{
    RecordedShop s;
    LedgerStore ledger(s.shop.stores());
    LedgerLine l = lineOf(s);
    l.quantity = 3;
    l.computeAmounts();
    QVERIFY(ledger.updateLine(l));
    // The action is captured before the second edit, so it still describes the first one.
    ChangeUndo undo(s.shop.stores(), since());
    const auto action = undo.last(s.customer);
    QVERIFY(action);
    // Another PC (or this one) changed the line again meanwhile.
    l.text = "엔진오일 5W30";
    QVERIFY(ledger.updateLine(l));
    const QStringList now = ledgerOf(s, s.customer);
    // The line no longer matches what the action recorded, so the undo is refused and the ledger
    // stays exactly as it is now.
    QCOMPARE(undo.undo(*action), ChangeUndo::Outcome::ChangedSince);
    QCOMPARE(ledgerOf(s, s.customer), now);
}

void TestChangeRecord::aDeletedLineWhoseCodeWasTakenComesBackUnderANewOne()
{
    // Deleting the constructor's line frees its code, which the raw insert below takes again.
    RecordedShop s;
    LedgerStore ledger(s.shop.stores());
    QVERIFY(ledger.deleteLine(s.line, s.customer));
    ChangeUndo undo(s.shop.stores(), since());
    const auto action = undo.last(s.customer);
    QVERIFY(action);
    // The file engine gives the highest code again to the next line stored.
    QVERIFY(s.shop.maintenance().exec("INSERT INTO 정비내역 (정비코드, 정비일자, 구분, 고객코드, "
                                      "부품명) VALUES (?, '2026.12.05', '1', ?, '와이퍼')",
                                      {s.line, s.customer}));
    // The restored line cannot reuse its old code, which the raw row now holds, yet the undo still
    // succeeds.
    QCOMPARE(undo.undo(*action), ChangeUndo::Outcome::Undone);
    QStringList texts;
    const QList<LedgerLine> lines = ledger.lines(s.customer).value();
    for (const LedgerLine &l : lines)
        texts << l.text;
    // Listed order puts the restored line first, and its code differs from the one it had before.
    QCOMPARE(texts, QStringList({"엔진오일", "와이퍼"}));
    QVERIFY(lines.constFirst().lineCode != s.line);
}

QTEST_GUILESS_MAIN(TestChangeRecord)
#include "tst_changerecord.moc"

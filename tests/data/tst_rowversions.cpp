#include "CodeStore.h"
#include "CustomerStore.h"
#include "EstimateStore.h"
#include "ExpiryStore.h"
#include "LedgerStore.h"
#include "NoticeStore.h"
#include "PartStore.h"
#include "RowVersion.h"
#include "ShopStore.h"
#include "Stores.h"
#include "TestShop.h"

#include <QtTest>

Q_DECLARE_METATYPE(RowVersion::Outcome)

namespace {

using Outcome = RowVersion::Outcome;

// One record of any kind as a screen holds it after loading: the kind says which part is
// used. Its one text field is what the tests change.
struct Loaded
{
    CustomerRecord customer;
    CodeRecord code;
    PartRecord part;
    Estimate estimate;
    NoticeText notice;
    QStringList shop;
    int shopRow = 0;
    qint64 shopVersion = 0;
};

// A program on the shop's data: the test's own stores, or a second set on the same files or
// database, as a second PC has.
class Pc
{
public:
    Pc(Stores &stores, Prompter &prompter)
        : m_stores(stores)
        , m_prompter(prompter)
    { }

    qint64 make(const QString &kind)
    {
        if (kind == "customer") {
            CustomerRecord r;
            r[CustomerRecord::Name] = "처음";
            return CustomerStore(m_stores).insert(r);
        }
        if (kind == "code")
            return CodeStore(m_stores.base()).add("정비담당", "처음");
        if (kind == "part")
            return PartStore(m_stores.base(), PartTable::Reference)
                    .insert({0, "처음", {}, {}, 0, 0, 0});
        if (kind == "estimate") {
            Estimate e;
            e.customerName = "처음";
            e.rows << EstimateRow {1, "엔진오일", {}, {}, 30000, 1, 30000, {}};
            return EstimateStore(m_stores).save(e);
        }
        if (kind == "notice")
            return NoticeStore(m_stores.base()).load() ? 1 : 0;
        QStringList fields(ShopStore::kFieldCount);
        fields[0] = "처음";
        return ShopStore(m_stores, m_prompter).save(fields, ShopStore::kNoRow, 0) == Outcome::Saved
                ? ShopStore::kRowCode
                : 0;
    }

    Loaded load(const QString &kind, qint64 key)
    {
        Loaded l;
        if (kind == "customer")
            l.customer = CustomerStore(m_stores).load(key).value();
        else if (kind == "code")
            l.code = CodeStore(m_stores.base()).load(key).value();
        else if (kind == "part")
            l.part = PartStore(m_stores.base(), PartTable::Reference).load(key).value();
        else if (kind == "estimate")
            l.estimate = EstimateStore(m_stores).load(key).value();
        else if (kind == "notice")
            l.notice = NoticeStore(m_stores.base()).load().value();
        else
            l.shop = ShopStore(m_stores, m_prompter).load(&l.shopRow, &l.shopVersion);
        return l;
    }

    Outcome save(const QString &kind, const Loaded &loaded, const QString &text)
    {
        if (kind == "customer") {
            CustomerRecord typed = loaded.customer;
            typed[CustomerRecord::Name] = text;
            switch (CustomerStore(m_stores).update(typed, loaded.customer)) {
            case CustomerStore::UpdateResult::Updated:
                return Outcome::Saved;
            case CustomerStore::UpdateResult::Conflict:
                return Outcome::Stale;
            case CustomerStore::UpdateResult::Missing:
                return Outcome::Gone;
            case CustomerStore::UpdateResult::Failed:
                return Outcome::Failed;
            }
        }
        if (kind == "code") {
            CodeRecord typed = loaded.code;
            typed.name = text;
            return CodeStore(m_stores.base()).rename(typed);
        }
        if (kind == "part") {
            PartRecord typed = loaded.part;
            typed.name = text;
            return PartStore(m_stores.base(), PartTable::Reference).update(typed);
        }
        if (kind == "estimate") {
            Estimate typed = loaded.estimate;
            typed.customerName = text;
            EstimateStore store(m_stores);
            return store.save(typed) != 0 ? Outcome::Saved : store.lastOutcome();
        }
        if (kind == "notice") {
            NoticeText typed = loaded.notice;
            typed.text = text;
            return NoticeStore(m_stores.base()).save(typed);
        }
        QStringList typed = loaded.shop;
        typed[0] = text;
        return ShopStore(m_stores, m_prompter).save(typed, loaded.shopRow, loaded.shopVersion);
    }

    // The text field as stored now; every row of the kind when it is kept in several.
    QString stored(const QString &kind)
    {
        static const QHash<QString, QString> select {{"customer", "SELECT 고객명 FROM 고객"},
                                                     {"code", "SELECT name FROM 기타참조"},
                                                     {"part", "SELECT 부품명 FROM 참조부품"},
                                                     {"estimate", "SELECT 고객명 FROM 견적보관"},
                                                     {"notice", "SELECT 안내장내역 FROM 안내장"},
                                                     {"shop", "SELECT 사용자명 FROM 사용자등록"}};
        auto q = m_stores.base().query(select.value(kind) + " ORDER BY 1");
        QStringList texts;
        while (q && q->next())
            texts << q->value(0).toString();
        return texts.join(',');
    }

    bool remove(const QString &kind, qint64 key)
    {
        if (kind == "customer")
            return CustomerStore(m_stores).remove(key);
        if (kind == "code")
            return CodeStore(m_stores.base()).remove(key);
        if (kind == "part")
            return PartStore(m_stores.base(), PartTable::Reference).remove(key);
        if (kind == "estimate")
            return EstimateStore(m_stores).remove(key);
        // The one-row records go only with a restored older file.
        const QString table = kind == "notice" ? "안내장" : "사용자등록";
        return m_stores.base().exec("DELETE FROM " + table);
    }

private:
    Stores &m_stores;
    Prompter &m_prompter;
};

} // namespace

class TestRowVersions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void staleSaveIsRefused_data();
    void staleSaveIsRefused();
    void saveAfterDelete_data();
    void saveAfterDelete();
    void summaryWritesLeaveTheCustomerVersion();
    void changeOfALineDeletedElsewhere();

private:
    void kinds();

    std::unique_ptr<TestShop> m_shop;
    std::unique_ptr<Stores> m_other;
    ScriptedPrompter m_otherPrompter;
};

void TestRowVersions::init()
{
    m_shop = std::make_unique<TestShop>();
    m_other = std::make_unique<Stores>(m_shop->stores().paths(), m_shop->stores().server());
    QVERIFY(m_other->openBase(m_otherPrompter) && m_other->openMaintenance(m_otherPrompter));
}

void TestRowVersions::cleanup()
{
    m_other.reset();
    m_shop.reset();
}

void TestRowVersions::kinds()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"customer", "code", "part", "estimate", "notice", "shop"})
        QTest::newRow(kind) << QString::fromUtf8(kind);
}

void TestRowVersions::staleSaveIsRefused_data()
{
    kinds();
}

// Both PCs load the record; PC 2 saves first, so PC 1's save is refused with nothing
// written. Once PC 1 has read the newer record, its typing can be stored over it.
void TestRowVersions::staleSaveIsRefused()
{
    QFETCH(QString, kind);
    Pc pc1(m_shop->stores(), m_shop->prompter());
    Pc pc2(*m_other, m_otherPrompter);
    const qint64 key = pc1.make(kind);
    QVERIFY(key != 0);
    const Loaded at1 = pc1.load(kind, key);
    const Loaded at2 = pc2.load(kind, key);

    QCOMPARE(pc2.save(kind, at2, "둘째 PC"), Outcome::Saved);
    QCOMPARE(pc1.save(kind, at1, "첫째 PC"), Outcome::Stale);
    QCOMPARE(pc1.stored(kind), QStringLiteral("둘째 PC"));
    // The refusal holds however often it is tried.
    QCOMPARE(pc1.save(kind, at1, "첫째 PC"), Outcome::Stale);

    const Loaded again = pc1.load(kind, key);
    QCOMPARE(pc1.save(kind, again, "첫째 PC"), Outcome::Saved);
    QCOMPARE(pc1.stored(kind), QStringLiteral("첫째 PC"));
    // PC 2's copy is now the old one.
    QCOMPARE(pc2.save(kind, at2, "둘째 PC"), Outcome::Stale);
    QVERIFY(m_shop->prompter().shown().isEmpty());
}

void TestRowVersions::saveAfterDelete_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("stored");
    QTest::newRow("customer") << "customer" << Outcome::Gone << "";
    QTest::newRow("code") << "code" << Outcome::Gone << "";
    QTest::newRow("part") << "part" << Outcome::Gone << "";
    // What is on the screen is kept: a new estimate, the one text, the shop's one record.
    QTest::newRow("estimate kept anew") << "estimate" << Outcome::Saved << "첫째 PC";
    QTest::newRow("notice made again") << "notice" << Outcome::Saved << "첫째 PC";
    QTest::newRow("shop made again") << "shop" << Outcome::Saved << "첫째 PC";
}

void TestRowVersions::saveAfterDelete()
{
    QFETCH(QString, kind);
    QFETCH(Outcome, outcome);
    QFETCH(QString, stored);
    Pc pc1(m_shop->stores(), m_shop->prompter());
    Pc pc2(*m_other, m_otherPrompter);
    const qint64 key = pc1.make(kind);
    QVERIFY(key != 0);
    const Loaded at1 = pc1.load(kind, key);
    QVERIFY(pc2.remove(kind, key));
    QCOMPARE(pc1.save(kind, at1, "첫째 PC"), outcome);
    QCOMPARE(pc1.stored(kind), stored);
}

// The ledger keeps 고객미수금 up to date with every line: no edit of the customer record, so
// a customer loaded before the line is saved as it was typed. A renewal date set from the
// expiry list is an edit of the record.
void TestRowVersions::summaryWritesLeaveTheCustomerVersion()
{
    Pc pc1(m_shop->stores(), m_shop->prompter());
    const qint64 customer = pc1.make("customer");
    const Loaded loaded = pc1.load("customer", customer);
    LedgerLine line;
    line.customer = customer;
    line.date = "2026.12.13";
    line.text = "엔진오일";
    line.price = 30000;
    line.quantity = 1;
    line.amount = 30000;
    line.due = 30000;
    QVERIFY(LedgerStore(*m_other).insertLine(line) != 0);
    QCOMPARE(pc1.save("customer", loaded, "단골"), Outcome::Saved);

    const Loaded before = pc1.load("customer", customer);
    QCOMPARE(ExpiryStore(*m_other).setExpiry(customer, ExpiryKind::Insurance, "2027.01.01"),
             ExpiryStore::UpdateResult::Updated);
    QCOMPARE(pc1.save("customer", before, "다시"), Outcome::Stale);
}

// A line open on PC 1 is deleted on PC 2; PC 1's change or delete of it then writes nothing
// (no summary for a customer 0 either) and says it is gone.
void TestRowVersions::changeOfALineDeletedElsewhere()
{
    const qint64 customer = Pc(m_shop->stores(), m_shop->prompter()).make("customer");
    LedgerLine line;
    line.customer = customer;
    line.date = "2026.12.13";
    line.text = "엔진오일";
    LedgerStore here(m_shop->stores());
    line.lineCode = here.insertLine(line);
    QVERIFY(line.lineCode != 0);
    QVERIFY(LedgerStore(*m_other).deleteLine(line.lineCode, customer));

    line.text = "엔진오일 교환";
    QVERIFY(!here.updateLine(line));
    QVERIFY(here.lineGone());
    QCOMPARE(m_shop->maintenance().scalar("SELECT count(*) FROM 정비내역").toInt(), 0);
    QCOMPARE(m_shop->base().scalar("SELECT count(*) FROM 고객미수금").toInt(), 1);
    // Deleted here too, it is not reported as this PC's delete.
    QVERIFY(!here.deleteLine(line.lineCode, customer));
    QVERIFY(here.lineGone());
    // A line that is there is changed as before.
    line.lineCode = here.insertLine(line);
    line.text = "에어컨필터";
    QVERIFY(here.updateLine(line));
    QVERIFY(!here.lineGone());
}

QTEST_MAIN(TestRowVersions)
#include "tst_rowversions.moc"

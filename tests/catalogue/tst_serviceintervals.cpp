/*
 * Tests the service-interval screen, which writes each grid edit straight to ServiceRuleStore.
 * Screen opens the window over the shop's base and keeps a store of its own to read back what was
 * saved. The tests cover the starter set offered on an empty list, rows stored as soon as they are
 * typed, and deletion on F4 after a confirmation.
 */
#include "CatalogueFixture.h"
#include "FrmServiceIntervals.h"
#include "Grid.h"
#include "ServiceRuleStore.h"
#include "TestShop.h"

#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

using Col = FrmServiceIntervals::Column;

struct Screen
{
    explicit Screen(TestShop &shop)
        : store(shop.base())
        , window(shop.context())
    {
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the screen did not become active");
    }
    Grid *grid() const { return window.grid(); }
    // Unwraps the store's list result with value(), so each call rereads what the window has
    // stored so far.
    QList<ServiceRule> rules() { return store.list().value(); }

    // This reads the same base that the window writes to.
    ServiceRuleStore store;
    FrmServiceIntervals window;
};

} // namespace

class TestServiceIntervals : public QObject
{
    Q_OBJECT
private slots:
    void starterSetOnRequest();
    void typedRowsAreStoredAtOnce();
    void deleteAsksFirst();
};

void TestServiceIntervals::starterSetOnRequest()
{
    TestShop shop;
    Screen s(shop);
    QCOMPARE(s.window.objectName(), QStringLiteral("frm정비주기"));
    QCOMPARE(s.window.windowTitle(), QStringLiteral("정비주기 등록"));
    // An empty list offers the starter set and says where it comes from; nothing is added
    // until asked for.
    QVERIFY(s.window.starterButton()->isEnabled());
    QVERIFY(FrmServiceIntervals::noteText().contains(QStringLiteral("제조사 정비 안내")));
    QCOMPARE(s.rules().size(), 0);

    s.window.starterButton()->click();
    const QList<ServiceRule> rules = s.rules();
    // There is one rule per starter-set entry, with the engine-oil rule listed first and in use.
    QCOMPARE(rules.size(), ServiceRuleStore::starterSet().size());
    QCOMPARE(columnTexts(s.grid(), Col::Name).first(), QStringLiteral("엔진오일"));
    QCOMPARE(s.grid()->text(Col::Km, 1), QString::number(rules.first().interval.km));
    QCOMPARE(s.grid()->text(Col::Active, 1), QStringLiteral("1"));
    // Once the list holds rules, the starter set is no longer offered.
    QVERIFY(!s.window.starterButton()->isEnabled());
}

void TestServiceIntervals::typedRowsAreStoredAtOnce()
{
    TestShop shop;
    Screen s(shop);
    Grid *g = s.grid();
    // A name alone is enough to store a row.
    typeIntoCell(g, Col::Name, 1, "ATF 교환");
    QCOMPARE(s.rules().size(), 1);
    // A new rule is in use and looks for its own name.
    QCOMPARE(s.rules().first().keywords, QStringLiteral("ATF 교환"));
    QVERIFY(s.rules().first().active);
    QVERIFY(!s.window.starterButton()->isEnabled());

    typeIntoCell(g, Col::Keywords, 1, "ATF, 미션오일");
    typeIntoCell(g, Col::Km, 1, "60000");
    typeIntoCell(g, Col::Months, 1, "48");
    ServiceRule r = s.rules().first();
    // Keywords are split at the comma, with the spaces trimmed.
    QCOMPARE(r.words(), (QStringList {"ATF", "미션오일"}));
    QCOMPARE(r.interval.km, 60000);
    QCOMPARE(r.interval.months, 48);

    // Unticking 사용 keeps the rule out of the reminders.
    const QRect box = g->view()->visualRect(g->view()->model()->index(0, Col::Active - 1));
    QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, box.center());
    QVERIFY(!s.rules().first().active);

    // Only an interval on a row without a name stores nothing.
    typeIntoCell(g, Col::Km, 2, "5000");
    QCOMPARE(s.rules().size(), 1);
}

void TestServiceIntervals::deleteAsksFirst()
{
    TestShop shop;
    // The rules are stored before the screen opens, so it starts by listing the starter set.
    ServiceRuleStore(shop.base()).addStarterSet();
    Screen s(shop);
    const int count = int(s.rules().size());
    s.grid()->gotoCell(Col::Name, 2);
    s.grid()->setFocus();
    // The first F4 is answered No and must leave every rule in place.
    shop.prompter().answerNo();
    QTest::keyClick(s.grid()->view(), Qt::Key_F4);
    QCOMPARE(shop.prompter().texts(),
             QStringList {QStringLiteral("현재 선택하신 정비주기를 삭제할까요?")});
    QCOMPARE(s.rules().size(), count);

    shop.prompter().answerYes();
    QTest::keyClick(s.grid()->view(), Qt::Key_F4);
    QCOMPARE(s.rules().size(), count - 1);
    QCOMPARE(columnTexts(s.grid(), Col::Name).size(), count - 1);
    // The rule on row 2, named 미션오일, is the one removed.
    QVERIFY(!columnTexts(s.grid(), Col::Name).contains(QStringLiteral("미션오일")));
}

QTEST_MAIN(TestServiceIntervals)
#include "tst_serviceintervals.moc"

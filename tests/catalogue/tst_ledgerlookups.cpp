/*
 * Drives the real ledger screen with the real look-up windows, run by a DialogScript instead of a
 * user. Each step queued with script.then runs in the next dialog that opens: it copies that
 * dialog's first grid column into listed and double-clicks a row. The step must be queued before
 * the key press that opens the window. The three look-ups run in order on one shop: customer, then
 * line part, then line mechanic. At the end no queued step may be left.
 */
#include "AppDialogs.h"
#include "CatalogueFixture.h"
#include "CustomerStore.h"
#include "FrmLedger.h"
#include "Grid.h"
#include "LedgerFields.h"
#include "Session.h"
#include "TestShop.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

namespace {

using G = LedgerGrid;

// Builds a step that finds the grid by object name in the opened dialog, saves its column-1 texts
// into *listed, then double-clicks column 1 of the given row. grid and listed are captured as
// pointers, so the literal and the QStringList must outlive the dialog.
DialogScript::Step pickRow(const char *grid, int row, QStringList *listed)
{
    return [grid, row, listed](QDialog &dialog) {
        Grid *g = Grid::of(dialog.findChild<QTableView *>(QString::fromUtf8(grid)));
        // QVERIFY fails the test but returns only from this lambda, so the rest of the step is
        // skipped rather than run on a null grid.
        QVERIFY(g);
        *listed = columnTexts(g, 1);
        doubleClickCell(g, 1, row);
    };
}

} // namespace

// The ledger screen with the real look-up windows: what it hands over and what comes back.
class TestLedgerLookups : public QObject
{
    Q_OBJECT
private slots:
    void ledgerTakesTheChoices();
};

void TestLedgerLookups::ledgerTakesTheChoices()
{
    TestShop shop;
    DialogScript script;
    // Installing these AppDialogs in the context makes the ledger open the real look-up windows
    // under the script's runner.
    AppDialogs dialogs(shop.context(), script.runner());
    shop.context().setDialogs(&dialogs);
    addPart(shop, PartTable::Catalogue, "에어필터", 12000);
    addPart(shop, PartTable::Catalogue, "에어컨필터", 15000);
    addPart(shop, PartTable::Catalogue, "세차", 10000);
    addCode(shop, "정비담당", "박반장");
    addCode(shop, "정비담당", "박기사");
    CustomerRecord record;
    record[CustomerRecord::Name] = "홍길동";
    record[CustomerRecord::VehicleRegion] = "서울";
    record[CustomerRecord::VehicleNumber] = "12가3456";
    // The first customer's code is kept for the session check. The same record is reused for the
    // second customer with only the name and number changed, so both share the region 서울.
    const qint64 code = CustomerStore(shop.stores()).insert(record);
    record[CustomerRecord::Name] = "김철수";
    record[CustomerRecord::VehicleNumber] = "34나5678";
    CustomerStore(shop.stores()).insert(record);

    FrmLedger ledger(shop.context());
    ledger.show();
    // The ledger must be the active window so that focus and the key clicks below reach its
    // widgets.
    QVERIFY(QTest::qWaitForWindowActive(&ledger));

    // An empty search word: the customer look-up on every vehicle, by number.
    QStringList listed;
    script.then(pickRow("vs1", 1, &listed));
    ledger.findChild<QComboBox *>("cbo1")->setCurrentIndex(0);
    auto *word = ledger.findChild<QLineEdit *>("Text2");
    word->setFocus();
    word->clear();
    QTest::keyClick(word, Qt::Key_Return);
    QCOMPARE(script.opened(), QStringList {"frm고객조회"});
    // Row 1 is 홍길동 because 12가3456 is listed before 34나5678.
    QCOMPARE(listed, (QStringList {"홍길동", "김철수"}));
    QCOMPARE(shop.session().curCustomerCode, code);
    QCOMPARE(ledger.fields()->field(CustomerRecord::Name)->text(), QStringLiteral("홍길동"));

    // Two parts begin with the typed text: the pick-list shows them by name.
    Grid *lines = ledger.lines()->grid();
    lines->setFocus();
    // QTRY_COMPARE lets events run until the grid has settled on the Text column.
    QTRY_COMPARE(lines->activeCol(), int(G::Text));
    script.then(pickRow("vs2", 2, &listed));
    // Typed into whatever widget holds focus once the grid has it. 세차 does not begin with 에어, so
    // only the two filters are listed, and row 2 is 에어필터 at 12000.
    typeText(QApplication::focusWidget(), "에어");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QCOMPARE(script.opened().last(), QStringLiteral("frm정비부품조회"));
    QCOMPARE(listed, (QStringList {"에어컨필터", "에어필터"}));
    QCOMPARE(lines->text(G::Text, 1), QStringLiteral("에어필터"));
    QCOMPARE(lines->text(G::Price, 1), QStringLiteral("12000"));

    // Two mechanics begin with 박: the code pick-list of 정비담당.
    lines->gotoCell(G::Mechanic, 1);
    lines->setFocus();
    script.then(pickRow("vs1", 1, &listed));
    typeText(QApplication::focusWidget(), "박");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QCOMPARE(script.opened().last(), QStringLiteral("frm기타자료조회"));
    // 박기사 is listed before 박반장, so row 1 gives 박기사.
    QCOMPARE(listed, (QStringList {"박기사", "박반장"}));
    QCOMPARE(lines->text(G::Mechanic, 1), QStringLiteral("박기사"));
    QCOMPARE(script.stepsLeft(), 0);
}

QTEST_MAIN(TestLedgerLookups)
#include "tst_ledgerlookups.moc"

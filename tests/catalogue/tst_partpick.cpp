/*
 * Exercises the part pick-list and its part-edit dialog with simulated keys and mouse clicks
 * against a fresh TestShop for each test. Pick opens the pick-list with a DialogScript-backed
 * AppDialogs installed in the shop's context, so each dialog the pick-list opens is handed to the
 * script's next step. editPart builds such a step, which fills and closes the edit dialog. Each
 * test seeds the catalogue with addSample, drives the window, then checks the window's choice, the
 * scripted dialog's names and captions, the stored records and the grid. Grid rows count from 1,
 * with row 0 holding the column captions.
 */
#include "AppContext.h"
#include "AppDialogs.h"
#include "CatalogueFixture.h"
#include "FrmPartEdit.h"
#include "FrmPartPick.h"
#include "Grid.h"
#include "Session.h"
#include "TestShop.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

using Col = FrmPartPick::Column;

// The pick-list as the look-up opens it, shown without a modal loop.
struct Pick
{
    // Members are built in declaration order, so script already exists when dialogs is built from
    // script.runner().
    explicit Pick(TestShop &shop, const QString &search = QString())
        : shop(shop)
        , dialogs(shop.context(), script.runner())
        , window(shop.context(), PartQuery {search})
    {
        // This is installed before any key or click, so F2, F3 and the buttons open their dialogs
        // through the script.
        shop.context().setDialogs(&dialogs);
        // loaded keeps load()'s result for the test to check; the window is shown whatever it
        // returned.
        loaded = window.load();
        window.show();
        // Key clicks reach only the active window, so a window that never activates only gets a
        // warning here.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the pick-list did not become active");
    }
    Grid *grid() const { return window.grid(); }
    QPushButton *button(const char *name) const
    {
        return window.findChild<QPushButton *>(QString::fromUtf8(name));
    }

    TestShop &shop;
    // This must be declared before dialogs, which is constructed from its runner.
    DialogScript script;
    AppDialogs dialogs;
    FrmPartPick window;
    bool loaded = false;
};

// Types the five values into frm부품수정 as a user would and presses the given button.
DialogScript::Step editPart(const QStringList &values, const char *button = "cmdok")
{
    // Grid column 1 holds the five values in rows 1 to 5. A null entry leaves its row as it is,
    // and so does a missing one, because QStringList::value returns a null QString past the end.
    // An empty string clears the row. F2 opens the cell editor, Ctrl+A and Delete empty it, and
    // Return commits the typed text.
    return [values, button](QDialog &dialog) {
        // If the dialog is not a part-edit dialog, QVERIFY returns from the step before anything
        // is typed.
        auto *edit = qobject_cast<FrmPartEdit *>(&dialog);
        QVERIFY(edit);
        Grid *g = edit->grid();
        for (int row = 1; row <= 5; ++row) {
            const QString value = values.value(row - 1);
            if (value.isNull())
                continue;
            g->gotoCell(1, row);
            g->setFocus();
            QTest::keyClick(g->view(), Qt::Key_F2);
            QTest::keyClick(gridKeys(g), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(gridKeys(g), Qt::Key_Delete);
            typeText(gridKeys(g), value);
            QTest::keyClick(gridKeys(g), Qt::Key_Return);
        }
        // The button is looked up by object name; the tests pass cmdok to confirm and cmdexit to
        // leave.
        QTest::mouseClick(dialog.findChild<QPushButton *>(QString::fromUtf8(button)),
                          Qt::LeftButton);
    };
}

// Four catalogue parts, entered in this order; the last has no spec or unit. Other tests rely on
// the rows: row 2 is the 35,000/21,000 oil change and row 3 the 65,000/39,000 one, both with spec
// 4L.
void addSample(TestShop &shop)
{
    addPart(shop, PartTable::Catalogue, "에어필터", 12000, 7000, "", "EA");
    addPart(shop, PartTable::Catalogue, "엔진오일 교환", 35000, 21000, "4L", "회");
    addPart(shop, PartTable::Catalogue, "엔진오일(합성유) 교환", 65000, 39000, "4L", "회");
    addPart(shop, PartTable::Catalogue, "합성 엔진오일", 70000, 42000);
}

} // namespace

class TestPartPick : public QObject
{
    Q_OBJECT
private slots:
    void listsNamesBeginningWithTheSearch_data();
    void listsNamesBeginningWithTheSearch();
    void pickHandsBackTheRow_data();
    void pickHandsBackTheRow();
    void statementTakesTheChosenName_data();
    void statementTakesTheChosenName();
    void newPartIsStoredAndListedLast();
    void newPartClosedWithoutName_data();
    void newPartClosedWithoutName();
    void changePartStoresTheRow();
    void changeOnRowWithoutItemOpensNothing();
    void editDialogKeys();
    void editDialogKeepsPricesNumbers_data();
    void editDialogKeepsPricesNumbers();
};

void TestPartPick::listsNamesBeginningWithTheSearch_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty: every part by name")
            << ""
            << QStringList {"에어필터", "엔진오일 교환", "엔진오일(합성유) 교환", "합성 엔진오일"};
    QTest::newRow("beginning only")
            << "엔진오일" << QStringList {"엔진오일 교환", "엔진오일(합성유) 교환"};
    QTest::newRow("nothing") << "타이어" << QStringList {};
    // '%' is searched as a literal character, so it matches no name rather than every name.
    QTest::newRow("wildcard is text") << "%" << QStringList {};
}

void TestPartPick::listsNamesBeginningWithTheSearch()
{
    QFETCH(QString, search);
    QFETCH(QStringList, expected);
    TestShop shop;
    addSample(shop);
    // This reference-table part starts with the search text, so its absence from the expected
    // lists shows that only the catalogue table is listed.
    addPart(shop, PartTable::Reference, "엔진오일 참조");
    Pick p(shop, search);
    QVERIFY(p.loaded);
    QCOMPARE(p.window.objectName(), QStringLiteral("frm정비부품조회"));
    QCOMPARE(p.window.windowTitle(), QStringLiteral("정비부품조회 ( F2 = 신규, F3 = 수정 ) "));
    QCOMPARE(p.grid()->objectName(), QStringLiteral("vs2"));
    QCOMPARE(p.grid()->text(Col::Spec, 0), QStringLiteral("부품규격"));
    // Cost and Code sit in hidden columns; pickHandsBackTheRow reads Code from there.
    QVERIFY(p.grid()->isColumnHidden(Col::Cost));
    QVERIFY(p.grid()->isColumnHidden(Col::Code));
    QCOMPARE(columnTexts(p.grid(), Col::Name), expected);
    // Read-only: typing does not change a listed item.
    if (!expected.isEmpty()) {
        typeText(p.grid()->view(), "x");
        QVERIFY(!p.grid()->editMode());
    }
}

void TestPartPick::pickHandsBackTheRow_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected"); // "" = no choice
    QTest::newRow("double click") << "double" << 2 << "엔진오일 교환";
    QTest::newRow("enter") << "enter" << 3 << "엔진오일(합성유) 교환";
    // Row 6 lies past the four sample parts, so a double click there chooses nothing.
    QTest::newRow("double click on an empty row") << "double" << 6 << "";
    QTest::newRow("close button") << "close" << 1 << "";
}

void TestPartPick::pickHandsBackTheRow()
{
    QFETCH(QString, how);
    QFETCH(int, row);
    QFETCH(QString, expected);
    TestShop shop;
    addSample(shop);
    Pick p(shop);
    if (how == "double") {
        doubleClickCell(p.grid(), Col::Name, row);
    } else if (how == "enter") {
        p.grid()->gotoCell(Col::Name, row);
        QTest::keyClick(p.grid()->view(), Qt::Key_Return);
    } else {
        QTest::mouseClick(p.button("cmdexit"), Qt::LeftButton);
    }
    // Every way out hides the window, whether or not a part was chosen.
    QVERIFY(!p.window.isVisible());
    if (expected.isEmpty()) {
        QVERIFY(!p.window.choice());
        return;
    }
    QVERIFY(p.window.choice());
    const PartRecord choice = *p.window.choice();
    QCOMPARE(choice.name, expected);
    // Only rows 2 and 3 reach here: row 2 gives 35,000 and 21,000, row 3 gives 65,000 and 39,000.
    QCOMPARE(choice.price, row == 2 ? 35000 : 65000);
    QCOMPARE(choice.cost, row == 2 ? 21000 : 39000);
    QCOMPARE(choice.spec, QStringLiteral("4L"));
    // The hidden Code column holds the record key that the choice must carry.
    QCOMPARE(choice.code, p.grid()->text(Col::Code, row).toLongLong());
}

void TestPartPick::statementTakesTheChosenName_data()
{
    QTest::addColumn<bool>("choose");
    QTest::newRow("chosen") << true;
    QTest::newRow("closed") << false;
}

void TestPartPick::statementTakesTheChosenName()
{
    QFETCH(bool, choose);
    TestShop shop;
    addSample(shop);
    Pick p(shop);
    if (choose)
        doubleClickCell(p.grid(), Col::Name, 1);
    else
        QTest::mouseClick(p.button("cmdexit"), Qt::LeftButton);
    // A closed pick-list leaves choice() empty, which this check reads as a null name.
    QCOMPARE(p.window.choice() ? p.window.choice()->name : QString(),
             choose ? QStringLiteral("에어필터") : QString());
}

void TestPartPick::newPartIsStoredAndListedLast()
{
    TestShop shop;
    addSample(shop);
    Pick p(shop, "엔진");
    // The price is typed with a separator and the cost without one, so both forms are read as
    // numbers (15,000 becomes 15000). The apostrophe in the name must be stored as typed.
    p.script.then(editPart({"O'Neil 필터", "", "EA", "15,000", "9000"}));
    p.grid()->setFocus();
    // F2 on the grid opens the new-part dialog; the scripted step fills it and presses cmdok.
    QTest::keyClick(p.grid()->view(), Qt::Key_F2);

    QCOMPARE(p.script.opened(), QStringList {"frm부품수정"});
    QCOMPARE(p.script.captions(), QStringList {"신규부품을 등록하세요"});
    const QStringList stored = partNames(shop, PartTable::Catalogue);
    QCOMPARE(stored.last(), QStringLiteral("O'Neil 필터"));
    // In this check PartStore's list has the new part first, while partNames ended with it.
    const PartRecord part = PartStore(shop.base(), PartTable::Catalogue).list()->first();
    QCOMPARE(part.name, QStringLiteral("O'Neil 필터"));
    QCOMPARE(part.unit, QStringLiteral("EA"));
    QCOMPARE(part.price, 15000);
    QCOMPARE(part.cost, 9000);
    // The whole catalogue in the order of entry, the new part active.
    QCOMPARE(columnTexts(p.grid(), Col::Name), stored);
    // Row 5 is the four sample parts plus the new one.
    QCOMPARE(QPoint(p.grid()->activeCol(), p.grid()->activeRow()), QPoint(Col::Name, 5));
    QVERIFY(p.window.isVisible());
}

void TestPartPick::newPartClosedWithoutName_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::newRow("닫기") << "cmdexit"
                          << "타이어";
    QTest::newRow("확인 without a name") << "cmdok"
                                         << "";
}

void TestPartPick::newPartClosedWithoutName()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    TestShop shop;
    addSample(shop);
    Pick p(shop);
    // The row decides how the dialog is closed: cmdexit after typing a name, or cmdok with the
    // name left empty.
    p.script.then(editPart({name, "", "", "1000", ""}, button == "cmdok" ? "cmdok" : "cmdexit"));
    // cmdok on the pick-list opens the new-part dialog, just as F2 does.
    QTest::mouseClick(p.button("cmdok"), Qt::LeftButton);
    QCOMPARE(p.script.opened(), QStringList {"frm부품수정"});
    // Still only the four sample parts, so neither way stored anything.
    QCOMPARE(partNames(shop, PartTable::Catalogue).size(), 4);
}

void TestPartPick::changePartStoresTheRow()
{
    TestShop shop;
    addSample(shop);
    Pick p(shop);
    QStringList shown;
    // The step first records what the dialog showed, then changes only the name and the price; the
    // null entries keep spec, unit and cost.
    p.script.then([&](QDialog &dialog) {
        shown = qobject_cast<FrmPartEdit *>(&dialog)->values();
        editPart({"가 엔진오일 교환", QString(), QString(), "36000", QString()})(dialog);
    });
    p.grid()->gotoCell(Col::Name, 2);
    p.grid()->setFocus();
    QTest::keyClick(p.grid()->view(), Qt::Key_F3);

    QCOMPARE(p.script.captions(), QStringList {"부품을 수정하세요"});
    // Prices come into the dialog with thousands separators.
    QCOMPARE(shown, (QStringList {"엔진오일 교환", "4L", "회", "35,000", "21,000"}));
    const qint64 code = p.grid()->text(Col::Code, 2).toLongLong();
    const PartRecord part = *PartStore(shop.base(), PartTable::Catalogue).load(code);
    QCOMPARE(part.name, QStringLiteral("가 엔진오일 교환"));
    QCOMPARE(part.spec, QStringLiteral("4L"));
    QCOMPARE(part.price, 36000);
    QCOMPARE(part.cost, 21000);
    // The row shows the change where it was; the list is not sorted again.
    QCOMPARE(p.grid()->text(Col::Name, 2), QStringLiteral("가 엔진오일 교환"));
    // The grid shows the stored price without separators, unlike the dialog.
    QCOMPARE(p.grid()->text(Col::Price, 2), QStringLiteral("36000"));
    QCOMPARE(p.grid()->text(Col::Name, 1), QStringLiteral("에어필터"));
    QCOMPARE(partNames(shop, PartTable::Catalogue).size(), 4);
}

void TestPartPick::changeOnRowWithoutItemOpensNothing()
{
    TestShop shop;
    addSample(shop);
    Pick p(shop);
    p.grid()->gotoCell(Col::Name, 7);
    // Row 7 holds no part, so the cmde button opens no dialog.
    QTest::mouseClick(p.button("cmde"), Qt::LeftButton);
    QVERIFY(p.script.opened().isEmpty());
}

void TestPartPick::editDialogKeys()
{
    TestShop shop;
    FrmPartEdit edit(shop.context());
    edit.show();
    QVERIFY(QTest::qWaitForWindowActive(&edit));
    QCOMPARE(edit.objectName(), QStringLiteral("frm부품수정"));
    Grid *g = edit.grid();
    // The dialog opens on row 1, each Return moves one row down, and Return on row 5 moves focus
    // to cmdok.
    QCOMPARE(g->activeRow(), 1);
    for (int row = 2; row <= 5; ++row) {
        QTest::keyClick(gridKeys(g), Qt::Key_Return);
        QCOMPARE(g->activeRow(), row);
    }
    QTest::keyClick(gridKeys(g), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), edit.findChild<QPushButton *>("cmdok"));
    // The unit holds four characters.
    g->gotoCell(1, 3);
    g->setFocus();
    typeText(g->view(), "ABCDEF");
    QTest::keyClick(gridKeys(g), Qt::Key_Return);
    QCOMPARE(g->text(1, 3), QStringLiteral("ABCD"));
    QTest::mouseClick(edit.findChild<QPushButton *>("cmdok"), Qt::LeftButton);
    // After cmdok, entered() returns all five rows, with the untouched ones as empty strings.
    QCOMPARE(edit.entered(), std::optional<QStringList>({"", "", "ABCD", "", ""}));
}

void TestPartPick::editDialogKeepsPricesNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("beeps");
    QTest::newRow("number") << "35000"
                            << "35,000" << 0;
    QTest::newRow("with separators") << "1,200"
                                     << "1,200" << 0;
    QTest::newRow("negative") << "-500"
                              << "-500" << 0;
    // Text that is not a number is refused: the cell keeps the old price, still formatted, and the
    // prompter beeps once.
    QTest::newRow("no number") << "만원"
                               << "7,000" << 1;
}

void TestPartPick::editDialogKeepsPricesNumbers()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(int, beeps);
    TestShop shop;
    FrmPartEdit edit(shop.context());
    edit.setValues({"와이퍼", "", "EA", "7000", "4000"});
    edit.show();
    QVERIFY(QTest::qWaitForWindowActive(&edit));
    Grid *g = edit.grid();
    // Row 4 holds the price; setValues' "7000" is shown as 7,000.
    QCOMPARE(g->text(1, 4), QStringLiteral("7,000"));
    g->gotoCell(1, 4);
    g->setFocus();
    typeText(g->view(), typed);
    QTest::keyClick(gridKeys(g), Qt::Key_Return);
    QCOMPARE(g->text(1, 4), kept);
    QCOMPARE(shop.prompter().beeps(), beeps);
}

QTEST_MAIN(TestPartPick)
#include "tst_partpick.moc"

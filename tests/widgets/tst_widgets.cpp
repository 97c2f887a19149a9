/*
 * Tests small widget helpers. QuickPick must choose among matches, and screen places are kept in
 * twips. PlaceWindow must offset a lookup window from its opener and keep it on screen. EntryGrid
 * must route the grid's keys and ask before marking cells for deletion.
 */
#include "EntryGrid.h"
#include "Grid.h"
#include "GridStyle.h"
#include "QuickPick.h"
#include "ScriptedPrompter.h"
#include "WindowPlace.h"

#include <QDialog>
#include <QWidget>
#include <QtTest>

class TestWidgets : public QObject
{
    Q_OBJECT
private slots:
    void quickPick_data();
    void quickPick();
    void screenPlaceInTwips();
    void lookUpPlacedFromItsOpener();
    void entryGridKeys_data();
    void entryGridKeys();
    void entryGridDeleteAsks();
};

void TestWidgets::quickPick_data()
{
    QTest::addColumn<QStringList>("matches");
    QTest::addColumn<QString>("opened"); // "", "several" or "none"
    QTest::addColumn<QString>("taken");
    // A single match is returned directly, so neither callback runs and opened stays empty.
    QTest::newRow("one is taken at once") << QStringList {"쏘나타"} << ""
                                          << "쏘나타";
    QTest::newRow("several open the list") << QStringList {"쏘나타", "쏘렌토"} << "several"
                                           << "리스트에서";
    QTest::newRow("none is the caller's") << QStringList {} << "none"
                                          << "없음";
}

void TestWidgets::quickPick()
{
    QFETCH(QStringList, matches);
    QFETCH(QString, opened);
    QFETCH(QString, taken);
    QString asked;
    // QuickPick gets the matches, a function giving each one's text, a callback for several
    // matches and one for none. Each callback records itself in asked, and its return value
    // becomes the result.
    const auto chosen = QuickPick<QString>(
            QList<QString>(matches), [](const QString &one) { return one; },
            [&]() -> std::optional<QString> {
                asked = "several";
                return QStringLiteral("리스트에서");
            },
            [&]() -> std::optional<QString> {
                asked = "none";
                return QStringLiteral("없음");
            });
    QCOMPARE(asked, opened);
    QCOMPARE(chosen, std::optional<QString>(taken));
}

void TestWidgets::screenPlaceInTwips()
{
    QWidget screen;
    QCOMPARE(ScreenPlaceOf(&screen).kind, ScreenPlace::Kind::Centred);
    // At 15 twips per pixel, 1080 and 30 twips become the 72 and 2 pixels checked below.
    SetScreenPlace(&screen, ScreenPlace::at(1080, 30));
    QCOMPARE(ScreenPlaceOf(&screen).kind, ScreenPlace::Kind::At);
    QCOMPARE(ScreenPlaceOf(&screen).pixels, QPoint(72, 2));
    SetScreenPlace(&screen, ScreenPlace::fillWorkArea());
    QCOMPARE(ScreenPlaceOf(&screen).kind, ScreenPlace::Kind::FillWorkArea);
}

void TestWidgets::lookUpPlacedFromItsOpener()
{
    QWidget opener;
    opener.setGeometry(100, 120, 600, 400);
    opener.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opener));
    QDialog lookUp(&opener);
    lookUp.resize(200, 100);
    // 3570 × 1170 twips from the opener's corner: 238 × 78 pixels.
    PlaceWindow(&lookUp, &opener, 3570, 1170);
    QCOMPARE(lookUp.pos(), opener.geometry().topLeft() + QPoint(238, 78));
    // Moved in where the screen ends.
    PlaceWindow(&lookUp, &opener, 1000000, 1000000);
    // A one-pixel margin is allowed past the right and bottom edges of the screen's available
    // area.
    const QRect room = opener.screen()->availableGeometry();
    QVERIFY(lookUp.frameGeometry().right() <= room.right() + 1);
    QVERIFY(lookUp.frameGeometry().bottom() <= room.bottom() + 1);
}

void TestWidgets::entryGridKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("rulesMove"); // the edit's own rules move the cursor
    QTest::addColumn<QString>("moves"); // what moveOnEnter was called with
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<QString>("stored"); // the cell's text afterwards
    // Without an edit, Enter calls moveOnEnter with the current cell 2,1 and consumes the key.
    QTest::newRow("enter") << int(Qt::Key_Return) << false << false << "2,1" << true << "";
    QTest::newRow("enter ends the edit first")
            << int(Qt::Key_Return) << true << false << "2,1" << true << "x";
    // The editEnded handler moves the cursor away, so moveOnEnter is not called, though the edit
    // is still stored.
    QTest::newRow("enter after rules moved on")
            << int(Qt::Key_Return) << true << true << "" << true << "x";
    QTest::newRow("handled key") << int(Qt::Key_F4) << false << false << "" << true << "";
    // F1's handler returns false, so the key is left unconsumed. F7 has no handler at all.
    QTest::newRow("handler declines") << int(Qt::Key_F1) << false << false << "" << false << "";
    QTest::newRow("no handler") << int(Qt::Key_F7) << false << false << "" << false << "";
}

void TestWidgets::entryGridKeys()
{
    QFETCH(int, key);
    QFETCH(bool, editing);
    QFETCH(bool, rulesMove);
    QFETCH(QString, moves);
    QFETCH(bool, consumed);
    QFETCH(QString, stored);
    QWidget window;
    Grid grid(&window, QStringLiteral("g"), 3, 3);
    QStringList called;
    EntryGrid keys(&grid,
                   [&](int col, int row) { called << QStringLiteral("%1,%2").arg(col).arg(row); });
    keys.onKey(Qt::Key_F4, [](int, int) { return true; });
    keys.onKey(Qt::Key_F1, [](int, int) { return false; });
    // Stands in for edit rules that move the cursor when an edit ends.
    QObject::connect(&grid, &Grid::editEnded, &grid, [&](int, int, bool) {
        if (rulesMove)
            grid.gotoCell(3, 3);
    });
    bool seen = false;
    // Connected after EntryGrid was built, so under Qt's connection-order delivery it reads
    // handled after any slot EntryGrid attached to keyDown. This shows the flag is set before
    // later slots run.
    QObject::connect(&grid, &Grid::keyDown, &grid,
                     [&](int, Qt::KeyboardModifiers, bool *c) { seen = *c; });
    grid.gotoCell(2, 1);
    if (editing) {
        grid.setEditMode(true);
        grid.setActiveText(QStringLiteral("x"));
    }
    bool handled = false;
    // The key is emitted as a signal rather than sent as an event, so only the slots connected to
    // keyDown see it.
    emit grid.keyDown(key, Qt::NoModifier, &handled);
    QCOMPARE(called.join(QLatin1Char(';')), moves);
    QCOMPARE(handled, consumed);
    QCOMPARE(seen, consumed);
    QCOMPARE(grid.text(2, 1), stored);
    // Every case, consumed or not, must leave the grid out of edit mode.
    QVERIFY(!grid.editMode());
}

void TestWidgets::entryGridDeleteAsks()
{
    QWidget window;
    Grid grid(&window, QStringLiteral("g"), 4, 3);
    ScriptedPrompter prompter;
    prompter.answerNo();
    // A No answer returns false after one prompt with the given text and title, and leaves the
    // cells white.
    QVERIFY(!EntryGrid::confirmDelete(&grid, prompter, 2, 1, 3));
    QCOMPARE(prompter.texts(), QStringList({"현재 선택하신 자료를 삭제할까요?"}));
    QCOMPARE(prompter.shown().first().title, QStringLiteral("자료 삭제"));
    QCOMPARE(grid.backColor(1, 2), QColor(Qt::white));
    prompter.answerYes();
    QVERIFY(EntryGrid::confirmDelete(&grid, prompter, 2, 1, 3));
    // After Yes, the checks read column 3 of row 2 as marked red and column 4 as unmarked.
    QCOMPARE(grid.backColor(3, 2), GridStyle::red());
    QCOMPARE(grid.backColor(4, 2), QColor(Qt::white)); // outside the marked columns
}

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"

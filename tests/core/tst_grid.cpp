/*
 * Drives the Grid widget through Qt Test. Each private slot of TestGrid builds a grid, either bare
 * or inside a shown, active GridWindow, and feeds it calls, keys, mouse clicks or input-method
 * events. It then checks texts, the cursor, markings and the order of the grid's signals. The
 * record helper logs each signal as one line, so tests can compare whole event sequences after
 * clearing what the setup calls logged. Grid calls take 1-based columns and rows, while model
 * indexes and view rows are 0-based, hence every row - 1, col - 1 conversion below.
 */
#include "Cursor.h"
#include "Database.h"
#include "Grid.h"
#include "GridStyle.h"
#include "ScriptedPrompter.h"
#include "TestShop.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {
// A window with one grid (and a button to take the focus away), shown and active.
struct GridWindow
{
    // The defaults give a 5-column, 20-row grid. The view and the button are laid out, and the
    // window is shown and activated. active records whether activation arrived in time, and tests
    // that need real key focus check it. Focus then goes to the grid, and pending events are
    // processed so the first key or click lands on a settled view.
    explicit GridWindow(int cols = 5, int rows = 20)
    {
        auto *layout = new QVBoxLayout(&window);
        grid = new Grid(&window, QStringLiteral("vs1"), cols, rows);
        button = new QPushButton(QStringLiteral("확인"), &window);
        layout->addWidget(grid->view());
        layout->addWidget(button);
        window.resize(640, 480);
        window.show();
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
        grid->setFocus();
        QApplication::processEvents();
    }

    QTableView *view() const { return grid->view(); }
    // The inline editor is the index widget at the current index, so this returns null when no
    // edit is open or when the widget there is not a QLineEdit.
    QLineEdit *editor() const
    {
        return qobject_cast<QLineEdit *>(view()->indexWidget(view()->currentIndex()));
    }
    // Where keys go: the open editor, else the view.
    QWidget *keys() const
    {
        QWidget *e = editor();
        return e ? e : view();
    }
    // Pixel centre of a cell given 1-based column and row, used as the target of mouse clicks; for
    // example, centre(4, 3) looks up model index (2, 3).
    QPoint centre(int col, int row) const
    {
        return view()->visualRect(view()->model()->index(row - 1, col - 1)).center();
    }

    QWidget window;
    Grid *grid = nullptr;
    QPushButton *button = nullptr;
    // Set by the constructor from qWaitForWindowActive; false means that assertions depending on
    // focus may not hold.
    bool active = false;
};

// Writes every event of a grid as one line, to check order and arguments.
QStringList *record(Grid *grid)
{
    // The log lives on the heap and is deleted when the grid is destroyed, so callers keep the raw
    // pointer only while the grid lives and never delete it themselves.
    auto *log = new QStringList;
    QObject::connect(grid, &QObject::destroyed, [log] { delete log; });
    // Each connection has the grid as context, so the lambdas go with it. Every signal appends one
    // formatted line; for example, editEnded(2, 3, true) logs "end 2,3 changed".
    QObject::connect(grid, &Grid::editStarted, grid,
                     [log](int c, int r) { *log << QStringLiteral("start %1,%2").arg(c).arg(r); });
    QObject::connect(grid, &Grid::editEnded, grid, [log](int c, int r, bool changed) {
        *log << QStringLiteral("end %1,%2 %3").arg(c).arg(r).arg(changed ? "changed" : "same");
    });
    // The cancel pointer is ignored, so recording never vetoes a move; only the source and target
    // cells are logged.
    QObject::connect(grid, &Grid::leaveCell, grid, [log](int c, int r, int nc, int nr, bool *) {
        *log << QStringLiteral("leave %1,%2 -> %3,%4").arg(c).arg(r).arg(nc).arg(nr);
    });
    QObject::connect(grid, &Grid::cellEntered, grid,
                     [log](int c, int r) { *log << QStringLiteral("enter %1,%2").arg(c).arg(r); });
    QObject::connect(grid, &Grid::cellClicked, grid,
                     [log](int c, int r) { *log << QStringLiteral("click %1,%2").arg(c).arg(r); });
    QObject::connect(grid, &Grid::checkClicked, grid,
                     [log](int c, int r) { *log << QStringLiteral("check %1,%2").arg(c).arg(r); });
    QObject::connect(grid, &Grid::doubleClicked, grid,
                     [log](int c, int r) { *log << QStringLiteral("double %1,%2").arg(c).arg(r); });
    return log;
}

// Builds n rows of cols texts that name their own position, so row 2, column 3 reads "r2c3". A
// test can then tell where each source row ended up after a move or delete.
QList<QStringList> numberedRows(int n, int cols)
{
    QList<QStringList> rows;
    for (int r = 1; r <= n; ++r) {
        QStringList row;
        for (int c = 1; c <= cols; ++c)
            row << QStringLiteral("r%1c%2").arg(r).arg(c);
        rows << row;
    }
    return rows;
}
} // namespace

// Each private slot is one test case run by QTEST_MAIN; a slot ending in _data supplies the rows
// that the slot of the same name reads through QFETCH.
class TestGrid : public QObject
{
    Q_OBJECT
private slots:
    void emptyCellsReadEmptyText();
    void gotoCellClamps_data();
    void gotoCellClamps();
    void deleteRowMovesRowsUp();
    void refillShowsTheFirstRows();
    void blocksLatestSettingWins();
    void partsOfRowsAndLargeRefills();
    void markingsSetTogetherAreToldOnce();
    void typingStartsEditAndEnterStores_data();
    void typingStartsEditAndEnterStores();
    void escapeDropsTheTypedText();
    void hangulInputMethodEdits();
    void lockedCellsOpenNoEditor();
    void editEndCanRestoreTheOldText();
    void handlerPlacementWinsOverTheMove();
    void clickWhileEditingEndsEditThenLeaves();
    void leaveCellCancelKeepsTheCursor();
    void editModeFromLeaveCell();
    void enterIsCaught_data();
    void enterIsCaught();
    void functionKeyWhileEditingSeesTypedText();
    void consumedKeyDoesNothingElse();
    void gridKeysComeBeforeWindowShortcuts();
    void hiddenColumnsAreSkippedAndKept();
    void checkBoxCells();
    void doubleClickPicksAndEdits();
    void numberCells_data();
    void numberCells();
    void textLengthLimit();
    void bindsResultColumnsByName();
    void gotFocusOnlyFromOutside();
    void focusToAnotherControlStoresTheEdit();
    void lookFollowsGridStyle();
};

// text() must never hand back a null string: not for cells never set, not beyond the grid, not in
// the header row or column 0, and not after clear or after a narrower setRows.
void TestGrid::emptyCellsReadEmptyText()
{
    Grid grid(nullptr, QStringLiteral("vs"), 4, 10);
    const QString never = grid.text(2, 3);
    QCOMPARE(never, QString());
    QVERIFY(!never.isNull());
    QVERIFY(!grid.text(99, 99).isNull()); // beyond the grid
    QVERIFY(!grid.text(0, 1).isNull());
    QVERIFY(!grid.text(1, 0).isNull()); // header never set

    grid.setText(2, 3, QStringLiteral("값"));
    // Clearing the whole grid also brings the data row count back to 0.
    grid.clear(1, 1, 4, 10);
    QVERIFY(!grid.text(2, 3).isNull());
    QCOMPARE(grid.text(2, 3), QString());
    QCOMPARE(grid.dataRowCount(), 0);

    // dataRowCount follows the lowest row holding text: writing only cell (4, 7) makes it 7, and
    // setRows with one row brings it back to 1.
    grid.setText(4, 7, QStringLiteral("x"));
    QCOMPARE(grid.dataRowCount(), 7);
    grid.setRows({{QStringLiteral("a")}});
    QCOMPARE(grid.dataRowCount(), 1);
    QVERIFY(!grid.text(3, 1).isNull());
    QVERIFY(!grid.activeText().isNull());
}

// Each row gives a target cell and the place the cursor must reach in a 5 x 1000 grid. Coordinates
// are clamped to 1..max, so 9 becomes 5, 1001 becomes 1000, and 0 or -1 become 1.
void TestGrid::gotoCellClamps_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("expectedCol");
    QTest::addColumn<int>("expectedRow");
    QTest::newRow("inside") << 3 << 4 << 3 << 4;
    QTest::newRow("beyond the last column") << 9 << 4 << 5 << 4;
    QTest::newRow("beyond the last row") << 2 << 1001 << 2 << 1000;
    QTest::newRow("beyond both") << 50 << 5000 << 5 << 1000;
    QTest::newRow("zero") << 0 << 0 << 1 << 1;
    QTest::newRow("negative") << -1 << -1 << 1 << 1;
}

void TestGrid::gotoCellClamps()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, expectedCol);
    QFETCH(int, expectedRow);
    Grid grid(nullptr, QStringLiteral("vs"), 5, 1000);
    // Starting from (2, 2) makes the zero and negative cases show a real move to (1, 1), not a
    // cursor that was already there.
    grid.gotoCell(2, 2);
    // A clamped target still counts as a move, so gotoCell returns true.
    QVERIFY(grid.gotoCell(col, row));
    QCOMPARE(grid.activeCol(), expectedCol);
    QCOMPARE(grid.activeRow(), expectedRow);
}

void TestGrid::deleteRowMovesRowsUp()
{
    // Five numbered rows in a six-row grid, with row 4 green, cell (2, 5) locked and a border on
    // (3, 3). The delete can then show texts and each kind of marking shifting up together.
    Grid grid(nullptr, QStringLiteral("vs"), 3, 6);
    grid.setRows(numberedRows(5, 3));
    grid.setBackColor(1, 4, 3, 4, GridStyle::green());
    grid.lock(2, 5, 2, 5);
    grid.setBorder(3, 3, 3, 3, true);

    grid.gotoCell(2, 2);
    // With no argument the active row, 2, is deleted. The grid keeps its 6 rows and the cursor
    // stays at (2, 2), while rows 3..5 move up to 2..4 and leave rows 5 and 6 empty.
    grid.deleteRow(); // the active row
    QCOMPARE(grid.maxRows(), 6);
    QCOMPARE(grid.activeRow(), 2);
    QCOMPARE(grid.activeCol(), 2);
    QCOMPARE(grid.text(1, 1), QStringLiteral("r1c1"));
    for (int r = 2; r <= 4; ++r) {
        for (int c = 1; c <= 3; ++c)
            QCOMPARE(grid.text(c, r), QStringLiteral("r%1c%2").arg(r + 1).arg(c));
    }
    QCOMPARE(grid.text(1, 5), QString());
    QCOMPARE(grid.text(1, 6), QString());
    QCOMPARE(grid.dataRowCount(), 4);
    // The markings travel with their rows.
    QCOMPARE(grid.backColor(1, 3), GridStyle::green());
    // Row 4 now holds what was row 5, which had no colour, so it reads white.
    QCOMPARE(grid.backColor(1, 4), QColor(Qt::white));
    QVERIFY(grid.isLocked(2, 4));
    QVERIFY(!grid.isLocked(2, 5));
    QVERIFY(grid.hasBorder(3, 2));
    QVERIFY(!grid.hasBorder(3, 3));

    grid.deleteRow(6); // the last row: only it becomes empty
    // Rows above the deleted last row are untouched: row 4 still holds old row 5's text.
    QCOMPARE(grid.text(1, 4), QStringLiteral("r5c1"));
}

void TestGrid::refillShowsTheFirstRows()
{
    // A 500-row window, scrolled far down by a long list, must come back to the top when a shorter
    // list is loaded, even with the cursor on the first free row.
    GridWindow w(3, 500);
    QList<QStringList> many;
    for (int i = 1; i <= 400; ++i)
        many << QStringList {QStringLiteral("행 %1").arg(i)};
    w.grid->setRows(many);
    // Row 401 is the first row after the 400 entries, and moving there scrolls the view so its top
    // visible row lies past 300.
    w.grid->gotoCell(1, 401);
    QVERIFY(w.view()->rowAt(0) > 300);
    // A short list on the same grid, the cursor on its free row: the list stays in sight.
    w.grid->setRows({{"가"}, {"나"}, {"다"}, {"라"}});
    w.grid->gotoCell(1, 5);
    // rowAt(0) is the model row drawn at the top of the viewport, so 0 means the first entry is in
    // sight while the cursor sits on row 5.
    QCOMPARE(w.view()->rowAt(0), 0);
    QCOMPARE(w.grid->activeRow(), 5);
}

void TestGrid::blocksLatestSettingWins()
{
    Grid grid(nullptr, QStringLiteral("vs"), 10, 1000);
    // A whole column, then a single cell, then a block across it.
    grid.lock(5, -1, 5, -1);
    QVERIFY(grid.isLocked(5, 1));
    QVERIFY(grid.isLocked(5, 1000));
    QVERIFY(!grid.isLocked(4, 1));
    // A later single-cell unlock wins for that cell only: (5, 7) opens while (5, 8) stays locked.
    grid.unlock(5, 7, 5, 7);
    QVERIFY(!grid.isLocked(5, 7));
    QVERIFY(grid.isLocked(5, 8));
    grid.lock(1, 1, 9, 1000); // corners given in any order work too
    QVERIFY(grid.isLocked(5, 7));
    // All four -1 cover every cell, so this one call undoes both the column lock and the block
    // lock.
    grid.unlock(-1, -1, -1, -1);
    QVERIFY(!grid.isLocked(5, 8));

    // Colours: white clears a marking, also one given to the whole column.
    grid.setBackColor(1, -1, 1, -1, GridStyle::yellow());
    // Corners (1, 10) and (10, 1) name the same block as (1, 1) to (10, 10). Red there hides the
    // column's yellow, which still shows on row 11.
    grid.setBackColor(1, 10, 10, 1, GridStyle::red());
    QCOMPARE(grid.backColor(1, 5), GridStyle::red());
    QCOMPARE(grid.backColor(1, 11), GridStyle::yellow());
    // White over rows 1..1000 clears both the red block and the yellow column marking, including
    // row 11, which only the column had coloured.
    grid.setBackColor(1, 1, 10, 1000, Qt::white);
    QCOMPARE(grid.backColor(1, 5), QColor(Qt::white));
    QCOMPARE(grid.backColor(1, 11), QColor(Qt::white));

    // A whole-column setting covers rows added later.
    grid.setBorder(2, -1, 2, -1, true);
    // Growing to 1200 rows carries the whole-column border onto the new rows.
    grid.setMaxRows(1200);
    QVERIFY(grid.hasBorder(2, 1200));
    // A whole-row unset on row 1200, set later, beats the column border there and leaves row 1199
    // bordered.
    grid.setBorder(-1, 1200, -1, 1200, false);
    QVERIFY(!grid.hasBorder(2, 1200));
    QVERIFY(grid.hasBorder(2, 1199));
    // A block that happens to span every row reaches only the rows there are, as if each
    // cell were set: not rows added later, nor rows taken away and added again.
    grid.setBackColor(3, 1, 3, 1200, GridStyle::green());
    // After growing to 1300 rows, the new rows 1201..1300 stay white.
    grid.setMaxRows(1300);
    QCOMPARE(grid.backColor(3, 1200), GridStyle::green());
    QCOMPARE(grid.backColor(3, 1201), QColor(Qt::white));
    // Deleting row 1 shifts the block up by one, so it now ends at 1199 and row 1200 reads white.
    grid.deleteRow(1);
    QCOMPARE(grid.backColor(3, 1199), GridStyle::green());
    QCOMPARE(grid.backColor(3, 1200), QColor(Qt::white));
    // Shrinking to 1000 rows and growing back cuts the block at row 1000; regained rows are not
    // coloured again.
    grid.setMaxRows(1000);
    grid.setMaxRows(1300);
    QCOMPARE(grid.backColor(3, 1000), GridStyle::green());
    QCOMPARE(grid.backColor(3, 1001), QColor(Qt::white));
    // Over a whole column, such a block leaves the column's later rows to it.
    grid.setBackColor(4, -1, 4, -1, GridStyle::yellow());
    // The red block spans rows 1..1300, all the rows there were. After growing to 1400, row 1301
    // shows the column's yellow, not white.
    grid.setBackColor(4, 1, 4, 1300, GridStyle::red());
    grid.setMaxRows(1400);
    QCOMPARE(grid.backColor(4, 1300), GridStyle::red());
    QCOMPARE(grid.backColor(4, 1301), GridStyle::yellow());

    grid.setRows(numberedRows(20, 10));
    // Empties the 2 x 2 block of columns 2..3 and rows 3..4 and nothing beside it.
    grid.clear(2, 3, 3, 4);
    QCOMPARE(grid.text(2, 3), QString());
    QCOMPARE(grid.text(3, 4), QString());
    QCOMPARE(grid.text(1, 3), QStringLiteral("r3c1"));
    QCOMPARE(grid.text(4, 4), QStringLiteral("r4c4"));
    // Column -1 with row 5 clears every cell of row 5, while row 6 keeps its text.
    grid.clear(-1, 5, -1, 5);
    QCOMPARE(grid.text(10, 5), QString());
    QCOMPARE(grid.text(10, 6), QStringLiteral("r6c10"));

    // A row written at once; what lies beyond the last column is left out.
    grid.setRowText(5, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 9);
    QCOMPARE(grid.text(8, 5), QString());
    QCOMPARE(grid.text(9, 5), QStringLiteral("a"));
    QCOMPARE(grid.text(10, 5), QStringLiteral("b"));
    // Row 5 lies within the 20 filled rows, so the count does not change.
    QCOMPARE(grid.dataRowCount(), 20);
}

// A subtotal row marked from its label to the last column is one setting per row; cells and
// later parts over it still win by order, and the markings move and shrink with the grid.
void TestGrid::partsOfRowsAndLargeRefills()
{
    Grid grid(nullptr, QStringLiteral("vs"), 8, 30);
    // Columns 3..8 of row 5 turn green, and column 2, before the label, stays white.
    grid.setBackColor(3, 5, 8, 5, GridStyle::green());
    QCOMPARE(grid.backColor(2, 5), QColor(Qt::white));
    QCOMPARE(grid.backColor(3, 5), GridStyle::green());
    QCOMPARE(grid.backColor(8, 5), GridStyle::green());
    // A single cell set afterwards wins over the row part.
    grid.setBackColor(5, 5, 5, 5, GridStyle::red());
    QCOMPARE(grid.backColor(5, 5), GridStyle::red());
    grid.setBackColor(4, 5, 6, 6, GridStyle::yellow()); // over the cell, and on row 6 too
    // (5, 5) takes the latest yellow, while the columns of row 5 outside 4..6 keep the green part.
    QCOMPARE(grid.backColor(5, 5), GridStyle::yellow());
    QCOMPARE(grid.backColor(3, 5), GridStyle::green());
    QCOMPARE(grid.backColor(7, 5), GridStyle::green());
    QCOMPARE(grid.backColor(6, 6), GridStyle::yellow());
    // The same part again and again stays one setting that wins.
    for (int i = 0; i < 100; ++i)
        grid.setBackColor(1, 7, 2, 7, i % 2 ? GridStyle::blue() : GridStyle::peach());
    // The loop's last pass has i = 99, which is odd, so blue is the colour that must show.
    QCOMPARE(grid.backColor(2, 7), GridStyle::blue());
    // A whole column given later wins over the parts of rows.
    grid.setBackColor(8, -1, 8, -1, GridStyle::peach());
    QCOMPARE(grid.backColor(8, 5), GridStyle::peach());
    // Column 7 lies outside the column setting, so row 5 keeps the green part there.
    QCOMPARE(grid.backColor(7, 5), GridStyle::green());

    // A border on columns 1..4 of row 10, to follow through the delete below.
    grid.setBorder(1, 10, 4, 10, true);
    // Deleting row 2 moves everything below it up by one: the green part goes to row 4 and the
    // border to row 9, and row 5 now shows old row 6, white in column 3.
    grid.deleteRow(2);
    QCOMPARE(grid.backColor(3, 4), GridStyle::green());
    QCOMPARE(grid.backColor(3, 5), QColor(Qt::white));
    QVERIFY(grid.hasBorder(4, 9));
    QVERIFY(!grid.hasBorder(5, 9));
    // Shrinking to 6 columns and back keeps what lay in columns 1..6: green at (3, 4) and the
    // block's yellow at (6, 4). Column 7 loses the green part.
    grid.setMaxCols(6);
    grid.setMaxCols(8);
    QCOMPARE(grid.backColor(3, 4), GridStyle::green());
    QCOMPARE(grid.backColor(6, 4), GridStyle::yellow());
    QCOMPARE(grid.backColor(7, 4), QColor(Qt::white));
    // Shrinking to 4 rows and back keeps row 4 but drops the border that had moved to row 9.
    grid.setMaxRows(4);
    grid.setMaxRows(30);
    QCOMPARE(grid.backColor(3, 4), GridStyle::green());
    QVERIFY(!grid.hasBorder(1, 9));

    // A grid of many rows refilled: the new rows at once, the old ones freed later.
    grid.setRows(numberedRows(30000, 8));
    grid.setBackColor(1, 29999, 8, 29999, GridStyle::green());
    // All -1 with white clears every marking, including the whole row 29999 just coloured.
    grid.setBackColor(-1, -1, -1, -1, Qt::white);
    // Refilling with 3 rows keeps the grid at 30000 rows, and rows 4 onward read empty at once.
    grid.setRows(numberedRows(3, 8));
    QCOMPARE(grid.maxRows(), 30000);
    QCOMPARE(grid.text(2, 3), QStringLiteral("r3c2"));
    QCOMPARE(grid.text(2, 4), QString());
    QCOMPARE(grid.backColor(1, 29999), QColor(Qt::white));
    QCoreApplication::processEvents();
    // dataRowCount is checked only after pending events have been processed.
    QCOMPARE(grid.dataRowCount(), 3);
}

// The markings of a long list's subtotals, set together, reach the view as one change over
// the block that holds them all, and each is kept as if set alone.
void TestGrid::markingsSetTogetherAreToldOnce()
{
    Grid grid(nullptr, QStringLiteral("vs"), 8, 30);
    // Spies on the view's model, so the test sees what the view is told rather than what the grid
    // stores.
    QSignalSpy changed(grid.view()->model(), &QAbstractItemModel::dataChanged);
    grid.beginChanges();
    grid.setBackColor(3, 5, 8, 5, GridStyle::green());
    grid.beginChanges(); // a part that gathers its own changes inside
    grid.setBorder(2, 9, 4, 9, true);
    // The inner endChanges only closes the nested level; nothing reaches the view until the outer
    // one.
    grid.endChanges();
    grid.setBackColor(1, 12, 1, 12, GridStyle::red());
    QCOMPARE(changed.count(), 0);
    grid.endChanges();
    // The single dataChanged spans the union of the three blocks, rows 5..12 and columns 1..8 in
    // grid terms, which is model rows 4..11 and columns 0..7.
    QCOMPARE(changed.count(), 1);
    const auto from = changed.at(0).at(0).value<QModelIndex>();
    const auto to = changed.at(0).at(1).value<QModelIndex>();
    QCOMPARE(from.row(), 4);
    QCOMPARE(from.column(), 0);
    QCOMPARE(to.row(), 11);
    QCOMPARE(to.column(), 7);
    // The roles are the signal's third argument: one for the colours and one for the border.
    const auto roles = changed.at(0).at(2).value<QList<int>>();
    QVERIFY(roles.contains(Qt::BackgroundRole));
    QCOMPARE(roles.size(), 2); // the colour and the border
    QCOMPARE(grid.backColor(3, 5), GridStyle::green());
    QCOMPARE(grid.backColor(1, 12), GridStyle::red());
    QVERIFY(grid.hasBorder(3, 9));
    // Nothing held: each change is told as it comes.
    grid.setBackColor(2, 2, 2, 2, GridStyle::blue());
    // One more signal, for a setting made outside any begin and end pair.
    QCOMPARE(changed.count(), 2);
    // Rows gone meanwhile are left out of the block told.
    grid.beginChanges();
    grid.setBackColor(1, 25, 8, 25, GridStyle::blue());
    // Shrinking to 10 rows removes row 25, the only row marked in this batch.
    grid.setMaxRows(10);
    const qsizetype before = changed.count();
    grid.endChanges(); // the row marked is gone: nothing to tell
    QCOMPARE(changed.count(), before);
}

void TestGrid::typingStartsEditAndEnterStores_data()
{
    // before is the cell's text, typed is what the user keys in, and changed is the flag editEnded
    // must carry: false only when the typed text equals the old text.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("changed");
    QTest::newRow("empty cell") << ""
                                << "abc" << true;
    QTest::newRow("typing replaces the old text") << "old"
                                                  << "new" << true;
    QTest::newRow("same text again") << "abc"
                                     << "abc" << false;
    QTest::newRow("hangul keys") << ""
                                 << "엔진오일" << true;
}

void TestGrid::typingStartsEditAndEnterStores()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(bool, changed);
    GridWindow w;
    QVERIFY(w.active);
    QStringList *log = record(w.grid);
    w.grid->setText(2, 3, before);
    w.grid->gotoCell(2, 3);
    // The setup calls logged events too; clearing leaves only the edit under test.
    log->clear();
    QString startText = QStringLiteral("?");
    // The handler reads the cell as the edit opens, and the check below requires that this still
    // gives the old text.
    connect(w.grid, &Grid::editStarted, w.grid,
            [&](int c, int r) { startText = w.grid->text(c, r); });
    int changes = 0;
    // textChanged must name only the edited cell. QCOMPARE inside a lambda returns from the lambda
    // only, so a mismatch is reported and the test goes on.
    connect(w.grid, &Grid::textChanged, w.grid, [&](int c, int r) {
        QCOMPARE(QPoint(c, r), QPoint(2, 3));
        ++changes;
    });

    typeText(w.view(), typed);
    // For these strings, each character is one UTF-16 unit, so the size equals the number of keys.
    QCOMPARE(changes, typed.size()); // once a key, and not for the texts code writes
    QVERIFY(w.grid->editMode());
    QCOMPARE(startText, before); // the handler saw the old text
    // While editing, text() already returns the editor's content.
    QCOMPARE(w.grid->text(2, 3), typed);
    // keys() sends Return to the open editor.
    QTest::keyClick(w.keys(), Qt::Key_Return);
    QVERIFY(!w.grid->editMode());
    QCOMPARE(w.grid->text(2, 3), typed);
    QCOMPARE(*log,
             QStringList({QStringLiteral("start 2,3"),
                          QStringLiteral("end 2,3 %1").arg(changed ? "changed" : "same")}));
    QCOMPARE(w.grid->activeRow(), 3); // Enter alone does not move
}

void TestGrid::escapeDropsTheTypedText()
{
    GridWindow w;
    QStringList *log = record(w.grid);
    w.grid->setText(1, 1, QStringLiteral("keep"));
    // Typing on the view at the starting cell (1, 1) opens an editor. Escape then closes it, keeps
    // "keep" and logs an end with changed false.
    QTest::keyClicks(w.view(), QStringLiteral("zz"));
    QTest::keyClick(w.keys(), Qt::Key_Escape);
    QVERIFY(!w.grid->editMode());
    QCOMPARE(w.grid->text(1, 1), QStringLiteral("keep"));
    QCOMPARE(log->last(), QStringLiteral("end 1,1 same"));

    // F2 edits the text in place, the cursor after it.
    QTest::keyClick(w.view(), Qt::Key_F2);
    QVERIFY(w.grid->editMode());
    QTest::keyClicks(w.keys(), QStringLiteral("er"));
    QTest::keyClick(w.keys(), Qt::Key_Return);
    // F2 keeps the old text with the cursor after it, so "er" is appended.
    QCOMPARE(w.grid->text(1, 1), QStringLiteral("keeper"));
}

void TestGrid::hangulInputMethodEdits()
{
    GridWindow w;
    QVERIFY(w.active);
    QStringList *log = record(w.grid);
    w.grid->setText(2, 1, QStringLiteral("이전"));
    w.grid->gotoCell(2, 1);
    log->clear();
    // The view must accept input-method events, or composing keys would never reach it.
    QVERIFY(w.view()->testAttribute(Qt::WA_InputMethodEnabled));

    // What a Korean input method sends for "정비": the syllable being composed, then the
    // finished one together with the start of the next, then the last one.
    auto send = [&](const QString &commit, const QString &preedit) {
        // Each event carries the text still being composed as preedit and the finished text as
        // commit string, and goes to whichever widget holds focus.
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    };
    // A preedit alone is enough to open an edit, logged as one start.
    send(QString(), QStringLiteral("ㅈ"));
    QVERIFY(w.grid->editMode());
    QCOMPARE(*log, QStringList {QStringLiteral("start 2,1")});
    send(QString(), QStringLiteral("정"));
    // The first syllable is committed while the next one is still being composed.
    send(QStringLiteral("정"), QStringLiteral("ㅂ"));
    // No focus change while a syllable is being composed: it would cut the syllable.
    QCOMPARE(QApplication::focusWidget(), w.view());
    // Only committed text counts as cell text; the preedit is left out.
    QCOMPARE(w.grid->text(2, 1), QStringLiteral("정"));
    // With nothing left being composed, focus moves into the editor.
    send(QStringLiteral("비"), QString());
    QCOMPARE(QApplication::focusWidget(), w.editor());
    QCOMPARE(w.grid->text(2, 1), QStringLiteral("정비"));
    // Return on the editor ends the edit and hands focus back to the view.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(w.grid->text(2, 1), QStringLiteral("정비"));
    QCOMPARE(log->last(), QStringLiteral("end 2,1 changed"));
    QCOMPARE(QApplication::focusWidget(), w.view());

    // A syllable committed at once on a cell that is not being edited; Enter while the
    // editor still takes its input through the view.
    send(QStringLiteral("한"), QStringLiteral("ㄱ"));
    // Return on the view stores the committed syllable and ends editing.
    QTest::keyClick(w.view(), Qt::Key_Return);
    QCOMPARE(w.grid->text(2, 1), QStringLiteral("한"));
    QVERIFY(!w.grid->editMode());
}

void TestGrid::lockedCellsOpenNoEditor()
{
    GridWindow w;
    QStringList *log = record(w.grid);
    w.grid->setText(3, 2, QStringLiteral("5,000"));
    // Column 3 is locked whole, so typed keys, F2, setEditMode and a double click must all leave
    // editing off and log no start.
    w.grid->lock(3, -1, 3, -1);
    w.grid->gotoCell(3, 2);
    log->clear();
    QTest::keyClicks(w.view(), QStringLiteral("12"));
    QTest::keyClick(w.view(), Qt::Key_F2);
    // setEditMode(true) from code is refused on a locked cell too.
    w.grid->setEditMode(true);
    QTest::mouseDClick(w.view()->viewport(), Qt::LeftButton, {}, w.centre(3, 2));
    QVERIFY(!w.grid->editMode());
    QCOMPARE(w.grid->text(3, 2), QStringLiteral("5,000"));
    QVERIFY(!log->join(' ').contains(QStringLiteral("start")));
    // The cursor may rest on a locked cell, and code may still write it.
    QCOMPARE(w.grid->activeCol(), 3);
    w.grid->setText(3, 2, QStringLiteral("7"));
    QCOMPARE(w.grid->text(3, 2), QStringLiteral("7"));

    // Unlocking the one cell is the latest setting for it, so typing edits it again.
    w.grid->unlock(3, 2, 3, 2);
    QTest::keyClicks(w.view(), QStringLiteral("12"));
    QTest::keyClick(w.keys(), Qt::Key_Return);
    QCOMPARE(w.grid->text(3, 2), QStringLiteral("12"));
}

void TestGrid::editEndCanRestoreTheOldText()
{
    // As the ledger does: a changed non-empty cell asks, and No puts the old text back.
    GridWindow w;
    // answerNo and answerYes choose what question() returns here, and texts() lists each question
    // asked.
    ScriptedPrompter prompter;
    QString startValue;
    connect(w.grid, &Grid::editStarted, w.grid,
            [&](int c, int r) { startValue = w.grid->text(c, r); });
    connect(w.grid, &Grid::editEnded, w.grid, [&](int c, int r, bool changed) {
        // Unchanged edits and cells that started empty are not asked about.
        if (!changed || startValue.isEmpty())
            return;
        if (!prompter.question(QStringLiteral("자료를 수정할까요?"), QStringLiteral("자료수정"),
                               true)) {
            // Writing from the editEnded handler replaces the value the edit just stored.
            w.grid->setText(c, r, startValue);
        }
        // Either way the cursor goes one column right, which the check of column 3 below relies
        // on.
        w.grid->gotoCell(c + 1, r);
    });
    w.grid->setText(2, 4, QStringLiteral("브레이크패드"));
    w.grid->gotoCell(2, 4);

    prompter.answerNo();
    typeText(w.view(), QStringLiteral("와이퍼"));
    QTest::keyClick(w.keys(), Qt::Key_Return);
    // Exactly one question was asked; the handler's own setText and gotoCell raised none.
    QCOMPARE(prompter.texts(), QStringList {QStringLiteral("자료를 수정할까요?")});
    QCOMPARE(w.grid->text(2, 4), QStringLiteral("브레이크패드"));
    QCOMPARE(w.grid->activeCol(), 3);

    w.grid->gotoCell(2, 4);
    prompter.answerYes();
    typeText(w.view(), QStringLiteral("와이퍼"));
    QTest::keyClick(w.keys(), Qt::Key_Return);
    QCOMPARE(w.grid->text(2, 4), QStringLiteral("와이퍼"));
    QCOMPARE(prompter.texts().size(), 2);
}

void TestGrid::handlerPlacementWinsOverTheMove()
{
    GridWindow w;
    QStringList *log = record(w.grid);
    // A changed edit in column 2 sends the cursor to column 3 of the same row.
    connect(w.grid, &Grid::editEnded, w.grid, [&](int c, int r, bool changed) {
        if (c == 2 && changed)
            w.grid->gotoCell(3, r);
    });
    w.grid->gotoCell(2, 5);
    log->clear();
    QTest::keyClicks(w.view(), QStringLiteral("x"));
    QTest::keyClick(w.keys(), Qt::Key_Down); // the user's move is to (2, 6)
    // The handler's (3, 5) wins over Down. The log shows the end before the leave, and the leave
    // already names the handler's target.
    QCOMPARE(w.grid->activeCol(), 3);
    QCOMPARE(w.grid->activeRow(), 5);
    QCOMPARE(w.grid->text(2, 5), QStringLiteral("x"));
    QCOMPARE(*log,
             QStringList({QStringLiteral("start 2,5"), QStringLiteral("end 2,5 changed"),
                          QStringLiteral("leave 2,5 -> 3,5"), QStringLiteral("enter 3,5")}));

    // A handler that refuses the value and goes back to editing keeps the cursor there.
    connect(w.grid, &Grid::editEnded, w.grid, [&](int c, int r, bool) {
        // Both handlers run on each edit end; this one reopens the editor when column 3 holds
        // "bad".
        if (c == 3 && w.grid->text(c, r) == QStringLiteral("bad"))
            w.grid->setEditMode(true);
    });
    // The cursor is now on (3, 5), so typing edits that cell.
    QTest::keyClicks(w.view(), QStringLiteral("bad"));
    QTest::keyClick(w.keys(), Qt::Key_Down);
    QCOMPARE(w.grid->activeRow(), 5);
    QVERIFY(w.grid->editMode());
    // The reopened editor still shows the refused text.
    QCOMPARE(w.editor()->text(), QStringLiteral("bad"));
    // Emptied first, so "ok" does not land after "bad".
    w.editor()->clear();
    QTest::keyClicks(w.keys(), QStringLiteral("ok"));
    QTest::keyClick(w.keys(), Qt::Key_Down);
    QCOMPARE(w.grid->text(3, 5), QStringLiteral("ok"));
    // Accepted this time, so Down moves to row 6 as the user asked.
    QCOMPARE(w.grid->activeRow(), 6);
}

void TestGrid::clickWhileEditingEndsEditThenLeaves()
{
    GridWindow w;
    QStringList *log = record(w.grid);
    w.grid->gotoCell(2, 1);
    log->clear();
    QTest::keyClicks(w.view(), QStringLiteral("ab"));
    // A click on another cell while editing: the expected log is end, leave, enter, then click, so
    // the edit is stored before any leave handler runs.
    QTest::mouseClick(w.view()->viewport(), Qt::LeftButton, {}, w.centre(4, 3));
    QCOMPARE(w.grid->text(2, 1), QStringLiteral("ab"));
    QCOMPARE(*log,
             QStringList({QStringLiteral("start 2,1"), QStringLiteral("end 2,1 changed"),
                          QStringLiteral("leave 2,1 -> 4,3"), QStringLiteral("enter 4,3"),
                          QStringLiteral("click 4,3")}));
    QCOMPARE(w.grid->activeCol(), 4);
    QCOMPARE(w.grid->activeRow(), 3);
    QVERIFY(!w.grid->editMode());
}

void TestGrid::leaveCellCancelKeepsTheCursor()
{
    GridWindow w;
    QList<QList<int>> leaves;
    // Vetoes leaving column 2 while that row's cell in column 2 is empty.
    connect(w.grid, &Grid::leaveCell, w.grid, [&](int c, int r, int nc, int nr, bool *cancel) {
        leaves << QList<int> {c, r, nc, nr};
        *cancel = c == 2 && w.grid->text(2, r).isEmpty();
    });
    w.grid->gotoCell(2, 3);
    // Drops whatever the move into place recorded.
    leaves.clear();
    QTest::keyClick(w.view(), Qt::Key_Right);
    // One call naming from and to, and the vetoed move keeps the cursor on column 2.
    QCOMPARE(leaves, QList<QList<int>> {QList<int>({2, 3, 3, 3})});
    QCOMPARE(w.grid->activeCol(), 2);
    // A click on another cell is vetoed the same way.
    QTest::mouseClick(w.view()->viewport(), Qt::LeftButton, {}, w.centre(5, 8));
    QCOMPARE(w.grid->activeCol(), 2);
    QCOMPARE(w.grid->activeRow(), 3);
    // gotoCell from code is vetoed too, and it reports this by returning false.
    QVERIFY(!w.grid->gotoCell(1, 1));
    // The selection stays on the cursor cell, model index (2, 1) for cell (2, 3), instead of
    // following the refused click.
    QCOMPARE(w.view()->selectionModel()->selectedIndexes(),
             QModelIndexList {w.view()->model()->index(2, 1)});

    // Once the cell holds text, the handler lets the cursor leave; the edit is stored before the
    // check, so Down reaches row 4.
    typeText(w.view(), QStringLiteral("값"));
    QTest::keyClick(w.keys(), Qt::Key_Down);
    QCOMPARE(w.grid->activeCol(), 2);
    QCOMPARE(w.grid->activeRow(), 4);
    QCOMPARE(w.grid->text(2, 3), QStringLiteral("값"));
}

void TestGrid::editModeFromLeaveCell()
{
    GridWindow w;
    bool refuse = false;
    // Every leave turns editing on from inside the handler.
    connect(w.grid, &Grid::leaveCell, w.grid, [&](int, int, int, int, bool *cancel) {
        *cancel = refuse;
        w.grid->setEditMode(true);
    });
    w.grid->gotoCell(1, 1);
    // An allowed move: editing opens on the target row 2, model row 1, where an editor widget now
    // exists.
    QTest::keyClick(w.view(), Qt::Key_Down);
    QCOMPARE(w.grid->activeRow(), 2);
    QVERIFY(w.grid->editMode());
    QCOMPARE(w.view()->currentIndex(), w.view()->model()->index(1, 0));
    QVERIFY(w.editor());

    // Refused: editing goes on in the cell the cursor stayed on.
    refuse = true;
    // Down goes to the open editor, and the refusal keeps the cursor on row 2 with editing still
    // on.
    QTest::keyClick(w.keys(), Qt::Key_Down);
    QCOMPARE(w.grid->activeRow(), 2);
    QVERIFY(w.grid->editMode());
}

void TestGrid::enterIsCaught_data()
{
    // editing chooses whether Return reaches an open editor or the bare view; keypadEnter sends
    // Enter with the keypad modifier instead.
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("keypadEnter");
    QTest::newRow("editor open") << true << false;
    QTest::newRow("no editor") << false << false;
    QTest::newRow("keypad, editor open") << true << true;
}

void TestGrid::enterIsCaught()
{
    QFETCH(bool, editing);
    QFETCH(bool, keypadEnter);
    // As the ledger: Enter in column 2 goes to column 3 when the line has a text.
    GridWindow w;
    QStringList *log = record(w.grid);
    QList<int> keys;
    // Records each key keyDown reports, and on Return in a filled column 2 it moves to column 3.
    connect(w.grid, &Grid::keyDown, w.grid, [&](int key, Qt::KeyboardModifiers, bool *) {
        keys << key;
        if (key == Qt::Key_Return && w.grid->activeCol() == 2
            && !w.grid->text(2, w.grid->activeRow()).isEmpty()) {
            w.grid->gotoCell(3, w.grid->activeRow());
        }
    });
    w.grid->gotoCell(2, 2);
    if (editing)
        QTest::keyClicks(w.view(), QStringLiteral("oil"));
    else
        w.grid->setText(2, 2, QStringLiteral("oil"));
    log->clear();
    keys.clear();
    QTest::keyClick(w.keys(), keypadEnter ? Qt::Key_Enter : Qt::Key_Return,
                    keypadEnter ? Qt::KeypadModifier : Qt::NoModifier);
    // Exactly one keyDown, reported as Return even for keypad Enter, whether or not an editor was
    // open.
    QCOMPARE(keys, QList<int> {Qt::Key_Return});
    QCOMPARE(w.grid->activeCol(), 3);
    QCOMPARE(w.grid->activeRow(), 2);
    QVERIFY(!w.grid->editMode());
    QCOMPARE(w.grid->text(2, 2), QStringLiteral("oil"));
    // The end entry appears only when an edit was open; the move follows in both cases.
    QStringList expected;
    if (editing)
        expected << QStringLiteral("end 2,2 changed");
    expected << QStringLiteral("leave 2,2 -> 3,2") << QStringLiteral("enter 3,2");
    QCOMPARE(*log, expected);
}

void TestGrid::functionKeyWhileEditingSeesTypedText()
{
    // The ledger's F1: the typed prefix is looked up and the full name written back.
    GridWindow w;
    QStringList *log = record(w.grid);
    QString prefix;
    // F1 reads the edited cell, writes a longer name into it and a price into column 3, and marks
    // the key consumed.
    connect(w.grid, &Grid::keyDown, w.grid, [&](int key, Qt::KeyboardModifiers, bool *consumed) {
        if (key != Qt::Key_F1)
            return;
        const int row = w.grid->activeRow();
        // text() returns the editor's typed content here.
        prefix = w.grid->text(2, row);
        w.grid->setText(2, row, prefix + QStringLiteral(" 교환"));
        w.grid->setText(3, row, QStringLiteral("30000"));
        *consumed = true;
    });
    w.grid->gotoCell(2, 1);
    typeText(w.view(), QStringLiteral("엔진오일"));
    QTest::keyClick(w.keys(), Qt::Key_F1);
    // The handler saw the typed prefix, editing goes on, and the editor shows the text written
    // from code.
    QCOMPARE(prefix, QStringLiteral("엔진오일"));
    QVERIFY(w.grid->editMode());
    QCOMPARE(w.editor()->text(), QStringLiteral("엔진오일 교환"));
    QCOMPARE(w.grid->text(3, 1), QStringLiteral("30000"));
    // Leaving the cell ends the edit and stores the editor's text as changed.
    w.grid->gotoCell(3, 1);
    QCOMPARE(w.grid->text(2, 1), QStringLiteral("엔진오일 교환"));
    QVERIFY(log->contains(QStringLiteral("end 2,1 changed")));
}

void TestGrid::consumedKeyDoesNothingElse()
{
    GridWindow w;
    // Every key is consumed, so neither Down nor letters may move the cursor, open an editor or
    // reach keyPress.
    connect(w.grid, &Grid::keyDown, w.grid,
            [](int, Qt::KeyboardModifiers, bool *consumed) { *consumed = true; });
    int typed = 0;
    connect(w.grid, &Grid::keyPress, w.grid, [&](QChar, bool *) { ++typed; });
    QTest::keyClick(w.view(), Qt::Key_Down);
    QTest::keyClicks(w.view(), QStringLiteral("ab"));
    QCOMPARE(w.grid->activeRow(), 1);
    QVERIFY(!w.grid->editMode());
    QCOMPARE(typed, 0);
    QCOMPARE(w.grid->text(1, 1), QString());
}

void TestGrid::gridKeysComeBeforeWindowShortcuts()
{
    GridWindow w;
    int f4Shortcut = 0;
    int f5Shortcut = 0;
    // Window-level F4 and F5 actions, while keyDown on the grid records every key it sees without
    // consuming any.
    auto *f4 = new QAction(&w.window);
    f4->setShortcut(Qt::Key_F4);
    w.window.addAction(f4);
    connect(f4, &QAction::triggered, f4, [&] { ++f4Shortcut; });
    auto *f5 = new QAction(&w.window);
    f5->setShortcut(Qt::Key_F5);
    w.window.addAction(f5);
    connect(f5, &QAction::triggered, f5, [&] { ++f5Shortcut; });
    QList<int> keys;
    connect(w.grid, &Grid::keyDown, w.grid,
            [&](int key, Qt::KeyboardModifiers, bool *) { keys << key; });

    QTest::keyClick(w.view(), Qt::Key_F4);
    QTest::keyClicks(w.view(), QStringLiteral("x"));
    QTest::keyClick(w.keys(), Qt::Key_F4); // also while editing
    QTest::keyClick(w.keys(), Qt::Key_F5);
    // F4 reaches the grid both times and never fires the window action, while F5 fires its action
    // once and is not reported to keyDown.
    QCOMPARE(f4Shortcut, 0);
    QCOMPARE(f5Shortcut, 1);
    QCOMPARE(keys, QList<int>({Qt::Key_F4, Qt::Key_X, Qt::Key_F4}));
}

void TestGrid::hiddenColumnsAreSkippedAndKept()
{
    GridWindow w(6, 10);
    w.grid->setColumnHidden(3);
    w.grid->setColumnHidden(4);
    // Column -1 sets the width of every column.
    w.grid->setColumnWidth(-1, 8);
    QVERIFY(w.grid->isColumnHidden(3));
    QVERIFY(!w.grid->isColumnHidden(2));
    w.grid->gotoCell(2, 1);
    // Right from column 2 skips the hidden columns 3 and 4 and lands on 5.
    QTest::keyClick(w.view(), Qt::Key_Right);
    QCOMPARE(w.grid->activeCol(), 5);

    // Hidden cells keep their text and are filled like the others.
    w.grid->setText(4, 2, QStringLiteral("1234"));
    QCOMPARE(w.grid->text(4, 2), QStringLiteral("1234"));
    // Refilling 30 rows into a 10-row grid keeps the hidden columns hidden and grows the grid to
    // 30 rows; the cursor keeps column 5 and returns to row 1.
    w.grid->setRows(numberedRows(30, 6));
    QVERIFY(w.grid->isColumnHidden(3));
    QVERIFY(w.grid->isColumnHidden(4));
    QCOMPARE(w.grid->text(4, 30), QStringLiteral("r30c4"));
    QCOMPARE(w.grid->maxRows(), 30);
    QCOMPARE(w.grid->activeCol(), 5);
    QCOMPARE(w.grid->activeRow(), 1);
}

void TestGrid::checkBoxCells()
{
    GridWindow w;
    QStringList *log = record(w.grid);
    QList<QList<int>> changes;
    connect(w.grid, &Grid::textChanged, w.grid, [&](int c, int r) {
        changes << QList<int> {c, r};
    });
    // Column 3 becomes check boxes, whose text is "1" or "0".
    w.grid->setColumnType(3, GridCellType::Check);
    log->clear();
    // A click toggles the box: the log shows leave, enter, click, then check, and textChanged
    // fires once, for that cell.
    QTest::mouseClick(w.view()->viewport(), Qt::LeftButton, {}, w.centre(3, 2));
    QCOMPARE(w.grid->text(3, 2), QStringLiteral("1"));
    QCOMPARE(*log,
             QStringList({QStringLiteral("leave 1,1 -> 3,2"), QStringLiteral("enter 3,2"),
                          QStringLiteral("click 3,2"), QStringLiteral("check 3,2")}));
    QCOMPARE(changes, QList<QList<int>> {QList<int>({3, 2})});
    QTest::mouseClick(w.view()->viewport(), Qt::LeftButton, {}, w.centre(3, 2));
    QCOMPARE(w.grid->text(3, 2), QStringLiteral("0"));
    // Space on the current check cell toggles it back without opening an editor.
    QTest::keyClick(w.view(), Qt::Key_Space);
    QCOMPARE(w.grid->text(3, 2), QStringLiteral("1"));
    QVERIFY(!w.grid->editMode());
    QTest::keyClicks(w.view(), QStringLiteral("x")); // no editor on a check box
    QVERIFY(!w.grid->editMode());

    // A locked check cell ignores clicks: the text stays "1" and no check is logged.
    w.grid->lock(3, 2, 3, 2);
    log->clear();
    QTest::mouseClick(w.view()->viewport(), Qt::LeftButton, {}, w.centre(3, 2));
    QCOMPARE(w.grid->text(3, 2), QStringLiteral("1"));
    QVERIFY(!log->contains(QStringLiteral("check 3,2")));
}

void TestGrid::doubleClickPicksAndEdits()
{
    GridWindow w;
    QStringList *log = record(w.grid);
    w.grid->setText(1, 4, QStringLiteral("타이어"));
    log->clear();
    // A double click moves to the cell and opens its editor with the text kept and the cursor at
    // its end. The text has 3 characters, hence position 3.
    QTest::mouseDClick(w.view()->viewport(), Qt::LeftButton, {}, w.centre(1, 4));
    QVERIFY(log->contains(QStringLiteral("double 1,4")));
    QCOMPARE(w.grid->activeRow(), 4);
    QVERIFY(w.grid->editMode());
    QCOMPARE(w.editor()->text(), QStringLiteral("타이어"));
    QCOMPARE(w.editor()->cursorPosition(), 3);
}

void TestGrid::numberCells_data()
{
    // typed is the key sequence, stored is what text() returns and shown is the view's display
    // text. Separators are dropped on input and put back every three digits for display, letters
    // are refused, digits stop at fourteen, leading zeros go, and a lone sign stores empty.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "30000"
                           << "30000"
                           << "30,000";
    QTest::newRow("with separators") << "1,234,567"
                                     << "1234567"
                                     << "1,234,567";
    QTest::newRow("negative") << "-5000"
                              << "-5000"
                              << "-5,000";
    QTest::newRow("letters are refused") << "12ab3"
                                         << "123"
                                         << "123";
    QTest::newRow("fifteen digits are cut to fourteen") << "123456789012345"
                                                        << "12345678901234"
                                                        << "12,345,678,901,234";
    QTest::newRow("leading zeros") << "007"
                                   << "7"
                                   << "7";
    QTest::newRow("only a sign") << "-"
                                 << ""
                                 << "";
}

void TestGrid::numberCells()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    GridWindow w;
    w.grid->setNumberColumn(3);
    w.grid->gotoCell(3, 1);
    QTest::keyClicks(w.view(), typed);
    QTest::keyClick(w.keys(), Qt::Key_Return);
    QCOMPARE(w.grid->text(3, 1), stored);
    // Model index (0, 2) is cell (3, 1).
    const QModelIndex index = w.view()->model()->index(0, 2);
    QCOMPARE(index.data(Qt::DisplayRole).toString(), shown);
    // Number cells are right-aligned, and only the horizontal alignment bits are compared.
    QCOMPARE(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask,
             Qt::AlignRight);
    // value() reads the stored text as a number, and an empty cell reads 0.
    QCOMPARE(w.grid->value(3, 1), stored.isEmpty() ? 0.0 : stored.toDouble());
}

void TestGrid::textLengthLimit()
{
    GridWindow w;
    // Column 1 takes at most 10 typed characters, so the eleventh, x, is dropped.
    w.grid->setColumnMaxLength(1, 10);
    typeText(w.view(), QStringLiteral("2005.03.07x"));
    QTest::keyClick(w.keys(), Qt::Key_Return);
    QCOMPARE(w.grid->text(1, 1), QStringLiteral("2005.03.07"));
    // Code is not limited: what the program writes is kept whole.
    w.grid->setText(1, 2, QStringLiteral("12345678901234"));
    QCOMPARE(w.grid->text(1, 2).size(), 14);
}

void TestGrid::bindsResultColumnsByName()
{
    // The database file lives in a temporary directory that is removed when the test ends.
    QTemporaryDir dir;
    Database db(QStringLiteral("tst_grid_bind"));
    QVERIFY(db.openFile(dir.filePath(QStringLiteral("bind.db")), true));
    QVERIFY(db.exec(
            QStringLiteral("create table 정비부품 (부품코드 integer primary key, 부품명 text, "
                           "규격 text, 판매단가 integer)")));
    // Seven records, where record 2 gets a null spec so that binding must show Null as empty text.
    for (int i = 1; i <= 7; ++i) {
        QVERIFY(db.exec(
                QStringLiteral("insert into 정비부품 (부품명, 규격, 판매단가) values (?, ?, ?)"),
                {QStringLiteral("부품%1").arg(i), i == 2 ? QVariant() : QVariant("1L"), i * 1000}));
    }
    auto query = db.query(QStringLiteral("select * from 정비부품 order by 부품코드"));
    QVERIFY(query);
    // The one Cursor is bound twice below, with and without field names.
    const Cursor cursor = Cursor::fromQuery(*query);

    Grid grid(nullptr, QStringLiteral("vs2"), 5, 5);
    // One field name per grid column: the empty third name leaves column 3 unbound, and the fifth
    // column takes the key.
    grid.setDataFields({QStringLiteral("부품명"), QStringLiteral("규격"), QString(),
                        QStringLiteral("판매단가"), QStringLiteral("부품코드")});
    // Text in the unbound column, to show that bind empties it.
    grid.setText(3, 1, QStringLiteral("old"));
    grid.bind(cursor);
    QCOMPARE(grid.maxRows(), 7); // grown to hold every record
    QCOMPARE(grid.dataRowCount(), 7);
    QCOMPARE(grid.text(1, 1), QStringLiteral("부품1"));
    QCOMPARE(grid.text(2, 2), QString()); // Null
    QVERIFY(!grid.text(2, 2).isNull());
    QCOMPARE(grid.text(3, 1), QString()); // not bound: emptied
    // Column 4 is bound to the price, so record 7 reads 7 * 1000.
    QCOMPARE(grid.text(4, 7), QStringLiteral("7000"));
    QCOMPARE(grid.text(5, 7), QStringLiteral("7"));

    // Unnamed binding takes the result's columns in order.
    grid.setDataFields({});
    grid.bind(cursor);
    // Without names, column 1 takes the first result column, the integer key, and column 2 takes
    // the name.
    QCOMPARE(grid.text(1, 3), QStringLiteral("3"));
    QCOMPARE(grid.text(2, 3), QStringLiteral("부품3"));
}

void TestGrid::gotFocusOnlyFromOutside()
{
    GridWindow w;
    int got = 0;
    connect(w.grid, &Grid::gotFocus, w.grid, [&] { ++got; });
    // Focus moves away so that the next setFocus comes from outside the grid.
    w.button->setFocus();
    QVERIFY(!w.grid->hasFocus());
    w.grid->setFocus();
    QCOMPARE(got, 1);
    QVERIFY(!w.view()->inputMethodHints().testFlag(Qt::ImhPreferLatin));
    QTest::keyClicks(w.view(), QStringLiteral("a")); // into the editor and back
    QTest::keyClick(w.keys(), Qt::Key_Return);
    QVERIFY(w.grid->hasFocus());
    // Moving into the editor and back, or clicking inside the grid, raises no further gotFocus.
    QCOMPARE(got, 1);
    QTest::mouseClick(w.view()->viewport(), Qt::LeftButton, {}, w.centre(2, 2));
    QCOMPARE(got, 1);
}

void TestGrid::focusToAnotherControlStoresTheEdit()
{
    GridWindow w;
    QStringList *log = record(w.grid);
    QTest::keyClicks(w.view(), QStringLiteral("12"));
    // Focus moving to the button ends the edit and stores the typed text as changed rather than
    // dropping it.
    w.button->setFocus(Qt::MouseFocusReason);
    QVERIFY(!w.grid->editMode());
    QCOMPARE(w.grid->text(1, 1), QStringLiteral("12"));
    QCOMPARE(log->last(), QStringLiteral("end 1,1 changed"));
}

void TestGrid::lookFollowsGridStyle()
{
    GridWindow w(10, 1000);
    // Header texts are row 0 of the grid and are read back below with text(c, 0).
    w.grid->setHeaderTexts({QStringLiteral("정비일자"), QStringLiteral("정   비   내   용"),
                            QStringLiteral("정비단가"), QStringLiteral("EA"),
                            QStringLiteral("정비금액"), QStringLiteral("D/C"),
                            QStringLiteral("받을금액"), QStringLiteral("입금액"),
                            QStringLiteral("Km"), QStringLiteral("담당자")});
    // Widths are in character units, so 8.75 must hold a ten-character date.
    const QList<double> widths {8.75, 41.75, 10.5, 6.75, 10.12, 10.5, 10.75, 10.5, 7.5, 5.87};
    for (int c = 1; c <= 10; ++c)
        w.grid->setColumnWidth(c, widths.at(c - 1));
    for (int c : {3, 4, 5, 6, 7, 8, 9})
        w.grid->setNumberColumn(c);
    QList<QStringList> rows;
    for (int r = 1; r <= 1000; ++r) {
        rows << QStringList {
                QStringLiteral("2005.03.07"), QStringLiteral("엔진오일 교환 %1").arg(r),
                QString::number(r * 1500),    QStringLiteral("1"),
                QString::number(r * 1500),    QString(),
                QString::number(r * 1500),    QString(),
                QString::number(12000 + r),   QStringLiteral("김정비")};
    }
    w.grid->setRows(rows);
    // Row 4 is coloured and row 5 bordered, to be found again in the grabbed image.
    w.grid->setBackColor(1, 4, 10, 4, GridStyle::green());
    w.grid->setBorder(1, 5, 10, 5, true);
    // Widened so the columns fit, and events are processed after the move so the view is laid out
    // before measuring.
    w.window.resize(1250, 420);
    w.grid->gotoCell(2, 2);
    QApplication::processEvents();

    // Header texts fit their columns; a date fits its 8.75 characters.
    const QHeaderView *header = w.view()->horizontalHeader();
    for (int c = 1; c <= 10; ++c) {
        // Each header section is at least its text's width plus 4 pixels.
        QVERIFY2(header->sectionSize(c - 1)
                         >= header->fontMetrics().horizontalAdvance(w.grid->text(c, 0)) + 4,
                 qPrintable(w.grid->text(c, 0)));
    }
    QVERIFY(w.view()->columnWidth(0)
            >= w.view()->fontMetrics().horizontalAdvance(QStringLiteral("2005.03.07")) + 4);

    // The image covers only the viewport, so visualRect coordinates map straight onto it.
    const QImage image = w.view()->viewport()->grab().toImage();
    // When the environment variable holds a path, the whole view is also saved there to be looked
    // at by hand.
    if (!qEnvironmentVariableIsEmpty("TORVIK_GRID_SHOT"))
        w.view()->grab().save(qEnvironmentVariable("TORVIK_GRID_SHOT"));
    // Samples 2 pixels in from a cell's top-left corner, away from the grid lines.
    auto colourAt = [&](int col, int row) {
        const QRect r = w.view()->visualRect(w.view()->model()->index(row - 1, col - 1));
        return image.pixelColor(r.left() + 2, r.top() + 2).rgb();
    };
    // Unmarked rows alternate between the cell and alternate colours, and the cursor cell (2, 2)
    // shows the selection colour.
    QCOMPARE(colourAt(4, 1), GridStyle::cell().rgb());
    QCOMPARE(colourAt(4, 2), GridStyle::alternate().rgb());
    QCOMPARE(colourAt(4, 3), GridStyle::cell().rgb());
    QCOMPARE(colourAt(2, 2), GridStyle::selection().rgb());
    // Model index (4, 3) is cell (4, 5), and the bottom edge of bordered row 5 must be drawn in
    // the border colour.
    const QRect bordered = w.view()->visualRect(w.view()->model()->index(4, 3));
    QCOMPARE(image.pixelColor(bordered.left() + 3, bordered.bottom()).rgb(),
             GridStyle::border().rgb());
    // The explicit green marking wins over alternation on row 4.
    QCOMPARE(colourAt(1, 4), GridStyle::green().rgb());
}

// Expands to a main that creates the application object and runs every slot of TestGrid.
QTEST_MAIN(TestGrid)
#include "tst_grid.moc"

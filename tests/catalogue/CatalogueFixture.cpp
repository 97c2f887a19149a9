/*
 * Helpers shared by the catalogue tests. The add functions write rows straight into a TestShop's
 * databases with parameterised inserts and stop the test run with qFatal when an insert fails.
 * partNames and codeNames read the names back in key order so tests can compare them. The grid
 * helpers drive a Grid through its QTableView as a user would, turning the grid's 1-based columns
 * and rows into the model's 0-based indexes. DialogScript's runner stands in for a modal loop: it
 * shows and activates each dialog, passes it to the next queued step, rejects it if it is still
 * open, and hands the keyboard back to its opener.
 */
#include "CatalogueFixture.h"

#include "Cursor.h"
#include "Grid.h"
#include "TestShop.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

qint64 addPart(TestShop &shop, PartTable table, const QString &name, qint64 price, qint64 cost,
               const QString &spec, const QString &unit)
{
    Database &db = shop.base();
    // The table name comes from PartStore::tableName and is joined into the SQL text, while every
    // value is bound to a placeholder, so names holding quotes need no escaping.
    const qint64 code
            = db.insert(QStringLiteral("insert into ") + PartStore::tableName(table)
                                + QStringLiteral(" (부품명, 규격, 단위, 판매단가, 매입단가) "
                                                 "values (?, ?, ?, ?, ?)"),
                        {name, spec, unit, price, cost}, QStringLiteral("부품코드"));
    // insert returns the key read from the named column, and 0 is taken as failure; qFatal ends
    // the whole test binary, so no test goes on with rows it believes were added.
    if (code == 0)
        qFatal("addPart: %s", qPrintable(db.lastError()));
    return code;
}

qint64 addCode(TestShop &shop, const QString &category, const QString &name)
{
    Database &db = shop.base();
    const qint64 code
            = db.insert(QStringLiteral("insert into 기타참조 (name, gubun) values (?, ?)"),
                        {name, category}, QStringLiteral("id"));
    if (code == 0)
        qFatal("addCode: %s", qPrintable(db.lastError()));
    return code;
}

// Taking QVariants lets a test pass null columns; lots defaults to an empty string.
void addPostal(TestShop &shop, const QString &code, const QVariant &province,
               const QVariant &district, const QVariant &town, const QVariant &lots)
{
    // Postcodes live in the separate postal database, not in base() like the other rows, and no
    // key is read back.
    Database &db = shop.stores().postal();
    if (!db.exec(QStringLiteral("insert into 우편번호 (우편번호, 시도, 구군, 동면, 번지) "
                                "values (?, ?, ?, ?, ?)"),
                 {code, province, district, town, lots})) {
        qFatal("addPostal: %s", qPrintable(db.lastError()));
    }
}

qint64 addCustomer(TestShop &shop, const QString &name, const QString &vehicle,
                   const QString &model, const QString &company, const QString &mobile)
{
    Database &db = shop.base();
    const qint64 code = db.insert(
            QStringLiteral("insert into 고객 (고객명, 차량번호, 차량명, 소속회사, 휴대폰) "
                           "values (?, ?, ?, ?, ?)"),
            {name, vehicle, model, company, mobile}, QStringLiteral("고객코드"));
    if (code == 0)
        qFatal("addCustomer: %s", qPrintable(db.lastError()));
    return code;
}

namespace {
QStringList texts(Database &db, const QString &sql, const QVariantList &params)
{
    QStringList out;
    auto q = db.query(sql, params);
    // q is tested before each next(), so a query that could not run yields an empty list.
    while (q && q->next())
        out << q->value(0).toString();
    return out;
}
} // namespace

QStringList partNames(TestShop &shop, PartTable table)
{
    return texts(shop.base(),
                 QStringLiteral("select 부품명 from ") + PartStore::tableName(table)
                         + QStringLiteral(" order by 부품코드"),
                 {});
}

QStringList codeNames(TestShop &shop, const QString &category)
{
    return texts(shop.base(),
                 QStringLiteral("select name from 기타참조 where gubun = ? order by id"),
                 {category});
}

QStringList columnTexts(const Grid *grid, int col)
{
    QStringList out;
    // Row 0 holds the header text, so data starts at row 1 and ends at dataRowCount.
    for (int row = 1; row <= grid->dataRowCount(); ++row)
        out << grid->text(col, row);
    return out;
}

QPoint cellCentre(const Grid *grid, int col, int row)
{
    QTableView *view = grid->view();
    // Grid cell (col 1, row 3) is model index (row 2, column 0).
    const QModelIndex index = view->model()->index(row - 1, col - 1);
    // Scrolling first puts the cell inside the viewport, so visualRect gives a point that a click
    // actually reaches.
    view->scrollTo(index);
    return view->visualRect(index).center();
}

void doubleClickCell(Grid *grid, int col, int row)
{
    const QPoint at = cellCentre(grid, col, row);
    QTest::mouseDClick(grid->view()->viewport(), Qt::LeftButton, {}, at);
}

QWidget *gridKeys(const Grid *grid)
{
    QTableView *view = grid->view();
    // While a cell editor is open, keys sent to the view would miss it.
    if (QWidget *editor = view->indexWidget(view->currentIndex()))
        return editor;
    return view;
}

void typeIntoCell(Grid *grid, int col, int row, const QString &text)
{
    grid->gotoCell(col, row);
    grid->setFocus();
    // gridKeys is asked again after typing, so Return reaches the editor that the typing opened,
    // if there is one.
    typeText(grid->view(), text);
    QTest::keyClick(gridKeys(grid), Qt::Key_Return);
}

ModalRunner DialogScript::runner()
{
    // The lambda captures this, so the DialogScript must outlive every use of the runner.
    return [this](QDialog &dialog) {
        // The name and title are recorded before the step runs, so they are kept even when the
        // step closes the dialog.
        m_opened << dialog.objectName();
        m_captions << dialog.windowTitle();
        dialog.show();
        // As exec() would: the window opened over its opener takes the keyboard.
        dialog.activateWindow();
        if (!QTest::qWaitFor([&] { return dialog.isActiveWindow(); }))
            qWarning("%s did not become active", qPrintable(dialog.objectName()));
        // Steps are used up one per dialog, in order; a dialog that arrives with no step left is
        // only shown and rejected.
        if (!m_steps.isEmpty())
            m_steps.takeFirst()(dialog);
        // A dialog that the step already accepted or rejected is left alone, so its result stands.
        if (dialog.isVisible())
            dialog.reject();
        // Back to the opener, as when a modal window closes.
        if (QWidget *opener = dialog.parentWidget()) {
            opener->window()->activateWindow();
            if (!QTest::qWaitFor([&] { return opener->window()->isActiveWindow(); }))
                qWarning("the opener of %s did not become active again",
                         qPrintable(dialog.objectName()));
        }
        // This is Accepted only if the step accepted the dialog; otherwise it is the Rejected set
        // just above.
        return dialog.result();
    };
}

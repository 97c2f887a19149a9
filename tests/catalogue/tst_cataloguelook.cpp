/*
 * Data-driven test that each catalogue window is laid out in full. Each row builds one window on a
 * fresh TestShop and lists the object names its Tab cycle should visit, starting from the first.
 * The test then checks that visible buttons are at least their size hint and every label at least
 * its minimum size hint. For every grid, each visible column must be wider than its header text
 * and all columns together must fit the viewport. Windows that print get a ListPrinter that does
 * nothing; look-ups are loaded before they are shown.
 */
#include "FrmAddress.h"
#include "FrmCodeEntry.h"
#include "FrmCodePick.h"
#include "FrmCodes.h"
#include "FrmCustomerPick.h"
#include "FrmCustomerPick2.h"
#include "FrmPartEdit.h"
#include "FrmPartMaintenance.h"
#include "FrmPartPick.h"
#include "Grid.h"
#include "Session.h"
#include "TestShop.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

using Make = std::function<QWidget *(TestShop &)>;
// Registering the std::function type lets it be used as a QTest data column.
Q_DECLARE_METATYPE(Make)

namespace {

// A printer that does nothing, given to the windows that take one, so no printing can start during
// the test.
const ListPrinter kPrinter = [](AppContext &, QWidget *, const ListPrintRequest &) {
};

// The focusable controls in Tab order (a cycle), read from the control named first.
QStringList tabOrder(QWidget *window, const QString &first)
{
    QStringList out;
    // Starting just after the window and stopping on it walks the focus chain exactly once around.
    for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        // Only enabled controls visible within the window that accept Tab focus count.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled())
            out << w->objectName();
    }
    const qsizetype at = out.indexOf(first);
    // Rotates the cycle to begin at first: with {a, b, c, d} and first c the result is {c, d, a,
    // b}; if first is absent the list is returned as found.
    return at < 0 ? out : out.mid(at) + out.mid(0, at);
}

} // namespace

// Every catalogue window: whole texts on its buttons, labels and column headers, and the
// Tab key walking the controls in working order.
class TestCatalogueLook : public QObject
{
    Q_OBJECT
private slots:
    void windowsLookFinished_data();
    void windowsLookFinished();
};

void TestCatalogueLook::windowsLookFinished_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<QStringList>("order");
    // The first expected name is the starting point of the cycle's rotation.
    QTest::newRow("frm부품등록") << Make([](TestShop &s) -> QWidget * {
        auto *w = new FrmPartMaintenance(s.context(), PartMaintenanceSetup::catalogue());
        w->setListPrinter(kPrinter);
        return w;
    }) << QStringList {"vs2", "cmdp5", "cmdexit", "txt찾기"};
    QTest::newRow("frm참조부품") << Make([](TestShop &s) -> QWidget * {
        auto *w = new FrmPartMaintenance(s.context(), PartMaintenanceSetup::reference());
        w->setListPrinter(kPrinter);
        return w;
    }) << QStringList {"vs2", "cmdp5", "cmdexit", "txt찾기"};
    QTest::newRow("frm기타자료") << Make([](TestShop &s) -> QWidget * {
        return new FrmCodes(s.context());
    }) << QStringList {"cmd_0", "cmd_1", "cmd_2", "cmd_3",       "cmd_4",  "cmd_5",
                       "cmd_6", "cmd_7", "vs1",   "cmd기본자료", "cmdexit"};
    QTest::newRow("frm기타자료조회") << Make([](TestShop &s) -> QWidget * {
        auto *w = new FrmCodePick(s.context(), CodeQuery {"보험회사", QString()});
        w->load();
        return w;
    }) << QStringList {"vs1", "cmdok", "cmde", "cmdexit"};
    QTest::newRow("frm참조") << Make([](TestShop &s) -> QWidget * {
        auto *w = new FrmCodeEntry();
        w->setWindowTitle("보험회사 신규등록 하세요");
        return w;
    }) << QStringList {"text1", "cmdok", "cmdexit"};
    QTest::newRow("frm정비부품조회") << Make([](TestShop &s) -> QWidget * {
        auto *w = new FrmPartPick(s.context(), PartQuery());
        w->load();
        return w;
    }) << QStringList {"vs2", "cmdok", "cmde", "cmdexit"};
    QTest::newRow("frm부품수정") << Make([](TestShop &s) -> QWidget * {
        return new FrmPartEdit(s.context());
    }) << QStringList {"vs1", "cmdok", "cmdexit"};
    QTest::newRow("frm고객조회") << Make([](TestShop &s) -> QWidget * {
        auto *w = new FrmCustomerPick(s.context(), CustomerQuery());
        w->setListPrinter(kPrinter);
        w->load();
        return w;
    }) << QStringList {"vs1", "cmdok", "cmdexit", "cmdp5"};
    QTest::newRow("frm고객조회2") << Make([](TestShop &s) -> QWidget * {
        auto *w = new FrmCustomerPick2(s.context(), CustomerQuery());
        w->load();
        return w;
    }) << QStringList {"vs1", "cmdok", "cmdexit"};
    QTest::newRow("frm주소") << Make([](TestShop &s) -> QWidget * {
        return new FrmAddress(s.context(), AddressQuery());
    }) << QStringList {"vs2", "cmdok", "cmdexit"};
}

void TestCatalogueLook::windowsLookFinished()
{
    QFETCH(Make, make);
    QFETCH(QStringList, order);
    TestShop shop;
    // The window is deleted before shop, because it was declared later.
    std::unique_ptr<QWidget> window(make(shop));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // The expected list is the whole cycle, so an extra or missing control fails the comparison.
    QCOMPARE(tabOrder(window.get(), order.first()), order);
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        // Hidden buttons are skipped; labels are checked whether visible or not.
        if (!button->isVisible())
            continue;
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        QVERIFY2(button->height() >= button->sizeHint().height(), qPrintable(button->text()));
    }
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        QVERIFY2(label->width() >= label->minimumSizeHint().width(), qPrintable(label->text()));
        QVERIFY2(label->height() >= label->minimumSizeHint().height(), qPrintable(label->text()));
    }
    for (const QTableView *view : window->findChildren<QTableView *>()) {
        // Every table view in a catalogue window must belong to a Grid.
        const Grid *grid = Grid::of(view);
        QVERIFY(grid);
        const QFontMetrics metrics(view->horizontalHeader()->font());
        for (int c = 1; c <= grid->maxCols(); ++c) {
            // Grid columns count from 1 and the view's from 0, so grid column c is view column c -
            // 1; row 0 holds the header text.
            if (grid->isColumnHidden(c) || view->horizontalHeader()->isHidden())
                continue;
            const QString header = grid->text(c, 0);
            // The column must be strictly wider than the header text's pixel advance in the header
            // font.
            QVERIFY2(view->columnWidth(c - 1) > metrics.horizontalAdvance(header),
                     qPrintable(header));
        }
        // Every visible column shows whole within the view.
        QVERIFY2(view->horizontalHeader()->length() <= view->viewport()->width() + 1,
                 qPrintable(window->objectName()));
    }
}

QTEST_MAIN(TestCatalogueLook)
#include "tst_cataloguelook.moc"

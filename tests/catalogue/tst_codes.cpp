/*
 * Tests for the code lists kept in 기타참조: the FrmCodes maintenance screen with its eight category
 * buttons, and the FrmCodePick look-up with its FrmCodeEntry dialog. Codes holds the screen shown
 * and active. Pick builds an AppDialogs on a DialogScript runner and installs it in the shop's
 * context, so the entry dialogs opened by F2, F3 or the buttons run through scripted steps without
 * a modal loop. Tests seed rows with addCode, drive the window by keys, clicks or grid calls, and
 * check both the database through codeNames and the grid through columnTexts. Yes/no answers are
 * queued beforehand through the shop's prompter.
 */
#include "AppContext.h"
#include "AppDialogs.h"
#include "CatalogueFixture.h"
#include "CodeStore.h"
#include "FrmCodeEntry.h"
#include "FrmCodePick.h"
#include "FrmCodes.h"
#include "Grid.h"
#include "Session.h"
#include "Stores.h"
#include "TestShop.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// The maintenance screen on its own, shown and active.
struct Codes
{
    // A failure to become active only warns, so the test goes on and its own checks report what
    // went wrong.
    explicit Codes(TestShop &shop)
        : window(shop.context())
    {
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the screen did not become active");
    }
    Grid *grid() const { return window.grid(); }
    QPushButton *button(const QString &name) const { return window.findChild<QPushButton *>(name); }
    // Index N clicks button cmd_N; going by the captions checked in opensOnVehicleTypes, 0 is 차종,
    // 3 is 보험회사, 5 is 정비담당 and 7 is 지출계정.
    void showCategory(int index)
    {
        QTest::mouseClick(button(QStringLiteral("cmd_%1").arg(index)), Qt::LeftButton);
    }
    FrmCodes window;
};

// The pick-list as the look-up opens it, shown without a modal loop.
struct Pick
{
    // Members are built in declaration order, so script exists before dialogs takes its runner,
    // and window is destroyed before both.
    Pick(TestShop &shop, const QString &category, const QString &search = QString())
        : dialogs(shop.context(), script.runner())
        , window(shop.context(), CodeQuery {category, search})
    {
        // Installing these dialogs makes the pick-list's F2 and F3 open their entry dialog through
        // the script.
        shop.context().setDialogs(&dialogs);
        // Loading comes before showing, so the grid is filled when activation is awaited.
        window.load();
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the pick-list did not become active");
    }
    Grid *grid() const { return window.grid(); }
    QPushButton *button(const char *name) const
    {
        return window.findChild<QPushButton *>(QString::fromUtf8(name));
    }
    DialogScript script;
    AppDialogs dialogs;
    FrmCodePick window;
};

// Types into frm참조 and presses a button.
DialogScript::Step enterCode(const QString &text, const char *button = "cmdok")
{
    // button is kept as a raw pointer, so it must point to a string that outlives the step, such
    // as a literal.
    return [text, button](QDialog &dialog) {
        // A failed QVERIFY returns from this lambda only; the failure is still recorded for the
        // test.
        QVERIFY(qobject_cast<FrmCodeEntry *>(&dialog));
        auto *edit = dialog.findChild<QLineEdit *>("text1");
        // The entry dialog must give the keyboard to text1 when it opens.
        QVERIFY(edit->hasFocus());
        // The text is selected on entry: typing replaces it.
        typeText(edit, text);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QString::fromUtf8(button)),
                          Qt::LeftButton);
    };
}

} // namespace

class TestCodes : public QObject
{
    Q_OBJECT
private slots:
    void renamedOrDeletedOnAnotherPc_data();
    void renamedOrDeletedOnAnotherPc();
    void opensOnVehicleTypes();
    void buttonsShowTheirCategory_data();
    void buttonsShowTheirCategory();
    void typingAddsThenRenames();
    void namesAreCutToFifteen();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void deleteOnEmptyRowAsksNothing();
    void comingBackShowsVehicleTypes();
    void starterListFillsAnEmptyCategory_data();
    void starterListFillsAnEmptyCategory();

    void pickListsCategoryByName_data();
    void pickListsCategoryByName();
    void pickHandsBackTheName_data();
    void pickHandsBackTheName();
    void newCodeThroughEntry_data();
    void newCodeThroughEntry();
    void renameThroughEntry();
    void renameOnRowWithoutCodeOpensNothing();
};

void TestCodes::opensOnVehicleTypes()
{
    TestShop shop;
    // The 차량색상 row checks that only the opening category is listed.
    addCode(shop, "차종", "쏘나타");
    addCode(shop, "차종", "모닝");
    addCode(shop, "차량색상", "흰색");
    Codes c(shop);
    QCOMPARE(c.window.objectName(), QStringLiteral("frm기타자료"));
    QCOMPARE(c.window.windowTitle(), QStringLiteral("기초자료등록"));
    QCOMPARE(c.grid()->objectName(), QStringLiteral("vs1"));
    QCOMPARE(c.grid()->text(1, 0), QStringLiteral("차종"));
    // Only the name column is shown; columns 2 and 3 stay hidden.
    QVERIFY(c.grid()->isColumnHidden(2) && c.grid()->isColumnHidden(3));
    QCOMPARE(columnTexts(c.grid(), 1), (QStringList {"쏘나타", "모닝"}));
    // The cursor starts on the empty row under the list: two names put it at row 3.
    QCOMPARE(QPoint(c.grid()->activeCol(), c.grid()->activeRow()), QPoint(1, 3));
    const QStringList captions = {"&1 차      종", "&2 차량색상", "&3 소속회사", "&4 보험회사",
                                  "&5 차량지역",   "&6 정비담당", "&7 수입계정", "&8 지출계정"};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(c.button(QStringLiteral("cmd_%1").arg(i))->text(), captions.at(i));
    QCOMPARE(c.button("cmdexit")->text(), QStringLiteral("닫기(&K)"));
}

void TestCodes::buttonsShowTheirCategory_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("expected");
    // In each row, the expected list gives the order the grid must show the category in.
    QTest::newRow("차량색상 by name") << 1 << "차량색상" << QStringList {"검정", "흰색"};
    QTest::newRow("보험회사 as added") << 3 << "보험회사" << QStringList {"현대해상", "삼성화재"};
    QTest::newRow("지출계정 empty") << 7 << "지출계정" << QStringList {};
}

void TestCodes::buttonsShowTheirCategory()
{
    QFETCH(int, button);
    QFETCH(QString, category);
    QFETCH(QStringList, expected);
    TestShop shop;
    addCode(shop, "차량색상", "흰색");
    addCode(shop, "차량색상", "검정");
    addCode(shop, "보험회사", "현대해상");
    addCode(shop, "보험회사", "삼성화재");
    Codes c(shop);
    c.showCategory(button);
    QCOMPARE(c.grid()->text(1, 0), category);
    QCOMPARE(c.window.category(), category);
    QCOMPARE(columnTexts(c.grid(), 1), expected);
    QVERIFY(c.grid()->hasFocus());
    // The cursor lands on the empty row below the names: row 3 for two names, row 1 for the empty
    // 지출계정.
    QCOMPARE(c.grid()->activeRow(), int(expected.size()) + 1);
}

void TestCodes::typingAddsThenRenames()
{
    TestShop shop;
    addCode(shop, "정비담당", "김정비");
    Codes c(shop);
    c.showCategory(5);
    Grid *g = c.grid();
    // Row 2 is the empty row under 김정비, so typing there adds a code, and its new id appears in
    // column 3.
    typeIntoCell(g, 1, 2, "O'Brien");
    QCOMPARE(codeNames(shop, "정비담당"), (QStringList {"김정비", "O'Brien"}));
    QVERIFY(!g->text(3, 2).isEmpty());
    // Enter went on to the next row.
    QCOMPARE(g->activeRow(), 3);
    // The row just added is that code now: a second edit changes it.
    typeIntoCell(g, 1, 2, "박기사");
    typeIntoCell(g, 1, 1, "이반장");
    // codeNames orders by id, so the renamed 김정비 row still comes first.
    QCOMPARE(codeNames(shop, "정비담당"), (QStringList {"이반장", "박기사"}));
    // Typing reaches only the category on screen.
    QVERIFY(codeNames(shop, "차종").isEmpty());
}

void TestCodes::renamedOrDeletedOnAnotherPc_data()
{
    QTest::addColumn<QString>("there");
    QTest::addColumn<bool>("reload");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("said");
    QTest::newRow("renamed there, reloaded here")
            << "rename" << true << QStringList {"저쪽 이름"} << "저쪽 이름"
            << "다른 컴퓨터에서 이 코드를 먼저 고쳤습니다. 다시 불러올까요?";
    QTest::newRow("renamed there, typing kept here")
            << "rename" << false << QStringList {"저쪽 이름"} << "이쪽 이름"
            << "다른 컴퓨터에서 이 코드를 먼저 고쳤습니다. 다시 불러올까요?";
    QTest::newRow("deleted there") << "delete" << false << QStringList() << ""
                                   << "다른 컴퓨터에서 이 코드를 삭제했습니다.";
}

// The list is open here while another PC renames or deletes the code: the rename typed
// here is refused, and the user chooses which name stays on screen.
void TestCodes::renamedOrDeletedOnAnotherPc()
{
    QFETCH(QString, there);
    QFETCH(bool, reload);
    QFETCH(QStringList, stored);
    QFETCH(QString, shown);
    QFETCH(QString, said);
    TestShop shop;
    const qint64 id = addCode(shop, "정비담당", "김정비");
    Codes c(shop);
    c.showCategory(5);
    // A second Stores on the same paths and server acts as another PC's connection to the same
    // database.
    Stores other(shop.stores().paths(), shop.stores().server());
    QVERIFY(other.openBase(shop.prompter()));
    CodeStore elsewhere(other.base());
    if (there == "rename") {
        CodeRecord code = elsewhere.load(id).value();
        code.name = QStringLiteral("저쪽 이름");
        // The save on the other connection succeeds, so the row this screen loaded is no longer
        // current.
        QCOMPARE(elsewhere.rename(code), RowVersion::Outcome::Saved);
    } else {
        QVERIFY(elsewhere.remove(id));
    }

    // The answer is queued before the edit, because the question is asked while the typed name is
    // being saved.
    if (reload)
        shop.prompter().answerYes();
    else
        shop.prompter().answerNo();
    typeIntoCell(c.grid(), 1, 1, "이쪽 이름");
    QCOMPARE(shop.prompter().texts(), QStringList {said});
    QCOMPARE(codeNames(shop, "정비담당"), stored);
    // Yes shows the other PC's name, No keeps the typed name on screen although it was not stored,
    // and after a delete the cell is empty.
    QCOMPARE(c.grid()->text(1, 1), shown);
}

void TestCodes::namesAreCutToFifteen()
{
    TestShop shop;
    Codes c(shop);
    // Seventeen syllables are typed into the opening 차종 list, and only the first fifteen are
    // stored.
    typeIntoCell(c.grid(), 1, 1, "가나다라마바사아자차카타파하거너더");
    QCOMPARE(codeNames(shop, "차종"), QStringList {"가나다라마바사아자차카타파하거"});
}

void TestCodes::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestCodes::deleteAsksFirst()
{
    QFETCH(bool, yes);
    TestShop shop;
    for (const char *name : {"쏘나타", "모닝", "레이"})
        addCode(shop, "차종", QString::fromUtf8(name));
    Codes c(shop);
    // Row 2 is 모닝, the code the Yes case removes.
    c.grid()->gotoCell(1, 2);
    c.grid()->setFocus();
    if (yes)
        shop.prompter().answerYes();
    else
        shop.prompter().answerNo();
    QTest::keyClick(c.grid()->view(), Qt::Key_F4);
    QCOMPARE(shop.prompter().texts(), QStringList {"현재 선택하신 자료를 삭제하시겠습니까?"});
    QCOMPARE(shop.prompter().titles(), QStringList {"자료 삭제"});
    // The question is asked exactly once, with one beep.
    QCOMPARE(shop.prompter().beeps(), 1);
    const QStringList expected
            = yes ? QStringList {"쏘나타", "레이"} : QStringList {"쏘나타", "모닝", "레이"};
    QCOMPARE(codeNames(shop, "차종"), expected);
    QCOMPARE(columnTexts(c.grid(), 1), expected);
    // The grid keeps the keyboard whether or not the row was deleted.
    QVERIFY(c.grid()->hasFocus());
}

void TestCodes::deleteOnEmptyRowAsksNothing()
{
    TestShop shop;
    addCode(shop, "차종", "쏘나타");
    Codes c(shop);
    // Row 2 is the empty row under the only code, so F4 has nothing to delete.
    c.grid()->gotoCell(1, 2);
    c.grid()->setFocus();
    QTest::keyClick(c.grid()->view(), Qt::Key_F4);
    QVERIFY(shop.prompter().shown().isEmpty());
    QCOMPARE(codeNames(shop, "차종"), QStringList {"쏘나타"});
}

// Switching from 보험회사 to another window and back shows the vehicle types again.
void TestCodes::comingBackShowsVehicleTypes()
{
    TestShop shop;
    addCode(shop, "차종", "쏘나타");
    addCode(shop, "보험회사", "현대해상");
    // An MDI area is used so that switching sub-windows produces real activation changes.
    QMdiArea area;
    area.resize(1200, 800);
    auto *codes = new FrmCodes(shop.context());
    QMdiSubWindow *sub = area.addSubWindow(codes);
    QMdiSubWindow *other = area.addSubWindow(new QWidget);
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    sub->show();
    area.setActiveSubWindow(sub);
    QTest::mouseClick(codes->findChild<QPushButton *>("cmd_3"), Qt::LeftButton);
    QCOMPARE(columnTexts(codes->grid(), 1), QStringList {"현대해상"});
    // A question of the screen itself does not count as leaving it.
    shop.prompter().answerNo();
    codes->grid()->gotoCell(1, 1);
    codes->deleteActiveRow();
    QCOMPARE(codes->category(), QStringLiteral("보험회사"));

    other->show();
    // Activating the other sub-window and then this one again resets the screen to 차종.
    area.setActiveSubWindow(other);
    area.setActiveSubWindow(sub);
    QCOMPARE(codes->category(), QStringLiteral("차종"));
    QCOMPARE(columnTexts(codes->grid(), 1), QStringList {"쏘나타"});
}

void TestCodes::pickListsCategoryByName_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("expected");
    // The pick-list sorts by name (그랜저, 모닝, 쏘나타, 쏘렌토), not in the order the codes were added.
    QTest::newRow("whole category by name")
            << "차종"
            << "" << QStringList {"그랜저", "모닝", "쏘나타", "쏘렌토"};
    // The search keeps only names beginning with the typed text.
    QTest::newRow("beginning") << "차종"
                               << "쏘" << QStringList {"쏘나타", "쏘렌토"};
    QTest::newRow("other category") << "차량색상"
                                    << "" << QStringList {"흰색"};
    // 고객 is not one of the categories, so the list is empty.
    QTest::newRow("no such category") << "고객"
                                      << "" << QStringList {};
}

void TestCodes::pickListsCategoryByName()
{
    QFETCH(QString, category);
    QFETCH(QString, search);
    QFETCH(QStringList, expected);
    TestShop shop;
    for (const char *name : {"쏘나타", "모닝", "쏘렌토", "그랜저"})
        addCode(shop, "차종", QString::fromUtf8(name));
    addCode(shop, "차량색상", "흰색");
    Pick p(shop, category, search);
    QCOMPARE(p.window.objectName(), QStringLiteral("frm기타자료조회"));
    QCOMPARE(p.window.windowTitle(), QStringLiteral("기타참조(F2 = 신규 , F3 = 수정)"));
    QCOMPARE(p.grid()->text(1, 0), category);
    QCOMPARE(columnTexts(p.grid(), 1), expected);
    // Only a list of no category is checked here: F2 must open no entry dialog.
    if (!CodeStore::isCategory(category)) {
        // Nothing can be added to a list of no category.
        p.grid()->setFocus();
        QTest::keyClick(p.grid()->view(), Qt::Key_F2);
        QVERIFY(p.script.opened().isEmpty());
    }
}

void TestCodes::pickHandsBackTheName_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("row");
    QTest::addColumn<QVariant>("expected"); // invalid = no choice
    QTest::newRow("double click") << "double" << 2 << QVariant("이반장");
    QTest::newRow("enter") << "enter" << 1 << QVariant("김정비");
    // Row 4 lies past both names, and picking it still gives a choice, the empty string.
    QTest::newRow("empty row gives an empty name") << "double" << 4 << QVariant("");
    // Closing leaves no choice at all.
    QTest::newRow("close") << "close" << 1 << QVariant();
}

void TestCodes::pickHandsBackTheName()
{
    QFETCH(QString, how);
    QFETCH(int, row);
    QFETCH(QVariant, expected);
    TestShop shop;
    addCode(shop, "정비담당", "이반장");
    addCode(shop, "정비담당", "김정비");
    Pick p(shop, "정비담당");
    if (how == "double") {
        doubleClickCell(p.grid(), 1, row);
    } else if (how == "enter") {
        p.grid()->gotoCell(1, row);
        QTest::keyClick(p.grid()->view(), Qt::Key_Return);
    } else {
        QTest::mouseClick(p.button("cmdexit"), Qt::LeftButton);
    }
    // Every way of finishing hides the pick-list.
    QVERIFY(!p.window.isVisible());
    QCOMPARE(bool(p.window.choice()), expected.isValid());
    if (expected.isValid())
        QCOMPARE(*p.window.choice(), expected.toString());
}

void TestCodes::newCodeThroughEntry_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("added");
    QTest::newRow("확인") << "cmdok"
                          << "K'5 100%" << true;
    QTest::newRow("확인 empty") << "cmdok"
                                << "" << false;
    QTest::newRow("닫기") << "cmdexit"
                          << "레이" << false;
}

void TestCodes::newCodeThroughEntry()
{
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(bool, added);
    TestShop shop;
    addCode(shop, "차종", "쏘나타");
    addCode(shop, "차종", "모닝");
    Pick p(shop, "차종");
    // Holds what the entry dialog reports, read in the step after its button is clicked.
    std::optional<QString> entered;
    p.script.then([&](QDialog &dialog) {
        // A string literal is passed because enterCode keeps the const char pointer itself.
        enterCode(typed, button == "cmdok" ? "cmdok" : "cmdexit")(dialog);
        entered = qobject_cast<FrmCodeEntry *>(&dialog)->entered();
    });
    p.grid()->setFocus();
    QTest::keyClick(p.grid()->view(), Qt::Key_F2);
    QCOMPARE(p.script.opened(), QStringList {"frm참조"});
    // The caption joins the category with the words for a new entry.
    QCOMPARE(p.script.captions(), QStringList {"차종 신규등록 하세요"});
    // Only 확인 with text reports a name; an empty 확인 and 닫기 report nothing, even though 레이 was
    // typed.
    QCOMPARE(entered.value_or(QString()), added ? typed : QString());
    if (!added) {
        QCOMPARE(codeNames(shop, "차종"), (QStringList {"쏘나타", "모닝"}));
        // Nothing was added, so the grid still shows the two names sorted.
        QCOMPARE(columnTexts(p.grid(), 1), (QStringList {"모닝", "쏘나타"}));
        return;
    }
    QCOMPARE(codeNames(shop, "차종"), (QStringList {"쏘나타", "모닝", typed}));
    // Below the list and active, with its id: it can be picked or changed at once.
    QCOMPARE(columnTexts(p.grid(), 1), (QStringList {"모닝", "쏘나타", typed}));
    QCOMPARE(p.grid()->activeRow(), 3);
    // Column 3 holds the id the insert returned, which the F3 rename below depends on.
    QVERIFY(!p.grid()->text(3, 3).isEmpty());
    QVERIFY(p.grid()->hasFocus());
    p.script.then(enterCode("QM6"));
    // F3 on the new row renames it to QM6 straight away, without reloading the list.
    QTest::keyClick(p.grid()->view(), Qt::Key_F3);
    QCOMPARE(codeNames(shop, "차종"), (QStringList {"쏘나타", "모닝", "QM6"}));
}

void TestCodes::renameThroughEntry()
{
    TestShop shop;
    addCode(shop, "보험회사", "현대해상");
    addCode(shop, "보험회사", "삼성화재");
    Pick p(shop, "보험회사");
    QString shownText;
    p.script.then([&](QDialog &dialog) {
        // The text shown in text1 is read before the step types over it.
        shownText = dialog.findChild<QLineEdit *>("text1")->text();
        enterCode("DB손해보험")(dialog);
    });
    // Sorted by name, 삼성화재 is row 1 and 현대해상 row 2, so the dialog opens on 현대해상.
    p.grid()->gotoCell(1, 2);
    QTest::mouseClick(p.button("cmde"), Qt::LeftButton);
    QCOMPARE(p.script.captions(), QStringList {"보험회사 수정 하세요"});
    QCOMPARE(shownText, QStringLiteral("현대해상"));
    // codeNames orders by id, so the renamed first code leads the list.
    QCOMPARE(codeNames(shop, "보험회사"), (QStringList {"DB손해보험", "삼성화재"}));
    QCOMPARE(p.grid()->text(1, 2), QStringLiteral("DB손해보험"));
}

void TestCodes::renameOnRowWithoutCodeOpensNothing()
{
    TestShop shop;
    addCode(shop, "보험회사", "현대해상");
    Pick p(shop, "보험회사");
    // Row 2 is the empty row under the single code, with no id to rename.
    p.grid()->gotoCell(1, 2);
    p.grid()->setFocus();
    QTest::keyClick(p.grid()->view(), Qt::Key_F3);
    QVERIFY(p.script.opened().isEmpty());
}

void TestCodes::starterListFillsAnEmptyCategory_data()
{
    QTest::addColumn<int>("button"); // cmd_N of the category
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("among");
    QTest::newRow("vehicle types") << 0 << "차종" << true << "쏘나타";
    QTest::newRow("colours") << 1 << "차량색상" << true << "흰색";
    QTest::newRow("insurers") << 3 << "보험회사" << true << "삼성화재";
    QTest::newRow("regions") << 4 << "차량지역" << true << "서울";
    QTest::newRow("companies: no starter list") << 2 << "소속회사" << false << "";
}

void TestCodes::starterListFillsAnEmptyCategory()
{
    QFETCH(int, button);
    QFETCH(QString, category);
    QFETCH(bool, offered);
    QFETCH(QString, among);
    TestShop shop;
    // With its own name 울릉, the 차량지역 category is not offered the starter list.
    addCode(shop, "차량지역", "울릉"); // a category with names of its own is not offered
    Codes c(shop);
    auto *starter = c.window.findChild<QPushButton *>("cmd기본자료");
    QVERIFY(starter);
    QCOMPARE(starter->text(), QStringLiteral("기본 자료 넣기"));
    if (category == "차량지역") {
        c.showCategory(4);
        // The button stays disabled while 차량지역 has a name of its own.
        QVERIFY(!starter->isEnabled());
        // Deleting every code leaves 차량지역 empty, so clicking its button again reloads it and
        // offers the starter list.
        shop.base().exec("DELETE FROM 기타참조");
    }
    c.showCategory(button);
    QCOMPARE(c.window.category(), category);
    QCOMPARE(starter->isEnabled(), offered);
    // Nothing is added without the click.
    QCOMPARE(codeNames(shop, category), QStringList());
    if (!offered)
        return;
    QTest::mouseClick(starter, Qt::LeftButton);
    const QStringList names = codeNames(shop, category);
    // The starter list must hold more than five names and include the row's sample name.
    QVERIFY(names.size() > 5);
    QVERIFY(names.contains(among));
    // The grid shows every name the click stored.
    QCOMPARE(columnTexts(c.grid(), FrmCodes::Name).size(), names.size());
    // Once the category has names, the starter button is disabled again.
    QVERIFY(!starter->isEnabled());
}

QTEST_MAIN(TestCodes)
#include "tst_codes.moc"

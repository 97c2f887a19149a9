/*
 * Builds the main window's menu bar and toolbar from two tables. The rows of kMenu are read in
 * order: a Menu row opens a drop-down that the following Item and Separator rows fill, and a
 * TopItem row puts an action straight on the bar. build returns every action under its object
 * name, with items and top-level entries disabled, so whoever holds the hash wires and enables
 * them. kToolbar lists the toolbar's positions, counted from 1; each is either a separator or the
 * name of a kMenu row whose action the button shares.
 */
#include "MainMenu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// Menu starts a drop-down; Item and Separator go into the last one started; TopItem sits on the
// bar itself.
enum class Kind { Menu, Item, Separator, TopItem };

// name becomes the object name and the hash key; caption is the shown text with its & mnemonic.
struct MenuRow
{
    Kind kind;
    const char *name;
    const char *caption;
};

// In the order the menu shows them; captions keep their inner and trailing spaces.
const MenuRow kMenu[] = {
        {Kind::Menu, "mnu등록조회", "정비내역 등록/조회(&M)   "},
        {Kind::Item, "mnu정비내역", "고객정비내역 등록"},
        {Kind::Item, "mnu정비내역조회", "정비내역 조회"},
        {Kind::Item, "mnu일자별정비현황", "일자별 정비현황"},
        {Kind::Item, "mnu일일마감", "일일 마감"},
        // The owner's figures at a glance; also shown whenever no other screen is open.
        {Kind::Item, "mnu현황판", "현황판"},
        {Kind::Item, "mnu월별매출", "월별 매출 (결제방법별)"},
        {Kind::Item, "mnu미수금경과", "미수금 경과 현황"},
        {Kind::Item, "mnu정비알림", "정비 알림"},
        // The maintenance statement opens from here as well as from the ledger.
        {Kind::Item, "mnu정비내역서", "정비내역서"},
        // What was added, changed and deleted, by whom and on which PC.
        {Kind::Item, "mnu변경기록", "변경 기록"},
        {Kind::Item, "mnu되돌리기", "마지막 변경 되돌리기 (Ctrl+Z)"},
        {Kind::Menu, "mnu기초", "기초자료 등록(&B)   "},
        {Kind::Item, "mnu작업일자", "달력보기"},
        {Kind::Separator, "mnudddd", "-"},
        {Kind::Item, "mnu기타자료", "각종기초자료 등록"},
        {Kind::Item, "mnu고객가져오기", "고객 자료 가져오기"},
        {Kind::Item, "mnu우편번호가져오기", "우편번호 자료 가져오기"},
        {Kind::Separator, "rrtrt", "-"},
        {Kind::Item, "mnu정비부품", "정비목록/내역 등록"},
        {Kind::Item, "mnu참조부품", "부품단가 등록(열람용)"},
        {Kind::Item, "mnu정비주기", "정비주기 등록"},
        {Kind::Separator, "dfdss", "-"},
        {Kind::Item, "mnu안내장", "안내장 작성"},
        {Kind::Item, "mnu사용자등록", "사용자 등록"},
        {Kind::Item, "mnu비밀", "비밀번호 변경(&K)"},
        {Kind::Separator, "ddddddsss", "-"},
        {Kind::Item, "mnu견적서", "견적서 작성/출력"},
        {Kind::Item, "mnu배경화면", "배경화면 선택"},
        {Kind::Separator, "lokjd", "-"},
        {Kind::Item, "mnu자료백업", "데이터백업 및 전송(&B)"},
        {Kind::Item, "mnuDataManagerDN", "데이터     내려받기(&D)"},
        {Kind::Item, "mnuDataManagerAS", "데이터           A/S (&A)"},
        {Kind::Separator, "mnuBar10", "-"},
        {Kind::Item, "mnuSMS", "문자전송"},
        {Kind::Item, "mnuSchedule", "스케줄       관리(&S)"},
        {Kind::Menu, "mnu보험검사", "보험/검사만기(&T)   "},
        {Kind::Item, "mnu보험검사변경", "보험/검사만기 변경"},
        {Kind::Item, "mnu보험검사조회", "보험/검사만기 조회"},
        {Kind::TopItem, "mnu현금출납장등록", "현금출납장(&C)  "},
        {Kind::TopItem, "mnuHome", "홈페이지(&H)   "},
        {Kind::TopItem, "mnuJung", "중고차(&J)   "},
        {Kind::TopItem, "mnu_Teminal", "원격지원서비스(&E)   "},
        {Kind::TopItem, "mnuExit", "종 료(&X)"},
};

// caption is the button's text; entry is the kMenu name whose action the button shares.
struct ToolRow
{
    const char *caption;
    const char *entry; // nullptr: separator
};

// Each non-null entry names a row of kMenu, so build finds an action for every button.
const ToolRow kToolbar[MainMenu::kToolbarPositions] = {
        {"정비등록", "mnu정비내역"},
        {"정비조회", "mnu정비내역조회"},
        {nullptr, nullptr},
        {"달력보기", "mnu작업일자"},
        {"사용자등록", "mnu사용자등록"},
        {"기초자료", "mnu기타자료"},
        {nullptr, nullptr},
        {"정비목록", "mnu정비부품"},
        {"부품단가", "mnu참조부품"},
        {"안내장", "mnu안내장"},
        {nullptr, nullptr},
        {"보험변경", "mnu보험검사변경"},
        {"보험조회", "mnu보험검사조회"},
        {nullptr, nullptr},
        {"스케줄", "mnuSchedule"},
        {"문자/팩스", "mnuSMS"},
        {"자료보관", "mnu자료백업"},
        {"종  료", "mnuExit"},
};

} // namespace

QString MainMenu::toolbarEntry(int position)
{
    // Positions count from 1. toolbarEntry(1) gives "mnu정비내역", while toolbarEntry(3) is a
    // separator and gives an empty string. So do 0 and any position past kToolbarPositions.
    if (position < 1 || position > kToolbarPositions || !kToolbar[position - 1].entry)
        return QString();
    return QString::fromUtf8(kToolbar[position - 1].entry);
}

QHash<QString, QAction *> MainMenu::build(QMainWindow *window)
{
    QHash<QString, QAction *> actions;
    QMenuBar *bar = window->menuBar();
    // The first row of kMenu is a Menu, so current is set before any Item or Separator uses it.
    QMenu *current = nullptr;
    for (const MenuRow &row : kMenu) {
        const QString name = QString::fromUtf8(row.name);
        const QString caption = QString::fromUtf8(row.caption);
        QAction *action = nullptr;
        switch (row.kind) {
        case Kind::Menu:
            current = bar->addMenu(caption);
            current->setObjectName(name);
            // For a Menu row, the hash holds the menu's own action, and both the menu and that
            // action carry the name.
            action = current->menuAction();
            break;
        case Kind::Item:
            action = current->addAction(caption);
            // Items and top-level entries start disabled; separators are left as Qt makes them.
            action->setEnabled(false);
            break;
        case Kind::Separator:
            action = current->addSeparator();
            break;
        case Kind::TopItem:
            action = bar->addAction(caption);
            action->setEnabled(false);
            break;
        }
        action->setObjectName(name);
        // Separators enter the hash too, under their own names.
        actions.insert(name, action);
    }

    auto *toolbar = window->addToolBar(QStringLiteral("tbrMenu"));
    toolbar->setObjectName(QStringLiteral("tbrMenu"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (int position = 1; position <= kToolbarPositions; ++position) {
        const ToolRow &row = kToolbar[position - 1];
        QAction *action = nullptr;
        if (!row.entry) {
            action = toolbar->addSeparator();
        } else {
            // Sharing the menu's QAction keeps the button and the menu entry enabled, disabled and
            // triggered together.
            action = actions.value(QString::fromUtf8(row.entry));
            // The button shows its own caption; the menu keeps the entry's text.
            action->setIconText(QString::fromUtf8(row.caption));
            toolbar->addAction(action);
        }
        // Separators get a widget as well, so tbrMenu_1 to tbrMenu_N follow the same positions
        // toolbarEntry uses, gaps included.
        if (QWidget *button = toolbar->widgetForAction(action))
            button->setObjectName(QStringLiteral("tbrMenu_%1").arg(position));
    }
    return actions;
}

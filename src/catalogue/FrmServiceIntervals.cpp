/*
 * Keeps the service interval rules in an editable grid and stores a row as soon as one of its
 * cells is edited or its check box is clicked. fill reads every rule from ServiceRuleStore into
 * rows, shows zero values as empty cells and tracks the rule count in m_rules, which decides
 * whether the starter set button is offered. storeRow adds a rule for a row without a code once it
 * has a name and otherwise updates it; F4 deletes after a question. Closing after the question
 * first brings the service reminders up to date through CatchUpReminders.
 */
#include "FrmServiceIntervals.h"

#include "AppContext.h"
#include "Grid.h"
#include "GridFit.h"
#include "GridStyle.h"
#include "Prompter.h"
#include "ReminderCatchUp.h"
#include "ScreenActivation.h"
#include "ScreenButton.h"
#include "Session.h"
#include "Stores.h"
#include "WindowPlace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kRows = 60;
constexpr int kVisibleRows = 14;

const QString kHelp = QStringLiteral("도움말 =  Enter : 다음 칸  스페이스 : 사용/안함  F4 : 삭제");
const QString kTitle = QStringLiteral("정비주기 등록");

} // namespace

FrmServiceIntervals::FrmServiceIntervals(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_store(context.stores.base())
    , m_grid(new Grid(this, QStringLiteral("vs주기"), Code, kRows))
    , m_starter(ScreenButton(this, "cmd기본주기", "기본 주기 넣기(&B)"))
    , m_close(ScreenButton(this, "cmdexit", "닫기(&K)"))
{
    setObjectName(QStringLiteral("frm정비주기"));
    setWindowTitle(kTitle);
    SetScreenPlace(this, ScreenPlace::at(1080, 30));

    m_grid->setHeaderTexts({QStringLiteral("사용"), QStringLiteral("정비항목"),
                            QStringLiteral("찾을 글자(쉼표로 구분)"), QStringLiteral("부품코드"),
                            QStringLiteral("주기(km)"), QStringLiteral("주기(개월)")});
    m_grid->setColumnType(Active, GridCellType::Check);
    m_grid->setColumnMaxLength(Name, ServiceRuleStore::kNameLength);
    m_grid->setColumnMaxLength(Keywords, ServiceRuleStore::kKeywordLength);
    m_grid->setNumberColumn(PartCode, 9, 0, false);
    m_grid->setNumberColumn(Km, 6, 0, false);
    m_grid->setNumberColumn(Months, 3, 0, false);
    // Widths of Active through Months, indexed from Active as 1; Code is hidden.
    const double widths[] = {4.5, 14, 30, 8, 9, 9};
    for (int c = Active; c <= Months; ++c)
        m_grid->setColumnWidth(c, widths[c - 1]);
    m_grid->setColumnHidden(Code);

    auto *note = new QLabel(noteText(), this);
    note->setObjectName(QStringLiteral("lbl주기설명"));
    note->setWordWrap(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_starter);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid->view(), 1);
    layout->addWidget(note);
    layout->addLayout(buttons);
    FitGridView(m_grid, kVisibleRows, 2, Keywords);

    connect(m_grid, &Grid::editEnded, this, &FrmServiceIntervals::onEditEnded);
    connect(m_grid, &Grid::checkClicked, this, &FrmServiceIntervals::onCheckClicked);
    connect(m_grid, &Grid::keyDown, this, &FrmServiceIntervals::onKeyDown);
    connect(m_starter, &QPushButton::clicked, this, &FrmServiceIntervals::addStarterSet);
    connect(m_close, &QPushButton::clicked, this, &FrmServiceIntervals::askClose);

    // With the store closed the grid is off and fill returns at once.
    m_open = context.stores.openBase(context.prompter);
    m_grid->setEnabled(m_open);
    // Off until fill finds the store holds no rules.
    m_starter->setEnabled(false);
    ScreenActivation::install(this, [this] {
        fill();
        m_context.session.setHelpLine(kHelp);
    });
}

QString FrmServiceIntervals::noteText()
{
    return QStringLiteral(
            "정비내역의 내용에 찾을 글자가 들어 있거나(띄어쓰기 무시) 부품코드가 같으면 그 "
            "정비로 봅니다. 주기는 km와 개월 중 먼저 닿는 쪽으로 알립니다.\n"
            "기본 주기는 국산 승용차 제조사 정비 안내(일반 조건)의 흔한 값입니다. 짧은 거리 "
            "반복, 영업용, 비포장 길처럼 가혹한 조건이면 절반쯤으로 줄여 쓰세요.");
}

void FrmServiceIntervals::fill()
{
    if (!m_open)
        return;
    const auto rules = m_store.list();
    if (!rules) {
        ShowMsg(m_context.prompter, m_store.lastError(), kTitle);
        return;
    }
    QList<QStringList> rows;
    for (const ServiceRule &r : *rules) {
        // A checked rule shows the text "1"; a zero part code, km or month count shows as an empty
        // cell, which rowRule reads back as 0.
        rows << QStringList {r.active ? QStringLiteral("1") : QString(),
                             r.name,
                             r.keywords,
                             r.partCode ? QString::number(r.partCode) : QString(),
                             r.interval.km ? QString::number(r.interval.km) : QString(),
                             r.interval.months ? QString::number(r.interval.months) : QString(),
                             QString::number(r.code)};
    }
    m_rules = int(rows.size());
    // 20 free rows below the rules and never fewer than 60 rows: 50 rules give 70 rows, 10 give
    // 60.
    m_grid->setMaxRows(std::max<int>(kRows, m_rules + 20));
    // The old cells are cleared before the new rows are set, so rows of a longer earlier list do
    // not remain.
    m_grid->clear(Active, 1, Code, -1);
    m_grid->setRows(rows);
    // The starter set is offered only while no rule exists and the set has entries.
    m_starter->setEnabled(m_rules == 0 && !ServiceRuleStore::starterSet().isEmpty());
    // The cursor goes to the name cell of the first free row.
    m_grid->gotoCell(Name, m_rules + 1);
}

ServiceRule FrmServiceIntervals::rowRule(int row) const
{
    ServiceRule r;
    r.code = m_grid->text(Code, row).toLongLong();
    // Only the text "1" counts as checked.
    r.active = m_grid->text(Active, row) == QLatin1String("1");
    r.name = m_grid->text(Name, row).trimmed();
    r.keywords = m_grid->text(Keywords, row).trimmed();
    r.partCode = m_grid->text(PartCode, row).toLongLong();
    r.interval.km = m_grid->text(Km, row).toLongLong();
    r.interval.months = m_grid->text(Months, row).toInt();
    return r;
}

bool FrmServiceIntervals::storeRow(int row)
{
    ServiceRule rule = rowRule(row);
    // Code 0 means the row holds no rule yet; an empty Code cell converts to 0.
    if (rule.code == 0) {
        // A rule comes into being when a row without one gets its name.
        if (rule.name.isEmpty())
            return false;
        // A new rule is in use and looks for its own name until told otherwise.
        rule.active = true;
        // Worked: a new row named X with no keywords and no part code is stored looking for X.
        if (rule.keywords.isEmpty() && rule.partCode == 0)
            rule.keywords = rule.name;
        const qint64 code = m_store.add(rule);
        if (code == 0) {
            ShowMsg(m_context.prompter,
                    QStringLiteral("정비주기를 저장하지 못했습니다.\n") + m_store.lastError(),
                    kTitle);
            return false;
        }
        // The defaults set above are written back, so the row shows what was stored.
        m_grid->setText(Active, row, QStringLiteral("1"));
        m_grid->setText(Keywords, row, rule.keywords);
        m_grid->setText(Code, row, QString::number(code));
        // m_rules is raised to the new rule's row number, and the starter button stays off from
        // now on.
        m_rules = std::max(m_rules, row);
        m_starter->setEnabled(false);
        // Grows by 20 when the new rule is on one of the last two rows: with 60 rows, a rule on
        // row 59 gives 80.
        if (row + 1 >= m_grid->maxRows())
            m_grid->setMaxRows(m_grid->maxRows() + 20);
        return true;
    }
    if (!m_store.update(rule)) {
        ShowMsg(m_context.prompter,
                QStringLiteral("정비주기를 저장하지 못했습니다.\n") + m_store.lastError(), kTitle);
        return false;
    }
    return true;
}

void FrmServiceIntervals::onEditEnded(int col, int row, bool changed)
{
    // Changes of the check column are left to onCheckClicked.
    if (!changed || col == Active)
        return;
    storeRow(row);
}

void FrmServiceIntervals::onCheckClicked(int col, int row)
{
    if (col != Active)
        return;
    // A box of a row without a rule stays empty.
    if (m_grid->text(Code, row).isEmpty()) {
        m_grid->setText(Active, row, QString());
        return;
    }
    // Stores the whole row, the check state included.
    storeRow(row);
}

void FrmServiceIntervals::onKeyDown(int key, Qt::KeyboardModifiers, bool *consumed)
{
    if (key == Qt::Key_F4) {
        *consumed = true;
        deleteActiveRow();
        return;
    }
    if (key != Qt::Key_Return)
        return;
    *consumed = true;
    const int col = m_grid->activeCol();
    const int row = m_grid->activeRow();
    // Enter on an empty name is consumed and does nothing, so no empty rule is started.
    if (col == Name && m_grid->text(Name, row).isEmpty())
        return;
    // Months and any column before Name send the cursor to the next row's name; the others move
    // one cell right.
    if (col >= Months || col < Name)
        m_grid->gotoCell(Name, row + 1);
    else
        m_grid->gotoCell(col + 1, row);
}

void FrmServiceIntervals::addStarterSet()
{
    if (!m_store.addStarterSet()) {
        ShowMsg(m_context.prompter,
                QStringLiteral("기본 주기를 넣지 못했습니다.\n") + m_store.lastError(), kTitle);
    }
    // Refills whether or not the store call failed, so the grid shows what is stored.
    fill();
    m_grid->setFocus();
}

void FrmServiceIntervals::deleteActiveRow()
{
    const int row = m_grid->activeRow();
    const QString code = m_grid->text(Code, row);
    if (code.isEmpty())
        return;
    // Red only while the question is open; the colour is set back before the answer is acted on.
    m_grid->setBackColor(Active, row, Months, row, GridStyle::red());
    const bool yes
            = AskYesNo(m_context.prompter, QStringLiteral("현재 선택하신 정비주기를 삭제할까요?"),
                       QStringLiteral("자료 삭제"));
    m_grid->setBackColor(Active, row, Months, row, Qt::white);
    if (!yes)
        return;
    if (!m_store.remove(code.toLongLong())) {
        ShowMsg(m_context.prompter,
                QStringLiteral("정비주기를 삭제하지 못했습니다.\n") + m_store.lastError(), kTitle);
        return;
    }
    m_grid->deleteRow(row);
    m_rules = std::max(0, m_rules - 1);
    m_grid->setFocus();
}

void FrmServiceIntervals::askClose()
{
    if (AskYesNo(m_context.prompter, QStringLiteral("정비주기 등록을 종료하시겠습니까?"),
                 QStringLiteral("나가기"))) {
        // The catch-up runs only when the user agrees to close, before the window goes.
        catchUpReminders();
        close();
    }
}

void FrmServiceIntervals::catchUpReminders()
{
    // The reminder list would do it when next read; done here, the wait comes with the edit.
    if (m_open)
        CatchUpReminders(m_context, this, kTitle);
}

/*
 * Builds and runs one inquiry tab: its search controls and grid, laid out and chained in tab
 * order, the reading of the boxes into an InquirySearch, and the painting of an InquiryGrid with
 * its colours and borders. Customer tabs get a kind list and a history button; tabs with a period
 * get two date boxes. An event filter on the boxes resets them when visited, normalises dates when
 * they are left, and turns Enter into a move to the next box or a signal to run or to search; the
 * owning screen acts on those signals.
 */
#include "InquiryPage.h"

#include "DateUtil.h"
#include "FieldKeys.h"
#include "Grid.h"
#include "GridFit.h"
#include "GridStyle.h"
#include "KindList.h"
#include "ScreenButton.h"
#include "Session.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QLineEdit *box(QWidget *parent, const QString &name, int chars)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // Wide enough for the given number of '0' digits plus 12 pixels for the frame, e.g. 10 digits
    // for a date box.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + 12);
    return edit;
}

// A focus change that came from the user or the program; a message box or a drop-down list
// coming to the front and going again neither leaves the box nor visits it anew.
bool isVisit(QEvent *event)
{
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// The number of rows the grid view is sized to show at once.
constexpr int kVisibleRows = 24;

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

InquiryPage::InquiryPage(InquiryTab tab, Session &session, QWidget *parent)
    : QWidget(parent)
    , m_tab(tab)
    , m_layout(InquiryLayout::of(tab))
    , m_session(session)
    , m_grid(new Grid(this, m_layout.gridName, m_layout.columns(), kGridRows))
{
    // n numbers the tab from 1 for the control names, while the page itself keeps the 0-based
    // SSTab1_ name.
    const int n = int(tab) + 1;
    // Company tabs 3 to 5 get no kind list and therefore no history button; tabs 0 and 3 search
    // without a period and get no date boxes.
    const bool byCompany = tab == InquiryTab::CompanyReceivables || tab == InquiryTab::CompanyDays
            || tab == InquiryTab::CompanyLines;
    const bool period = tab != InquiryTab::Receivables && tab != InquiryTab::CompanyReceivables;
    setObjectName(QStringLiteral("SSTab1_%1").arg(n - 1));

    m_wordButton = ScreenButton(this, QStringLiteral("cmdw%1").arg(n),
                                byCompany ? QStringLiteral("&%1 검색할 회사명").arg(n)
                                          : QStringLiteral("&%1 검색어").arg(n));
    if (!byCompany) {
        m_kind = new QComboBox(this);
        m_kind->setObjectName(QStringLiteral("Combo%1").arg(n));
        KindList::fill(m_kind, SearchKinds::vehicleOrName());
        m_kind->installEventFilter(this);
    }
    m_text = box(this, QStringLiteral("txt%1").arg(n), byCompany ? 18 : 14);
    FieldKeys::install(m_text, FieldKeys::SelectOnFocus);
    m_text->installEventFilter(this);
    if (period) {
        m_dateButton = ScreenButton(this, QStringLiteral("cmdy%1").arg(n),
                                    QStringLiteral("검색일자(&Y)"));
        m_from = box(this, QStringLiteral("txt%1%2").arg(n).arg(1), 10);
        m_to = box(this, QStringLiteral("txt%1%2").arg(n).arg(2), 10);
        for (QLineEdit *date : {m_from, m_to}) {
            date->setMaxLength(10);
            DateBoxes::selectOnFocus(date);
            // After the selection, so that the working date is in the box before it is
            // selected.
            date->installEventFilter(this);
        }
    }
    m_view = ScreenButton(this, QStringLiteral("cmdf%1").arg(n), QStringLiteral("조회(&F)"),
                          kEvenButtonWidth);
    m_print = ScreenButton(this, QStringLiteral("cmdp%1").arg(n), QStringLiteral("출력(&P)"),
                           kEvenButtonWidth);
    if (m_kind) {
        m_history = ScreenButton(this, QStringLiteral("cmdh%1").arg(n),
                                 QStringLiteral("이력서(&R)"), kEvenButtonWidth);
        m_history->setToolTip(QStringLiteral("찾은 차량의 차량정비이력서"));
        connect(m_history, &QPushButton::clicked, this, &InquiryPage::historyRequested);
    }
    m_close = ScreenButton(this, QStringLiteral("cmdexit_%1").arg(n - 1),
                           QStringLiteral("닫기(&K)"), kEvenButtonWidth);

    m_grid->setHeaderTexts(m_layout.headers);
    for (int c = 1; c <= m_layout.columns(); ++c)
        m_grid->setColumnWidth(c, m_layout.widths.value(c - 1, 12));
    for (int c : m_layout.amountColumns)
        m_grid->setNumberColumn(c);
    // A look-up screen: nothing in its grids is typed over.
    m_grid->lock(-1, -1, -1, -1);
    // Room for row numbers of six digits: a year of lines runs into the hundred thousands.
    FitGridView(m_grid, kVisibleRows, 6);
    buildLayout();

    // The search button's shortcut goes to the first box of the search, which is the kind list
    // where there is one.
    connect(m_wordButton, &QPushButton::clicked, this, [this] {
        if (m_kind)
            m_kind->setFocus(Qt::OtherFocusReason);
        else
            m_text->setFocus(Qt::OtherFocusReason);
    });
    if (m_dateButton)
        connect(m_dateButton, &QPushButton::clicked, this,
                [this] { m_from->setFocus(Qt::OtherFocusReason); });
    connect(m_view, &QPushButton::clicked, this, &InquiryPage::runRequested);
    connect(m_print, &QPushButton::clicked, this, &InquiryPage::printRequested);
    connect(m_close, &QPushButton::clicked, this, &InquiryPage::closeRequested);
}

void InquiryPage::buildLayout()
{
    auto *top = new QHBoxLayout;
    top->addWidget(m_wordButton);
    if (m_kind)
        top->addWidget(m_kind);
    top->addWidget(m_text, 1);
    if (m_dateButton) {
        top->addSpacing(12);
        top->addWidget(m_dateButton);
        top->addWidget(m_from);
        top->addWidget(new QLabel(QStringLiteral("~"), this));
        top->addWidget(m_to);
    }
    top->addStretch(1);
    // m_history is null on company tabs and is left out.
    for (QPushButton *b : {m_view, m_print, m_history, m_close}) {
        if (b)
            top->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid->view(), 1);

    // The tab order starts at the kind list or the search box, skips the controls this tab lacks
    // and ends at the grid.
    QWidget *previous = m_kind ? static_cast<QWidget *>(m_kind) : m_text;
    const auto chain = [&previous](QWidget *next) {
        setTabOrder(previous, next);
        previous = next;
    };
    if (m_kind)
        chain(m_text);
    if (m_from) {
        chain(m_from);
        chain(m_to);
    }
    chain(m_view);
    chain(m_print);
    if (m_history)
        chain(m_history);
    chain(m_close);
    chain(m_grid->view());
}

InquirySearch InquiryPage::search() const
{
    InquirySearch s;
    // Company tabs always search by company; from and to stay empty on tabs without date boxes.
    s.kind = m_kind ? KindList::current(m_kind) : SearchKind::Company;
    s.text = m_text->text();
    if (m_from) {
        s.from = m_from->text();
        s.to = m_to->text();
    }
    return s;
}

bool InquiryPage::takeDates(Prompter &prompter, DateBoxes::Empty empty)
{
    // A tab without a period has no dates to take and passes.
    return !m_from || DateBoxes::take(prompter, {m_from, m_to}, empty);
}

void InquiryPage::clearGrid()
{
    // Markings first: then the rows of a large fill go without carrying them along.
    m_grid->setBackColor(-1, -1, -1, -1, Qt::white);
    m_grid->setBorder(-1, -1, -1, -1, false);
    m_grid->setRows({});
    // The grid gets back its starting row count, and the cursor goes to the first cell.
    m_grid->setMaxRows(kGridRows);
    m_grid->gotoCell(1, 1);
}

void InquiryPage::reset()
{
    clearGrid();
    m_text->clear();
    if (m_from) {
        m_from->setText(m_session.workDate);
        m_to->setText(m_session.workDate);
    }
    // Focus goes to the kind list on tabs 1 and 2 and to the search box on company tabs; tab 0
    // leaves it where it is.
    if (m_kind) {
        if (m_from)
            m_kind->setFocus(Qt::OtherFocusReason);
    } else {
        m_text->setFocus(Qt::OtherFocusReason);
    }
}

void InquiryPage::setHeadersFor(SearchKind kind)
{
    // Only the first two headers depend on the search kind.
    const QStringList headers = InquiryLayout::headersFor(m_tab, kind);
    m_grid->setHeaderText(1, headers.at(0));
    m_grid->setHeaderText(2, headers.at(1));
}

void InquiryPage::paintFirst(const InquiryGrid &sofar, int rows)
{
    // Only the first rows are shown, with the marks that fall within them.
    m_grid->setRows(sofar.rows.mid(0, rows));
    paintMarks(sofar, rows);
}

void InquiryPage::paint(InquiryGrid grid)
{
    // Counted before the rows are moved into the grid.
    const int rows = int(grid.rows.size());
    m_grid->setRows(std::move(grid.rows));
    paintMarks(grid, rows);
}

void InquiryPage::paintMarks(const InquiryGrid &grid, int rows)
{
    m_grid->beginChanges();
    for (const InquiryGrid::Colour &c : grid.colours) {
        // InquiryBreaks appends colours and borders in row order, so the first mark past the shown
        // rows ends the loop.
        if (c.cells.row > rows)
            break;
        m_grid->setBackColor(c.cells.col1, c.cells.row, c.cells.col2, c.cells.row, c.colour);
    }
    for (const InquiryCells &b : grid.borders) {
        if (b.row > rows)
            break;
        m_grid->setBorder(b.col1, b.row, b.col2, b.row, true);
    }
    m_grid->endChanges();
}

bool InquiryPage::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (!isVisit(event))
            break;
        // On each visit the kind list goes back to its first entry, and a date box back to the
        // working date.
        if (watched == m_kind) {
            m_kind->setCurrentIndex(0);
        } else if (m_from && (watched == m_from || watched == m_to)) {
            // A typed date replaces the working date.
            static_cast<QLineEdit *>(watched)->setText(m_session.workDate);
        }
        break;
    case QEvent::FocusOut:
        // Leaving a date box by the user's or the program's doing rewrites its text in normal date
        // form.
        if (m_from && (watched == m_from || watched == m_to) && isVisit(event))
            normaliseDate(static_cast<QLineEdit *>(watched));
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Keys with Ctrl or Alt, such as shortcuts, pass through untouched.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            break;
        // A handled key is swallowed here, so the box never sees it.
        if (boxKey(watched, key->key()))
            return true;
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool InquiryPage::boxKey(QObject *watched, int key)
{
    if (!isEnter(key))
        return false;
    if (watched == m_kind) {
        // An open drop-down list takes its Enter itself.
        if (m_kind->view() && m_kind->view()->isVisible())
            return false;
        m_text->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (watched == m_text) {
        // Tab 0 has no dates, so Enter there runs the search at once; the other tabs signal
        // searchEntered.
        if (m_tab == InquiryTab::Receivables)
            emit runRequested();
        else
            emit searchEntered();
        return true;
    }
    if (m_from && watched == m_from) {
        m_to->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // m_to exists only on tabs with a period.
    if (m_to && watched == m_to) {
        // The run starts without the box losing focus, so the date is normalised here first.
        normaliseDate(m_to);
        emit runRequested();
        return true;
    }
    return false;
}

void InquiryPage::normaliseDate(QLineEdit *date)
{
    date->setText(NormDate(date->text()));
}

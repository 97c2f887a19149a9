/*
 * Lists customers by a chosen search field and word, and stores an insurance or inspection expiry
 * date as soon as one is typed into the grid. A search stops any fill in progress, clears the grid
 * and hands the store's reader to GridFill, which fills the rows; only the two date columns can be
 * edited. When an edit starts, the row's code and old text are kept; when it ends, the typed date
 * is normalised and stored, and the old text comes back if the date is wrong or the store fails.
 * Customer changes made in other windows refresh the matching row, while changes this screen made,
 * tagged by setOrigin, are skipped.
 */
#include "FrmExpiryChange.h"

#include "AppContext.h"
#include "DataAccess.h"
#include "DateUtil.h"
#include "FieldKeys.h"
#include "Grid.h"
#include "GridFill.h"
#include "GridFit.h"
#include "KindList.h"
#include "Prompter.h"
#include "ScreenActivation.h"
#include "ScreenButton.h"
#include "SearchKeys.h"
#include "Session.h"
#include "StoreEvents.h"
#include "Stores.h"
#include "WindowPlace.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kFormName = QStringLiteral("frm보검변경");
const QString kHelp = QStringLiteral(
        "도움말 =  Enter : 조회  보험만기·검사만기 칸에 날짜를 입력하면 바로 저장됩니다");
constexpr int kVisibleRows = 20;

// Only these two columns are saved on edit; onEditEnded and 보험검사수정 ignore every other column.
bool isDateColumn(int col)
{
    return col == FrmExpiryChange::InsuranceExpiry || col == FrmExpiryChange::InspectionExpiry;
}

} // namespace

FrmExpiryChange::FrmExpiryChange(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_store(context.stores)
    , m_field(new QComboBox(this))
    , m_word(new QLineEdit(this))
    , m_search(ScreenButton(this, "cmd검색", "조회(&F)", kEvenButtonWidth))
    , m_newSearch(ScreenButton(this, "vaBtn1", "검색어(&W)", kEvenButtonWidth))
    , m_close(ScreenButton(this, "cmd종료", "종료(&X)", kEvenButtonWidth))
    , m_grid(new Grid(this, QStringLiteral("vs1"), Code, kMinRows))
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("보험/검사일자 변경"));
    // Before the screen's own grid handlers: a key or an edit first completes the list.
    m_fill = new GridFill(m_grid, this);
    m_fill->reportErrors(&context.prompter, QStringLiteral("보험검사검색"));
    SetScreenPlace(this, ScreenPlace::at(1620, 15));

    m_field->setObjectName(QStringLiteral("cbo1"));
    KindList::fill(m_field, SearchKinds::vehicleOrName());
    m_word->setObjectName(QStringLiteral("Text2"));
    FieldKeys::install(m_word, FieldKeys::SelectOnFocus);
    m_field->installEventFilter(this);
    m_word->installEventFilter(this);
    // A customer changed in another window shows its stored dates here.
    m_store.setOrigin(this);
    connect(&context.stores.events(), &StoreEvents::customerChanged, this,
            &FrmExpiryChange::storedCustomerChanged);

    m_grid->setHeaderTexts(ExpiryStore::changeColumns());
    // Column c takes widths[c - 1], Name to InspectionExpiry; the columns from FirstHidden to Code
    // are hidden but stay readable, Code being the customer key used for saving.
    const double widths[] = {10, 11.37, 22, 10.62, 10.62};
    for (int c = Name; c <= InspectionExpiry; ++c)
        m_grid->setColumnWidth(c, widths[c - 1]);
    for (int c = FirstHidden; c <= Code; ++c)
        m_grid->setColumnHidden(c);
    // Only the two dates are typed into.
    m_grid->lock(-1, -1, -1, -1);
    m_grid->unlock(InsuranceExpiry, -1, InspectionExpiry, -1);
    m_grid->setColumnMaxLength(InsuranceExpiry, 10);
    m_grid->setColumnMaxLength(InspectionExpiry, 10);

    auto *fieldLabel = new QLabel(QStringLiteral("검색항목"), this);
    fieldLabel->setBuddy(m_field);
    auto *top = new QHBoxLayout;
    top->addWidget(fieldLabel);
    top->addWidget(m_field);
    top->addWidget(m_word, 1);
    for (QPushButton *b : {m_search, m_newSearch, m_close})
        top->addWidget(b);
    FitGridView(m_grid, kVisibleRows, 5, Insurer);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid->view(), 1);
    setTabOrder(m_field, m_word);
    setTabOrder(m_word, m_search);
    setTabOrder(m_search, m_newSearch);
    setTabOrder(m_newSearch, m_close);
    setTabOrder(m_close, m_grid->view());

    connect(m_search, &QPushButton::clicked, this, &FrmExpiryChange::보험검사검색);
    connect(m_newSearch, &QPushButton::clicked, this, &FrmExpiryChange::newSearch);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // Both keys act through click(), which does nothing on a disabled button, so the search key is
    // inert while the store is closed.
    SearchKeys::install(
            this, m_word, [this] { m_search->click(); }, [this] { m_close->click(); });
    connect(m_grid, &Grid::editStarted, this, &FrmExpiryChange::onEditStarted);
    connect(m_grid, &Grid::editEnded, this, &FrmExpiryChange::onEditEnded);

    // The store is opened once here; when it fails, search and grid stay disabled and 보험검사검색 only
    // clears the grid.
    m_open = context.stores.openBase(context.prompter);
    m_search->setEnabled(m_open);
    m_grid->setEnabled(m_open);
    // The screen opens ready for the search word.
    m_word->setFocus();
    ScreenActivation::install(this, [this] { m_context.session.setHelpLine(kHelp); });
}

bool FrmExpiryChange::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Only Enter in the search field is handled here, moving on to the word; other keys
            // and other widgets fall through.
            if (watched == m_field) {
                m_word->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmExpiryChange::보험검사검색()
{
    // Stopped first so an earlier reader adds no rows to the grid being cleared.
    m_fill->stop();
    m_grid->setRows({});
    m_grid->setMaxRows(kMinRows);
    if (!m_open)
        return;
    // The trimmed word is both the one checked and the one searched.
    if (!SearchWordFits(m_context.prompter, m_word->text().trimmed())) {
        m_word->setFocus(Qt::OtherFocusReason);
        return;
    }
    auto rows = m_store.changeReader(KindList::current(m_field), m_word->text().trimmed());
    if (!rows) {
        ShowError(m_context.prompter, 0, m_store.lastError(), QStringLiteral("보험검사검색"),
                  kFormName, true);
        return;
    }
    m_fill->start(std::move(rows), kMinRows);
    // "No data" is told only once the fill is complete with no rows; the word is cleared and focus
    // returns to the field for a new search.
    if (m_fill->isComplete() && m_fill->rows() == 0) {
        m_context.prompter.notice(QStringLiteral("조회할 자료가 없습니다...."));
        m_word->clear();
        m_field->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_grid->setFocus();
    m_grid->gotoCell(InsuranceExpiry, 1);
}

void FrmExpiryChange::newSearch()
{
    m_word->clear();
    m_field->setFocus(Qt::OtherFocusReason);
}

void FrmExpiryChange::onEditStarted(int col, int row)
{
    // Kept for onEditEnded, which restores m_editOld on a bad date or a failed save;
    // storedCustomerChanged may update it while the cell is being typed.
    m_editCode = m_grid->text(Code, row);
    m_editOld = m_grid->text(col, row);
}

void FrmExpiryChange::onEditEnded(int col, int row, bool changed)
{
    // Unchanged cells, rows without a customer code, and columns other than the two dates save
    // nothing.
    if (!changed || m_editCode.isEmpty() || !isDateColumn(col))
        return;
    const QString typed = m_grid->text(col, row).trimmed();
    // NormDate gives an empty string for text that is no date; an empty entry stays empty and is
    // stored, clearing that date.
    const QString date = NormDate(typed);
    if (!typed.isEmpty() && date.isEmpty()) {
        // A mistyped date would wipe the stored one: the stored date comes back instead.
        m_grid->setText(col, row, m_editOld);
        ShowMsg(m_context.prompter,
                QStringLiteral("잘못된 날짜 형식입니다.\n정확한 날짜 형식을 입력하세요."),
                QStringLiteral("날짜 오류"));
        return;
    }
    // The normalised date goes into the cell first, because 보험검사수정 reads the value to store from
    // the cell.
    m_grid->setText(col, row, date);
    if (!보험검사수정(col, row))
        m_grid->setText(col, row, m_editOld);
}

void FrmExpiryChange::storedCustomerChanged(qint64 customer, const QObject *origin)
{
    // Changes this screen stored carry it as origin and are already shown.
    if (origin == this)
        return;
    const int rows = m_grid->dataRowCount();
    // Data rows start at 1; only the first row with the customer's code is refreshed, then the
    // method returns.
    for (int r = 1; r <= rows; ++r) {
        if (m_grid->text(Code, r).toLongLong() != customer)
            continue;
        const auto stored = m_store.changeRow(customer);
        // A customer deleted meanwhile stays listed: changing it says so.
        if (!stored || stored->isEmpty())
            return;
        // A date being typed in that row keeps what is typed.
        const bool typing = m_grid->editMode() && m_grid->activeRow() == r;
        // Cell c takes stored value c - 1; cells already equal are not rewritten.
        for (int c = 1; c <= stored->size(); ++c) {
            // For the cell being typed, only m_editOld moves to the stored date, so a failed save
            // restores the newest stored value rather than the one read before.
            if (typing && c == m_grid->activeCol())
                m_editOld = stored->at(c - 1);
            else if (m_grid->text(c, r) != stored->at(c - 1))
                m_grid->setText(c, r, stored->at(c - 1));
        }
        return;
    }
}

bool FrmExpiryChange::보험검사수정(int col, int row)
{
    if (!isDateColumn(col))
        return false;
    const qint64 code = m_grid->text(Code, row).toLongLong();
    // Code 0 comes from an empty or non-numeric Code cell: nothing is stored and the caller puts
    // the old text back.
    if (code == 0)
        return false;
    const ExpiryKind kind = col == InsuranceExpiry ? ExpiryKind::Insurance : ExpiryKind::Inspection;
    // Updated is success; Missing tells the user to search again; Failed falls through to the
    // store's error.
    switch (m_store.setExpiry(code, kind, m_grid->text(col, row))) {
    case ExpiryStore::UpdateResult::Updated:
        return true;
    case ExpiryStore::UpdateResult::Missing:
        ShowMsg(m_context.prompter,
                QStringLiteral("이 고객의 자료가 없습니다. 다른 화면에서 삭제되었습니다.\n"
                               "다시 조회하십시오."),
                QStringLiteral("저장 오류"));
        return false;
    case ExpiryStore::UpdateResult::Failed:
        break;
    }
    ShowError(m_context.prompter, 0, m_store.lastError(), QStringLiteral("보험검사수정"), kFormName,
              true);
    return false;
}

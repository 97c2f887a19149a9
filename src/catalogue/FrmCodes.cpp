/*
 * A screen for editing the reference-code lists in place, one category at a time. A button for
 * each CodeStore category sets the grid's header and lists that category. The header text doubles
 * as the current category. When an edit starts, the category and id are kept. When it ends, a
 * changed name is added as a new code if the row has no id, or renamed using the row version kept
 * in m_versions. F4 deletes the row's code, Enter moves down a row, and the starter button fills
 * an empty category.
 */
#include "FrmCodes.h"

#include "AppContext.h"
#include "Grid.h"
#include "GridFit.h"
#include "Prompter.h"
#include "ScreenActivation.h"
#include "Session.h"
#include "StaleSave.h"
#include "StarterCodes.h"
#include "Stores.h"
#include "WindowPlace.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kRows = 500;
// Blank rows kept below the list for typing new codes.
constexpr int kSpareRows = 100;
constexpr int kVisibleRows = 20;

// Button captions in category order; the blanks line the names up under each other.
const char *const kCaptions[] = {"&1 차      종", "&2 차량색상", "&3 소속회사", "&4 보험회사",
                                 "&5 차량지역",   "&6 정비담당", "&7 수입계정", "&8 지출계정"};

const QString kHelp = QStringLiteral("도움말 =  1~8 : 자료 선택  F4 : 삭제");

} // namespace

FrmCodes::FrmCodes(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_store(context.stores.base())
    , m_grid(new Grid(this, QStringLiteral("vs1"), 3, kRows))
    , m_starter(new QPushButton(QStringLiteral("기본 자료 넣기"), this))
    , m_close(new QPushButton(QStringLiteral("닫기(&K)"), this))
{
    setObjectName(QStringLiteral("frm기타자료"));
    setWindowTitle(QStringLiteral("기초자료등록"));
    SetScreenPlace(this, ScreenPlace::at(4275, 45));

    m_grid->setHeaderTexts({QStringLiteral("차종"), QStringLiteral("gubun"), QStringLiteral("id")});
    m_grid->setColumnWidth(Name, 24.25);
    m_grid->setColumnMaxLength(Name, CodeStore::kNameLength);
    m_grid->setColumnHidden(Category);
    m_grid->setColumnHidden(Id);
    QTableView *view = m_grid->view();
    FitGridView(m_grid, kVisibleRows, 3);

    auto *buttonColumn = new QVBoxLayout;
    const QStringList categories = CodeStore::categories();
    // Captions are matched to categories by index, so kCaptions must follow the order of
    // CodeStore::categories.
    for (int i = 0; i < categories.size(); ++i) {
        auto *button = new QPushButton(QString::fromUtf8(kCaptions[i]), this);
        button->setObjectName(QStringLiteral("cmd_%1").arg(i));
        button->setAutoDefault(false);
        button->setMinimumWidth(120);
        const QString category = categories.at(i);
        // The header is set before listing, because category() reads the header to know which
        // category is shown.
        connect(button, &QPushButton::clicked, this, [this, category] {
            m_grid->setHeaderText(Name, category);
            m_grid->setFocus();
            showCategory(category);
        });
        buttonColumn->addWidget(button);
        m_buttons << button;
    }
    buttonColumn->addStretch();
    // A first shop starts with empty lists; the usual names come with one click, never
    // without it.
    m_starter->setObjectName(QStringLiteral("cmd기본자료"));
    m_starter->setAutoDefault(false);
    m_starter->setMinimumWidth(120);
    m_starter->setToolTip(QStringLiteral("비어 있는 목록에 흔히 쓰는 이름들을 넣습니다"));
    // The starter button stays disabled until showCategory finds the shown category empty and with
    // a starter list.
    m_starter->setEnabled(false);
    buttonColumn->addWidget(m_starter);
    m_close->setObjectName(QStringLiteral("cmdexit"));
    m_close->setAutoDefault(false);
    m_close->setMinimumWidth(120);
    buttonColumn->addWidget(m_close);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(buttonColumn);
    layout->addWidget(view, 1);

    QWidget *previous = m_buttons.first();
    for (QWidget *next : m_buttons.mid(1)) {
        setTabOrder(previous, next);
        previous = next;
    }
    setTabOrder(previous, view);
    setTabOrder(view, m_starter);
    setTabOrder(m_starter, m_close);

    connect(m_grid, &Grid::editStarted, this, &FrmCodes::onEditStarted);
    connect(m_grid, &Grid::editEnded, this, &FrmCodes::onEditEnded);
    connect(m_grid, &Grid::keyDown, this, &FrmCodes::onKeyDown);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_starter, &QPushButton::clicked, this, &FrmCodes::addStarterCodes);

    // If the base store does not open, the grid is disabled and showCategory lists nothing.
    m_open = context.stores.openBase(context.prompter);
    m_grid->setEnabled(m_open);
    // Coming back to the screen always shows the vehicle types.
    ScreenActivation::install(this, [this] {
        m_grid->setHeaderText(Name, QStringLiteral("차종"));
        showCategory(QStringLiteral("차종"));
        m_context.session.setHelpLine(kHelp);
    });
}

QString FrmCodes::category() const
{
    // Row 0 is the header, so the shown category is whatever the name column's header says.
    return m_grid->text(Name, 0);
}

void FrmCodes::showCategory(const QString &category)
{
    if (!m_open || !CodeStore::isCategory(category))
        return;
    const auto codes = m_store.list(category);
    if (!codes) {
        ShowError(m_context.prompter, m_store.lastErrorCode(), m_store.lastError(),
                  QStringLiteral("데이타연결"), objectName(), true);
        return;
    }
    // Versions are rebuilt on each listing, so they hold only the codes now shown.
    m_versions.clear();
    for (const CodeRecord &code : *codes)
        m_versions.insert(code.id, code.version);
    const QList<QStringList> rows = CodeRecord::gridRows(*codes);
    m_grid->setRows(rows);
    const int n = int(rows.size());
    // For example, 30 codes give max(500, 130) = 500 rows, and 450 codes give 550.
    m_grid->setMaxRows(qMax(kRows, n + kSpareRows));
    // The cursor goes to the first blank row after the list, ready for a new name: row 31 after 30
    // codes.
    m_grid->gotoCell(Name, n + 1);
    m_starter->setEnabled(n == 0 && !StarterCodes::forCategory(category).isEmpty());
}

void FrmCodes::addStarterCodes()
{
    const QString shown = category();
    // The stored list is read again, so starter codes go only into a category that is empty in the
    // store.
    if (!m_store.list(shown).value_or(QList<CodeRecord>()).isEmpty())
        return;
    if (!m_store.addAll(shown, StarterCodes::forCategory(shown))) {
        ShowError(m_context.prompter, m_store.lastErrorCode(), m_store.lastError(),
                  QStringLiteral("기본자료"), objectName(), true);
    }
    // The category is listed again even after a failure, to show what was stored.
    showCategory(shown);
    m_grid->setFocus();
}

void FrmCodes::onEditStarted(int, int row)
{
    // The category and id are taken at the start, so the end of the edit still uses the row's own
    // code.
    m_editCategory = category();
    m_editId = m_grid->text(Id, row);
}

void FrmCodes::onEditEnded(int col, int row, bool changed)
{
    // Only a changed cell in the name column is stored.
    if (!changed || col != Name)
        return;
    const QString name = m_grid->text(Name, row);
    // A row with no id is a new code.
    if (m_editId.isEmpty()) {
        const qint64 id = m_store.add(m_editCategory, name);
        if (id == 0) {
            ShowError(m_context.prompter, m_store.lastErrorCode(), m_store.lastError(),
                      QStringLiteral("vs1_EditMode"), objectName(), true);
            return;
        }
        // The new id at once: a second edit of the row changes this code, not a new one.
        m_grid->setRowText(row, {name, m_editCategory, QString::number(id)});
        // A new code's version is recorded as 0 for its next rename.
        m_versions.insert(id, 0);
        // For example, an add in row 499 of 500 adds 100 more blank rows.
        if (row + 1 >= m_grid->maxRows())
            m_grid->setMaxRows(m_grid->maxRows() + kSpareRows);
        return;
    }
    // A code missing from m_versions goes with version 0.
    rename(row,
           {m_editId.toLongLong(), name, m_editCategory, m_versions.value(m_editId.toLongLong())});
}

void FrmCodes::rename(int row, const CodeRecord &code)
{
    const auto failed = [this] {
        ShowError(m_context.prompter, m_store.lastErrorCode(), m_store.lastError(),
                  QStringLiteral("vs1_EditMode"), objectName(), true);
    };
    RowVersion::Outcome outcome = m_store.rename(code);
    std::optional<CodeRecord> stored;
    // A stale save reads the code again. If the read finds no code, an empty error means it was
    // deleted and any other error is a failure.
    if (outcome == RowVersion::Outcome::Stale) {
        stored = m_store.load(code.id);
        if (!stored)
            outcome = m_store.lastError().isEmpty() ? RowVersion::Outcome::Gone
                                                    : RowVersion::Outcome::Failed;
    }
    switch (outcome) {
    case RowVersion::Outcome::Saved:
        // The next rename of this code goes with its version plus one.
        m_versions.insert(code.id, code.version + 1);
        break;
    case RowVersion::Outcome::Failed:
        failed();
        break;
    case RowVersion::Outcome::Gone:
        StaleSave::tellDeleted(m_context.prompter, QStringLiteral("이 코드를"));
        showCategory(code.category);
        break;
    case RowVersion::Outcome::Stale:
        // Either way the row now goes with the newer code: kept typing is stored by the
        // next edit of the name.
        m_versions.insert(code.id, stored->version);
        if (StaleSave::askReload(m_context.prompter, QStringLiteral("이 코드를")))
            m_grid->setText(Name, row, stored->name);
        break;
    }
}

void FrmCodes::onKeyDown(int key, Qt::KeyboardModifiers, bool *consumed)
{
    if (key == Qt::Key_F4) {
        *consumed = true;
        deleteActiveRow();
    } else if (key == Qt::Key_Return) {
        // Enter stores the name and goes on to the next row, as the other lists do.
        *consumed = true;
        const int row = m_grid->activeRow();
        // Moving down past the last row adds kSpareRows more rows.
        if (row + 1 > m_grid->maxRows())
            m_grid->setMaxRows(m_grid->maxRows() + kSpareRows);
        m_grid->gotoCell(Name, row + 1);
    }
}

void FrmCodes::deleteActiveRow()
{
    const int row = m_grid->activeRow();
    const QString id = m_grid->text(Id, row);
    // Rows without an id have no stored code, so no question is asked for them.
    if (!id.isEmpty()
        && AskYesNo(m_context.prompter, QStringLiteral("현재 선택하신 자료를 삭제하시겠습니까?"),
                    QStringLiteral("자료 삭제"))) {
        if (m_store.remove(id.toLongLong())) {
            // The row's name is cleared before the row is deleted from the grid.
            m_grid->clear(Name, row, Name, row);
            m_grid->deleteRow(row);
        } else {
            ShowError(m_context.prompter, m_store.lastErrorCode(), m_store.lastError(),
                      QStringLiteral("데이타삭제"), objectName(), true);
        }
    }
    m_grid->setFocus();
}

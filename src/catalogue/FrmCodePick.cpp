/*
 * A pick list of one category's codes whose names begin with the query's prefix. `load` checks the
 * prefix and opens the base store, then `list` hands a CodeStore reader to the PickWindow fill.
 * Picking keeps the row's name and accepts. F2 and F3 go through `runEntry` to `addCode` and
 * `renameCode`, which write through the same CodeStore. `renameCode` checks the row version: a
 * save over a newer stored code leads to the StaleSave question.
 */
#include "FrmCodePick.h"

#include "AppContext.h"
#include "DataAccess.h"
#include "EntryDialogs.h"
#include "Grid.h"
#include "GridFill.h"
#include "GridFit.h"
#include "Prompter.h"
#include "StaleSave.h"
#include "Stores.h"
#include "WindowPlace.h"

#include <QHash>
#include <QPushButton>

namespace {

constexpr int kRows = 500;
constexpr int kVisibleRows = 16;

// Where the list opens for each category (twips from the main window's corner), so that
// it does not cover the field it fills.
QPoint placeFor(const QString &category)
{
    static const QHash<QString, QPoint> places = {
            {QStringLiteral("차량지역"), {4725, 1995}}, {QStringLiteral("소속회사"), {4725, 1995}},
            {QStringLiteral("차종"), {7650, 1995}},     {QStringLiteral("차량색상"), {210, 2340}},
            {QStringLiteral("보험회사"), {4740, 2385}}, {QStringLiteral("정비담당"), {7020, 1650}},
            {QStringLiteral("수입계정"), {6675, 1545}}, {QStringLiteral("지출계정"), {6675, 1545}},
    };
    // A category not in the table opens at the same place as 차량지역 and 소속회사.
    return places.value(category, QPoint(4725, 1995));
}

} // namespace

FrmCodePick::FrmCodePick(AppContext &context, const CodeQuery &query, QWidget *parent)
    : PickWindow(parent, QStringLiteral("frm기타자료조회"),
                 QStringLiteral("기타참조(F2 = 신규 , F3 = 수정)"), QStringLiteral("vs1"), 3, kRows)
    , m_context(context)
    , m_store(context.stores.base())
    , m_new(new QPushButton(QStringLiteral("신규(&S)"), this))
    , m_change(new QPushButton(QStringLiteral("수정(&E)"), this))
    , m_exit(new QPushButton(QStringLiteral("닫기(&K)"), this))
    , m_category(query.category)
    , m_prefix(query.prefix)
{
    Grid *list = grid();
    // The name column's header shows the category; the category and id columns are hidden but
    // still hold each row's data.
    list->setHeaderTexts({m_category, QStringLiteral("gubun"), QStringLiteral("id")});
    list->setColumnWidth(Name, 24.25);
    list->setColumnHidden(Category);
    list->setColumnHidden(Id);
    FitGridView(list, kVisibleRows, 3);

    m_new->setObjectName(QStringLiteral("cmdok"));
    m_change->setObjectName(QStringLiteral("cmde"));
    m_exit->setObjectName(QStringLiteral("cmdexit"));
    layOut({m_new, m_change, m_exit});
    // Errors that come up while the list is being filled are reported through the prompter under
    // this caption.
    listFill()->reportErrors(&context.prompter, QStringLiteral("시작데이타연결"));
    pickWithEditing(
            m_new, m_change, m_exit, [this] { addCode(); }, [this] { renameCode(); });

    const QPoint place = placeFor(m_category);
    PlaceWindow(this, parent, place.x(), place.y());
}

bool FrmCodePick::load()
{
    // A prefix that SearchWordFits rejects ends the load before the store is opened.
    if (!SearchWordFits(m_context.prompter, m_prefix)
        || !m_context.stores.openBase(m_context.prompter))
        return false;
    list(m_category, m_prefix);
    grid()->gotoCell(Name, 1);
    grid()->setFocus();
    return true;
}

void FrmCodePick::list(const QString &category, const QString &prefix)
{
    // A text that is not a known category leaves the grid as it is and shows no error.
    if (!CodeStore::isCategory(category))
        return;
    if (!showRows(m_store.findReader(category, prefix), kRows)) {
        ShowError(m_context.prompter, m_store.lastErrorCode(), m_store.lastError(),
                  QStringLiteral("시작데이타연결"), objectName(), true);
    }
}

void FrmCodePick::pick(int row)
{
    // Even an empty name is handed back: the opener's field takes what was picked.
    m_choice = grid()->text(Name, row);
    accept();
}

std::optional<QString> FrmCodePick::runEntry(const QString &caption, const QString &text)
{
    // Without an entries service, nothing is ever entered, so adding and renaming do nothing.
    if (!m_context.entries)
        return std::nullopt;
    const auto entered = m_context.entries->enterCode(caption, text, this);
    // An empty text means nothing was entered.
    if (!entered || entered->isEmpty())
        return std::nullopt;
    return entered;
}

void FrmCodePick::addCode()
{
    // A list of no known category takes no codes.
    if (!CodeStore::isCategory(m_category))
        return;
    // An empty text is offered, so a new code starts from a blank entry.
    const auto entered = runEntry(m_category + QStringLiteral(" 신규등록 하세요"), QString());
    if (!entered)
        return;
    const QString name = *entered;
    const qint64 id = m_store.add(m_category, name);
    // An id of 0 is taken as a failed add.
    if (id == 0) {
        ShowError(m_context.prompter, m_store.lastErrorCode(), m_store.lastError(),
                  QStringLiteral("cmdok_Click"), objectName(), true);
        return;
    }
    // Below the list, with its id, so that it can be picked or changed at once.
    listFill()->finishNow();
    // For example, with 12 rows listed, the new code goes in row 13, and the row limit grows only
    // if 13 is over it.
    const int row = grid()->dataRowCount() + 1;
    if (row > grid()->maxRows())
        grid()->setMaxRows(row);
    grid()->setRowText(row, {name, m_category, QString::number(id)});
    grid()->gotoCell(Name, row);
    grid()->setFocus();
}

void FrmCodePick::renameCode()
{
    const int row = grid()->activeRow();
    const QString id = grid()->text(Id, row);
    // A blank row, or a row whose code has no id, has nothing to rename.
    if (id.isEmpty() || !CodeStore::isCategory(m_category))
        return;
    // The entry starts from what is stored now; a save over a newer one is refused below.
    auto code = storedCode(id.toLongLong());
    if (!code)
        return;
    // The grid shows the stored name before the entry opens, in case it changed elsewhere.
    grid()->setText(Name, row, code->name);
    QString typed = code->name;
    // The loop goes round again only when the save was stale and the user kept the typing.
    for (;;) {
        const auto entered = runEntry(m_category + QStringLiteral(" 수정 하세요"), typed);
        if (!entered)
            return;
        // The copy keeps the version that was read, so rename refuses it if the stored code has
        // changed since.
        CodeRecord changed = *code;
        changed.name = *entered;
        changed.category = m_category;
        switch (m_store.rename(changed)) {
        case RowVersion::Outcome::Saved:
            grid()->setText(Name, row, changed.name);
            grid()->setFocus();
            return;
        case RowVersion::Outcome::Failed:
            ShowError(m_context.prompter, m_store.lastErrorCode(), m_store.lastError(),
                      QStringLiteral("cmde_Click"), objectName(), true);
            return;
        case RowVersion::Outcome::Gone:
            StaleSave::tellDeleted(m_context.prompter, QStringLiteral("이 코드를"));
            list(m_category, m_prefix);
            return;
        case RowVersion::Outcome::Stale:
            // The code is read again for its newer version; if it is gone, storedCode has already
            // told the user.
            code = storedCode(changed.id);
            if (!code)
                return;
            // If the user takes the newer code, the grid shows its name and the typing is dropped.
            if (StaleSave::askReload(m_context.prompter, QStringLiteral("이 코드를"))) {
                grid()->setText(Name, row, code->name);
                grid()->setFocus();
                return;
            }
            // The typing is offered again, now over the newer code.
            typed = changed.name;
            break;
        }
    }
}

std::optional<CodeRecord> FrmCodePick::storedCode(qint64 id)
{
    const auto code = m_store.load(id);
    if (code)
        return code;
    // No code and no error means the id was not found, so the code is taken as deleted elsewhere.
    if (m_store.lastError().isEmpty()) {
        StaleSave::tellDeleted(m_context.prompter, QStringLiteral("이 코드를"));
        list(m_category, m_prefix);
    } else {
        ShowError(m_context.prompter, m_store.lastErrorCode(), m_store.lastError(),
                  QStringLiteral("cmde_Click"), objectName(), true);
    }
    return std::nullopt;
}

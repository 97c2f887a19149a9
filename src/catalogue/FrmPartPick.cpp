/*
 * Lists the catalogue parts whose names begin with a prefix in a PickWindow and returns the chosen
 * row as a PartRecord; F2 and F3 add or change items through the part entry window. load opens the
 * base store and fills the grid through the prefix reader, and pick copies the row into m_choice
 * and accepts. A change first goes through storedPart, so the edit starts from the item and
 * version as stored now. changePart's loop then deals with a stale, deleted or failed save.
 */
#include "FrmPartPick.h"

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

#include <QPushButton>

namespace {

constexpr int kRows = 500;
constexpr int kVisibleRows = 20;

} // namespace

FrmPartPick::FrmPartPick(AppContext &context, const PartQuery &query, QWidget *parent)
    : PickWindow(parent, QStringLiteral("frm정비부품조회"),
                 QStringLiteral("정비부품조회 ( F2 = 신규, F3 = 수정 ) "), QStringLiteral("vs2"), 6,
                 kRows)
    , m_context(context)
    , m_store(context.stores.base(), PartTable::Catalogue)
    , m_new(new QPushButton(QStringLiteral("신규(&S)"), this))
    , m_change(new QPushButton(QStringLiteral("수정(&E)"), this))
    , m_exit(new QPushButton(QStringLiteral("닫기(&K)"), this))
    , m_prefix(query.prefix)
{
    Grid *list = grid();
    list->setHeaderTexts({QStringLiteral("부품명"), QStringLiteral("부품규격"),
                          QStringLiteral("단위"), QStringLiteral("판매단가"),
                          QStringLiteral("매입단가"), QStringLiteral("코드")});
    list->setNumberColumn(Price, 14, 0, true);
    list->setNumberColumn(Cost, 14, 0, true);
    // Widths of Name through Price, indexed from Name as 1; Cost and Code are hidden.
    const double widths[] = {26.5, 19.25, 5.5, 11.5};
    for (int c = Name; c <= Price; ++c)
        list->setColumnWidth(c, widths[c - 1]);
    list->setColumnHidden(Cost);
    list->setColumnHidden(Code);
    FitGridView(list, kVisibleRows);

    m_new->setObjectName(QStringLiteral("cmdok"));
    m_change->setObjectName(QStringLiteral("cmde"));
    m_exit->setObjectName(QStringLiteral("cmdexit"));
    layOut({m_new, m_change, m_exit});
    listFill()->reportErrors(&context.prompter, QStringLiteral("데이타연결"));
    pickWithEditing(
            m_new, m_change, m_exit, [this] { addPart(); }, [this] { changePart(); });

    PlaceWindow(this, parent, 3570, 1170);
}

bool FrmPartPick::load()
{
    // A prefix that does not fit, or a store that does not open, ends the load with false before
    // anything is listed.
    if (!SearchWordFits(m_context.prompter, m_prefix)
        || !m_context.stores.openBase(m_context.prompter))
        return false;
    // A failed listing is reported, yet load still returns true with the cursor on row 1.
    if (!showRows(m_store.prefixReader(m_prefix), kRows)) {
        ShowError(m_context.prompter, m_store.lastErrorCode(), m_store.lastError(),
                  QStringLiteral("데이타연결"), objectName(), true);
    }
    grid()->gotoCell(Name, 1);
    grid()->setFocus();
    return true;
}

void FrmPartPick::pick(int row)
{
    const QString code = grid()->text(Code, row);
    if (code.isEmpty()) {
        // A row without an item closes the list without a choice.
        reject();
        return;
    }
    PartRecord part;
    part.code = code.toLongLong();
    part.name = grid()->text(Name, row);
    part.spec = grid()->text(Spec, row);
    part.unit = grid()->text(Unit, row);
    part.price = PartStore::priceFromText(grid()->text(Price, row));
    part.cost = PartStore::priceFromText(grid()->text(Cost, row));
    // m_choice is set only here, just before accept; a reject leaves it as it was.
    m_choice = part;
    accept();
}

std::optional<PartRecord> FrmPartPick::runEdit(const QString &caption, const QStringList &values,
                                               qint64 code)
{
    // Without an entry window nothing can be edited, which counts as nothing entered.
    if (!m_context.entries)
        return std::nullopt;
    const auto entered = m_context.entries->editPart(caption, values, this);
    // An empty name means nothing was entered.
    if (!entered || entered->value(0).isEmpty())
        return std::nullopt;
    const QStringList &b = *entered;
    PartRecord part;
    part.code = code;
    part.name = b.value(0);
    part.spec = b.value(1);
    part.unit = b.value(2);
    part.price = PartStore::priceFromText(b.value(3));
    part.cost = PartStore::priceFromText(b.value(4));
    return part;
}

void FrmPartPick::addPart()
{
    if (const auto part = runEdit(QStringLiteral("신규부품을 등록하세요"), {}, 0)) {
        // insert returns the new code, 0 on failure.
        if (m_store.insert(*part) == 0) {
            ShowError(m_context.prompter, m_store.lastErrorCode(), m_store.lastError(),
                      QStringLiteral("부품저장_수정"), objectName(), true);
        } else if (auto all = m_store.allReader()) {
            // The whole catalogue in the order of entry: the new item last, and active.
            showRows(std::move(all), kRows);
            // Completes the fill at once, so rows() counts the whole catalogue and the cursor
            // lands on the last row, the new item.
            listFill()->finishNow();
            grid()->gotoCell(Name, listFill()->rows());
        }
    }
    grid()->setFocus();
}

void FrmPartPick::changePart()
{
    const int row = grid()->activeRow();
    const QString code = grid()->text(Code, row);
    if (code.isEmpty())
        return;
    // The window starts from the item as stored now; a save over a newer one is refused.
    auto stored = storedPart(code.toLongLong());
    if (!stored)
        return;
    // The row is refreshed with the stored item before the entry window opens, so the list matches
    // what is being edited.
    showPart(row, *stored);
    QStringList values = partTexts(*stored);
    for (;;) {
        auto part = runEdit(QStringLiteral("부품을 수정하세요"), values, stored->code);
        if (!part)
            break;
        // The version of the latest load: after a stale round the retry is saved only over the
        // item just reloaded.
        part->version = stored->version;
        const RowVersion::Outcome outcome = m_store.update(*part);
        if (outcome == RowVersion::Outcome::Saved) {
            showPart(row, *part);
            break;
        }
        if (outcome == RowVersion::Outcome::Failed) {
            ShowError(m_context.prompter, m_store.lastErrorCode(), m_store.lastError(),
                      QStringLiteral("부품저장_수정"), objectName(), true);
            break;
        }
        if (outcome == RowVersion::Outcome::Gone) {
            partDeleted();
            return;
        }
        // Stale: the item is read again; if that load fails, storedPart has already told the user.
        stored = storedPart(part->code);
        if (!stored)
            return;
        // Yes shows the stored item and drops the typing; no goes round the loop again.
        if (StaleSave::askReload(m_context.prompter, QStringLiteral("이 부품을"))) {
            showPart(row, *stored);
            break;
        }
        // The typing is offered again, now over the newer item.
        values = partTexts(*part);
    }
    grid()->setFocus();
}

std::optional<PartRecord> FrmPartPick::storedPart(qint64 code)
{
    const auto part = m_store.load(code);
    if (part)
        return part;
    // An empty error text after a failed load is taken to mean the item no longer exists.
    if (m_store.lastError().isEmpty()) {
        partDeleted();
    } else {
        ShowError(m_context.prompter, m_store.lastErrorCode(), m_store.lastError(),
                  QStringLiteral("부품저장_수정"), objectName(), true);
    }
    return std::nullopt;
}

void FrmPartPick::partDeleted()
{
    StaleSave::tellDeleted(m_context.prompter, QStringLiteral("이 부품을"));
    // The list as it is now, with the deleted item gone.
    showRows(m_store.prefixReader(m_prefix), kRows);
    grid()->setFocus();
}

QStringList FrmPartPick::partTexts(const PartRecord &part)
{
    // The same order runEdit reads back: name, spec, unit, price, cost.
    return {part.name, part.spec, part.unit, QString::number(part.price),
            QString::number(part.cost)};
}

void FrmPartPick::showPart(int row, const PartRecord &part)
{
    grid()->setRowText(row, partTexts(part));
}

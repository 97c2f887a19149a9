/*
 * Routes a grid's key-down signal. Enter closes an open edit and then calls the move-on callback,
 * and other keys go to handlers registered with onKey; confirmDelete is a static prompt that needs
 * no instance.
 */
#include "EntryGrid.h"

#include "Grid.h"
#include "GridStyle.h"
#include "Prompter.h"

// Parented to the grid, so it is deleted with it.
EntryGrid::EntryGrid(Grid *grid, const std::function<void(int col, int row)> &moveOnEnter)
    : QObject(grid)
    , m_grid(grid)
    , m_moveOnEnter(moveOnEnter)
{
    connect(grid, &Grid::keyDown, this,
            [this](int key, Qt::KeyboardModifiers, bool *consumed) { keyDown(key, consumed); });
}

void EntryGrid::onKey(int key, const Handler &handler)
{
    // A second handler for the same key replaces the first, since QHash::insert overwrites.
    m_handlers.insert(key, handler);
}

void EntryGrid::keyDown(int key, bool *consumed)
{
    // Taken before the edit ends, so that a move made by the edit's own rules can be noticed
    // below.
    const int col = m_grid->activeCol();
    const int row = m_grid->activeRow();
    if (key == Qt::Key_Return) {
        *consumed = true;
        if (m_grid->editMode()) {
            m_grid->setEditMode(false);
            if (m_grid->activeCol() != col || m_grid->activeRow() != row)
                return; // the rules of the cell moved on already
        }
        m_moveOnEnter(col, row);
        return;
    }
    const auto handler = m_handlers.constFind(key);
    // A key with no handler, or a handler returning false, leaves consumed untouched and the grid
    // handles the key itself.
    if (handler != m_handlers.constEnd() && (*handler)(col, row))
        *consumed = true;
}

bool EntryGrid::confirmDelete(Grid *grid, Prompter &prompter, int row, int firstCol, int lastCol)
{
    grid->setBackColor(firstCol, row, lastCol, row, GridStyle::red());
    const bool yes = AskYesNo(prompter, QStringLiteral("현재 선택하신 자료를 삭제할까요?"),
                              QStringLiteral("자료 삭제"));
    if (!yes)
        grid->setBackColor(firstCol, row, lastCol, row, Qt::white);
    return yes;
}

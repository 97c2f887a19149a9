#pragma once

#include <QHash>
#include <QObject>

#include <functional>

class Grid;
class Prompter;

// The keys the entry grids share (the ledger's lines, the statement's, the estimate's):
// Enter ends an open edit and then moves on, unless the rules of the edit already moved
// the cursor; other keys (F1 look-ups, F3 payments, F4 deleting) go to the handler given
// for them, which says whether it used the key.
class EntryGrid : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<bool(int col, int row)>;

    EntryGrid(Grid *grid, const std::function<void(int col, int row)> &moveOnEnter);

    void onKey(int key, const Handler &handler);

    // Deleting a line the same way everywhere: the row between firstCol and lastCol turns
    // red while the user is asked "현재 선택하신 자료를 삭제할까요?"; true on Yes (the row stays
    // red for the caller), false on No (the row is white again).
    static bool confirmDelete(Grid *grid, Prompter &prompter, int row, int firstCol, int lastCol);

private:
    void keyDown(int key, bool *consumed);

    Grid *m_grid;
    std::function<void(int col, int row)> m_moveOnEnter;
    QHash<int, Handler> m_handlers;
};

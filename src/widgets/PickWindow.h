#pragma once

#include "RowReader.h"

#include <QDialog>

#include <functional>
#include <initializer_list>
#include <memory>

class Grid;
class GridFill;
class QLayout;
class QPushButton;

// What the look-up windows share: a locked list over a row of buttons at the right (tab
// order: the list, then the buttons in their order), Enter or a double click picking the
// active row, and the list filled a slice at a time, so that thousands of rows open at
// once. Each window keeps its own title, names, columns and keys.
class PickWindow : public QDialog
{
    Q_OBJECT
public:
    Grid *grid() const { return m_grid; }
    // The running or last fill of the list.
    GridFill *listFill() const { return m_fill; }

    // The active row, or any row, as the window picks it.
    virtual void pick(int row) = 0;

protected:
    // The window `name` ("고객조회" …) with a list `gridName` of cols columns and rows rows.
    PickWindow(QWidget *parent, const QString &name, const QString &title, const QString &gridName,
               int cols, int rows);

    // The list, or the frame that holds it, under top (when given) and over the buttons.
    void layOut(std::initializer_list<QPushButton *> buttons, QWidget *list = nullptr,
                QLayout *top = nullptr);
    // Enter, a double click or ok picks; close closes without a choice.
    void pickWith(QPushButton *ok, QPushButton *close);
    // The lists that also keep their items: F2 or add adds, F3 or change changes.
    void pickWithEditing(QPushButton *add, QPushButton *change, QPushButton *close,
                         const std::function<void()> &onAdd, const std::function<void()> &onChange);
    // Shows the reader's rows from row 1, the list keeping at least minRows rows; false,
    // with the list emptied, when the store gave no reader (its statement failed).
    bool showRows(std::unique_ptr<RowReader> reader, int minRows);

private:
    Grid *m_grid;
    GridFill *m_fill;
};

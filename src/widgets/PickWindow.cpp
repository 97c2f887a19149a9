/*
 * Base for the look-up dialogs. The constructor builds a locked grid and a GridFill, both owned by
 * the dialog. A subclass then calls layOut, one of the two pick wirings, and showRows, and every
 * pick reaches its pick(row).
 */
#include "PickWindow.h"

#include "Grid.h"
#include "GridFill.h"
#include "PickList.h"
#include "RowReader.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTableView>

PickWindow::PickWindow(QWidget *parent, const QString &name, const QString &title,
                       const QString &gridName, int cols, int rows)
    : QDialog(parent)
    , m_grid(new Grid(this, gridName, cols, rows))
    , m_fill(new GridFill(m_grid, this))
{
    setObjectName(name);
    setWindowTitle(title);
    // Removes the title bar's context-help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Nothing is typed into a look-up's list; the lists that keep their items change them
    // through their own windows.
    m_grid->lock(-1, -1, -1, -1);
}

void PickWindow::layOut(std::initializer_list<QPushButton *> buttons, QWidget *list, QLayout *top)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    QWidget *previous = m_grid->view();
    for (QPushButton *button : buttons) {
        button->setAutoDefault(false);
        // Keeps a larger minimum width that a subclass set earlier, unlike LayOutPickList, which
        // sets 96 outright.
        button->setMinimumWidth(qMax(button->minimumWidth(), 96));
        row->addWidget(button);
        setTabOrder(previous, button);
        previous = button;
    }
    auto *layout = new QVBoxLayout(this);
    if (top)
        layout->addLayout(top);
    // A given list widget, such as a frame around the grid, takes the grid's place and gets all
    // the spare height.
    layout->addWidget(list ? list : m_grid->view(), 1);
    layout->addLayout(row);
}

void PickWindow::pickWith(QPushButton *ok, QPushButton *close)
{
    ConnectPicking(this, m_grid, ok, close, [this](int row) { pick(row); });
}

void PickWindow::pickWithEditing(QPushButton *add, QPushButton *change, QPushButton *close,
                                 const std::function<void()> &onAdd,
                                 const std::function<void()> &onChange)
{
    ConnectEditablePicking(
            this, m_grid, add, change, close, [this](int row) { pick(row); }, onAdd, onChange);
}

bool PickWindow::showRows(std::unique_ptr<RowReader> reader, int minRows)
{
    // Tested before the move, since start takes ownership. A null reader still goes to start,
    // which empties the grid.
    const bool ok = reader != nullptr;
    m_fill->start(std::move(reader), minRows);
    return ok;
}

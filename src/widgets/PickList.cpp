/*
 * Wires a grid and its buttons to a dialog's picking and lays the dialog out. Every connection
 * takes the dialog as its context, so it ends when the dialog is destroyed. The pick callback
 * receives the grid's active row, or the row that was double-clicked.
 */
#include "PickList.h"

#include "Grid.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

void ConnectPicking(QDialog *dialog, Grid *grid, QPushButton *ok, QPushButton *close,
                    const std::function<void(int row)> &pick)
{
    // Only Enter is consumed; every other key is left to the grid's own handling.
    QObject::connect(grid, &Grid::keyDown, dialog,
                     [grid, pick](int key, Qt::KeyboardModifiers, bool *consumed) {
                         if (key == Qt::Key_Return) {
                             *consumed = true;
                             pick(grid->activeRow());
                         }
                     });
    // The clicked column is ignored, and the double-clicked row is picked even if it is not the
    // active one.
    QObject::connect(grid, &Grid::doubleClicked, dialog, [pick](int, int row) { pick(row); });
    QObject::connect(ok, &QPushButton::clicked, dialog, [grid, pick] { pick(grid->activeRow()); });
    // Close rejects, so exec() returns Rejected and pick is never called.
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
}

void ConnectEditablePicking(QDialog *dialog, Grid *grid, QPushButton *add, QPushButton *change,
                            QPushButton *close, const std::function<void(int row)> &pick,
                            const std::function<void()> &onAdd,
                            const std::function<void()> &onChange)
{
    QObject::connect(grid, &Grid::keyDown, dialog,
                     [grid, pick, onAdd, onChange](int key, Qt::KeyboardModifiers, bool *consumed) {
                         // The add and change callbacks take no row, so F2 and F3 do not read the
                         // active row.
                         switch (key) {
                         case Qt::Key_Return:
                             *consumed = true;
                             pick(grid->activeRow());
                             break;
                         case Qt::Key_F2:
                             *consumed = true;
                             onAdd();
                             break;
                         case Qt::Key_F3:
                             *consumed = true;
                             onChange();
                             break;
                         default:
                             break;
                         }
                     });
    QObject::connect(grid, &Grid::doubleClicked, dialog, [pick](int, int row) { pick(row); });
    QObject::connect(add, &QPushButton::clicked, dialog, onAdd);
    QObject::connect(change, &QPushButton::clicked, dialog, onChange);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
}

void LayOutPickList(QDialog *dialog, QWidget *list, std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    QWidget *previous = list;
    for (QPushButton *button : buttons) {
        // With auto-default off, focusing a button does not make it the dialog's default button
        // for Enter.
        button->setAutoDefault(false);
        button->setMinimumWidth(96);
        row->addWidget(button);
        // Chains the tab order from the list through each button, in the order given.
        QWidget::setTabOrder(previous, button);
        previous = button;
    }
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(list, 1);
    layout->addLayout(row);
}

#pragma once

#include "Estimate.h"

#include <QObject>

class Grid;
class Prompter;
class QWidget;

// The rows of the estimate screen (objSpread, seven columns, fifty rows): part or work,
// size (규격), unit, unit price, quantity, amount and remark. A quantity typed makes the
// amount price × quantity; a typed amount counts as it is. Every change of an amount
// announces new totals.
class EstimateGrid : public QObject
{
    Q_OBJECT
public:
    enum Column { Name = 1, Spec, Unit, Price, Quantity, Amount, Remark };
    static constexpr int kRows = 50;

    EstimateGrid(QWidget *parent, Prompter &prompter);

    Grid *grid() const { return m_grid; }

    // The rows that hold anything, in grid order; number cells read as whole won.
    QList<EstimateRow> rows() const;
    // Empties every row, then writes the rows at their places (0 shows as an empty cell).
    void setRows(const QList<EstimateRow> &rows);
    void clear();
    // Ends an open edit, so that what is being typed counts.
    void commitEdit();

signals:
    void amountsChanged();

private:
    void onEditStarted(int col, int row);
    void onEditEnded(int col, int row, bool changed);
    void onLeaveCell(int col, int row, int newCol, int newRow, bool *cancel);
    void moveOnEnter(int col, int row);
    void computeAmount(int row);

    Prompter &m_prompter;
    Grid *m_grid;
    QString m_editStartText;
};

#pragma once

#include "StatementTotals.h"

#include <QHash>
#include <QObject>
#include <QString>

class Grid;
class QCheckBox;
class QLabel;
class QTimer;
class QWidget;
class StatementStore;
struct AppContext;

// The line grid of the maintenance statement (vs2) with its totals: loading a customer's
// service lines of a period, the status column (the only one typed into, stored at once),
// a line added from the parts pick-list, F4 taking a line off the statement, and subtotal,
// VAT and total of what the grid holds.
class StatementGrid : public QObject
{
    Q_OBJECT
public:
    // The discount comes last, after the two hidden columns, so it shows beside 계.
    enum Column {
        Text = 1,
        Status,
        Quantity,
        Price,
        Amount,
        Labour,
        LineCode,
        Discount,
        ColumnCount = Discount
    };
    static constexpr int kMinRows = 20;

    StatementGrid(QWidget *parent, AppContext &context, StatementStore &store);

    Grid *grid() const { return m_grid; }
    QLabel *subtotalPanel() const { return m_subtotal; }
    QLabel *vatPanel() const { return m_vat; }
    QLabel *totalPanel() const { return m_total; }
    QCheckBox *vatOption() const { return m_vatOption; }

    // 조회: the customer's service lines from..to; customer 0 leaves the grid empty. The grid
    // gets the focus on the first free row. False after a message when the store failed.
    bool load(qint64 customer, const QString &from, const QString &to);
    // The customer's lines were changed elsewhere: the loaded period is read again, keeping
    // the keyboard where it is, unless the user has made the grid a statement of their own
    // (rows picked or deleted); while a status is being typed it waits for the edit to end.
    void reloadWhenIdle(qint64 customer);
    // Every row and the totals emptied.
    void clearLines();
    // 합계: the three panels from the grid.
    void 합계();
    // What the grid's lines were charged (계 less 할인, and 공임비), with VAT when
    // "부가세적용" is ticked.
    StatementTotals totals() const;
    // The rows an export puts under the lines, by grid column: the sums of 계 and 할인, then
    // subtotal, VAT and total as the panels show them.
    QList<QStringList> exportFooters() const;
    // Ends an open edit and stores a status typed but not yet stored.
    void commitEdits();
    // F4: takes the active line off the statement after the question (the stored line stays).
    void deleteActiveRow();
    // Enter on an empty description: a part from the pick-list becomes the row's line.
    void pickPart(int row);

private:
    void editStarted(int col, int row);
    void editEnded(int col, int row);
    // A picked line's typed quantity: 계 and the totals follow; no number keeps the old one.
    void quantityEnded(int row);
    void moveOnEnter(int col, int row);
    void storeStatus(int row);
    qint64 number(int col, int row) const;

    AppContext &m_context;
    StatementStore &m_store;
    Grid *m_grid;
    QLabel *m_subtotal;
    QLabel *m_vat;
    QLabel *m_total;
    QCheckBox *m_vatOption;
    QHash<qint64, QString> m_storedStatus; // 상태 of each loaded line as the store holds it
    qint64 m_loadedCustomer = 0;
    QString m_loadedFrom;
    QString m_loadedTo;
    bool m_ownRows = false; // rows picked or deleted since the load
    QString m_quantityBefore; // a quantity cell's text when its edit began
    QTimer *m_reloadTimer;
};

#pragma once

#include "LedgerLine.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <optional>

class LedgerStore;

// The lines of the ledger's customer, one row each, as typed values: what the line grid
// shows (its hidden columns included) is read from here, what the user types is handed in
// here, and every write goes through the store. Rows and columns count from 1 in the
// methods below, as in the grid; rows after the stored lines are new lines being typed,
// and a row nobody wrote to reads as empty.
class LedgerLines : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        Date = 1,
        Text,
        Price,
        Quantity,
        Amount,
        Discount,
        Due,
        Paid,
        Mileage,
        Mechanic,
        Customer,
        PartCode,
        LineCode,
        Kind,
        Spec,
        ColumnCount = Spec
    };

    explicit LedgerLines(LedgerStore &store, QObject *parent = nullptr);

    // The customer whose lines these are; 0 = none.
    qint64 customer() const { return m_customer; }
    // Reads the customer's stored lines; false (lastError) when the store cannot.
    bool load(qint64 customer);
    // No customer and no lines.
    void clear();
    QString lastError() const { return m_lastError; }
    // The last store() found its line deleted on another PC.
    bool lineGone() const;

    // Rows holding a stored line or anything typed.
    int lineCount() const { return int(m_rows.size()); }
    // The cell as the grid shows it: a zero amount is empty, a line not stored yet shows
    // no customer, line code or kind.
    QString text(int col, int row) const;
    // Writes a cell as typed (numbers may carry separators); the row is created when new.
    void setText(int col, int row, const QString &text);
    void setNumber(int col, int row, qint64 value);
    // Empties columns first..last of a row.
    void clearCells(int row, int first, int last);
    LedgerLine line(int row) const;
    bool isStored(int row) const;
    bool isPayment(int row) const;

    // Whether a typed value of the column is taken on this row: a payment keeps its text
    // and has no price, quantity, discount or mileage, and its mechanic cell shows and takes
    // its method (1 .. 4 or a method's name); a service line is paid only by a payment.
    bool takesTyping(int col, int row) const;
    // 금액 = price × quantity and 판매금액 = 금액 − discount; false, with the row unchanged,
    // when the result is larger than an amount may be.
    bool recompute(int row);
    // A service line with a text but no quantity gets quantity 1, and its amounts follow
    // a price.
    void prepareAmounts(int row);
    // The rows holding a line, from the first down to the first row without a date.
    QList<LedgerLine> datedLines() const;

    // Stores the row as a new service line of the customer (isNew), or as a change of its
    // stored line; an empty date is stored as `workDate`. False (lastError) on failure,
    // with nothing changed.
    bool store(int row, bool isNew, const QString &workDate);
    // Deletes the row's stored line; the rows below move up.
    bool remove(int row);
    bool addPayment(const QString &date, qint64 amount, const PaymentTerms &terms = {});
    // The customer's receivable summary, brought up to date with the stored lines.
    std::optional<ReceivableSummary> summary();

    // The item model: rows and columns from 0, the texts above as DisplayRole and EditRole.
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    LedgerLine *lineAt(int row);
    // Writes one cell's typed text into its field of the line ("" empties it).
    static void assign(LedgerLine &line, int col, const QString &text);
    // Drops a row; the rows below move up.
    void discard(int row);
    void changed(int row, int first, int last);

    LedgerStore &m_store;
    qint64 m_customer = 0;
    QList<LedgerLine> m_rows;
    QString m_lastError;
};

#pragma once

#include "LedgerLines.h"
#include "ServiceReminders.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

class Grid;
class LedgerStore;
class NextServicePanel;
class QLabel;
class QTimer;
class QWidget;
struct AppContext;

// The service-line grid of the ledger (vs3) with its four total panels: loading a customer's
// lines, the rules of every column when a cell is entered and when its editing ends, the
// look-ups from the text and mechanic cells, payments (F3) and deleting a line (F4). Every
// committed change is stored at once (through LedgerLines, the lines the grid shows),
// together with the customer's receivable summary.
//
// The grid behaves as if a cell were being edited from the moment the cursor enters it: the
// rules for the start of editing run when a cell is entered, and leaving a cell that was not
// typed into counts as an edit ended without a change.
class LedgerGrid : public QObject
{
    Q_OBJECT
public:
    using enum LedgerLines::Column;
    static constexpr int kMinRows = 1000;

    LedgerGrid(QWidget *parent, AppContext &context, LedgerStore &store);

    Grid *grid() const { return m_grid; }
    // The lines the grid shows.
    LedgerLines *lines() const { return m_lines; }
    QLabel *dayServicePanel() const { return m_dayService; }
    QLabel *dayPaymentPanel() const { return m_dayPayment; }
    QLabel *duePanel() const { return m_due; }
    QLabel *balancePanel() const { return m_balance; }
    // The customer's next services ("다음 정비: …").
    NextServicePanel *nextServicePanel() const { return m_next; }

    // The customer whose lines 데이타박기 loads; 0 = none.
    void setCustomer(qint64 customer) { m_customer = customer; }
    qint64 customer() const { return m_customer; }

    QString defaultLineDate() const { return m_defaultLineDate; }
    // DefaultLineDate as a new line takes it: the working date once it has changed.
    QString newLineDate();
    QString currentLineDate() const { return m_currentLineDate; }
    // When the screen opens: new lines get the working date.
    void resetDates();

    void 데이타박기();
    void 입금데이타박기();
    // The lines were changed by another window: they are read again at once, or as soon as
    // the user is no longer typing in a row, keeping the cursor on its line.
    void reloadWhenIdle();
    // A cell typed into and not yet stored, or a new line begun and not stored.
    bool isTyping() const;
    // Empties the grid and the day totals and forgets the customer (a new customer, a
    // deleted one).
    void clearLines();
    void 금액합계();
    void 미수금관리();
    // Stores row as a new line (isNew) or as a change of its stored line.
    bool 정비내역저장_수정(bool isNew, int row);
    void recordPayment();
    void deleteLine();

private:
    void load(bool afterPayment);
    // Reads the customer's stored lines with a free row after them (whose number it
    // returns, 0 on failure); the cursor is left to the caller.
    int fill(bool afterPayment);
    void reload();
    // The grid shows every line again, or the cells of a block that changed.
    void presentAll();
    void presentCells(int firstRow, int firstCol, int lastRow, int lastCol);
    void cellEntered(int col, int row);
    void editStarted(int col, int row);
    void editEnded(int col, int row, bool changed);
    void leaveCell(int col, int row, int newCol, int newRow);
    void startRules(int col, int row);
    void changedRules(int col, int row);
    void unchangedRules(int col, int row);
    void moveOnEnter(int col, int row);
    // The text cell of the next row, with the date a new line takes.
    void goToNextLine(int row);
    void lookUpPart();
    void lookUpMechanic();
    // Ends an open edit without the rules of its column (a look-up takes over).
    void endEditQuietly();

    bool confirmChange(int col, int row);
    // A reading typed into row that differs from the stored one is asked about when it cannot
    // be right; false when the user keeps it from being stored.
    bool readingAccepted(int row);
    void rememberReadings();
    bool isStored(int row) const;
    // The amounts follow price, quantity and discount; false (with a message) when the
    // result is larger than an amount may be.
    bool recompute(int row);
    void writeFailed(const QString &error);
    void showStored();
    void colourPaymentRows();
    void showHelp(int col);

    AppContext &m_context;
    Grid *m_grid;
    QLabel *m_dayService;
    QLabel *m_dayPayment;
    QLabel *m_due;
    QLabel *m_balance;
    NextServicePanel *m_next;
    LedgerLines *m_lines;
    ServiceReminders m_reminders;
    QHash<qint64, qint64> m_storedReadings; // 정비코드 → 주행 as stored
    qint64 m_customer = 0;

    QString m_defaultLineDate;
    QString m_currentLineDate;
    QString m_workDateSeen; // the working date DefaultLineDate last followed
    QString m_editStartValue;
    int m_cellCol = 0;
    int m_cellRow = 0;
    bool m_untouched = false; // the cell entered was not typed into yet
    bool m_quiet = false; // an edit is being ended by a look-up
    bool m_holdCursor = false; // a refused reading keeps the cursor from Enter's move
    QTimer *m_reloadTimer; // waits for the user to finish typing before a reload
};

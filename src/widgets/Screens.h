#pragma once

#include <QtGlobal>

class QWidget;

// Screens of other folders that a screen opens, the way the main window's menu would open
// them. A screen folder never includes another's headers: the ledger opens the maintenance
// statement through this, and the application connects it to the real screens.
class Screens
{
public:
    virtual ~Screens() = default;

    // frm정비내역서 filled with the customer (0: opened empty), the line grid focused on its
    // first cell. Not modal: the screen stays open beside its opener.
    virtual void openStatement(qint64 customer, QWidget *opener) = 0;
    // frm변경기록 listing what was changed of the customer's records.
    virtual void openChangeRecord(qint64 customer, QWidget *opener) = 0;
    // frm정비내역 with the customer's record and lines, as if searched there.
    virtual void openLedger(qint64 customer, QWidget *opener) = 0;
};

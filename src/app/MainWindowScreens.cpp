/*
 * Implements Screens by opening the named menu entry through FrmMain::openScreen and, when the
 * widget returned is of the expected type, pointing it at the customer. The opener widget is
 * ignored.
 */
#include "MainWindowScreens.h"

#include "AppScreens.h"
#include "FrmChangeRecord.h"
#include "FrmLedger.h"
#include "FrmMain.h"
#include "FrmStatement.h"

MainWindowScreens::MainWindowScreens(FrmMain &mainWindow)
    : m_main(mainWindow)
{ }

void MainWindowScreens::openStatement(qint64 customer, QWidget *)
{
    // A null or differently typed result leaves the customer unopened, without any message.
    auto *statement = qobject_cast<FrmStatement *>(m_main.openScreen(statementMenuEntry()));
    if (statement)
        statement->openFor(customer);
}

void MainWindowScreens::openChangeRecord(qint64 customer, QWidget *)
{
    auto *record = qobject_cast<FrmChangeRecord *>(m_main.openScreen(changeRecordMenuEntry()));
    if (record)
        record->openFor(customer);
}

void MainWindowScreens::openLedger(qint64 customer, QWidget *)
{
    if (auto *ledger = qobject_cast<FrmLedger *>(m_main.openScreen(ledgerMenuEntry())))
        ledger->openCustomer(customer);
}

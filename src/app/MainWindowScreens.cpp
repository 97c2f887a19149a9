#include "MainWindowScreens.h"

#include "AppScreens.h"
#include "FrmMain.h"
#include "FrmStatement.h"

MainWindowScreens::MainWindowScreens(FrmMain &mainWindow)
    : m_main(mainWindow)
{ }

void MainWindowScreens::openStatement(qint64 customer, QWidget *)
{
    auto *statement = qobject_cast<FrmStatement *>(m_main.openScreen(statementMenuEntry()));
    if (statement)
        statement->openFor(customer);
}

#pragma once

#include "Screens.h"

class FrmMain;

// The screens one screen opens from another, opened the way their menu entries open them:
// in the main window's work area, or brought to the front when they are open already.
class MainWindowScreens : public Screens
{
public:
    explicit MainWindowScreens(FrmMain &mainWindow);

    void openStatement(qint64 customer, QWidget *opener) override;
    void openChangeRecord(qint64 customer, QWidget *opener) override;
    void openLedger(qint64 customer, QWidget *opener) override;

private:
    FrmMain &m_main;
};

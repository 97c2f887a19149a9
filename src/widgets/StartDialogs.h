#pragma once

class QWidget;

// The windows of the main window's start and exit.
class StartDialogs
{
public:
    virtual ~StartDialogs() = default;

    // The start-up and the exit of the main window: the login (true when accepted), the
    // notice window, the shop record while it is missing, and the backup question (one of
    // the answers of the backup module).
    virtual bool login(QWidget *parent) = 0;
    virtual void showStartNotice(QWidget *parent) = 0;
    virtual void enterShopInformation(QWidget *parent) = 0;
    virtual int chooseBackup(QWidget *parent) = 0;
};

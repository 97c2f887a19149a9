#pragma once

#include "ServerSettings.h"

#include <optional>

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
    // "자료 서버 설정" from the login window: where this PC keeps the shop's data. server is
    // the current place on the way in and the chosen one (nullopt: this PC's files) when the
    // user accepted; false when the window was closed without a choice.
    virtual bool chooseDataPlace(std::optional<ServerSettings> *server, QWidget *parent) = 0;
};

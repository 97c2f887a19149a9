#pragma once

#include "StartDialogs.h"

struct AppContext;

// The start-up windows of a start without a user (--smoke): the stores are made or brought
// up to date as the login window does, and the login goes on only for a shop without a
// password; no notice, no shop record asked for, and no backup at the end.
class SmokeStart : public StartDialogs
{
public:
    explicit SmokeStart(AppContext &context);

    bool login(QWidget *parent) override;
    void showStartNotice(QWidget *) override { }
    void enterShopInformation(QWidget *) override { }
    int chooseBackup(QWidget *parent) override;
    // Nobody is there to choose: the data stays where it is.
    bool chooseDataPlace(std::optional<ServerSettings> *, QWidget *) override { return false; }

private:
    AppContext &m_context;
};

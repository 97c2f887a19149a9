#pragma once

#include "AppContext.h"
#include "AppDialogs.h"
#include "FrmMain.h"
#include "ModalRunner.h"
#include "ScriptedPrompter.h"
#include "Session.h"
#include "Settings.h"
#include "Stores.h"

#include <QString>

#include <memory>

class QWidget;

// What the screenshot programs start with: the shop in root and its main window (not started
// yet), the login, the start notice and the shop information answered at once, in the font
// the pictures are taken in. The other modal windows are the program's own, run by runner,
// which the picture taker sets to show and picture them.
class ShotStart
{
public:
    ShotStart(const QString &root, const QString &settingsFolder);

    AppContext &context() { return m_context; }
    Stores &stores() { return m_stores; }
    AppDialogs &dialogs() { return m_dialogs; }
    FrmMain &window() { return *m_window; }

    ModalRunner runner;

    // Saves a picture of widget as folder/name.png, after waiting ms for it to be drawn (0:
    // what is pending only).
    static void save(QWidget *widget, const QString &folder, const QString &name, int ms = 0);

private:
    class Dialogs : public AppDialogs
    {
    public:
        using AppDialogs::AppDialogs;
        bool login(QWidget *) override { return true; }
        void showStartNotice(QWidget *) override { }
        void enterShopInformation(QWidget *) override { }
    };

    Session m_session;
    ScriptedPrompter m_prompter;
    Settings m_settings;
    Stores m_stores;
    AppContext m_context;
    Dialogs m_dialogs;
    std::unique_ptr<FrmMain> m_window;
};

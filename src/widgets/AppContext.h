#pragma once

#include "DataContext.h"

#include <functional>

class Dialogs;
class EntryDialogs;
class LookupDialogs;
class PrintDialogs;
class Screens;
class StartDialogs;

// What every screen is handed when it opens: the data context, the families of modal windows
// and the screens one screen opens from another. The application owns them all; a screen uses
// only the families it opens.
struct AppContext : DataContext
{
    AppContext(Session &session, Prompter &prompter, Settings &settings, Stores &stores,
               Dialogs *dialogs = nullptr);

    // Serves every family from the one object (set once the application's windows exist).
    void setDialogs(Dialogs *dialogs);

    LookupDialogs *lookups = nullptr;
    EntryDialogs *entries = nullptr;
    PrintDialogs *printing = nullptr;
    StartDialogs *start = nullptr;
    Screens *screens = nullptr; // set once the main window exists
    // Whether the shop's backup folder holds a verified backup (set by the application,
    // which knows the backups); none is assumed without it.
    std::function<bool()> verifiedBackupExists;
};

#pragma once

#include "DataContext.h"

class Dialogs;
class Screens;

// What every screen is handed when it opens: the data context, the modal windows and the
// screens one screen opens from another. The application owns them all.
struct AppContext : DataContext
{
    AppContext(Session &session, Prompter &prompter, Settings &settings, Stores &stores,
               Dialogs *dialogs = nullptr)
        : DataContext {session, prompter, settings, stores}
        , dialogs(dialogs)
    { }

    Dialogs *dialogs = nullptr; // set once the application's windows exist
    Screens *screens = nullptr; // set once the main window exists
};

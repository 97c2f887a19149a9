#pragma once

class Dialogs;
class Prompter;
class Screens;
class Session;
class Settings;
class Stores;

// What every screen is handed when it opens: the process-wide values, the prompts, the
// settings store, the three stores, the modal windows and the screens one screen opens from
// another. The application owns them all.
struct AppContext
{
    Session &session;
    Prompter &prompter;
    Settings &settings;
    Stores &stores;
    Dialogs *dialogs = nullptr; // set once the application's windows exist
    Screens *screens = nullptr; // set once the main window exists
};

#pragma once

class Prompter;
class Session;
class Settings;
class Stores;

// What the data side of a screen is handed: the process-wide values, the prompts, the
// settings store and the three stores. The application owns them all; the report engine
// needs no more.
struct DataContext
{
    Session &session;
    Prompter &prompter;
    Settings &settings;
    Stores &stores;
};

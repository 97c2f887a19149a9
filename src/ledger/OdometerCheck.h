#pragma once

#include <QString>

class Prompter;
class ServiceReminders;
struct LedgerLine;

// Before a line's reading is stored: a reading lower than the vehicle's last one, or more
// than a car drives in the days since, is asked about first, so that a slip of the finger
// does not make every later reminder wrong.
class OdometerCheck
{
public:
    // The question for line, or "" when its reading looks right (or cannot be checked).
    static QString question(ServiceReminders &reminders, const LedgerLine &line);
    // True when the reading may be stored: it looks right, or the user said Yes.
    static bool confirm(Prompter &prompter, ServiceReminders &reminders, const LedgerLine &line);
};

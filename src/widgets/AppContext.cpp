/*
 * Builds the context from the data services and points all four dialog families at one Dialogs
 * object, which may stay null until setDialogs.
 */
#include "AppContext.h"

#include "Dialogs.h"

AppContext::AppContext(Session &session, Prompter &prompter, Settings &settings, Stores &stores,
                       Dialogs *dialogs)
    : DataContext {session, prompter, settings, stores}
{
    setDialogs(dialogs);
}

void AppContext::setDialogs(Dialogs *dialogs)
{
    lookups = dialogs;
    entries = dialogs;
    printing = dialogs;
    start = dialogs;
}

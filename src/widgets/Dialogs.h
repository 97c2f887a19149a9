#pragma once

#include "EntryDialogs.h"
#include "LookupDialogs.h"
#include "PrintDialogs.h"
#include "StartDialogs.h"

// Every modal window of the program, as the application shows them (and tests answer them):
// one object serving each family. A screen takes only the families it opens, through the
// application context.
class Dialogs : public LookupDialogs, public EntryDialogs, public PrintDialogs, public StartDialogs
{
};

#pragma once

#include "AppContext.h"
#include "ScriptedPrompter.h"
#include "Session.h"
#include "Settings.h"
#include "Stores.h"

#include <QTemporaryDir>

// A small demo shop of its own (600 customers, 9 000 lines over `years` years), its base and
// maintenance stores open, for the print-outs and pictures a benchmark writes with --samples.
struct SampleShop
{
    explicit SampleShop(int years);

    // False after telling why on stderr.
    bool ok = false;
    QTemporaryDir root;
    QTemporaryDir settingsDir;
    Session session;
    ScriptedPrompter prompter;
    Stores stores;
    Settings settings;
    AppContext context;
};

#include "SampleShop.h"

#include "DemoShop.h"

#include <cstdio>

SampleShop::SampleShop(int years)
    : stores(DataPaths::fromRoot(root.path()))
    , settings(settingsDir.path())
    , context {session, prompter, settings, stores}
{
    DemoShop::Options options;
    options.customers = 600;
    options.lines = 9000;
    options.parts = 160;
    options.years = years;
    const DemoShop::Result made = DemoShop::generate(root.path(), options);
    if (!made.error.isEmpty()) {
        std::fprintf(stderr, "demo shop: %s\n", qPrintable(made.error));
        return;
    }
    session.paths = stores.paths();
    ok = stores.openBase(prompter) && stores.openMaintenance(prompter);
    if (!ok)
        std::fprintf(stderr, "demo shop: the stores do not open\n");
}

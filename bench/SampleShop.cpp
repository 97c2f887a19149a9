/*
 * Generates a 600-customer demo shop into the temporary root, then opens it with a scripted
 * prompter. If either step fails it prints the reason to stderr and leaves isOpen() false.
 */
#include "SampleShop.h"

#include "DemoShop.h"
#include "ScriptedPrompter.h"

#include <cstdio>

SampleShop::SampleShop(int years)
{
    DemoShop::Options options;
    options.customers = 600;
    options.lines = 9000;
    options.parts = 160;
    options.years = years;
    const DemoShop::Result made = DemoShop::generate(m_root.path(), options);
    if (!made.error.isEmpty()) {
        std::fprintf(stderr, "demo shop: %s\n", qPrintable(made.error));
        return;
    }
    m_shop.emplace(DemoShop::Place::files(m_root.path()), BenchShop::Opening {},
                   std::make_unique<ScriptedPrompter>());
    if (!m_shop->isOpen())
        std::fprintf(stderr, "demo shop: %s\n", qPrintable(m_shop->failure()));
}

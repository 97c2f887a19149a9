#pragma once

#include "AppContext.h"
#include "DemoShop.h"
#include "Session.h"
#include "Settings.h"
#include "SilentPrompter.h"
#include "Stores.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// The program running on one shop, as a benchmark measures it: a session on the shop's
// stores, a prompter, settings of its own in a temporary folder and the context the screens
// are handed, with the stores the benchmark needs opened as the program opens them.
class BenchShop
{
public:
    // What is done to the base store besides opening it.
    enum class BaseUpgrade {
        None,
        // As the login does: brought up to date and its changes recorded, before the other
        // stores open.
        AtLogin,
        // Brought up to the current layout once the stores are open.
        Layout,
        // Only the indexes the searches need, once the stores are open, as the login adds
        // them to a store of an older program.
        Indexes,
    };

    // The stores to open, in this order: base, maintenance, postal.
    struct Opening
    {
        bool base = true;
        bool maintenance = true;
        bool postal = false;
        BaseUpgrade upgrade = BaseUpgrade::None;
    };

    // Opens the stores of place; isOpen() tells whether all of them did. The prompter
    // answers what the stores and the screens ask.
    BenchShop(const DemoShop::Place &place, const Opening &opening,
              std::unique_ptr<Prompter> prompter = std::make_unique<SilentPrompter>());
    ~BenchShop();

    BenchShop(const BenchShop &) = delete;
    BenchShop &operator=(const BenchShop &) = delete;

    bool isOpen() const { return m_failure.isEmpty(); }
    // What did not open or was not brought up to date; empty when the shop is open.
    QString failure() const { return m_failure; }

    Session &session() { return m_session; }
    Prompter &prompter() { return *m_prompter; }
    Settings &settings() { return m_settings; }
    Stores &stores() { return m_stores; }
    AppContext &context() { return m_context; }
    // The temporary folder of the settings; it lasts as long as the shop.
    QString folder() const { return m_settingsDir.path(); }

    // The last day with lines, the busiest recent day of a demo shop; the maintenance store
    // must be open.
    QString lastDay();

private:
    QString open(const Opening &opening);

    QTemporaryDir m_settingsDir;
    Session m_session;
    std::unique_ptr<Prompter> m_prompter;
    Settings m_settings;
    Stores m_stores;
    AppContext m_context;
    QString m_failure;
};

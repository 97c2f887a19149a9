#pragma once

#include "AppContext.h"
#include "ScriptedDialogs.h"
#include "ScriptedPrompter.h"
#include "Session.h"
#include "Settings.h"
#include "Stores.h"
#include "TestServer.h"

#include <QTemporaryDir>

#include <memory>

// A fresh data root and settings location for one test case, with the stores created and
// open, a scripted prompter and scripted modal windows. The stores are files of the data
// root, or a fresh database of the test server when the test runs on the server
// (TestServer). Everything is removed when it goes out of scope.
class TestShop
{
public:
    // Where the stores are: on the engine the run asks for, or on the one named (for tests
    // that compare the two engines in one run).
    enum class Engine { AsRun, Files, Server };

    // create: make the three stores with every table; open: open all three.
    explicit TestShop(bool create = true, bool open = true);
    explicit TestShop(Engine engine, bool create = true, bool open = true);
    ~TestShop();

    QString root() const { return m_dir.path(); }
    AppContext &context() { return m_context; }
    Session &session() { return m_session; }
    ScriptedPrompter &prompter() { return m_prompter; }
    // The context's modal windows until a test hands in others.
    ScriptedDialogs &dialogs() { return m_dialogs; }
    Settings &settings() { return *m_settings; }
    Stores &stores() { return *m_stores; }
    Database &base() { return m_stores->base(); }
    Database &maintenance() { return m_stores->maintenance(); }

    // Inserts a customer with the given name and vehicle number and its 통장 row; returns
    // the new key.
    qint64 addCustomer(const QString &name, const QString &vehicle);

    // The store files some connection still holds a lock on: a statement left unfinished
    // on one connection makes the other connection's commits fail. Empty when all are free
    // (always on the server, whose readers never hold off a writer).
    QStringList lockedStores() const;
    bool onServer() const { return m_server.has_value(); }
    // The test server's database the stores are in; nullopt on files.
    std::optional<ServerSettings> server() const { return m_server; }

    // Makes db look like a store of a version of the program that did not record the
    // layout's version yet: its missing pieces are then looked for at the next start.
    static bool forgetVersion(Database &db);

    // Makes every later `event` ("INSERT", "UPDATE" or "DELETE") on table of db fail with
    // message, as a store that refuses a write does; false when the trap could not be set.
    bool refuseWrites(Database &db, const QString &table, const QString &event,
                      const QString &message);

private:
    QTemporaryDir m_dir;
    std::optional<ServerSettings> m_server;
    Session m_session;
    ScriptedPrompter m_prompter;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<Stores> m_stores;
    AppContext m_context;
};

// Hangul cannot go through QTest::keyClicks; this sends one key event per character.
class QWidget;
void typeText(QWidget *widget, const QString &text);

#pragma once

#include "ServerSettings.h"

#include <QString>

#include <optional>

// The engine a store-facing test runs on. Every test program runs on SQLite files; the ones
// registered a second time for the server run with TORVIK_TEST_ENGINE=postgresql against
// the throwaway PostgreSQL server whose socket folder TORVIK_TEST_PGHOST names (scripts/test
// starts it and removes it afterwards).
namespace TestServer {

bool wanted();
// Whether a test server is there (TORVIK_TEST_PGHOST), whichever engine the run asks for:
// tests that compare the two engines need both.
bool available();
// A fresh, empty database on the test server for one test case, or nullopt on files. The
// program stops with a message when the server is wanted and cannot be reached.
std::optional<ServerSettings> createDatabase();
// A fresh, empty database on the test server, whichever engine the run asks for.
ServerSettings createServerDatabase();
// A postgresql:// address of the database, for a program the test starts.
QString url(const ServerSettings &database);
// The connections the server holds to the database now, of any program; -1 when the server
// cannot tell.
int connections(const ServerSettings &database);
// Ends every connection to the database, as a server that restarts does, and waits until
// they are gone; false when the server refused.
bool cutConnections(const ServerSettings &database);
// Drops a database createDatabase() made (its connections closed first).
void dropDatabase(const ServerSettings &database);

} // namespace TestServer

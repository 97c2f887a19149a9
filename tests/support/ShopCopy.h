#pragma once

#include <QString>

class Stores;
struct DataPaths;

// Copies every row of the shop whose store files are at from into stores that have no rows
// yet (a test shop's files or its database on the test server), keys included; the server's
// counters then go on after the largest key copied. Used to run a test on a shop made by the
// demo shop generator, which writes files. False with the reason in error.
bool copyShop(const DataPaths &from, Stores &to, QString *error);

#pragma once

#include <QString>

#include <functional>

// Whether the main program (or anything else) still holds the stores. The program keeps
// each store open in WAL mode, and an open WAL connection holds a shared lock on the file
// for as long as it lives; so a connection that asks for the file exclusively, without
// waiting, is refused exactly while the program still has it open. Nothing is written.
namespace StoreRelease {

// True when no store of dbsDir is held; holder gets the name of one that is.
bool isFree(const QString &dbsDir, QString *holder = nullptr);

// Asks every quarter second until the stores are free or timeoutMs has passed; tick gets
// the whole seconds waited so far (a window keeps painting through it).
bool waitFree(const QString &dbsDir, int timeoutMs,
              const std::function<void(int seconds)> &tick = {});

} // namespace StoreRelease

#pragma once

#include "DataPaths.h"
#include "Database.h"
#include "ServerSettings.h"
#include "StoreEvents.h"

#include <optional>

class Prompter;

// The three stores of a shop: base data, maintenance records (which sees the base tables as
// well, so that joins of 고객, 고객미수금 and 정비내역 run on it) and postal codes. They are
// the files of the data root's DBS folder, or the schemas of a server database when a
// server is given.
class Stores
{
public:
    explicit Stores(const DataPaths &paths, std::optional<ServerSettings> server = std::nullopt);

    const DataPaths &paths() const { return m_paths; }
    const std::optional<ServerSettings> &server() const { return m_server; }
    Database &base() { return m_base; }
    Database &maintenance() { return m_maintenance; }
    Database &postal() { return m_postal; }
    // What the stores' users changed, for the windows that show it.
    StoreEvents &events() { return m_events; }

    // Creates every store that does not exist yet, complete with its tables: the DBS folder
    // and its files (each built under a temporary name and renamed when complete, so a failed
    // first start never leaves a half-made store behind), or the schemas of the server
    // database (each in one transaction).
    bool createMissing(QString *error);

    bool openBase(Prompter &prompter);
    bool openMaintenance(Prompter &prompter);
    bool openPostal(Prompter &prompter);
    void closeAll();

private:
    bool createOnServer(QString *error);
    bool open(Prompter &prompter, Database &db, const QString &path);

    DataPaths m_paths;
    std::optional<ServerSettings> m_server;
    Database m_base;
    Database m_maintenance;
    Database m_postal;
    StoreEvents m_events;
};

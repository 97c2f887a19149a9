#pragma once

#include "DataPaths.h"
#include "ServerSettings.h"
#include "SqlDialect.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Database;
class Stores;

// Moves a one-PC shop to the shop's server: every row of the three store files goes into the
// server database in one transaction, keys included, and before that transaction commits the
// row count of every table and each customer's sums (lines, payments, 고객미수금) are
// compared with the files. A failure, a difference or a stop anywhere leaves the server as
// it was. The files are only read.
//
// A server database that holds a shop already is refused unless run() is told to replace
// it; its rows then go in the same transaction as the copy.
class ShopMove
{
public:
    struct Summary
    {
        int tables = 0; // tables copied and compared
        qint64 rows = 0;
        int customers = 0; // customers whose sums were compared
    };

    // Where the copy is: the table being copied (or the comparison), rows done and rows in
    // all. Called at each table's start and every few hundred rows; false stops the move.
    using Progress = std::function<bool(const QString &what, qint64 done, qint64 total)>;
    // Called before a shop on the server is replaced (its backup); false stops the move, with
    // the reason in why.
    using BeforeReplace = std::function<bool(const ServerSettings &server, QString *why)>;

    enum class Outcome { Moved, Occupied, Stopped, Failed };

    ShopMove(const DataPaths &from, const ServerSettings &to);
    ~ShopMove();
    ShopMove(const ShopMove &) = delete;
    ShopMove &operator=(const ShopMove &) = delete;

    void setProgress(Progress progress) { m_progress = std::move(progress); }
    void setBeforeReplace(BeforeReplace hook) { m_beforeReplace = std::move(hook); }

    // Whether the server database holds rows of a shop; nullopt (with error()) when the
    // server or the files could not be read.
    std::optional<bool> serverHoldsShop();
    Outcome run(bool replace);

    const Summary &summary() const { return m_summary; }
    // In Korean, for the user; empty after Moved.
    QString error() const { return m_error; }

    // Copies the rows of the shop whose files are at from into open stores that have no
    // rows yet (on either engine), keys included, each store in a transaction of its own;
    // counters go on after the largest key copied. For tests that run on a generated shop.
    // False with the reason in error.
    static bool copyInto(const DataPaths &from, Stores &to, QString *error);

    // The text of the comparison step for Progress.
    static QString comparingText();

private:
    struct Table
    {
        StoreId store;
        QString source; // the name in the file
        QString target; // the name on the server
        qint64 rows = 0;
    };
    struct Connections;

    bool openFiles();
    bool open();
    bool plan();
    std::optional<bool> occupied();
    bool clearServer();
    bool copyTable(const Table &table, qint64 *done, qint64 total);
    bool resumeCounters(StoreId store);
    bool compareCounts();
    bool compareCustomers();
    bool failWith(const QString &what, const Database &db);
    bool fail(const QString &text);
    bool stopped();

    DataPaths m_from;
    ServerSettings m_to;
    Progress m_progress;
    BeforeReplace m_beforeReplace;
    std::unique_ptr<Connections> m_db;
    QList<Table> m_tables;
    QList<QPair<StoreId, QString>> m_serverTables;
    Summary m_summary;
    QString m_error;
    bool m_stopped = false;
};

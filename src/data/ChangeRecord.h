#pragma once

#include "SqlDialect.h"

#include <QList>
#include <QString>

class Database;
struct ChangeSource;

// The change record: every insert, update and delete of the shop's records (customers,
// service lines and payments, memos, estimates, codes, parts, the shop's record) writes one
// row of 변경기록 in the same transaction, with the time, the PC, the user, the action, the
// table and key, and the values before and after (of an update only the changed columns).
// A resident number's back part is never recorded. The rows are written by the store's
// triggers for the connections that said who writes through them (start()); the move to a
// server, a restore or another program are not recorded.
class ChangeRecord
{
public:
    // The store's layout step: the table, and where the engine keeps them with the store,
    // the triggers.
    static bool addTable(Database &db);
    // The store's later layout step: the triggers kept with the store made again as this
    // build writes them (nothing where each connection makes its own).
    static bool renewTriggers(Database &db);
    // Says who writes through db (this PC and its user) and, where the engine wants it, makes
    // the connection's triggers. A store without the table yet is left unrecorded.
    static bool start(Database &db);
    // Writes one row for an action of its own (not a row's insert, update or delete), such as
    // an erase of many rows at once; before and after are JSON objects or empty.
    static bool note(Database &db, const QString &action, const QString &table, const QString &key,
                     qint64 customer, const QString &before, const QString &after);

    // Who writes, as the record names them: this PC and the user logged in to it.
    static QString computer();
    static QString user();

    // The recorded tables of store `owner` that db holds or reaches, as db names them.
    static QList<ChangeSource> sources(Database &db, StoreId owner);
};

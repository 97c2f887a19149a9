#pragma once

#include "ServerSettings.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The backup tool's connections to the shop's server: to the server's maintenance database
// for making, renaming and dropping databases, and to one database for counting its rows.
// Every database the tool makes is named after the shop's, with a kind and a random token,
// so that what a killed run left is found and nothing else is ever dropped.
class ServerAdmin
{
public:
    explicit ServerAdmin(const ServerSettings &shop);
    ~ServerAdmin();
    ServerAdmin(const ServerAdmin &) = delete;
    ServerAdmin &operator=(const ServerAdmin &) = delete;

    // Connects to the server (its "postgres" database, else "template1").
    bool open();
    QString error() const { return m_error; }

    const ServerSettings &shop() const { return m_shop; }
    // The same server with another database.
    ServerSettings at(const QString &database) const;
    // The server's major version (15 for 15.4); 0 when it cannot be read.
    int majorVersion();

    // Kinds: "check" (a scratch copy a check restores into), "restore" (a restore not yet
    // put in place), "old" (the shop's database just replaced by a restore).
    QString newSideName(const QString &kind) const;
    // The tool's databases of this shop found on the server.
    QStringList sideDatabases();

    // The tool's work on this shop's database, told apart across PCs by a lock the server
    // holds for this connection until it closes: backups share it, a restore and the
    // clean-up of leftovers need it alone. False when another PC's tool holds it the other
    // way (or the server could not be asked: error()).
    enum class Work { Shared, Alone };
    bool lockWork(Work work);

    // The commit marks of the three stores in database (every transaction of the programs
    // rewrites its store's mark): equal texts at two moments mean no program committed a
    // change in between. nullopt when they cannot be read.
    std::optional<QString> commitMarks(const QString &database) const;
    // Renames a database no program uses.
    bool rename(const QString &from, const QString &to);

    bool exists(const QString &database);
    bool create(const QString &database);
    // Fails, without force, while any connection uses the database.
    bool drop(const QString &database);
    // Connections to database other than the tool's own, of any program.
    int connections(const QString &database);
    // What the shop's database grants as a whole (its owner, who may connect) given to
    // database too, which a dump does not carry. False with error() when the server refused.
    bool carryDatabaseRights(const QString &database);
    // In one transaction: the shop's database (when there is one) is renamed to aside and
    // replacement takes its name. inUse: refused because a program is connected.
    bool swap(const QString &aside, const QString &replacement, bool *inUse);

    // Row counts of every table of the shop's three schemas ("기초자료.고객" -> n) in the
    // database a connection of connectionName reaches.
    static std::optional<QMap<QString, qint64>> rowCounts(const QString &connectionName,
                                                          QString *error);
    // Opens a connection named connectionName to database on the server; false with error.
    bool connect(const QString &connectionName, const QString &database, QString *error) const;
    static void disconnect(const QString &connectionName);
    static QString uniqueConnectionName(const QString &purpose);

private:
    bool run(const QString &sql, const QVariantList &params = {});
    QString sidePrefix() const;

    ServerSettings m_shop;
    QString m_connection;
    QString m_error;
};

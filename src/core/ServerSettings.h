#pragma once

#include <QString>

#include <optional>

class Settings;

// Where the shop's server database is: the settings store's "Database" section of the
// program, or a postgresql:// address given for one run. The password is kept only when the
// user asked for it; otherwise the server's own ways (~/.pgpass, a trusted local socket)
// answer for it. It is never printed.
struct ServerSettings
{
    QString host; // a name, an address or the folder of a local socket
    int port = 5432;
    QString database;
    QString user;
    QString password;

    bool isComplete() const { return !host.isEmpty() && !database.isEmpty(); }
    bool operator==(const ServerSettings &) const = default;
    // "user@host:port/database", without the password, for messages.
    QString displayName() const;

    // postgresql://user[:password]@host[:port]/database (also postgres://); a host that is a
    // socket folder may be given as ?host=/folder. nullopt for anything else.
    static std::optional<ServerSettings> fromUrl(const QString &url);
    // The address fromUrl reads back, without the password: for another program of ours,
    // which gets the password through its environment instead of its command line.
    QString toUrl() const;

    // The engine chosen in the settings store: the server when its entries say so.
    static std::optional<ServerSettings> load(const Settings &settings);
    static void save(Settings &settings, const ServerSettings &server, bool keepPassword);
    // Back to the files of this PC.
    static void useFiles(Settings &settings);
};

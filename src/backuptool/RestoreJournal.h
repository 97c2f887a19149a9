#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>

// What a store file is: present or not, its size and its SHA-256. Two files with the same
// identity hold the same bytes.
struct FileIdentity
{
    bool exists = false;
    qint64 size = 0;
    QByteArray sha256; // hexadecimal; empty when the file could not be read

    static FileIdentity of(const QString &path);
    QJsonObject toJson() const;
    // An identity that matches nothing when the text holds none.
    static FileIdentity fromJson(const QJsonValue &value);
    bool operator==(const FileIdentity &other) const;
};

// The journal of a restore: written before the first store is replaced, removed after the
// last. It names the stage folder (beside the stores) that holds the unpacked stores and,
// once replaced, the old ones, and records each store's identity before and after. A restore
// that was stopped between its renames is thereby finished, or undone, only on the very
// files it was written for: never over a store that was written to since. Both the program
// (at start, before it opens a store) and the tool settle it.
class RestoreJournal
{
public:
    static QString path(const QString &dbsDir);
    static bool exists(const QString &dbsDir);
    // Stage folders start with this; a restore's leftovers are found by it.
    static QString stagePrefix() { return QStringLiteral(".restore-"); }

    // Records the stores named, as they are in dbsDir and as they wait in the stage folder.
    static bool write(const QString &dbsDir, const QString &stageName, const QStringList &names,
                      QString *error);
    // Replaces one store by its staged copy, the old one moved into the stage folder first.
    // beforeRename is called before each of the (up to two) renames.
    static bool replace(const QString &dbsDir, const QString &stageName, const QString &name,
                        const std::function<void()> &beforeRename, QString *error);
    // Forgets a finished restore: the journal goes, then the stage folder.
    static bool close(const QString &dbsDir, const QString &stageName, QString *error);

    enum class Outcome { Nothing, Finished, Undone, SetAside, Failed };
    struct Settled
    {
        Outcome outcome = Outcome::Nothing;
        QString text; // for the user, in Korean; empty when there was nothing to settle
    };
    // Finishes a stopped restore when every staged store is intact, else puts the old stores
    // back; when a store has been written to since, or neither can be done, touches no store
    // and sets the journal and the stage folder aside, so that nothing is lost. Stage
    // folders without a journal are removed. Only while no program or tool has the stores.
    static Settled settle(const QString &dbsDir);
};

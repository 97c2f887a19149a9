#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;

// The row version of the records several PCs edit (customers, codes, parts, kept estimates,
// the notice text, the shop's record): every save of such a row adds one to it in the same
// statement and only matches the version the screen loaded, so a save made over another
// PC's newer save changes nothing and is refused.
class RowVersion
{
public:
    enum class Outcome {
        Saved, // the row was written; its version is now the loaded one plus one
        Stale, // another save came first; nothing was written
        Gone, // the row was deleted meanwhile; nothing was written
        Failed // the statement failed (the store's last error)
    };

    static QString column() { return QStringLiteral("수정차수"); }
    // The tables whose rows carry the column.
    static QStringList tables();

    // UPDATE table SET assignments (bound with values), the version advanced, WHERE the key
    // column equals key and the version is still version. A row left as it was is then told
    // apart as changed elsewhere or deleted.
    static Outcome update(Database &db, const QString &table, const QString &assignments,
                          const QVariantList &values, const QString &keyColumn, const QVariant &key,
                          qint64 version);
    // Whether a row of the key is there: Stale when it is, Gone when not, Failed when the
    // look-up failed.
    static Outcome whyUnchanged(Database &db, const QString &table, const QString &keyColumn,
                                const QVariant &key);
};

#pragma once

#include "CodeRecord.h"
#include "RowReader.h"
#include "RowVersion.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

class Database;

// The reference codes (기타참조): eight short lists told apart by their category text.
// Every statement on the table is here; a name is stored exactly as typed.
class CodeStore
{
public:
    explicit CodeStore(Database &base);

    // Longest name the screens accept.
    static constexpr int kNameLength = 15;

    // The eight categories in the order of the maintenance screen's buttons.
    static QStringList categories();
    static bool isCategory(const QString &category);

    // The category as the maintenance screen lists it: 차종 by id, 차량색상 by name, the
    // others in the order they were added. nullopt when the statement failed.
    std::optional<QList<CodeRecord>> list(const QString &category);
    // The codes of the category whose name begins with prefix ("" = all), by name.
    std::optional<QList<CodeRecord>> find(const QString &category, const QString &prefix);
    // The same codes as the look-up's rows (name, category, id), read a slice at a time;
    // nullptr when the statement failed.
    std::unique_ptr<RowReader> findReader(const QString &category, const QString &prefix);

    // Adds a code and answers its new id (0 on failure).
    qint64 add(const QString &category, const QString &name);
    // Adds every name to the category in one transaction: all of them or none.
    bool addAll(const QString &category, const QStringList &names);
    // One code; nullopt when it is not there (lastError() empty) or the statement failed.
    std::optional<CodeRecord> load(qint64 id);
    // Stores the code's name and category over the row of its id, unless the row was saved
    // elsewhere since code.version was read (Stale) or deleted (Gone).
    RowVersion::Outcome rename(const CodeRecord &code);
    bool remove(qint64 id);

    QString lastError() const { return m_lastError; }
    int lastErrorCode() const { return m_lastErrorCode; }

private:
    std::optional<QList<CodeRecord>> read(const QString &sql, const QVariantList &params);
    bool failed();

    Database &m_db;
    QString m_lastError;
    int m_lastErrorCode = 0;
};

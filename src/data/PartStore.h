#pragma once

#include "PartRecord.h"
#include "RowReader.h"
#include "RowVersion.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class Database;

// The two lists with the same six columns: the shop's own catalogue and the reference
// price list kept for looking prices up.
enum class PartTable { Catalogue, Reference };

// Every statement on one parts list. The table name comes from PartTable only, never from
// text; every value is a bound parameter.
class PartStore
{
public:
    PartStore(Database &base, PartTable table);

    // Longest texts the screens accept.
    static constexpr int kNameLength = 30;
    static constexpr int kSpecLength = 30;
    static constexpr int kUnitLength = 5;

    static QString tableName(PartTable table);
    QString tableName() const { return tableName(m_table); }
    PartTable table() const { return m_table; }

    // The whole list by name (equal names by code), as the maintenance screen shows it;
    // only the names containing nameContains when it is given.
    std::optional<QList<PartRecord>> list(const QString &nameContains = QString());
    // The items whose name begins with prefix ("" = all), by name.
    std::optional<QList<PartRecord>> findByPrefix(const QString &prefix);
    // The same two lists as grid rows (columns 부품명, 규격, 단위, 판매단가, 매입단가,
    // 부품코드; the two prices the other way round when costFirst), read a slice at a time;
    // nullptr when the statement failed. The rows of listReader end with the row version,
    // for the screen that saves its rows.
    std::unique_ptr<RowReader> listReader(const QString &nameContains = QString(),
                                          bool costFirst = false);
    std::unique_ptr<RowReader> prefixReader(const QString &prefix);
    // Every item in the order they were added.
    std::optional<QList<PartRecord>> all();
    std::unique_ptr<RowReader> allReader();
    std::optional<PartRecord> load(qint64 code);

    // Adds the item and answers its new code (0 on failure).
    qint64 insert(const PartRecord &part);
    // Writes every column of the item with part.code, unless it was saved elsewhere since
    // part.version was read (Stale) or deleted (Gone).
    RowVersion::Outcome update(const PartRecord &part);
    bool remove(qint64 code);

    // A price as the grids hold it: separators allowed, empty (or no number) is 0.
    static qint64 priceFromText(const QString &text);

    QString lastError() const { return m_lastError; }
    int lastErrorCode() const { return m_lastErrorCode; }

private:
    std::optional<QList<PartRecord>> read(const QString &tail, const QVariantList &params);
    std::unique_ptr<RowReader> nameReader(const QString &nameContains, bool costFirst,
                                          bool withVersion);
    std::unique_ptr<RowReader> rowReader(const QString &tail, const QVariantList &params,
                                         bool costFirst = false, bool withVersion = false);
    // The statement's tail of list() and findByPrefix(); nullopt for a search word too long.
    std::optional<std::pair<QString, QVariantList>> listTail(const QString &nameContains);
    std::optional<std::pair<QString, QVariantList>> prefixTail(const QString &prefix);
    bool failed();

    Database &m_db;
    PartTable m_table;
    QString m_lastError;
    int m_lastErrorCode = 0;
};

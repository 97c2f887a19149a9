/*
 * Reads a template's records into ReportRows with one SELECT. storeFor picks the base or
 * maintenance store; load resolves each table to the store that holds it and its stored name,
 * checks every field the template, selection, conditions and sort name, then writes the select
 * list, FROM and JOINs, WHERE from the template's own condition, the selection and the screen's
 * conditions, and ORDER BY from groups, sort and key columns. A map of TableInfo keyed by
 * lower-case table name is the state shared by the helper lambdas. shopRecord reads the 사용자등록
 * record from the base store on its own.
 */
#include "ReportData.h"

#include "Database.h"
#include "ReportConditionSql.h"
#include "ReportError.h"
#include "ReportTemplate.h"
#include "Schema.h"
#include "Stores.h"

#include <QSet>
#include <QSqlField>
#include <QSqlRecord>

namespace {

// Compared without regard to case.
bool isShopTable(const QString &table)
{
    return table.compare(QStringLiteral("사용자등록"), Qt::CaseInsensitive) == 0;
}

// What load knows of one table; textColumns is filled only for tables named by a condition, with
// typesRead marking that it was done.
struct TableInfo
{
    StoreId owner = StoreId::Base;
    QString stored; // the name as the store keeps it
    QHash<QString, QString> columns; // lower-case -> stored name
    QSet<QString> textColumns; // lower-case; read when a condition needs them
    bool typesRead = false;
};

// Keyed by lower case so a column named in any case finds its stored name.
QHash<QString, QString> columnsOf(Database &db, const QString &table)
{
    QHash<QString, QString> columns;
    for (const QString &c : db.columns(table))
        columns.insert(c.toLower(), c);
    return columns;
}

// The text columns of a table (lower-case), as the engine describes a result without rows.
std::optional<QSet<QString>> textColumnsOf(Database &db, const QString &source)
{
    // WHERE 1 = 0 returns no rows but still describes the fields; only fields typed as QString
    // count as text. source is an already quoted table expression.
    auto q = db.query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(source));
    if (!q)
        return std::nullopt;
    QSet<QString> text;
    const QSqlRecord record = q->record();
    for (int i = 0; i < record.count(); ++i) {
        if (record.field(i).metaType().id() == QMetaType::QString)
            text.insert(record.fieldName(i).toLower());
    }
    return text;
}

// A table's name in the statement. The store may keep another case of a Latin name (a
// server folds unquoted names to lower case); the statement names each table one way.
QString alias(const QString &table)
{
    // Lower-cased before quoting, so every mention of a table in one statement uses the same alias
    // whatever case it was written in.
    return Database::quoteName(table.toLower());
}

// The key columns of a table, as the store names them, for an order of the rows that is the
// same on both engines.
QStringList keyOf(const QString &table, const QHash<QString, QString> &columns)
{
    // Only the key columns that the table has are kept, in the order Schema::keyColumns gives,
    // quoted in their stored case.
    QStringList key;
    for (const QString &c : Schema::keyColumns(table)) {
        if (columns.contains(c.toLower()))
            key << Database::quoteName(columns.value(c.toLower()));
    }
    return key;
}

// A missing value (a joined table without a matching row) comes first going up and last
// going down, as SQLite orders it; a server orders it the other way unless told.
QString ordered(const QString &column, bool descending)
{
    // Example: ordered("a.x", true) gives "a.x DESC NULLS LAST"; ordered("a.x", false) gives "a.x
    // NULLS FIRST".
    return column
            + (descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST"));
}

} // namespace

ReportData::ReportData(Stores &stores, Prompter &prompter)
    : m_stores(stores)
    , m_prompter(prompter)
{ }

Database *ReportData::storeFor(const ReportTemplate &report, ReportStore store, ReportError &error)
{
    // The base store is opened first in every case; the maintenance store is opened only when
    // chosen below.
    if (!m_stores.openBase(m_prompter)) {
        error.set(ReportError::Data, QStringLiteral("기초자료 화일을 열 수 없습니다."), true);
        return nullptr;
    }
    // Maintenance when the screen or the template asks for it, or, for a template that names no
    // store, when any of its tables is missing from the base store. A template whose store is
    // "base" never goes to maintenance.
    bool maintenance
            = store == ReportStore::Maintenance || report.store == QLatin1String("maintenance");
    if (report.store.isEmpty()) {
        for (const QString &table : report.tables())
            maintenance = maintenance || !m_stores.base().hasTable(table);
    }
    if (!maintenance)
        return &m_stores.base();
    if (!m_stores.openMaintenance(m_prompter)) {
        error.set(ReportError::Data, QStringLiteral("정비내역 화일을 열 수 없습니다."), true);
        return nullptr;
    }
    return &m_stores.maintenance();
}

bool ReportData::load(const ReportTemplate &report, ReportStore store,
                      const SelectionFormula &selection, const QList<ReportCondition> &conditions,
                      const QList<SortField> &sort, ReportRows &rows, ReportError &error)
{
    Database *db = storeFor(report, store, error);
    if (!db)
        return false;
    // Only with the maintenance store may a table come from the base store instead; with the base
    // store a missing table is an error.
    const bool attached = db == &m_stores.maintenance();

    QHash<QString, TableInfo> tables;
    for (const QString &table : report.tables()) {
        TableInfo info;
        Database *owner = db;
        if (!db->hasTable(table)) {
            owner = attached && m_stores.base().hasTable(table) ? &m_stores.base() : nullptr;
            if (!owner) {
                error.set(ReportError::Data,
                          QStringLiteral("양식 %1: %2 테이블이 없습니다.").arg(report.name, table));
                return false;
            }
        }
        info.owner = owner->store();
        // The stored name is found by comparing without case; if several names match, the last one
        // is kept.
        for (const QString &name : owner->tables()) {
            if (name.compare(table, Qt::CaseInsensitive) == 0)
                info.stored = name;
        }
        info.columns = columnsOf(*owner, info.stored);
        tables.insert(table.toLower(), info);
    }

    // Every column named anywhere must exist, so that a typing error in a template or a
    // screen's formula is reported instead of printing blanks.
    const auto check = [&](const ReportField &f, const QString &where, int number) {
        const auto it = tables.constFind(f.table.toLower());
        if (it == tables.constEnd()) {
            error.set(number,
                      QStringLiteral(
                              "%1의 %2: 양식 %3이(가) 읽지 않는 테이블입니다 (읽는 테이블: %4).")
                              .arg(where, f.display(), report.name,
                                   report.tables().join(QStringLiteral(", "))));
            return false;
        }
        if (!it->columns.contains(f.column.toLower())) {
            error.set(number,
                      QStringLiteral("%1의 %2: %3 테이블에 그런 열이 없습니다.")
                              .arg(where, f.display(), f.table));
            return false;
        }
        return true;
    };

    // The ordered list without duplicates that becomes the select list and the rows' columns:
    // template fields first, then sort fields not already present. Selection and condition fields
    // are only checked, never selected.
    QList<ReportField> columns;
    const auto use = [&](const ReportField &f) {
        if (!columns.contains(f))
            columns << f;
    };
    // Shop fields are checked against the base store's 사용자등록 columns but not selected; their
    // values come from shopRecord.
    QStringList shopColumns;
    for (const QString &c : m_stores.base().columns(QStringLiteral("사용자등록")))
        shopColumns << c.toLower();
    for (const ReportField &f : report.fields()) {
        if (isShopTable(f.table)) {
            if (!shopColumns.contains(f.column.toLower())) {
                error.set(ReportError::TemplateInvalid,
                          QStringLiteral("양식 %1의 %2: 사용자등록에 그런 열이 없습니다.")
                                  .arg(report.name, f.display()));
                return false;
            }
            continue;
        }
        if (!check(f, QStringLiteral("양식 %1").arg(report.name), ReportError::TemplateInvalid))
            return false;
        use(f);
    }
    for (const ReportField &f : selection.fields()) {
        if (!check(f, QStringLiteral("선택 조건"), ReportError::Selection))
            return false;
    }
    for (const ReportCondition &c : conditions) {
        if (!check(c.field, QStringLiteral("선택 조건"), ReportError::Selection))
            return false;
    }
    for (const SortField &s : sort) {
        if (!check(s.field, QStringLiteral("정렬 필드"), ReportError::Sort))
            return false;
        use(s.field);
    }
    // The joined column must exist under that name in both tables; with defaults to the template's
    // from table. A table not read gives an empty TableInfo here and so fails the same check.
    for (const ReportTemplate::Join &j : report.joins) {
        const QString with = j.with.isEmpty() ? report.from : j.with;
        for (const QString &t : {j.table, with}) {
            if (!tables.value(t.toLower()).columns.contains(j.column.toLower())) {
                error.set(ReportError::TemplateInvalid,
                          QStringLiteral("양식 %1: %2 테이블에 연결할 열 %3이(가) 없습니다.")
                                  .arg(report.name, t, j.column));
                return false;
            }
        }
    }
    // With nothing to select, one column of the from table is taken so the statement is valid;
    // hash order decides which column it is.
    if (columns.isEmpty())
        columns << ReportField {report.from,
                                tables.value(report.from.toLower()).columns.begin().value()};

    // Every field as the store names its column.
    const auto name = [&](const ReportField &f) {
        return alias(f.table) + QLatin1Char('.')
                + Database::quoteName(
                        tables.value(f.table.toLower()).columns.value(f.column.toLower()));
    };
    QStringList select;
    for (const ReportField &f : columns)
        select << name(f);
    // The table as the owner store addresses it, so a base table read through the maintenance
    // store is reached too.
    const auto source = [&](const QString &table) {
        const TableInfo info = tables.value(table.toLower());
        return db->table(info.owner, Database::quoteName(info.stored)) + QStringLiteral(" AS ")
                + alias(table);
    };
    QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", "))
            + QStringLiteral(" FROM ") + source(report.from);
    // Joins follow the template's order; each matches the same-named column in the joined table
    // and in its partner.
    for (const ReportTemplate::Join &j : report.joins) {
        const QString with = j.with.isEmpty() ? report.from : j.with;
        sql += (j.inner ? QStringLiteral(" INNER JOIN ") : QStringLiteral(" LEFT JOIN "))
                + source(j.table) + QStringLiteral(" ON ") + name(ReportField {j.table, j.column})
                + QStringLiteral(" = ") + name(ReportField {with, j.column});
    }
    QStringList where;
    QVariantList values;
    // The template's own condition comes before the selection; SELECT and JOIN have no
    // placeholders, so appending values in the same order as the WHERE terms keeps them matched to
    // their '?'.
    for (const SelectionFormula *f : {&report.where, &selection}) {
        if (!f->isEmpty()) {
            where << f->sql(db->dialect(), name);
            values << f->values();
        }
    }
    if (!conditions.isEmpty()) {
        for (const ReportCondition &c : conditions) {
            // Column types are read once per table, however many conditions name it.
            TableInfo &info = tables[c.field.table.toLower()];
            if (info.typesRead)
                continue;
            const auto text = textColumnsOf(*db, source(c.field.table));
            if (!text) {
                error.set(ReportError::Data,
                          QStringLiteral("양식 %1의 자료를 읽을 수 없습니다: %2")
                                  .arg(report.name, db->lastError()));
                return false;
            }
            info.textColumns = *text;
            info.typesRead = true;
        }
        const auto isText = [&](const ReportField &f) {
            return tables.value(f.table.toLower()).textColumns.contains(f.column.toLower());
        };
        QString condition;
        QString why;
        // The conditions' values are appended after the formulas' values, matching the order of
        // the WHERE terms.
        if (!ReportConditionSql(db->dialect(), name, isText)
                     .write(conditions, condition, values, &why)) {
            error.set(ReportError::Selection, QStringLiteral("선택 조건: %1").arg(why));
            return false;
        }
        where << condition;
    }
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));

    // Groups come first so each group's rows are together, then the sort fields, then the tables'
    // keys as a last tie-break.
    QStringList order;
    for (const ReportTemplate::Group &g : report.groups)
        order << ordered(name(g.key), g.descending);
    for (const SortField &s : sort)
        order << ordered(name(s.field), s.descending);
    // Then the order the records were stored in (a table's counter key), the same on both
    // engines; the joined tables' keys order the rows of one record that a join repeats.
    for (const QString &table : report.tables()) {
        for (const QString &key : keyOf(table, tables.value(table.toLower()).columns))
            order << ordered(alias(table) + QLatin1Char('.') + key, false);
    }
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));

    auto query = db->query(sql, values);
    if (!query) {
        error.set(ReportError::Data,
                  QStringLiteral("양식 %1의 자료를 읽을 수 없습니다: %2")
                          .arg(report.name, db->lastError()));
        return false;
    }
    // The caller's rows are replaced only once the query has run; earlier failures leave them as
    // they were.
    rows = ReportRows();
    rows.setColumns(columns);
    const int n = static_cast<int>(columns.size());
    while (query->next()) {
        QVariantList values;
        values.reserve(n);
        // Values are read by position, which matches columns because the select list was written
        // from it in the same order.
        for (int i = 0; i < n; ++i)
            values << query->value(i);
        rows.append(std::move(values));
    }
    return true;
}

// Empty when the base store is closed, has no 사용자등록 table, or the table has no record; otherwise
// one record's fields keyed by lower-case name.
QHash<QString, QVariant> ReportData::shopRecord()
{
    QHash<QString, QVariant> shop;
    Database &base = m_stores.base();
    const QString table = QStringLiteral("사용자등록");
    if (!base.isOpen() || !base.hasTable(table))
        return shop;
    // The first record by its key, should a store hold more than one.
    const QStringList key = keyOf(table, columnsOf(base, table));
    // Ordered by the table's key when it has one, so the record with the lowest key is taken;
    // without a key, whichever record the engine returns first.
    auto q = base.query(QStringLiteral("SELECT * FROM %1%2 LIMIT 1")
                                .arg(table,
                                     key.isEmpty() ? QString()
                                                   : QStringLiteral(" ORDER BY ")
                                                     + key.join(QStringLiteral(", "))));
    if (!q || !q->next())
        return shop;
    const QSqlRecord record = q->record();
    for (int i = 0; i < record.count(); ++i)
        shop.insert(record.fieldName(i).toLower(), q->value(i));
    return shop;
}

/*
 * Turns each open store of a shop into plain text that two runs or two engines can be compared by.
 * read goes through the base, maintenance and postal databases, lists each one's tables in sorted
 * order, and selects every table but the commit mark in the order of its key columns. Cells pass
 * through text, except in the change table, where changeCell hides what differs from one writer to
 * the next and respells the JSON so that both engines agree.
 */
#include "StoreRows.h"

#include "Schema.h"
#include "Stores.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>

namespace StoreRows {

namespace {

// The change record as both engines must agree on it: its time and batch are the writer's
// own (only their shape is compared), its values JSON that each engine spells its own way.
QString changeCell(const QString &column, const QVariant &value)
{
    const QString stored = value.toString();
    // Only a time of exactly 19 characters is masked, so a time of any other shape stays in the
    // rows and shows up as a difference.
    if (column == QStringLiteral("시각"))
        return stored.size() == 19 ? QStringLiteral("(시각)") : stored;
    // An empty batch stays empty and any other becomes the mark, so only whether a batch was set
    // is compared.
    if (column == QStringLiteral("묶음"))
        return stored.isEmpty() ? QString() : QStringLiteral("(묶음)");
    if (column == QStringLiteral("이전") || column == QStringLiteral("이후")) {
        // Parsing and writing the object back compactly gives one spelling regardless of spacing
        // and key order. Text that is not a JSON object comes out as {}.
        return QString::fromUtf8(QJsonDocument(QJsonDocument::fromJson(stored.toUtf8()).object())
                                         .toJson(QJsonDocument::Compact));
    }
    return text(value);
}

} // namespace

QString text(const QVariant &value)
{
    return value.isNull() ? QStringLiteral("∅") : value.toString();
}

QMap<QString, QStringList> read(Stores &stores)
{
    QMap<QString, QStringList> results;
    // A store that is not open is left out entirely, so it has no "tables of" entry at all.
    for (Database *db : {&stores.base(), &stores.maintenance(), &stores.postal()}) {
        if (!db->isOpen())
            continue;
        QStringList names = db->tables();
        std::sort(names.begin(), names.end());
        results.insert(QStringLiteral("tables of ") + SqlDialect::storeName(db->store()), names);
        for (const QString &table : names) {
            if (table == Database::commitMarkTable())
                continue;
            const QString name
                    = QStringLiteral("table %1.%2").arg(SqlDialect::storeName(db->store()), table);
            QStringList key = Schema::keyColumns(table);
            // A table without key columns is ordered by its first column ("ORDER BY 1"), so its
            // rows still come in a fixed order.
            if (key.isEmpty())
                key << QStringLiteral("1");
            auto q = db->query(QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                                       .arg(db->ownTable(table), key.join(QLatin1Char(','))));
            // A query that fails becomes a one-line entry, and the loop goes on so the remaining
            // tables are still read.
            if (!q) {
                results.insert(name, {kFailed + db->lastError()});
                continue;
            }
            const QSqlRecord record = q->record();
            QStringList header;
            for (int i = 0; i < record.count(); ++i)
                header << record.fieldName(i).toLower();
            QStringList rows {header.join(QLatin1Char('|'))};
            const bool changes = table == SqlDialect::changeTable();
            while (q->next()) {
                QStringList cells;
                for (int i = 0; i < record.count(); ++i)
                    cells << (changes ? changeCell(header.at(i), q->value(i)) : text(q->value(i)));
                rows << cells.join(QLatin1Char('|'));
            }
            results.insert(name, rows);
        }
    }
    return results;
}

} // namespace StoreRows

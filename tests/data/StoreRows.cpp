#include "StoreRows.h"

#include "Schema.h"
#include "Stores.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace StoreRows {

QString text(const QVariant &value)
{
    return value.isNull() ? QStringLiteral("∅") : value.toString();
}

QMap<QString, QStringList> read(Stores &stores)
{
    QMap<QString, QStringList> results;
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
            if (key.isEmpty())
                key << QStringLiteral("1");
            auto q = db->query(QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                                       .arg(db->ownTable(table), key.join(QLatin1Char(','))));
            if (!q) {
                results.insert(name, {kFailed + db->lastError()});
                continue;
            }
            const QSqlRecord record = q->record();
            QStringList header;
            for (int i = 0; i < record.count(); ++i)
                header << record.fieldName(i).toLower();
            QStringList rows {header.join(QLatin1Char('|'))};
            while (q->next()) {
                QStringList cells;
                for (int i = 0; i < record.count(); ++i)
                    cells << text(q->value(i));
                rows << cells.join(QLatin1Char('|'));
            }
            results.insert(name, rows);
        }
    }
    return results;
}

} // namespace StoreRows

/*
 * Keeps a change log in each store. recorded() lists, for each store, the tables to watch with
 * their key, customer and hidden columns. sources() turns those into ChangeSource values with the
 * columns the connection really sees, and the dialect turns each source into trigger SQL.
 * Depending on the dialect, the triggers are made once per store, through addTable() and
 * renewTriggers(), or again on each connection in start(). start() also gives the connection the
 * writer's computer, user and UTC offset, and note() writes one log row directly.
 */
#include "ChangeRecord.h"

#include "ChangeSource.h"
#include "Database.h"
#include "RowVersion.h"
#include "Transaction.h"

#include <QDateTime>
#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>

namespace {

// customer is empty for tables without a customer column. hidden passes through as the
// ChangeSource's hidden list.
struct Recorded
{
    StoreId owner;
    QString table;
    QStringList key;
    QString customer;
    QStringList hidden;
};

const QList<Recorded> &recorded()
{
    const QString customer = QStringLiteral("고객코드");
    const QString version = RowVersion::column();
    // The static list is built on the first call only, so the two locals matter only then.
    static const QList<Recorded> tables = {
            {StoreId::Base, QStringLiteral("고객"), {customer}, customer, {version}},
            {StoreId::Base, QStringLiteral("메모장"), {customer}, customer, {}},
            {StoreId::Base,
             QStringLiteral("정비부품"),
             {QStringLiteral("부품코드")},
             {},
             {version}},
            {StoreId::Base,
             QStringLiteral("참조부품"),
             {QStringLiteral("부품코드")},
             {},
             {version}},
            {StoreId::Base, QStringLiteral("기타참조"), {QStringLiteral("id")}, {}, {version}},
            {StoreId::Base, QStringLiteral("사용자등록"), {QStringLiteral("코드")}, {}, {version}},
            {StoreId::Base,
             QStringLiteral("견적보관"),
             {QStringLiteral("견적코드")},
             {},
             {version}},
            {StoreId::Base,
             QStringLiteral("견적보관내역"),
             {QStringLiteral("견적코드"), QStringLiteral("행번호")},
             {},
             {}},
            // 통장 only marks what the bankbook has printed.
            {StoreId::Maintenance,
             QStringLiteral("정비내역"),
             {QStringLiteral("정비코드")},
             customer,
             {QStringLiteral("통장")}},
    };
    return tables;
}

} // namespace

QString ChangeRecord::computer()
{
    return QSysInfo::machineHostName();
}

QString ChangeRecord::user()
{
    // The first non-empty variable of the three wins.
    for (const char *name : {"USER", "USERNAME", "LOGNAME"}) {
        const QString user = qEnvironmentVariable(name);
        if (!user.isEmpty())
            return user;
    }
    // Started without a login's environment (a service): the home folder's name.
    return QDir::home().dirName();
}

bool ChangeRecord::addTable(Database &db)
{
    const SqlDialect &dialect = db.dialect();
    const QString table = SqlDialect::changeTable();
    const QString text = dialect.textType() + QStringLiteral(" NOT NULL DEFAULT ''");
    // The table and both indexes are created only when the table is missing. Because of the
    // short-circuit, the first failing statement stops the rest. Triggers are renewed even when
    // the table already existed.
    if (!db.hasTable(table)
        && (!db.exec(QStringLiteral("CREATE TABLE %1 (번호 %2, 시각 %3, 묶음 %3, 컴퓨터 %3, "
                                    "사용자 %3, 동작 %3, 자료 %3, 열쇠 %3, 고객코드 %4, "
                                    "이전 %3, 이후 %3)")
                             .arg(table, dialect.counterKey(), text, dialect.integerType()))
            || !db.exec(QStringLiteral("CREATE INDEX IX_변경기록_시각 ON %1 (시각)").arg(table))
            || !db.exec(QStringLiteral("CREATE INDEX IX_변경기록_고객코드 ON %1 (고객코드, 시각)")
                                .arg(table)))) {
        return false;
    }
    return renewTriggers(db);
}

bool ChangeRecord::renewTriggers(Database &db)
{
    const SqlDialect &dialect = db.dialect();
    // Dialects with triggers on each connection get them in start(), not here.
    if (dialect.changeTriggersPerConnection())
        return true;
    for (const ChangeSource &source : sources(db, db.store())) {
        for (const QString &sql : dialect.recordChanges(source)) {
            if (!db.exec(sql))
                return false;
        }
    }
    return true;
}

bool ChangeRecord::start(Database &db)
{
    // A store without the change table records nothing, and start() still succeeds.
    if (!db.hasTable(SqlDialect::changeTable()))
        return true;
    const SqlDialect &dialect = db.dialect();
    const QStringList identify = dialect.identifyWriter();
    const QVariantList writer {computer(), user(),
                               QString::number(QDateTime::currentDateTime().offsetFromUtc())};
    // Every identify statement is kept on the connection, and only the last one is bound to the
    // writer values.
    for (qsizetype i = 0; i < identify.size(); ++i) {
        if (!db.keepOnConnection(identify.at(i),
                                 i + 1 == identify.size() ? writer : QVariantList {}))
            return false;
    }
    if (!dialect.changeTriggersPerConnection())
        return true;
    // The maintenance file reaches the base tables too (a customer's delete goes through it).
    QList<ChangeSource> all = sources(db, db.store());
    if (db.store() == StoreId::Maintenance)
        all += sources(db, StoreId::Base);
    for (const ChangeSource &source : std::as_const(all)) {
        for (const QString &sql : dialect.recordChanges(source)) {
            if (!db.exec(sql))
                return false;
        }
    }
    return true;
}

bool ChangeRecord::note(Database &db, const QString &action, const QString &table,
                        const QString &key, qint64 customer, const QString &before,
                        const QString &after)
{
    // 묶음 copies 표시 from row 번호 1 of the commit mark table, or '' when that row is absent. A
    // customer of 0 or less is stored as null.
    return db.exec(QStringLiteral("INSERT INTO %1 (시각, 묶음, 컴퓨터, 사용자, 동작, 자료, 열쇠, "
                                  "고객코드, 이전, 이후) VALUES (?, coalesce((SELECT 표시 FROM %2 "
                                  "WHERE 번호 = 1), ''), ?, ?, ?, ?, ?, ?, ?, ?)")
                           .arg(db.ownTable(SqlDialect::changeTable()),
                                db.ownTable(Database::commitMarkTable())),
                   {QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd HH:mm:ss")),
                    computer(), user(), action, table, key,
                    customer > 0 ? QVariant(customer) : QVariant(), before, after});
}

QList<ChangeSource> ChangeRecord::sources(Database &db, StoreId owner)
{
    QList<ChangeSource> list;
    for (const Recorded &table : recorded()) {
        if (table.owner != owner)
            continue;
        const QString on = db.table(owner, table.table);
        ChangeSource source {table.table, on, table.key, table.customer, {}, table.hidden, {}};
        // For its own store, a table the store lacks is skipped. For another store's table, a
        // query returning no rows yields the column names, and a failed probe skips the table.
        if (owner == db.store()) {
            if (!db.hasTable(table.table))
                continue; // a store of an older layout without the table
            source.columns = db.columns(table.table);
        } else {
            // Another store's table that the connection reaches: its columns as it reads them.
            auto q = db.query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(on));
            if (!q)
                continue;
            const QSqlRecord record = q->record();
            for (int i = 0; i < record.count(); ++i)
                source.columns << record.fieldName(i);
        }
        if (table.table == QStringLiteral("고객"))
            source.front << QStringLiteral("주민번호");
        list << source;
    }
    return list;
}

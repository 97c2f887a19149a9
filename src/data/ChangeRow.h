#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One row of the change record, as the record's screen lists it.
struct ChangeRow
{
    qint64 number = 0;
    QString time; // "yyyy.MM.dd hh:mm:ss", the writer's local time
    QString batch; // the same for every row one action wrote
    QString pc;
    QString user;
    QString action; // 추가, 수정, 삭제, or an action of its own
    QString table;
    QString key;
    qint64 customer = 0;
    QString before; // JSON object of column → value; empty for an insert
    QString after; // empty for a delete

    // The kind of record a table holds, as the screen names it ("고객", "정비내역" …).
    static QString kindOf(const QString &table);
    // The kinds, in the screen's order, and the tables of each.
    static QStringList kinds();
    static QStringList tablesOf(const QString &kind);
    // "열: 이전 → 이후" per changed column, in the table's order, with readable names; a
    // resident number's back part is never in the record to begin with.
    QStringList changes() const;
};

// Which rows of the change record a list shows: dates inclusive ("yyyy.MM.dd", empty: no
// bound), one customer (0: all), kinds of record (empty: all), one PC (empty: all), and
// further only these customers (nullopt: no such choice; empty: none found).
struct ChangeFilter
{
    QString from;
    QString to;
    qint64 customer = 0;
    QStringList kinds;
    QString pc;
    std::optional<QList<qint64>> customers;
};

/*
 * Maps the record's table names to the kinds of record the screen offers, and turns one row's
 * before and after JSON into readable lines, one per column. kindOf, kinds and tablesOf all read
 * the same fixed list, so its order and its tables decide both the screen's kind choices and which
 * tables a kind filter selects.
 */
#include "ChangeRow.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

struct Kind
{
    QString name;
    QStringList tables;
};

// Built once, on the first call. A table that is in no kind has no kind name, and kindOf then
// returns the table's own name.
const QList<Kind> &kindList()
{
    static const QList<Kind> list = {
            {QStringLiteral("고객"), {QStringLiteral("고객")}},
            {QStringLiteral("정비내역·입금"), {QStringLiteral("정비내역")}},
            {QStringLiteral("메모"), {QStringLiteral("메모장")}},
            {QStringLiteral("견적"), {QStringLiteral("견적보관"), QStringLiteral("견적보관내역")}},
            {QStringLiteral("코드"), {QStringLiteral("기타참조")}},
            {QStringLiteral("부품"), {QStringLiteral("정비부품"), QStringLiteral("참조부품")}},
            {QStringLiteral("업체정보"), {QStringLiteral("사용자등록")}},
    };
    return list;
}

// Column names as the screens call them where the stored name says less.
QString readable(const QString &column)
{
    static const QHash<QString, QString> names = {
            {QStringLiteral("활인"), QStringLiteral("할인")},
            {QStringLiteral("id"), QStringLiteral("번호")},
            {QStringLiteral("gubun"), QStringLiteral("구분")},
            {QStringLiteral("name"), QStringLiteral("이름")},
            {QStringLiteral("주민번호"), QStringLiteral("주민번호 앞자리")},
            {QStringLiteral("구분"), QStringLiteral("구분(1 정비, 2 입금)")},
    };
    // A column without a screen name is shown under its stored name.
    return names.value(column, column);
}

// Numbers are shown as whole numbers, so 1200.0 shows as "1200". A null value and a column the
// object lacks both show as empty text.
QString shown(const QJsonValue &value)
{
    if (value.isUndefined())
        return QString();
    if (value.isDouble())
        return QString::number(qint64(value.toDouble()));
    if (value.isNull())
        return QString();
    return value.toVariant().toString();
}

} // namespace

QString ChangeRow::kindOf(const QString &table)
{
    for (const Kind &kind : kindList()) {
        if (kind.tables.contains(table))
            return kind.name;
    }
    return table;
}

QStringList ChangeRow::kinds()
{
    QStringList names;
    for (const Kind &kind : kindList())
        names << kind.name;
    return names;
}

QStringList ChangeRow::tablesOf(const QString &kind)
{
    for (const Kind &k : kindList()) {
        if (k.name == kind)
            return k.tables;
    }
    return {};
}

QStringList ChangeRow::changes() const
{
    const QJsonObject was = QJsonDocument::fromJson(before.toUtf8()).object();
    const QJsonObject is = QJsonDocument::fromJson(after.toUtf8()).object();
    // Columns in the order of their names, which both engines give alike.
    QStringList columns = (is.isEmpty() ? was : is).keys();
    for (const QString &c : was.keys()) {
        if (!columns.contains(c))
            columns << c;
    }
    QStringList lines;
    for (const QString &column : std::as_const(columns)) {
        const QString from = shown(was.value(column));
        const QString to = shown(is.value(column));
        // The choice rests on the raw strings: an insert (no before) shows only the new value, a
        // delete (no after) only the old one, and anything else shows "old → new".
        if (before.isEmpty())
            lines << QStringLiteral("%1: %2").arg(readable(column), to);
        else if (after.isEmpty())
            lines << QStringLiteral("%1: %2").arg(readable(column), from);
        else
            lines << QStringLiteral("%1: %2 → %3").arg(readable(column), from, to);
    }
    return lines;
}

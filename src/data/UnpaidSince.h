#pragma once

#include <QHash>
#include <QString>

#include <optional>

class Database;

// Since when a customer owes: the date of the oldest charge the customer's credits have not
// settled, kept in 고객미수금 next to the balance and written with it, so that the age of every
// balance is read without going through the lines.
//
// First in, first out: the charges are the lines with a positive 판매금액; payments and
// negative lines are credits that settle the oldest charges first. The oldest unpaid charge is
// the earliest one whose later charges add up to less than what the customer owes. A customer
// who owes nothing, or owes without any charge (only a refund), keeps "".
class UnpaidSince
{
public:
    static QString column();

    // Version 9 of the base store: the column and its index. The rows there already are marked
    // as not worked out yet (Null): the lines are in the maintenance store, which works them
    // out when it opens (fillUnknown).
    static bool addColumn(Database &db);

    // On a connection that reaches the lines and 고객미수금 (the maintenance store):
    // the date worked out from the customer's lines now, and the one kept.
    static std::optional<QString> worked(Database &db, qint64 customer);
    static std::optional<QString> kept(Database &db, qint64 customer);
    // Every customer's date worked out from the lines, of those who have one.
    static std::optional<QHash<qint64, QString>> workedAll(Database &db);
    // Writes the customer's date worked out from the lines into its 고객미수금 row.
    static bool keep(Database &db, qint64 customer);
    // Works out every date not known yet, in one statement.
    static bool fillUnknown(Database &db);
};

#pragma once

#include "ServiceDue.h"
#include "ServiceRule.h"

#include <QList>
#include <QString>

#include <optional>

class Database;
class Progress;
class QSqlQuery;

// The kept summary the reminder list reads instead of every service line: for each customer's
// vehicle and service rule in use, what its lines tell a prediction (DueBasis) and the due
// date it gives. It lives in the maintenance store beside the lines and is rewritten from
// them, per customer, in the transaction of every change of a customer's lines, so it never
// disagrees with them. It also records the rules it was made for: a rule added, changed,
// switched off or deleted is found when the list is next read (or when the rules screen
// saves) and its rows are made again from the lines.
class ServiceDueSummary
{
public:
    explicit ServiceDueSummary(Database &maintenance);

    static QString table() { return QStringLiteral("정비예정"); }
    static QString rulesTable() { return QStringLiteral("정비예정주기"); }

    // The maintenance store's layout steps: the two tables, empty (the first list makes the
    // rows), then their dates turned from text into numbers, the rows kept.
    static bool addTables(Database &db);
    static bool numberDates(Database &db);

    // One row: a customer's vehicle, a rule, and what the lines tell of it.
    struct Row
    {
        qint64 customer = 0;
        qint64 rule = 0;
        DueBasis basis;
        QDate due; // with the interval the row was made for; invalid when none can be told
        bool byDistance = false;

        bool operator==(const Row &) const = default;
    };

    // Makes the rows of the customers again from their lines. Runs in the caller's
    // transaction, after the customers' other summaries (it locks the rules last).
    bool refresh(const QList<qint64> &customers);
    // The customer's rows go with the customer.
    bool remove(qint64 customer);
    // The rows of rules, as the lines make them now (nothing written); progress, when given,
    // is stepped three times.
    std::optional<QList<Row>> compute(const QList<ServiceRule> &rules, qint64 customer = 0,
                                      Progress *progress = nullptr);
    // The rows kept of one customer, or of everyone (customer 0), by customer and rule.
    std::optional<QList<Row>> stored(qint64 customer = 0);

    // The columns of a row, of the table named alias, for a statement of its own; readRow
    // reads them from the result's column first on.
    static QString columns(const QString &alias);
    static Row readRow(const QSqlQuery &q, int first);
    // Where the last service's date and the due date are among them. The table keeps its
    // dates as numbers (yyyymmdd, 0 for none), which order as the date texts do.
    static constexpr int kLastDateColumn = 2;
    static constexpr int kDueColumn = 9;
    // "yyyy.mm.dd" as the table keeps it, and back.
    static qint64 dateNumber(const QString &text);
    static QString numberText(qint64 number);

    // Whether the rows were made for exactly these rules (the rules in use); nullopt when it
    // could not be read.
    std::optional<bool> follows(const QList<ServiceRule> &rules);
    // Brings the rows to these rules in one transaction: the rows of rules added or changed
    // are made again from every line, those of rules gone or switched off are removed.
    bool follow(const QList<ServiceRule> &rules, Progress *progress = nullptr);

    QString lastError() const { return m_lastError; }

private:
    static bool addListIndex(Database &db);
    std::optional<QList<ServiceRule>> recordedRules();
    // Steps progress, when given, about `steps` times.
    bool write(const QList<Row> &rows, Progress *progress = nullptr, int steps = 0);
    bool failed();

    Database &m_db;
    QString m_lastError;
};

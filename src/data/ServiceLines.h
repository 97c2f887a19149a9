#pragma once

#include "ServiceDue.h"
#include "ServiceRule.h"

#include <QHash>
#include <QList>
#include <QVariantList>

#include <optional>

class Database;
class Progress;

// What the service lines of the maintenance store say of each customer's vehicle for a set
// of rules: the last line of each rule and every odometer reading. The lines are read once,
// each line's text matched once per distinct text.
class ServiceLines
{
public:
    struct Vehicle
    {
        // One per rule, in the order of the rules; no date when the vehicle never had it.
        QList<OdometerReading> last;
        // Every reading of its lines.
        QList<OdometerReading> readings;
    };

    // A condition on 고객코드 of 정비내역 (" AND …") and its values; empty for every line.
    struct Filter
    {
        QString where;
        QVariantList params;
    };

    // The vehicles that had at least one of the rules; nullopt when a statement failed
    // (db's lastError tells). Progress, when given, is stepped after each of the two
    // readings of the lines.
    static std::optional<QHash<qint64, Vehicle>> read(Database &db, const QList<ServiceRule> &rules,
                                                      const Filter &filter,
                                                      Progress *progress = nullptr);
    // The readings of one customer's lines but the one of line exceptLine.
    static std::optional<QList<OdometerReading>> readings(Database &db, qint64 customer,
                                                          qint64 exceptLine = 0);
};

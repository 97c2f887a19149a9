#pragma once

#include <QString>

class ReportRunner;
class Stores;

// 차량정비이력서: every service line of one vehicle (a customer of the ledger) in date order,
// grouped by visit with the reading, the mechanic and the amounts, under the shop's block and
// the owner's. The ledger and the inquiry print it through their report runner, which decides
// where it goes (the preview by default, with printing and PDF there).
class VehicleHistory
{
public:
    static QString templateName() { return QStringLiteral("차량정비이력서"); }

    // Sets runner to the history of customer: the template, the store, the lines (payments
    // left out) and the owner's values. False with error set when the customer is not there
    // (deleted on another PC) or could not be read.
    static bool prepare(ReportRunner &runner, Stores &stores, qint64 customer, QString *error);
};

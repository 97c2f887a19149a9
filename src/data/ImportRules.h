#pragma once

#include "CustomerRecord.h"

#include <QList>
#include <QStringList>

#include <optional>

// How a row of an imported customer list becomes a customer record, as typing it would
// make it: dates in any common form as "yyyy.mm.dd", plates without spaces or dashes and
// split into region and number as the ledger splits them, telephone numbers written one
// way, and every field cut to its bytes as the ledger cuts it.
class ImportRules
{
public:
    // The record of a row whose cells the targets (ImportMapping) assign; nullopt with
    // *reason (in Korean) when the row cannot be taken: neither a name nor a vehicle
    // number, or a date that is no date.
    static std::optional<CustomerRecord> record(const QStringList &cells, const QList<int> &targets,
                                                QString *reason);
    // "서울 12가-3456" → "서울12가3456".
    static QString plate(const QString &text);
    // A postal code a spreadsheet kept as a number gets back its leading zero ("6234" →
    // "06234"); other codes stay as written.
    static QString postalCode(const QString &text);
    // Every empty field of into that from has, filled from it; whether any was.
    static bool fillEmpty(CustomerRecord *into, const CustomerRecord &from);
};

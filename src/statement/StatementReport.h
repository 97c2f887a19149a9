#pragma once

#include "ReportCondition.h"
#include "StatementTotals.h"

#include <QList>
#include <QString>
#include <QStringList>

class ReportRunner;

// What one print of the maintenance statement needs: the customer and the period whose
// stored lines it lists, the fourteen boxes as the screen shows them, the totals of those
// stored lines and the number of copies.
struct StatementPrintout
{
    qint64 customer = 0;
    QString from; // "yyyy.mm.dd"
    QString to;
    QStringList boxes; // Text1_0 .. Text1_13
    StatementTotals totals;
    bool twoCopies = false;
};

// The settings of the "점검정비내역서" template: the customer's service lines of the period
// as conditions, and the boxes the user typed as formula values.
namespace StatementReport {

QString templateName();
// The statement's records: the customer's service lines of the period.
QList<ReportCondition> conditions(qint64 customer, const QString &from, const QString &to);
// Sets every setting of a print on the screen's report component (the destination is the
// template's, unless a caller chose one).
void setUp(ReportRunner &runner, const StatementPrintout &printout);

} // namespace StatementReport

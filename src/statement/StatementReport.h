#pragma once

#include "StatementTotals.h"

#include <QString>
#include <QStringList>

class ReportRunner;
struct DataPaths;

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

// The settings of the "점검정비내역서" template. Every text a print hands the report engine is
// built here: the selection holds only the customer's key and two checked dates, the boxes
// the user typed go in as formula values.
namespace StatementReport {

QString reportFile();
// The statement's records: the customer's service lines of the period.
QString selection(qint64 customer, const QString &from, const QString &to);
// Formula "name = 'value'"; a quote typed into the value stays part of it.
QString formula(const QString &name, const QString &value);
// Sets every setting of a print on the screen's report component (the destination is the
// template's, unless a caller chose one).
void setUp(ReportRunner &runner, const StatementPrintout &printout, const DataPaths &paths);

} // namespace StatementReport

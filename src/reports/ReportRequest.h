#pragma once

#include "ReportCondition.h"
#include "ReportRows.h"
#include "ReportStore.h"
#include "SortField.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>

// The settings a screen has made for a report, as they stand at the run. Screens hand them
// typed: the template by its name, the store, the conditions, the formula values and the sort
// keys. The texts of the older form (a template's file, formula and selection texts) stay
// for callers that have only a text, such as a template file the user picked; where both are
// given they add up: the conditions are AND-ed with the selection, and a value overrides a
// formula text of the same name.
struct ReportRequest
{
    QString templateName; // "견적서": found in the shop's report folder or among the shipped
    ReportStore store = ReportStore::Base; // a template reading maintenance tables reads there
    QList<ReportCondition> conditions;
    QHash<QString, QVariant> values; // formula name -> value shown
    QList<SortField> sort;
    // Records the caller computed (a month's sums, a balance's age), printed in the order
    // given instead of reading the template's tables; every column the template names must
    // be among them. The conditions, selection and sort keys do not apply to them.
    std::optional<ReportRows> rows;

    QString reportFile;
    QMap<int, QString> dataFiles;
    QMap<int, QString> formulas; // "name = 'value'"
    QMap<int, QString> sortFields; // "+{table.column}"
    QString selection;
};

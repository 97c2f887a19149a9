#pragma once

#include "ReportCondition.h"
#include "SortField.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;
struct AppContext;

// A list print-out as the report engine takes it: the template by its name, the records it
// lists and its sort keys (none: the template's own order).
struct ListPrintRequest
{
    QString templateName;
    QList<ReportCondition> conditions;
    QList<SortField> sort;
};

// Runs a list print-out to the preview window. The screens' print buttons stay disabled
// until the application hands them one.
using ListPrinter
        = std::function<void(AppContext &context, QWidget *parent, const ListPrintRequest &)>;

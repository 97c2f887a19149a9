#include "ListReports.h"

#include "AppContext.h"
#include "CustomerStore.h"
#include "FormulaText.h"
#include "ReportPreview.h"
#include "ReportRunner.h"

ListPrinter ListReports::printer()
{
    return [](AppContext &context, QWidget *parent, const ListPrintRequest &request) {
        ReportRunner runner(context, parent);
        run(runner, request);
    };
}

bool ListReports::run(ReportRunner &runner, const ListPrintRequest &request)
{
    runner.SetReportFile(request.reportFile);
    // A search the print-out has no selection for prints every record in the template's order.
    if (!request.sortField.isEmpty())
        runner.SetSortField(0, request.sortField);
    runner.SetSelection(request.selection);
    runner.SetDestination(ReportRunner::ToPreview);
    return runner.RunReport();
}

ListPrintRequest ListReports::customerList(SearchKind kind, const QString &text)
{
    ListPrintRequest request;
    request.reportFile = QStringLiteral("C:\\voz\\RPT\\고객현황.RPT");
    if (kind == SearchKind::Company)
        return request;
    // Listed by vehicle when searched by vehicle, else by name.
    const QString column = SearchKinds::column(kind);
    request.sortField
            = QStringLiteral("+{고객.%1}")
                      .arg(kind == SearchKind::Vehicle ? column
                                                       : SearchKinds::column(SearchKind::Name));
    // The typed text stays one value of the formula, whatever quotes it holds.
    const QString pattern = SearchKinds::match(kind) == MatchMode::BeginsWith
            ? text + QLatin1Char('*')
            : QLatin1Char('*') + text + QLatin1Char('*');
    request.selection
            = QStringLiteral("{고객.%1} like ").arg(column) + FormulaText::literal(pattern);
    return request;
}

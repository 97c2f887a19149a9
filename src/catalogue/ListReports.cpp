#include "ListReports.h"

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

ListPrintRequest ListReports::customerList(const QString &kind, const QString &text)
{
    ListPrintRequest request;
    request.reportFile = QStringLiteral("C:\\voz\\RPT\\고객현황.RPT");
    // The typed text stays one value of the formula, whatever quotes it holds.
    if (kind == QStringLiteral("차량번호")) {
        request.sortField = QStringLiteral("+{고객.차량번호}");
        request.selection = QStringLiteral("{고객.차량번호} like ")
                + FormulaText::literal(QLatin1Char('*') + text + QLatin1Char('*'));
    } else if (kind == QStringLiteral("고객명")) {
        request.sortField = QStringLiteral("+{고객.고객명}");
        request.selection = QStringLiteral("{고객.고객명} like ")
                + FormulaText::literal(text + QLatin1Char('*'));
    } else if (CustomerStore::isPhoneKind(kind)) {
        request.sortField = QStringLiteral("+{고객.고객명}");
        request.selection = QStringLiteral("{고객.") + kind + QStringLiteral("} like ")
                + FormulaText::literal(QLatin1Char('*') + text + QLatin1Char('*'));
    }
    return request;
}

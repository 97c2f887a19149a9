#include "ListReports.h"

#include "AppContext.h"
#include "CustomerStore.h"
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
    runner.setTemplate(request.templateName);
    runner.setSort(request.sort);
    runner.setConditions(request.conditions);
    runner.SetDestination(ReportRunner::ToPreview);
    return runner.RunReport();
}

ListPrintRequest ListReports::customerList(SearchKind kind, const QString &text)
{
    ListPrintRequest request;
    request.templateName = QStringLiteral("고객현황");
    // A search the print-out has no condition for prints every record in the template's order.
    if (kind == SearchKind::Company)
        return request;
    const auto customer = [](SearchKind k) {
        return ReportField {QStringLiteral("고객"), SearchKinds::column(k)};
    };
    // Listed by vehicle when searched by vehicle, else by name.
    request.sort = {SortField {customer(kind == SearchKind::Vehicle ? kind : SearchKind::Name)}};
    // Found as the look-up's list finds them.
    request.conditions = {SearchKinds::match(kind) == MatchMode::BeginsWith
                                  ? ReportCondition::beginsWith(customer(kind), text)
                                  : ReportCondition::contains(customer(kind), text)};
    return request;
}

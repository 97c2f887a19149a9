#include "StatementReport.h"

#include "DataPaths.h"
#include "NumberFormat.h"
#include "ReportPreview.h"
#include "ReportRunner.h"
#include "StatementBoxes.h"

namespace {

using B = StatementBoxes;

QString amountText(qint64 value)
{
    return FormatNumber(double(value));
}

} // namespace

namespace StatementReport {

QString reportFile()
{
    return QStringLiteral("\\RPT\\점검정비내역서.rpt");
}

QString selection(qint64 customer, const QString &from, const QString &to)
{
    return QStringLiteral("{고객.고객코드} = %1 AND {정비내역.정비일자} >='%2' AND "
                          "{정비내역.정비일자} <= '%3' AND {정비내역.구분} = '1'")
            .arg(customer)
            .arg(from, to);
}

QString formula(const QString &name, const QString &value)
{
    return name + QStringLiteral(" = '") + value + QLatin1Char('\'');
}

void setUp(ReportRunner &runner, const StatementPrintout &p, const DataPaths &paths)
{
    runner.SetDataFile(0, paths.maintenancePath);
    runner.SetDataFile(1, paths.basePath);
    runner.SetDataFile(2, paths.basePath);
    runner.SetReportFile(reportFile());
    runner.SetCopies(p.twoCopies ? 2 : 1);
    runner.SetSortField(0, QStringLiteral("+{정비내역.정비일자}"));
    runner.SetSortField(1, QStringLiteral("+{정비내역.정비코드}"));

    const auto box = [&p](int index) {
        return p.boxes.value(index);
    };
    const StatementTotals &t = p.totals;
    const QList<QPair<QString, QString>> formulas = {
            {QStringLiteral("주행거리"), box(B::Mileage)},
            {QStringLiteral("완료일자"), box(B::Completed)},
            {QStringLiteral("의뢰일자"), box(B::Requested)},
            {QStringLiteral("책임자"), box(B::Mechanic)},
            {QStringLiteral("출고일자"), box(B::Released)},
            {QStringLiteral("소계"), amountText(t.subtotal)},
            {QStringLiteral("부가세"), t.vatApplied ? amountText(t.vat) : QString()},
            {QStringLiteral("합계"), amountText(t.total)},
            // The owner and shop blocks print as the screen shows them, corrections typed
            // into the boxes included.
            {QStringLiteral("차량번호"), box(B::Vehicle)},
            {QStringLiteral("소유자"), box(B::Owner)},
            {QStringLiteral("등록일자"), box(B::Registered)},
            {QStringLiteral("차종"), box(B::Model)},
            {QStringLiteral("주소"), box(B::OwnerAddress)},
            {QStringLiteral("사업자번호"), box(B::BusinessNumber)},
            {QStringLiteral("업체명"), box(B::ShopName)},
            {QStringLiteral("정비업등록번호"), box(B::RepairShopNumber)},
            {QStringLiteral("업체주소"), box(B::ShopAddress)},
    };
    for (int i = 0; i < formulas.size(); ++i)
        runner.SetFormula(i, formula(formulas.at(i).first, formulas.at(i).second));
    runner.SetSelection(selection(p.customer, p.from, p.to));
}

} // namespace StatementReport

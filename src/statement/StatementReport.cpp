/*
 * Configures a ReportRunner for the statement template. setUp sets the template, the store, the
 * copy count and a sort by service date, then line code. It then passes the screen's boxes and the
 * totals as named values, and last the record conditions from conditions.
 */
#include "StatementReport.h"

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

QString templateName()
{
    return QStringLiteral("점검정비내역서");
}

QList<ReportCondition> conditions(qint64 customer, const QString &from, const QString &to)
{
    // line names a column of the 정비내역 table for the two line conditions.
    const auto line = [](const QString &column) {
        return ReportField {QStringLiteral("정비내역"), column};
    };
    // The records are the customer's by code, the service lines dated from..to, and only lines
    // whose 구분 is "1".
    return {ReportCondition::equals({QStringLiteral("고객"), QStringLiteral("고객코드")}, customer),
            ReportCondition::between(line(QStringLiteral("정비일자")), from, to),
            ReportCondition::equals(line(QStringLiteral("구분")), QStringLiteral("1"))};
}

void setUp(ReportRunner &runner, const StatementPrintout &p)
{
    runner.setTemplate(templateName());
    runner.setStore(ReportStore::Maintenance);
    // twoCopies is the only copy choice: two or one.
    runner.SetCopies(p.twoCopies ? 2 : 1);
    runner.setSort({SortField {{QStringLiteral("정비내역"), QStringLiteral("정비일자")}},
                    SortField {{QStringLiteral("정비내역"), QStringLiteral("정비코드")}}});

    // A missing box index gives an empty string through QStringList::value, so a short boxes list
    // prints blanks.
    const auto box = [&p](int index) {
        return p.boxes.value(index);
    };
    const StatementTotals &t = p.totals;
    // VAT is passed blank rather than 0 when not applied, as on the grid's panel.
    const QList<QPair<QString, QString>> values = {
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
    for (const auto &[name, value] : values)
        runner.setValue(name, value);
    runner.setConditions(conditions(p.customer, p.from, p.to));
}

} // namespace StatementReport

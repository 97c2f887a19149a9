/*
 * Builds the report settings behind each inquiry print button and hands them to the report runner.
 * request turns a tab and its boxes into a template, a store, conditions on the records and
 * formula values; dailyList does the same for the daily service list of a period. The search part
 * is chosen per tab first, and the date conditions and values are added after it only when the tab
 * is dated. apply copies an InquiryPrint onto the runner, and run does that and then runs it to
 * the preview.
 */
#include "InquiryPrints.h"

#include "ReportPreview.h"
#include "ReportRunner.h"

namespace {

using C = ReportCondition;

// Stands in the heading values for an empty search box.
const QString kAll = QStringLiteral("전체");

ReportField customer(const QString &column)
{
    return {QStringLiteral("고객"), column};
}

ReportField line(const QString &column)
{
    return {QStringLiteral("정비내역"), column};
}

const ReportField kBalance {QStringLiteral("고객미수금"), QStringLiteral("미수금")};
const ReportField kCompany = customer(QStringLiteral("소속회사"));
const ReportField kDate = line(QStringLiteral("정비일자"));
// Keeps only lines whose 구분 is "1"; the line tabs and the daily list use it, the day tabs do not.
const C kServiceOnly = C::equals(line(QStringLiteral("구분")), QStringLiteral("1"));

QString templateOf(InquiryTab tab)
{
    switch (tab) {
    case InquiryTab::Receivables:
        return QStringLiteral("고객미수현황");
    case InquiryTab::CustomerDays:
        return QStringLiteral("고객판매현황");
    case InquiryTab::CustomerLines:
        return QStringLiteral("고객정비내역");
    case InquiryTab::CompanyReceivables:
        return QStringLiteral("회사미수현황");
    case InquiryTab::CompanyDays:
        return QStringLiteral("회사판매현황");
    case InquiryTab::CompanyLines:
        return QStringLiteral("회사정비내역");
    }
    // Reached only for a value outside the enum: an empty template name.
    return QString();
}

} // namespace

InquiryPrint InquiryPrints::request(InquiryTab tab, const InquirySearch &search)
{
    InquiryPrint p;
    p.templateName = templateOf(tab);
    p.store = ReportStore::Maintenance;
    const QString &text = search.text;
    const bool empty = text.isEmpty();
    // The value the heading shows: the text, or "전체" when the box is empty.
    const QString searched = empty ? kAll : text;
    const bool byVehicle = search.kind == SearchKind::Vehicle;
    const bool knownKind = byVehicle || search.kind == SearchKind::Name;
    QList<C> &c = p.conditions;
    bool dated = true;

    switch (tab) {
    case InquiryTab::Receivables:
        p.store = ReportStore::Base;
        dated = false;
        // With any other kind, tab 0 gets no conditions and no Type value, only its template,
        // store and the cleared dates.
        if (knownKind) {
            const ReportField field = customer(SearchKinds::column(search.kind));
            // Vehicle numbers are found by any part of them, names by their beginning.
            if (empty)
                c << C::notEmpty(field);
            else
                c << (byVehicle ? C::contains(field, text) : C::beginsWith(field, text));
            // Tab 0 drops only zero balances, while tab 3 keeps balances above 0, so a negative
            // balance prints on the one and not the other.
            c << C::notEquals(kBalance, 0);
            p.values.insert(QStringLiteral("Type"), searched);
        }
        // No date of an earlier dated print reaches the receivables.
        p.values.insert(QStringLiteral("XDate"), QVariant());
        p.values.insert(QStringLiteral("EDate"), QVariant());
        break;
    case InquiryTab::CustomerDays:
    case InquiryTab::CustomerLines:
        // An unknown kind leaves the customer tabs without conditions and without the date part.
        dated = knownKind;
        if (!knownKind)
            break;
        // An empty box adds a condition only on tab 1 by name (a non-empty 고객명); by vehicle, or on
        // tab 2, every customer is printed.
        if (!empty)
            c << C::equals(customer(SearchKinds::column(search.kind)), text);
        else if (!byVehicle && tab == InquiryTab::CustomerDays)
            c << C::notEmpty(customer(QStringLiteral("고객명")));
        if (tab == InquiryTab::CustomerLines)
            c << kServiceOnly;
        p.values.insert(QStringLiteral("Name"), searched);
        break;
    case InquiryTab::CompanyReceivables:
        p.store = ReportStore::Base;
        dated = false;
        c << (empty ? C::notEmpty(kCompany) : C::equals(kCompany, text)) << C::greater(kBalance, 0);
        p.values.insert(QStringLiteral("Name"), searched);
        break;
    case InquiryTab::CompanyDays:
    case InquiryTab::CompanyLines:
        c << (empty ? C::notEmpty(kCompany) : C::equals(kCompany, text));
        if (tab == InquiryTab::CompanyLines)
            c << kServiceOnly;
        p.values.insert(QStringLiteral("Name"), searched);
        break;
    }

    // Only the receivables tabs, and customer tabs of an unknown kind, return here.
    if (!dated)
        return p;
    // An empty date box adds no condition and leaves its value as the earlier print set it.
    if (!search.from.isEmpty()) {
        c << C::atLeast(kDate, search.from);
        p.values.insert(QStringLiteral("XDate"), search.from);
    }
    if (!search.to.isEmpty()) {
        c << C::atMost(kDate, search.to);
        p.values.insert(QStringLiteral("EDate"), search.to);
    }
    return p;
}

InquiryPrint InquiryPrints::dailyList(const QString &from, const QString &to)
{
    InquiryPrint p;
    p.templateName = QStringLiteral("일자별정비현황");
    p.store = ReportStore::Maintenance;
    p.conditions = {C::atLeast(kDate, from), C::atMost(kDate, to), kServiceOnly};
    // The period for the heading of the list.
    p.values = {{QStringLiteral("XDate"), from}, {QStringLiteral("EDate"), to}};
    return p;
}

void InquiryPrints::apply(ReportRunner &runner, const InquiryPrint &print)
{
    runner.setTemplate(print.templateName);
    runner.setStore(print.store);
    // Every value in the hash is set, in the hash's order.
    for (auto it = print.values.cbegin(); it != print.values.cend(); ++it)
        runner.setValue(it.key(), it.value());
    runner.setConditions(print.conditions);
}

bool InquiryPrints::run(ReportRunner &runner, const InquiryPrint &print)
{
    apply(runner, print);
    // The destination is set after apply, so apply alone leaves it as the runner had it.
    runner.SetDestination(ReportRunner::ToPreview);
    return runner.RunReport();
}

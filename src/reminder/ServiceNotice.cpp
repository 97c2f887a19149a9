/*
 * Turns one due service into what the reminder list prints: a letter request for the template
 * named by templateName() and the addressee record that address labels take. Both methods are
 * static and read only the DueService passed in.
 */
#include "ServiceNotice.h"

#include "NumberFormat.h"
#include "ReportField.h"

ReportRequest ServiceNotice::request(const DueService &due)
{
    ReportRequest r;
    r.templateName = templateName();
    // The letter's one row is the one whose "정비주기"/"주기코드" pair equals due.rule, so a letter shows
    // the interval of exactly that service's rule.
    r.conditions = {ReportCondition::equals(
            {QStringLiteral("정비주기"), QStringLiteral("주기코드")}, due.rule)};
    // When due.lastKm is zero or negative, lastkm stays empty rather than printing "0km".
    r.values = {{QStringLiteral("name1"), due.name},
                {QStringLiteral("carnum"), due.vehicle},
                {QStringLiteral("service"), due.service},
                {QStringLiteral("lastdate"), due.lastDate},
                {QStringLiteral("lastkm"),
                 due.lastKm > 0
                         ? FormatNumber(due.lastKm, QStringLiteral("#,##0")) + QStringLiteral("km")
                         : QString()},
                {QStringLiteral("duedate"), due.due},
                {QStringLiteral("zipcode"), due.postalCode},
                {QStringLiteral("address"), due.address}};
    return r;
}

ExpiryCustomer ServiceNotice::addressee(const DueService &due)
{
    ExpiryCustomer c;
    c.code = due.customer;
    c.name = due.name;
    c.vehicle = due.vehicle;
    c.postalCode = due.postalCode;
    c.address = due.address;
    return c;
}

#pragma once

#include "ExpiryStore.h"
#include "ReportRequest.h"
#include "ServiceReminders.h"

#include <QString>

// What the reminder list prints for a due service: the letter made by the template
// "정비안내장", and the customer as the address labels take it.
class ServiceNotice
{
public:
    static QString templateName() { return QStringLiteral("정비안내장"); }

    // The letter's settings: name1, carnum, service, lastdate, lastkm ("45,230km" or ""),
    // duedate, zipcode and address; its one row is the service's interval.
    static ReportRequest request(const DueService &due);
    // The addressee of a label.
    static ExpiryCustomer addressee(const DueService &due);
};

/*
 * Fills a report runner with one customer's service history. It loads the customer record first
 * and returns before touching the runner when that fails, so a failed call leaves the runner as it
 * was. Otherwise it sets the template and the maintenance store, filters the lines to that
 * customer with payment lines left out, and sets the owner's values that the template prints above
 * the lines.
 */
#include "VehicleHistory.h"

#include "CustomerStore.h"
#include "LedgerLine.h"
#include "ReportPreview.h"
#include "ReportRunner.h"

bool VehicleHistory::prepare(ReportRunner &runner, Stores &stores, qint64 customer, QString *error)
{
    CustomerStore customers(stores);
    const auto record = customers.load(customer);
    // The store's own error is passed on when it has one; otherwise the fixed not-found text is
    // used.
    if (!record) {
        *error = customers.lastError().isEmpty() ? QStringLiteral("고객을 찾을 수 없습니다.")
                                                 : customers.lastError();
        return false;
    }
    using F = CustomerRecord;
    runner.setTemplate(templateName());
    runner.setStore(ReportStore::Maintenance);
    const auto line = [](const QString &column) {
        return ReportField {QStringLiteral("정비내역"), column};
    };
    // There are two conditions on the same table: the customer code equals `customer`, and the
    // kind is not the text LedgerLine gives for a payment.
    runner.setConditions({ReportCondition::equals(line(QStringLiteral("고객코드")), customer),
                          ReportCondition::notEquals(line(QStringLiteral("구분")),
                                                     LedgerLine::kindText(LineKind::Payment))});
    // The template's own order: by date, and in the order the lines were entered.
    runner.setSort({});
    runner.setValue(QStringLiteral("고객명"), (*record)[F::Name]);
    runner.setValue(QStringLiteral("차량번호"), record->vehicle());
    runner.setValue(QStringLiteral("차량명"), (*record)[F::Model]);
    runner.setValue(QStringLiteral("휴대폰"), (*record)[F::Mobile]);
    runner.setValue(QStringLiteral("주소"), (*record)[F::Address]);
    return true;
}

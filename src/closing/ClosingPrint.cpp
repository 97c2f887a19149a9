/*
 * Turns a DailyClosing into the 일일마감 report. The runner is pointed at the maintenance store, with
 * conditions that select that day's cash lines without a cash receipt. Every figure is passed as a
 * named value: amounts formatted as won with thousands separators, counts as plain numbers.
 */
#include "ClosingPrint.h"

#include "NumberFormat.h"
#include "ReportPreview.h"
#include "ReportRunner.h"

namespace {

QString won(qint64 value)
{
    // The pattern #,##0 gives grouped whole numbers, for example 1234567 as 1,234,567.
    return FormatNumber(value, QStringLiteral("#,##0"));
}

} // namespace

void ClosingPrint::apply(ReportRunner &runner, const DailyClosing &c, std::optional<qint64> counted)
{
    using C = ReportCondition;
    const auto line = [](const char *column) {
        return ReportField {QStringLiteral("정비내역"), QString::fromUtf8(column)};
    };
    const ReportField method = line("결제방법");
    runner.setTemplate(QStringLiteral("일일마감"));
    runner.setStore(ReportStore::Maintenance);
    // The same payments the screen lists: cash (any method but card, transfer and other),
    // no receipt, money taken in.
    runner.setConditions({C::equals(line("정비일자"), c.date),
                          C::equals(line("구분"), QStringLiteral("2")), C::notEquals(method, 2),
                          C::notEquals(method, 3), C::notEquals(method, 4),
                          C::equals(line("현금영수증"), 0), C::greater(line("입금액"), 0)});
    // With no counted cash, 실제현금 and 차액 are empty strings. Otherwise 차액 is counted minus the
    // closing's cash, so 1,050,000 counted against 1,000,000 cash prints 50,000.
    const QHash<QString, QString> values = {
            {QStringLiteral("마감일자"), c.date},
            {QStringLiteral("정비금액"), won(c.amount)},
            {QStringLiteral("할인"), won(c.discount)},
            {QStringLiteral("받을금액"), won(c.due)},
            {QStringLiteral("현금"), won(c.paidIn(PaymentMethod::Cash))},
            {QStringLiteral("카드"), won(c.paidIn(PaymentMethod::Card))},
            {QStringLiteral("계좌이체"), won(c.paidIn(PaymentMethod::Transfer))},
            {QStringLiteral("기타"), won(c.paidIn(PaymentMethod::Other))},
            {QStringLiteral("입금합계"), won(c.paid)},
            {QStringLiteral("영수증건수"), QString::number(c.receiptCount)},
            {QStringLiteral("영수증금액"), won(c.receiptAmount)},
            {QStringLiteral("미발급건수"), QString::number(c.unreceiptedCount)},
            {QStringLiteral("미발급금액"), won(c.unreceiptedAmount)},
            {QStringLiteral("고객수"), QString::number(c.customers)},
            {QStringLiteral("차량수"), QString::number(c.vehicles)},
            {QStringLiteral("전미수"), won(c.openingReceivable)},
            {QStringLiteral("당미수"), won(c.closingReceivable)},
            {QStringLiteral("실제현금"), counted ? won(*counted) : QString()},
            {QStringLiteral("차액"), counted ? won(*counted - c.cash()) : QString()},
    };
    // Each key of the hash is handed over once, in the hash's own unspecified order.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        runner.setValue(it.key(), it.value());
}

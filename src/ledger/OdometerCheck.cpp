/*
 * Builds the confirmation question for a line's odometer reading before it is stored. question
 * reads the vehicle's other readings and lets ServiceDuePrediction::doubt judge the new one,
 * returning a question for a reading lower than the last or too far above it. confirm asks only
 * when there is a question.
 */
#include "OdometerCheck.h"

#include "DateUtil.h"
#include "LedgerLine.h"
#include "NumberFormat.h"
#include "Prompter.h"
#include "ServiceReminders.h"

QString OdometerCheck::question(ServiceReminders &reminders, const LedgerLine &line)
{
    // Payments, lines without a reading and lines without a customer are never checked.
    if (line.isPayment() || line.mileage <= 0 || line.customer == 0)
        return QString();
    // Without the other readings nothing can be said; the line is stored as typed.
    const auto others = reminders.readings(line.customer, line.lineCode);
    // A failed read of the other readings gives no question, so the line is stored as typed.
    if (!others)
        return QString();
    OdometerReading previous;
    // The line's date and mileage form the reading under test; doubt fills previous with the
    // reading it was compared against, which the messages then quote.
    const OdometerReading reading {DateFromText(line.date), line.mileage};
    switch (ServiceDuePrediction::doubt(*others, reading, &previous)) {
    case ServiceDuePrediction::Doubt::None:
        return QString();
    case ServiceDuePrediction::Doubt::Lower:
        return QStringLiteral("주행거리가 지난번(%1km)보다 적습니다. 그대로 저장할까요?")
                .arg(FormatNumber(previous.km, QStringLiteral("#,##0")));
    case ServiceDuePrediction::Doubt::TooFar:
        return QStringLiteral("주행거리가 지난번(%1km, %2)보다 하루 %3km 넘게 늘었습니다. "
                              "그대로 저장할까요?")
                .arg(FormatNumber(previous.km, QStringLiteral("#,##0")), DateText(previous.date),
                     FormatNumber(ServiceDuePrediction::kMaxDailyKm, QStringLiteral("#,##0")));
    }
    // Reached only for a Doubt value outside the cases above; it asks nothing.
    return QString();
}

bool OdometerCheck::confirm(Prompter &prompter, ServiceReminders &reminders, const LedgerLine &line)
{
    const QString text = question(reminders, line);
    // The short-circuit means no dialog opens when there is no question; otherwise the user's
    // answer decides.
    return text.isEmpty() || AskYesNo(prompter, text, QStringLiteral("주행거리 확인"), false);
}

#pragma once

#include "DailyClosing.h"

#include <optional>

class ReportRunner;

// The print-out of the day's closing ("일일마감"): the figures as formula values, the cash
// payments of the day without a cash receipt as its records.
namespace ClosingPrint {
// Hands the closing to the report component; counted is the cash counted in the drawer,
// when it was entered.
void apply(ReportRunner &runner, const DailyClosing &closing, std::optional<qint64> counted);
} // namespace ClosingPrint

/*
 * Shows monthly service amounts and payments as two bar sets that share a category axis of month
 * labels and a value axis in 만원. The constructor builds the chart once, and setMonths replaces the
 * data and rescales the axis on every call.
 */
#include "DashboardChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QValueAxis>

#include <cmath>

namespace {

// Won per 만원.
constexpr double kManWon = 10000.0;

} // namespace

DashboardChart::DashboardChart(QWidget *parent)
    : QChartView(parent)
    , m_amounts(new QBarSet(QStringLiteral("정비금액")))
    , m_payments(new QBarSet(QStringLiteral("입금액")))
    , m_months(new QBarCategoryAxis)
    , m_values(new QValueAxis)
{
    setObjectName(QStringLiteral("chart월별"));
    setRenderHint(QPainter::Antialiasing);
    m_amounts->setColor(QColor(5, 126, 128));
    m_payments->setColor(QColor(240, 160, 60));
    auto *series = new QBarSeries;
    series->append(m_amounts);
    series->append(m_payments);
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(QStringLiteral("최근 12개월 정비금액과 입금액 (만원)"));
    chart->addAxis(m_months, Qt::AlignBottom);
    chart->addAxis(m_values, Qt::AlignLeft);
    series->attachAxis(m_months);
    series->attachAxis(m_values);
    m_values->setLabelFormat(QStringLiteral("%.0f"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundRoundness(0);
    setChart(chart);
    setMinimumHeight(220);
}

void DashboardChart::setMonths(const QList<MonthTotals> &months)
{
    // Emptied first, so repeated calls do not pile up bars.
    m_amounts->remove(0, m_amounts->count());
    m_payments->remove(0, m_payments->count());
    QStringList labels;
    double top = 0;
    double bottom = 0; // below 0 only for a month of refunds
    for (const MonthTotals &m : months) {
        // "2026.03" shows as "3월"; the title gives the years.
        labels << QStringLiteral("%1월").arg(m.month.mid(5, 2).toInt());
        // Rounded to whole 만원: 1,234,567 won becomes 123.
        const double amount = std::round(double(m.amount) / kManWon);
        const double paid = std::round(double(m.paid) / kManWon);
        m_amounts->append(amount);
        m_payments->append(paid);
        top = std::max({top, amount, paid});
        bottom = std::min({bottom, amount, paid});
    }
    // With no months the previous title stays.
    if (!months.isEmpty()) {
        chart()->setTitle(QStringLiteral("최근 %1개월 정비금액과 입금액 (만원, %2 ~ %3)")
                                  .arg(months.size())
                                  .arg(months.first().month, months.last().month));
    }
    m_months->clear();
    m_months->append(labels);
    // Ten percent headroom above and below; 500 at most gives 550 before rounding. When nothing is
    // above 0 the top is 1, so the range is never empty.
    m_values->setRange(bottom * 1.1, top > 0 ? top * 1.1 : 1);
    // Widens the range to round tick values.
    m_values->applyNiceNumbers();
}

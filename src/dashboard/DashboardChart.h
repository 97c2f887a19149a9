#pragma once

#include "DashboardFigures.h"

#include <QChartView>

class QBarSet;
class QBarCategoryAxis;
class QValueAxis;

// The last months' service amounts and payments as bars side by side, in 만원.
class DashboardChart : public QChartView
{
    Q_OBJECT
public:
    explicit DashboardChart(QWidget *parent = nullptr);

    void setMonths(const QList<MonthTotals> &months);
    QBarSet *amounts() const { return m_amounts; }
    QBarSet *payments() const { return m_payments; }

private:
    QBarSet *m_amounts;
    QBarSet *m_payments;
    QBarCategoryAxis *m_months;
    QValueAxis *m_values;
};

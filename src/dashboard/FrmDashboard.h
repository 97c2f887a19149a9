#pragma once

#include "DashboardStore.h"

#include <QHash>
#include <QWidget>

class DashboardChart;
class Grid;
class QLabel;
class QPushButton;
struct AppContext;

// frm현황판 ("현황판"), the owner's dashboard: today's and this month's service amounts and
// payments, what customers owe and for how long, who owes most and longest (a double click
// opens the ledger on them), the last 12 months as bars and the services due this week.
// What reads many lines (the chart's months: every line of the year, and the services due)
// is filled just after the rest has been shown.
class FrmDashboard : public QWidget
{
    Q_OBJECT
public:
    enum BalanceColumn { Vehicle = 1, Name, Owed, Days };
    enum DueColumn { DueDate = 1, DueVehicle, DueName, DueItem, DueMobile };
    static constexpr int kListRows = 8;

    explicit FrmDashboard(AppContext &context, QWidget *parent = nullptr);

    // The figure shown under a name such as "오늘정비금액" (objectName "lbl" + name).
    QString figure(const QString &name) const;
    Grid *largestGrid() const { return m_largest; }
    Grid *oldestGrid() const { return m_oldest; }
    Grid *dueGrid() const { return m_due; }
    DashboardChart *chart() const { return m_chart; }
    // Whether the chart and the lists filled after the first paint are there.
    bool complete() const { return m_complete; }

public slots:
    // Reads every figure again: those shown at once, then the slower lists.
    void refresh();
    void fillSlowLists();
    // What another screen changed may show here: read again now or when next in front.
    void otherScreenClosed();

private:
    QLabel *addFigure(const QString &name);
    QDate shownDay() const;
    // The active window of the work area (or in no work area).
    bool inFront() const;
    void showBalances(Grid *grid, const QList<Balance> &balances, QList<qint64> &customers);
    void openLedger(const QList<qint64> &customers, int row);
    void failed(const QString &error);

    AppContext &m_context;
    DashboardStore m_store;
    QLabel *m_day;
    QLabel *m_dueTitle = nullptr;
    DashboardChart *m_chart;
    Grid *m_largest;
    Grid *m_oldest;
    Grid *m_due;
    QPushButton *m_refresh;
    QPushButton *m_close;
    QHash<QString, QLabel *> m_figures;
    QList<qint64> m_largestCustomers;
    QList<qint64> m_oldestCustomers;
    bool m_open = false;
    bool m_complete = false;
    bool m_slowPending = false;
    bool m_stale = false;
};

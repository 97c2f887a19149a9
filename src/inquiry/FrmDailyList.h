#pragma once

#include "InquiryService.h"
#include "ReportPreview.h"
#include "ReportRunner.h"

#include <QDate>
#include <QWidget>

#include <memory>

class Grid;
class GridFill;
class Progress;
class QLabel;
class QLineEdit;
class QPushButton;
struct AppContext;

// Frm일자별정비현황 ("일자별 정비현황"): every service line of a period in date order with the
// vehicle, the amount, the customer and the mechanic, and its print-out.
class FrmDailyList : public QWidget
{
    Q_OBJECT
public:
    enum Column { Date = 1, Vehicle, Text, Amount, Customer, Mechanic };
    static constexpr int kMinRows = 50;

    // today: the day the period starts from (the Monday of its week to today).
    explicit FrmDailyList(AppContext &context, const QDate &today = QDate::currentDate(),
                          QWidget *parent = nullptr);

    Grid *grid() const { return m_grid; }
    QLineEdit *fromBox() const { return m_from; }
    QLineEdit *toBox() const { return m_to; }
    GridFill *listFill() const { return m_fill; }
    ReportRunner &report() { return m_report; }
    void setProgress(Progress *progress) { m_progress = progress; }

    // 조회(&F) and 출력(&P). The first rows show at once, the rest while the window stays
    // responsive (Esc stops); the count and total show for the whole period only.
    void list();
    void print();

    // The first day of the period a screen opened on `today` shows: the Monday of its week.
    static QDate periodStart(const QDate &today);

private:
    Progress *progress();
    void listed(bool complete);

    AppContext &m_context;
    InquiryService m_service;
    ReportRunner m_report;
    QLineEdit *m_from;
    QLineEdit *m_to;
    Grid *m_grid;
    GridFill *m_fill;
    std::shared_ptr<DailyTally> m_tally;
    QLabel *m_total;
    QPushButton *m_dateButton;
    QPushButton *m_view;
    QPushButton *m_print;
    QPushButton *m_close;
    Progress *m_progress = nullptr;
    Progress *m_ownProgress = nullptr;
    bool m_open = false;
};

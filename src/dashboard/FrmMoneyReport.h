#pragma once

#include "DashboardStore.h"
#include "ExcelExportSetup.h"
#include "ReportPreview.h"
#include "ReportRunner.h"

#include <QWidget>

class Grid;
class QLabel;
class QLineEdit;
class QPushButton;
struct AppContext;

// The two money reports on a screen of their own: "월별 매출" (each month's service amounts
// and payments by method) and "미수금 경과" (every customer who owes, oldest first, by age
// group). The rows are computed here and handed to the report engine as they are shown;
// preview, printer and the spreadsheet export print the same rows.
class FrmMoneyReport : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Sales, Ageing };

    FrmMoneyReport(AppContext &context, Kind kind, QWidget *parent = nullptr);

    Grid *grid() const { return m_grid; }
    QLineEdit *fromBox() const { return m_from; }
    QLineEdit *toBox() const { return m_to; }
    ReportRunner &report() { return m_report; }
    ExcelExportSetup &exportSetup() { return m_exportSetup; }
    // The rows shown, as the report engine gets them.
    ReportRows reportRows() const;

    // 조회(&F), 미리보기(&V), 출력(&P), Excel변환(&E).
    bool list();
    bool print(int destination);
    void exportSheet();

private:
    QString templateName() const;
    QString title() const;

    AppContext &m_context;
    Kind m_kind;
    DashboardStore m_store;
    ReportRunner m_report;
    ExcelExportSetup m_exportSetup;
    QLineEdit *m_from = nullptr;
    QLineEdit *m_to = nullptr;
    QLabel *m_day = nullptr;
    Grid *m_grid;
    QPushButton *m_view;
    QPushButton *m_preview;
    QPushButton *m_print;
    QPushButton *m_excel;
    QPushButton *m_close;
    QList<MonthSales> m_months;
    QList<Balance> m_balances;
    QString m_shownDay;
    bool m_open = false;
};

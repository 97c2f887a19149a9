#pragma once

#include "CustomerStore.h"
#include "ExcelExportSetup.h"
#include "ReportPreview.h"
#include "ReportRunner.h"
#include "StatementStore.h"

#include <QWidget>

class FrmProgress;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class StatementBoxes;
class StatementGrid;
struct AppContext;

// frm정비내역서, "정비내역서": the inspection and maintenance statement of one customer and
// one period. The owner and shop blocks, the customer search, the period, the customer's
// service lines with their status (the only thing stored from here), subtotal, VAT and
// total; printed through the "점검정비내역서" template or exported to a spreadsheet.
class FrmStatement : public QWidget
{
    Q_OBJECT
public:
    explicit FrmStatement(AppContext &context, QWidget *parent = nullptr);

    StatementBoxes *boxes() const { return m_boxes; }
    StatementGrid *lines() const { return m_lines; }
    // The report component; the screen sets no destination, so a caller may.
    ReportRunner &report() { return m_report; }
    ExcelExportSetup &exportSetup() { return m_exportSetup; }
    // The customer of the statement (Text3), 0 when none is chosen.
    qint64 customer() const;

    // Opened from the ledger: boxes 0 to 4 and Text3 from the customer, the grid focused on
    // its first cell; customer 0 only shows the screen.
    void openFor(qint64 customer);
    // Enter in the search text.
    void search();
    // 조회(&F), 신규(&N), 출력(&P), Excel변환(&E).
    void loadLines();
    void newStatement();
    void print();
    void exportLines();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void open();
    void buildLayout();
    // The status bar says when another PC changed the customer on screen.
    void tellChangedElsewhere(const QObject *origin);
    void showCustomer(const CustomerRecord &record);
    // The period as dates; false (after the message, the focus on the box) when one is no
    // date.
    bool period(QString *from, QString *to);
    bool periodBoxLeft(QLineEdit *box);
    void closeScreen();

    AppContext &m_context;
    StatementStore m_store;
    CustomerStore m_customers;
    StatementBoxes *m_boxes;
    StatementGrid *m_lines;
    QComboBox *m_kind;
    QLineEdit *m_searchText;
    QLineEdit *m_code;
    QLineEdit *m_from;
    QLineEdit *m_to;
    QCheckBox *m_copies;
    QPushButton *m_load;
    QPushButton *m_new;
    QPushButton *m_print;
    QPushButton *m_export;
    QPushButton *m_close;
    ReportRunner m_report;
    FrmProgress *m_progress;
    ExcelExportSetup m_exportSetup;
    QString m_periodBefore; // a period box's text when it got the focus
    bool m_checkingPeriod = false;
};

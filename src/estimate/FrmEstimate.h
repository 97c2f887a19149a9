#pragma once

#include "EstimateStore.h"
#include "ReportPreview.h"
#include "ReportRunner.h"

#include <QVector>
#include <QWidget>

class EstimateGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
struct AppContext;

// frm견적서 ("견적서 작성"): a repair estimate for a customer's vehicle. Four header fields
// (objInData_0 .. objInData_3), the rows (EstimateGrid), the total in figures (objTotal) and
// in words (sp한글), and the printed estimate made from the work table 견적서. An estimate
// can be kept and opened again, and an accepted one becomes service lines of the customer
// whose vehicle it is.
class FrmEstimate : public QWidget
{
    Q_OBJECT
public:
    enum Field { CustomerName = 0, Date = 1, Vehicle = 2, Model = 3, FieldCount = 4 };

    explicit FrmEstimate(AppContext &context, QWidget *parent = nullptr);

    QLineEdit *field(int index) const { return m_fields.at(index); }
    EstimateGrid *rows() const { return m_rows; }
    ReportRunner &report() { return m_report; }
    // The key of the kept estimate on the screen, 0 while it was never saved.
    qint64 estimateCode() const { return m_code; }

    // What the screen holds, as it would be kept or printed.
    Estimate estimate() const;
    void showEstimate(const Estimate &estimate);

    // The buttons.
    void newEstimate(); // 신규(&N)
    void print(); // 출력(&P)
    void save(); // 저장(&S)
    void open(); // 불러오기(&O)
    void toLedger(); // 정비내역으로(&L); asks again (No first) when the rows went before

    // Recomputes objTotal and sp한글 from the amounts of every row.
    void recomputeTotals();
    // 정비내역으로 works while the vehicle number is that of exactly one customer. Typing in
    // the vehicle number asks again once the typing pauses.
    void refreshLedgerButton();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The kept estimate was saved elsewhere since it was read here: reload or keep the
    // screen, as the user says.
    void staleSave();
    void buildLayout();
    bool fieldKey(int index, int key);
    void fieldFocused(int index);
    void normaliseDate();
    void dateLeft();
    // The estimate date as printed or kept: the working date when empty, normalised when
    // typed; false after the message when it is no date.
    bool takeDate();
    void finishEditing();

    AppContext &m_context;
    EstimateStore m_store;
    ReportRunner m_report;
    QVector<QLineEdit *> m_fields;
    EstimateGrid *m_rows;
    QLabel *m_total;
    QLabel *m_words;
    QPushButton *m_new;
    QPushButton *m_open;
    QPushButton *m_save;
    QPushButton *m_ledger;
    QPushButton *m_print;
    QPushButton *m_exit;
    QTimer *m_vehicleTyped;
    qint64 m_code = 0;
    qint64 m_version = 0; // the kept estimate's row version the screen was read or saved at
    QString m_ledgerDate; // where the rows went, as the kept estimate says (Estimate)
    qint64 m_ledgerCustomer = 0;
    bool m_storeOpen = false;
};

#pragma once

#include "ReportPreview.h"
#include "ReportRunner.h"
#include "StatementStore.h"

#include <QObject>
#include <QVector>

class QFrame;
class QLineEdit;
class QPushButton;
class QWidget;
struct AppContext;

// The ledger's print-outs for the customer at the counter: the receipt statement panel
// ss영수증 (issue date and period, Text3_0 .. Text3_2) printing the customer's lines and
// payments with the balance brought forward and the balance due through the "영수증"
// template, and the hand-over to the maintenance statement (내역서).
class LedgerPrintouts : public QObject
{
    Q_OBJECT
public:
    enum DateField { IssueDate = 0, FirstDate, LastDate };

    // Works the two buttons of the ledger; the panel floats over the screen below them.
    LedgerPrintouts(QWidget *screen, AppContext &context, QPushButton *receipt,
                    QPushButton *statement);

    QFrame *panel() const { return m_panel; }
    QLineEdit *dateField(int index) const { return m_dates.at(index); }
    // The customer at the counter (0 = none), as the ledger hands it over.
    void setCustomer(qint64 customer) { m_customer = customer; }
    // The receipt's report component; the ledger sets no destination, so a caller may.
    ReportRunner &report() { return m_report; }

    // The records of the receipt: the customer's lines of the period.
    static QList<ReportCondition> conditions(qint64 customer, const QString &first,
                                             const QString &last);

    // 영수증(&K): the panel with today's dates; nothing without a customer.
    void showPanel();
    // 취소(&C).
    void hidePanel();
    // 확인(&T): prints and hides the panel; false (the panel stays) after a message.
    bool printReceipt();
    // 내역서(&P): the maintenance statement, filled with the customer when there is one.
    void openStatement();
    // Ctrl+H: the change record of the customer's records (every change without one).
    void openChangeRecord();
    // 이력서(&R) and F11: the vehicle's service history (차량정비이력서) to the preview, from
    // where it is printed or saved as PDF; nothing without a customer. False after a message.
    bool printHistory();
    void setHistoryButton(QPushButton *button);
    // The history's report component (tests send it elsewhere than the preview).
    ReportRunner &historyReport() { return m_history; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPanel();
    void placePanel();
    void showError(int number, const QString &text);

    QWidget *m_screen;
    AppContext &m_context;
    QPushButton *m_receipt;
    QFrame *m_panel;
    QVector<QLineEdit *> m_dates;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    ReportRunner m_report;
    ReportRunner m_history;
    StatementStore m_store;
    qint64 m_customer = 0;
};

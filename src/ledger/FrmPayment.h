#pragma once

#include "PaymentMethod.h"

#include <QDialog>

class Grid;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
struct AppContext;

// frm입금, "입금": the payment date, amount and method. Opens with the working date, the
// suggested amount (the current balance) and 현금; a cash payment may note its cash receipt.
// 확인 hands all back, 닫기 records nothing.
class FrmPayment : public QDialog
{
    Q_OBJECT
public:
    FrmPayment(AppContext &context, const QString &suggestion, QWidget *parent = nullptr);

    QString date() const;
    QString amount() const;
    PaymentTerms terms() const;
    void setMethod(PaymentMethod method);
    Grid *grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confirm();
    void methodChanged();

    AppContext &m_context;
    QString m_suggestion;
    Grid *m_grid;
    QButtonGroup *m_methods;
    QCheckBox *m_receipt;
    QLineEdit *m_receiptNumber;
    QPushButton *m_ok;
    QPushButton *m_exit;
    bool m_prepared = false;
};

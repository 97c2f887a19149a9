#pragma once

#include "PrintDialogs.h"

#include <QDialog>

#include <optional>

class Prompter;
class QCheckBox;
class QLineEdit;
class QPushButton;

// FrmTongJang, "통장출력": the period of the service lines to print into the bankbook, the
// number of the period's first line to print and the destination. 출력 hands them back,
// 취소 and the window's frame nothing.
class FrmTongJang : public QDialog
{
    Q_OBJECT
public:
    FrmTongJang(Prompter &prompter, const BankbookQuery &query, QWidget *parent = nullptr);

    std::optional<BankbookRange> range() const { return m_range; }

    QLineEdit *dateField(int index) const { return index == 0 ? m_from : m_to; }
    QLineEdit *startLineField() const { return m_startLine; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void confirm();
    // The typed date, or "" when it is no date (after a message, the field focused).
    QString checkedDate(QLineEdit *field);

    Prompter &m_prompter;
    QLineEdit *m_from;
    QLineEdit *m_to;
    QLineEdit *m_startLine;
    QCheckBox *m_pdf;
    QPushButton *m_print;
    QPushButton *m_cancel;
    std::optional<BankbookRange> m_range;
    bool m_shown = false;
};

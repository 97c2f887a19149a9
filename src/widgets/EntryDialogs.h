#pragma once

#include "PaymentMethod.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// What frm입금 confirmed: the date and the amount as typed, and how it was paid.
struct PaymentEntry
{
    QString date;
    QString amount;
    PaymentTerms terms;
};

// The small windows in which the user enters a value for a screen: a code name, a part, a
// payment, the customer's memo, the choice of a kept estimate, and a file or folder to read.
class EntryDialogs
{
public:
    virtual ~EntryDialogs() = default;

    // frm참조: a new or changed code name (CodeEntryText); nullopt when nothing was entered.
    virtual std::optional<QString> enterCode(const QString &caption, const QString &text,
                                             QWidget *parent)
            = 0;
    // frm부품수정: the five values of a part (PartEditBuffer: name, 규격, unit, selling and
    // purchase price), nullopt when nothing was entered.
    virtual std::optional<QStringList> editPart(const QString &caption, const QStringList &values,
                                                QWidget *parent)
            = 0;
    // frm입금 with the suggested amount (PaymentSuggestion).
    virtual std::optional<PaymentEntry> askPayment(const QString &suggestion, QWidget *parent) = 0;
    // frm메모장 on the customer's memo.
    virtual void editMemo(qint64 customer, QWidget *parent) = 0;
    // The list of kept estimates, searched by vehicle number or customer name: the key of
    // the estimate to open.
    virtual std::optional<qint64> pickEstimate(const QString &search, QWidget *parent) = 0;
    // The system's window for a file to read (filter as "이름 (*.csv *.xlsx)") or a folder;
    // an empty text when the user chose nothing.
    virtual QString chooseFileToRead(const QString &title, const QString &filter, QWidget *parent)
            = 0;
    virtual QString chooseFolder(const QString &title, QWidget *parent) = 0;
};

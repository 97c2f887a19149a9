#pragma once

#include "AddressChoice.h"
#include "PartRecord.h"
#include "SearchKind.h"
#include "Settings.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// Who opened a look-up, where the look-up behaves differently for its caller: the customer
// look-up makes its choice the ledger's current customer only for the ledger, and the
// address list hands its choice back only to the ledger and the shop information.
enum class LookupCaller { Ledger, ShopInformation, Statement };

// frm기타자료조회: the codes of a category whose name begins with prefix ("" = all).
struct CodeQuery
{
    QString category; // CodeCategory
    QString prefix; // LookupSearchText
};

// frm정비부품조회: the catalogue items whose name begins with prefix ("" = all).
struct PartQuery
{
    QString prefix; // LookupSearchText
};

// frm고객조회 and frm고객조회2: the customers of a search kind and text.
struct CustomerQuery
{
    SearchKind kind = SearchKind::Vehicle; // CustomerSearchKind
    QString text; // CustomerSearchText
    LookupCaller caller = LookupCaller::Ledger;
};

// frm주소: the postal addresses whose 동면 contains text.
struct AddressQuery
{
    QString text; // AddressSearchText
    LookupCaller caller = LookupCaller::Ledger;
};

// What frm입금 confirmed: the date and the amount as typed.
struct PaymentEntry
{
    QString date;
    QString amount;
};

// FrmTongJang, "통장출력": the period opens on today, the destination on the last one used.
struct BankbookQuery
{
    QString today; // "yyyy.mm.dd"
    bool toPdf = false;
};

// What FrmTongJang confirmed with 출력: the period's dates, the number of the period's first
// line to print (1 = from the first) and the destination.
struct BankbookRange
{
    QString from;
    QString to;
    int startLine = 1;
    bool toPdf = false;
};

// Every modal window a screen opens. The inputs are parameters, the result is the return
// value: nullopt when the window was closed without a choice. The application shows the
// real windows; tests answer with a scripted stand-in.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Look-ups.
    virtual std::optional<QString> pickCode(const CodeQuery &query, QWidget *parent) = 0;
    virtual std::optional<PartRecord> pickPart(const PartQuery &query, QWidget *parent) = 0;
    // The chosen customer's 고객코드 (0 for a row without a customer).
    virtual std::optional<qint64> pickCustomer(const CustomerQuery &query, QWidget *parent) = 0;
    // The chosen row's value of the searched column (CustomerPickResult).
    virtual std::optional<QString> pickCustomerValue(const CustomerQuery &query, QWidget *parent)
            = 0;
    // No match: the list says so and hands back nothing; one match is handed back without a
    // list.
    virtual std::optional<AddressChoice> pickAddress(const AddressQuery &query, QWidget *parent)
            = 0;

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
    // FrmTongJang; nullopt for 취소 and for a window closed by its frame.
    virtual std::optional<BankbookRange> askBankbookRange(const BankbookQuery &query,
                                                          QWidget *parent)
            = 0;
    // FrmMargin on the print margins of a kind of document; true when 설정 stored them.
    virtual bool editMargins(Settings::DocumentKind kind, QWidget *parent) = 0;

    // The start-up and the exit of the main window: the login (true when accepted), the
    // notice window, the shop record while it is missing, and the backup question (one of
    // the answers of the backup module).
    virtual bool login(QWidget *parent) = 0;
    virtual void showStartNotice(QWidget *parent) = 0;
    virtual void enterShopInformation(QWidget *parent) = 0;
    virtual int chooseBackup(QWidget *parent) = 0;
};

#pragma once

#include "AddressChoice.h"
#include "PartRecord.h"
#include "SearchKind.h"

#include <QString>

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

// frm주소: the postal addresses found by text, as an address (a road, town or building) or,
// with byCode, as a postal code.
struct AddressQuery
{
    QString text; // AddressSearchText
    LookupCaller caller = LookupCaller::Ledger;
    bool byCode = false;
};

// The look-up lists a screen opens on a field: the inputs are parameters, the choice is the
// return value, nullopt when the list was closed without one.
class LookupDialogs
{
public:
    virtual ~LookupDialogs() = default;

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
};

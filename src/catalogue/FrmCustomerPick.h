#pragma once

#include "CustomerStore.h"
#include "ListPrintRequest.h"
#include "LookupDialogs.h"
#include "PickWindow.h"

#include <optional>

class QPushButton;
struct AppContext;

// frm고객조회 ("고객조회"): the customers matching the query's search kind and text, for the
// ledger and the maintenance statement. Picking hands back the row's 고객코드 (0 for a row
// without a customer); the opener decides what becomes of it. It can print the customers
// listed.
class FrmCustomerPick : public PickWindow
{
    Q_OBJECT
public:
    enum Column { Name = 1, Vehicle, Model, Code };

    FrmCustomerPick(AppContext &context, const CustomerQuery &query, QWidget *parent = nullptr);

    // Enables the print button.
    void setListPrinter(ListPrinter printer);

    // 조건검색: opens the store and lists the customers; false when the store does not open.
    bool load();

    std::optional<qint64> choice() const { return m_choice; }

    void pick(int row) override;
    void printList();

private:
    AppContext &m_context;
    CustomerStore m_store;
    CustomerQuery m_query;
    QPushButton *m_ok;
    QPushButton *m_exit;
    QPushButton *m_print;
    ListPrinter m_printer;
    std::optional<qint64> m_choice;
};

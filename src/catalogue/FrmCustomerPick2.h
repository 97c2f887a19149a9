#pragma once

#include "CustomerStore.h"
#include "LookupDialogs.h"
#include "PickWindow.h"

#include <optional>

class QPushButton;
struct AppContext;

// frm고객조회2 ("고객조회"): customers by 차량번호, 고객명 or 소속회사 for the per-customer
// inquiry. Picking hands back the searched column's value of the row;
// "닫기(&K)" hands back nothing.
class FrmCustomerPick2 : public PickWindow
{
    Q_OBJECT
public:
    enum Column { Name = 1, Vehicle, Company, Model };

    FrmCustomerPick2(AppContext &context, const CustomerQuery &query, QWidget *parent = nullptr);

    // 조건검색: opens the store and lists the customers; false when the store does not open.
    bool load();

    // The picked value; nullopt when closed without a pick or when the row was empty.
    std::optional<QString> choice() const { return m_choice; }

    // 고객검색: with a search kind other than the three nothing happens and the list stays.
    void pick(int row) override;

    void reject() override;

private:
    AppContext &m_context;
    CustomerStore m_store;
    CustomerQuery m_query;
    QPushButton *m_ok;
    QPushButton *m_exit;
    std::optional<QString> m_choice;
};

#pragma once

#include "EstimateStore.h"

#include "PickWindow.h"

#include <optional>

class QLineEdit;
class QPushButton;
struct AppContext;

// frm견적서목록 ("견적서 불러오기"): the kept estimates, newest first, searched by vehicle
// number or customer name. Enter or a double click on a row, or 불러오기, hands back its key;
// 삭제 (or F4) removes a kept estimate after the question.
class FrmEstimateList : public PickWindow
{
    Q_OBJECT
public:
    enum Column { Date = 1, Vehicle, CustomerName, Model, Total, Code };

    FrmEstimateList(AppContext &context, const QString &search, QWidget *parent = nullptr);

    // Opens the store and lists the estimates of the search; false when the store does not
    // open.
    bool load();
    // Lists the estimates matching the search field.
    void search();
    void pick(int row) override;
    void deleteActiveRow();

    QLineEdit *searchField() const { return m_search; }
    std::optional<qint64> choice() const { return m_choice; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AppContext &m_context;
    EstimateStore m_store;
    QLineEdit *m_search;
    QPushButton *m_find;
    QPushButton *m_ok;
    QPushButton *m_delete;
    QPushButton *m_exit;
    std::optional<qint64> m_choice;
};

#pragma once

#include "ExpiryStore.h"

#include <QWidget>

class Grid;
class GridFill;
class QComboBox;
class QLineEdit;
class QPushButton;
struct AppContext;

// frm보검변경 ("보험/검사일자 변경"): customers with an expiry date, found by vehicle number
// or name, whose insurance and inspection dates are changed in the list and stored at once.
class FrmExpiryChange : public QWidget
{
    Q_OBJECT
public:
    // Grid columns, in the order of ExpiryStore::changeColumns().
    enum Column {
        Name = 1,
        Vehicle,
        Insurer,
        InsuranceExpiry,
        InspectionExpiry,
        FirstHidden,
        Code = 18
    };
    static constexpr int kMinRows = 40;

    explicit FrmExpiryChange(AppContext &context, QWidget *parent = nullptr);

    Grid *grid() const { return m_grid; }
    // The running or last fill of the list.
    GridFill *listFill() const { return m_fill; }
    QComboBox *fieldBox() const { return m_field; }
    QLineEdit *wordBox() const { return m_word; }

    // 보험검사검색.
    void 보험검사검색();
    // 검색어(&W).
    void newSearch();
    // 보험검사수정: stores the date of the column in row r; false after a message.
    bool 보험검사수정(int col, int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onEditStarted(int col, int row);
    void onEditEnded(int col, int row, bool changed);
    void storedCustomerChanged(qint64 customer, const QObject *origin);

    AppContext &m_context;
    ExpiryStore m_store;
    QComboBox *m_field;
    QLineEdit *m_word;
    QPushButton *m_search;
    QPushButton *m_newSearch;
    QPushButton *m_close;
    Grid *m_grid;
    GridFill *m_fill;
    QString m_editCode; // 고객코드 of the row whose cell is being edited
    QString m_editOld; // the cell's text before the edit
    bool m_open = false;
};

#pragma once

#include "ExpiryPrintout.h"
#include "ExpiryStore.h"

#include <QWidget>

class Grid;
class GridFill;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct AppContext;

// frm보검조회 ("보험/검사만기 조회"): the customers whose insurance or inspection expires in
// a period, with a part of their vehicle number, and their address labels and notice
// letters.
class FrmExpiryInquiry : public QWidget
{
    Q_OBJECT
public:
    enum Column { Name = 1, Vehicle, Insurer, InsuranceExpiry, InspectionExpiry, Code };
    static constexpr int kMinRows = 40;

    explicit FrmExpiryInquiry(AppContext &context, QWidget *parent = nullptr);

    Grid *grid() const { return m_grid; }
    // The running or last fill of the list.
    GridFill *listFill() const { return m_fill; }
    QComboBox *kindBox() const { return m_kind; }
    QLineEdit *vehicleBox() const { return m_vehicle; }
    QLineEdit *fromBox() const { return m_from; }
    QLineEdit *toBox() const { return m_to; }
    QCheckBox *pdfBox() const { return m_pdf; }
    ExpiryPrintout &printout() { return m_printout; }
    // The customers of the last search read so far, in the list's order.
    const QList<ExpiryCustomer> &found() const { return m_found; }

    // 보험검사검색: the list of the kind, vehicle fragment and period.
    void 보험검사검색();
    // 검색어(&W): the search fields emptied, the kind chosen again.
    void newSearch();
    // 출력(&P): labels and letters, each after its question.
    void print();
    // 여백(&M): the labels' margins.
    void editMargins();
    // 닫기(&K): closes after the question.
    void askClose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    // The date fields as the search takes them: normalised, the working date when empty;
    // false after the message when one holds no date.
    bool searchDates(const QList<QLineEdit *> &fields);
    void onFilled(bool complete);

    AppContext &m_context;
    ExpiryStore m_store;
    ExpiryPrintout m_printout;
    QComboBox *m_kind;
    QLineEdit *m_vehicle;
    QLineEdit *m_from;
    QLineEdit *m_to;
    QPushButton *m_search;
    QPushButton *m_newSearch;
    QPushButton *m_print;
    QCheckBox *m_pdf;
    QPushButton *m_margins;
    QPushButton *m_close;
    Grid *m_grid;
    GridFill *m_fill;
    QLabel *m_count;
    QList<ExpiryCustomer> m_found;
    bool m_open = false;
};

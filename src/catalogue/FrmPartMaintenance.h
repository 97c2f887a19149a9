#pragma once

#include "ListPrintRequest.h"
#include "PartMaintenanceSetup.h"
#include "PartStore.h"

#include <QWidget>

class Grid;
class GridFill;
class QLineEdit;
class QPushButton;
struct AppContext;

// frm부품등록 ("정비목록/내역 등록") and frm참조부품 ("부품단가등록(열람용)"): one grid with
// every item of a parts list, edited in place and stored at once; F4 deletes the active
// row; a button prints the list. The setup decides which list.
class FrmPartMaintenance : public QWidget
{
    Q_OBJECT
public:
    enum Column { Name = 1, Spec, Unit, FirstPrice, SecondPrice, Code, Version };

    FrmPartMaintenance(AppContext &context, const PartMaintenanceSetup &setup,
                       QWidget *parent = nullptr);

    // Enables the print button.
    void setListPrinter(ListPrinter printer);

    Grid *grid() const { return m_grid; }
    GridFill *listFill() const { return m_fill; }
    const PartMaintenanceSetup &setup() const { return m_setup; }

    // 시작_데이타연결: the whole list from row 1, the first free row's name cell active
    // once the list is complete (it fills a slice at a time: listFill()).
    // While a search word is typed in the find box, only the names that contain it.
    void fill();
    QLineEdit *findBox() const { return m_find; }
    // 부품저장_수정: stores one grid row after an edit of col, as a new item or over the item
    // of column 6; a row saved or deleted elsewhere since it was listed is not written (see
    // StaleSave).
    bool storeRow(bool isNew, int row, int col);
    // The row shows part; the cell of keepCol (0 for none) keeps what was typed.
    void showPart(int row, const PartRecord &part, int keepCol = 0);
    // F4: deletes the active row's item after the question.
    void deleteActiveRow();
    void printList();
    // 닫기: closes after the question.
    void askClose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onEditStarted(int col, int row);
    void onEditEnded(int col, int row, bool changed);
    void onKeyDown(int key, Qt::KeyboardModifiers modifiers, bool *consumed);
    void moveTo(int col, int row);
    PartRecord rowRecord(int row) const;
    void showRows(bool focusGrid);
    void onFilled(bool complete);

    AppContext &m_context;
    PartMaintenanceSetup m_setup;
    PartStore m_store;
    Grid *m_grid;
    GridFill *m_fill = nullptr;
    QLineEdit *m_find;
    QPushButton *m_print;
    QPushButton *m_close;
    ListPrinter m_printer;
    QString m_editCode; // 부품코드 of the row whose cell is being edited
    bool m_open = false;
    bool m_focusAfterFill = false;
};

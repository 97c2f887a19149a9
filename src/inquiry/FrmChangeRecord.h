#pragma once

#include "ChangeRow.h"
#include "ExcelExportSetup.h"

#include <QDate>
#include <QWidget>

#include <functional>

class Grid;
class PrintQueue;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct AppContext;

// Frm변경기록 ("변경 기록"): what was added, changed and deleted in a period, newest first,
// by kind of record, PC and customer, with each column's value before and after. The record
// is only read here; nothing on this screen changes it. The list goes to a workbook, to the
// printer or to a PDF file.
class FrmChangeRecord : public QWidget
{
    Q_OBJECT
public:
    enum Column { Time = 1, Pc, User, Action, Kind, Key, Customer, Changes };

    // today: the period runs from a week before it to it.
    explicit FrmChangeRecord(AppContext &context, const QDate &today = QDate::currentDate(),
                             QWidget *parent = nullptr);

    // Lists the changes of one customer (the ledger's): "이 고객만" ticked and listed at once.
    void openFor(qint64 customer);

    Grid *grid() const { return m_grid; }
    QLineEdit *fromBox() const { return m_from; }
    QLineEdit *toBox() const { return m_to; }
    QComboBox *kindBox() const { return m_kind; }
    QComboBox *pcBox() const { return m_pc; }
    QCheckBox *customerOnly() const { return m_customerOnly; }
    QLineEdit *vehicleBox() const { return m_vehicle; }
    const QList<ChangeRow> &rows() const { return m_rows; }

    // Tests: where the workbook and the PDF go, and the printer ("" for none).
    ExcelExportSetup &exportSetup() { return m_exportSetup; }
    void setPdfFolder(const QString &folder) { m_pdfFolder = folder; }
    void setPrinterFinder(std::function<QString()> finder) { m_findPrinter = std::move(finder); }
    void setPrintQueue(PrintQueue &queue) { m_queue = &queue; }
    QString lastPdf() const { return m_lastPdf; }

    // 조회(&F), 엑셀(&E), 출력(&P) and PDF(&D).
    void list();
    void exportRows();
    void print(bool toPdf);

private:
    QString heading() const;
    void fillPcs();

    AppContext &m_context;
    QLineEdit *m_from;
    QLineEdit *m_to;
    QComboBox *m_kind;
    QComboBox *m_pc;
    QLineEdit *m_vehicle;
    QCheckBox *m_customerOnly;
    Grid *m_grid;
    QLabel *m_count;
    QPushButton *m_view;
    QPushButton *m_excel;
    QPushButton *m_print;
    QPushButton *m_pdf;
    QPushButton *m_close;
    QList<ChangeRow> m_rows;
    qint64 m_customer = 0;
    ExcelExportSetup m_exportSetup;
    QString m_pdfFolder;
    QString m_lastPdf;
    std::function<QString()> m_findPrinter;
    PrintQueue *m_queue;
    bool m_open = false;
};

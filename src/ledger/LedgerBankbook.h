#pragma once

#include <QObject>
#include <QString>

#include <functional>

class PrintDevice;
class Grid;
class PrintQueue;
class PrintSurface;
class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;
struct AppContext;

// The ledger's controls of the bankbook.
struct LedgerBankbookControls
{
    QCheckBox *amount = nullptr; // Chk금액
    QCheckBox *cover = nullptr; // chk표지
    QPushButton *print = nullptr; // cmd통장
    QPushButton *margin = nullptr; // btnTJMargin
    QLabel *f12 = nullptr; // Label1
};

// The bankbook part of the ledger screen: the 금액 and 표지 options (금액 kept in the
// settings whenever it changes), the print button for the lines or the cover, the margin
// button and F12, which puts the customer's print position back to the top of a page.
class LedgerBankbook : public QObject
{
    Q_OBJECT
public:
    // loadedCustomer gives the customer on screen, 0 when none is loaded.
    LedgerBankbook(AppContext &context, QWidget *screen, const LedgerBankbookControls &controls,
                   Grid *grid, std::function<qint64()> loadedCustomer);
    ~LedgerBankbook() override;

    // Tests print onto a surface of their own instead of a printer or a PDF file.
    void setPrintSurface(PrintSurface *surface) { m_testSurface = surface; }
    // The printer the bankbook goes to ("" for none); the system's default printer unless set.
    void setPrinterFinder(std::function<QString()> finder) { m_findPrinter = std::move(finder); }
    // What the system says about the printer and its jobs; the system's print queues unless set.
    void setPrintQueue(PrintQueue &queue) { m_queue = &queue; }
    // Where PDF files are saved; the user's documents folder unless set.
    void setPdfFolder(const QString &folder) { m_pdfFolder = folder; }
    QString lastPdf() const { return m_lastPdf; }

    // cmd통장: the lines (caption "통장출력") or the cover (caption "표지출력").
    void print();
    // F12.
    void resetPosition();
    void editMargins();

private:
    void amountToggled(bool ticked);
    void coverToggled(bool ticked);
    void printLines(qint64 customer);
    void printCover(qint64 customer);
    // The surface the output goes to; nullptr after a message. A printer that takes no jobs
    // now is reported with the offer of a PDF file instead, which sets toPdf.
    PrintSurface *open(PrintDevice &device, bool &toPdf, qint64 customer, const QString &document);
    // The timed notice of what a run put into the book.
    void tellPrinted(int lines, bool reminder);
    // A PDF file is completed and named to the user, with note after its name.
    void finish(PrintDevice &device, bool toPdf, bool printed, const QString &note);

    AppContext &m_context;
    QWidget *m_screen;
    LedgerBankbookControls m_controls;
    std::function<qint64()> m_loadedCustomer;
    std::function<QString()> m_findPrinter;
    PrintQueue *m_queue;
    PrintSurface *m_testSurface = nullptr;
    QString m_pdfFolder;
    QString m_lastPdf;
    // The date of the last line printed from this screen, for the reminder of a run that
    // prints none, as long as it is the same customer's.
    QString m_lastDate;
    qint64 m_lastDateCustomer = 0;
};

#pragma once

#include "CustomerStore.h"
#include "LedgerGrid.h"
#include "LedgerStore.h"

#include <QWidget>

class LedgerBankbook;
class LedgerFields;
class LedgerPrintouts;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct AppContext;

// frm정비내역, "고객정비내역 등록": the screen the shop lives in. The customer record with its
// search, new, save and delete at the top; the customer's service lines and payments below
// (LedgerGrid) with the day totals and the balance.
class FrmLedger : public QWidget
{
    Q_OBJECT
public:
    explicit FrmLedger(AppContext &context, QWidget *parent = nullptr);

    LedgerFields *fields() const { return m_fields; }
    LedgerGrid *lines() const { return m_lines; }
    LedgerBankbook *bankbook() const { return m_bankbookPart; }
    LedgerPrintouts *printouts() const { return m_printouts; }
    bool customerLoaded() const { return m_customerLoaded; }
    // The customer on screen; 0 = none.
    qint64 customer() const { return m_customer; }

    // The buttons of the customer part.
    void search();
    void newCustomer();
    void save();
    void deleteCustomer();
    void exitScreen();
    void openMemo();
    // Shows the customer's record and lines, as a search that found them would.
    void openCustomer(qint64 customer);
    // Ctrl+Z: after a question, puts back the last change this user made in this session to
    // the lines and payments of the customer on screen, or the last customer delete.
    void undoLastChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void open();
    void buildLayout();
    void createBankbookPart();
    void showCustomer(const CustomerRecord &record);
    // Hands the customer on screen to the line grid, the print-outs and the session.
    void setCustomer(qint64 code);
    bool pickCustomer(SearchKind kind, const QString &word);
    // The lines and memo of the customer just shown.
    void showFound(bool resetBankbook);
    void loadLines();
    void 메모장검색();
    void showMemo();
    void lookUp(int field);
    void lookUpCode(int field);
    void lookUpAddress(int field);
    void resetBankbookOptions();
    // Stores the user's changes of the loaded customer; false when nothing was stored (a
    // save over another PC's newer save reloads or keeps the typing, as the user says).
    bool saveChanges(const CustomerRecord &typed);
    bool failedSave();
    // The customer on screen was deleted on another PC: the user is told and it goes.
    void customerDeleted();
    void storedCustomerChanged(qint64 customer, const QObject *origin);
    void storedLinesChanged(qint64 customer, const QObject *origin);
    // The status bar says when the change came from another PC.
    void tellChangedElsewhere(const QObject *origin);

    AppContext &m_context;
    qint64 m_customer = 0;
    QString m_openedAt; // what was changed since can be undone
    CustomerStore m_customers;
    LedgerStore m_store;
    LedgerFields *m_fields;
    LedgerGrid *m_lines;
    QComboBox *m_kind;
    QLineEdit *m_searchWord;
    QPushButton *m_searchButton;
    QPushButton *m_wordButton;
    QPushButton *m_new;
    QPushButton *m_save;
    QPushButton *m_delete;
    QPushButton *m_exit;
    QPushButton *m_memo;
    QPushButton *m_statement;
    QPushButton *m_receipt;
    QPushButton *m_history;
    QCheckBox *m_amountOption;
    QCheckBox *m_coverOption;
    QPushButton *m_bankbook;
    QPushButton *m_bankbookMargin;
    LedgerBankbook *m_bankbookPart = nullptr;
    LedgerPrintouts *m_printouts = nullptr;
    bool m_customerLoaded = false;
    bool m_shown = false;
};

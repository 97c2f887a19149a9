#pragma once

#include "Dialogs.h"
#include "ListPrintRequest.h"
#include "ModalRunner.h"

struct AppContext;

// The application's modal windows: the look-ups and entries of the catalogue, the payment
// and memo windows of the ledger, the login, notice and shop record of the start-up and the
// backup question of the exit. Every window runs through one runner (exec by default);
// tests of the real windows hand in one that drives them.
class AppDialogs : public Dialogs
{
public:
    explicit AppDialogs(AppContext &context, ModalRunner runner = execModal());

    // The customer look-up's print button works once a printer is given.
    void setListPrinter(ListPrinter printer) { m_printer = std::move(printer); }

    std::optional<QString> pickCode(const CodeQuery &query, QWidget *parent) override;
    std::optional<PartRecord> pickPart(const PartQuery &query, QWidget *parent) override;
    std::optional<qint64> pickCustomer(const CustomerQuery &query, QWidget *parent) override;
    std::optional<QString> pickCustomerValue(const CustomerQuery &query, QWidget *parent) override;
    std::optional<AddressChoice> pickAddress(const AddressQuery &query, QWidget *parent) override;
    std::optional<QString> enterCode(const QString &caption, const QString &text,
                                     QWidget *parent) override;
    std::optional<QStringList> editPart(const QString &caption, const QStringList &values,
                                        QWidget *parent) override;
    std::optional<PaymentEntry> askPayment(const QString &suggestion, QWidget *parent) override;
    QString chooseFileToRead(const QString &title, const QString &filter, QWidget *parent) override;
    QString chooseFolder(const QString &title, QWidget *parent) override;
    void editMemo(qint64 customer, QWidget *parent) override;
    std::optional<qint64> pickEstimate(const QString &search, QWidget *parent) override;
    std::optional<BankbookRange> askBankbookRange(const BankbookQuery &query,
                                                  QWidget *parent) override;
    bool editMargins(Settings::DocumentKind kind, QWidget *parent) override;
    bool login(QWidget *parent) override;
    void showStartNotice(QWidget *parent) override;
    void enterShopInformation(QWidget *parent) override;
    int chooseBackup(QWidget *parent) override;
    bool chooseDataPlace(std::optional<ServerSettings> *server, QWidget *parent) override;

    // Set when the login window was left for another place of the data: the stores are to
    // be opened there (nullopt inside: this PC's files) and the login shown again.
    const std::optional<std::optional<ServerSettings>> &reopenOn() const { return m_reopenOn; }

private:
    AppContext &m_context;
    std::optional<std::optional<ServerSettings>> m_reopenOn;
    ModalRunner m_runner;
    ListPrinter m_printer;
};

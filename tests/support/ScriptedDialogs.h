#pragma once

#include "Dialogs.h"

#include <QList>
#include <QStringList>

#include <functional>

// Answers the modal windows of a screen under test: each answer is a function that may look
// at what the screen asked for and returns the choice (nullopt for "closed without a
// choice"; an unset answer closes every window so). Every opening is recorded with its query.
class ScriptedDialogs : public Dialogs
{
public:
    struct Opened
    {
        // "code", "part", "customer", "customerValue", "address", "codeEntry", "partEdit",
        // "payment", "memo", "estimate", "bankbook", "margins", "login", "notice",
        // "shopInformation", "backup", "dataPlace", "file", "folder"
        QString which;
        QString searchText; // the prefix, search text, suggestion, caption or today
        QString category; // the code category, the customer search kind or the margins' section
        std::optional<LookupCaller> caller;
        qint64 customer = 0; // the memo's customer
    };

    std::function<std::optional<QString>(const CodeQuery &)> onCode;
    std::function<std::optional<PartRecord>(const PartQuery &)> onPart;
    std::function<std::optional<qint64>(const CustomerQuery &)> onCustomer;
    std::function<std::optional<QString>(const CustomerQuery &)> onCustomerValue;
    std::function<std::optional<AddressChoice>(const AddressQuery &)> onAddress;
    std::function<std::optional<QString>(const QString &caption, const QString &text)> onCodeEntry;
    std::function<std::optional<QStringList>(const QString &caption, const QStringList &values)>
            onPartEdit;
    std::function<std::optional<PaymentEntry>(const QString &suggestion)> onPayment;
    std::function<void(qint64 customer)> onMemo;
    std::function<std::optional<qint64>(const QString &search)> onEstimate;
    std::function<std::optional<BankbookRange>(const BankbookQuery &)> onBankbookRange;
    std::function<bool(Settings::DocumentKind)> onMargins;
    std::function<bool()> onLogin;
    std::function<void()> onNotice;
    // The path a file or folder window hands back (empty: nothing chosen).
    std::function<QString(const QString &title, bool folder)> onFile;
    std::function<void()> onShopInformation;
    std::function<int()> onBackupChoice;
    // The place chosen in "자료 서버 설정" (nullopt inside: this PC's files); nullopt when
    // the window is closed without a choice.
    std::function<std::optional<std::optional<ServerSettings>>(
            const std::optional<ServerSettings> &current)>
            onDataPlace;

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

    const QList<Opened> &opened() const { return m_opened; }
    QStringList openedKinds() const;
    void clear() { m_opened.clear(); }

private:
    QList<Opened> m_opened;
};

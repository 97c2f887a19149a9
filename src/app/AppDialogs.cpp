/*
 * Implements the program's modal windows behind the Dialogs interface. Each method builds its
 * window on the stack around the shared context, prepares or loads it, hands it to the stored
 * runner and reads the answer back once the runner returns, so the window must outlive the
 * runner's call. Look-ups whose load fails return nullopt without being shown, while the customer
 * look-ups open on their empty list. The login also records whether the user switched to another
 * place of the data, and this is read afterwards through reopenOn.
 */
#include "AppDialogs.h"

#include "AppContext.h"
#include "AppInfo.h"
#include "FrmAddress.h"
#include "FrmCodeEntry.h"
#include "FrmCodePick.h"
#include "FrmCustomerPick.h"
#include "FrmCustomerPick2.h"
#include "FrmEstimateList.h"
#include "FrmInitMsg.h"
#include "FrmMargin.h"
#include "FrmMemo.h"
#include "FrmMsgBackUp.h"
#include "FrmPartEdit.h"
#include "FrmPartPick.h"
#include "FrmPayment.h"
#include "FrmServerMove.h"
#include "FrmServerSettings.h"
#include "FrmShopInfo.h"
#include "FrmStart.h"
#include "FrmTongJang.h"
#include "InputMode.h"
#include "ReplaceBackup.h"
#include "Session.h"
#include "WindowPlace.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>

// The runner is kept for the object's whole life, and every window below is shown only through it.
AppDialogs::AppDialogs(AppContext &context, ModalRunner runner)
    : m_context(context)
    , m_runner(std::move(runner))
{ }

std::optional<QString> AppDialogs::pickCode(const CodeQuery &query, QWidget *parent)
{
    FrmCodePick pick(m_context, query, parent);
    // A failed load returns nullopt without ever showing the window.
    if (!pick.load())
        return std::nullopt;
    m_runner(pick);
    return pick.choice();
}

std::optional<PartRecord> AppDialogs::pickPart(const PartQuery &query, QWidget *parent)
{
    FrmPartPick pick(m_context, query, parent);
    // As with codes, a failed load means no window and no choice.
    if (!pick.load())
        return std::nullopt;
    m_runner(pick);
    return pick.choice();
}

std::optional<qint64> AppDialogs::pickCustomer(const CustomerQuery &query, QWidget *parent)
{
    FrmCustomerPick pick(m_context, query, parent);
    // The printer is handed over as it stands at this call, so setListPrinter has to come before
    // the look-up is opened.
    pick.setListPrinter(m_printer);
    // Without the store the look-up still opens, on its empty list.
    pick.load();
    m_runner(pick);
    return pick.choice();
}

std::optional<QString> AppDialogs::pickCustomerValue(const CustomerQuery &query, QWidget *parent)
{
    FrmCustomerPick2 pick(m_context, query, parent);
    // The load result is ignored here as well, so the window opens even when nothing could be
    // loaded.
    pick.load();
    m_runner(pick);
    return pick.choice();
}

std::optional<AddressChoice> AppDialogs::pickAddress(const AddressQuery &query, QWidget *parent)
{
    FrmAddress address(m_context, query, parent);
    // The window is shown only when the search finds several addresses; otherwise its choice is
    // returned directly.
    if (address.search() != FrmAddress::Found::Several)
        return address.choice();
    m_runner(address);
    return address.choice();
}

std::optional<QString> AppDialogs::enterCode(const QString &caption, const QString &text,
                                             QWidget *parent)
{
    FrmCodeEntry entry(parent);
    entry.setWindowTitle(caption);
    entry.setText(text);
    // At the left edge of the list it was opened from, a little below its top.
    PlaceWindow(&entry, parent, 0, 735);
    SetHangulMode(entry.text(), true);
    m_runner(entry);
    return entry.entered();
}

std::optional<QStringList> AppDialogs::editPart(const QString &caption, const QStringList &values,
                                                QWidget *parent)
{
    FrmPartEdit edit(m_context, parent);
    edit.setWindowTitle(caption);
    edit.setValues(values);
    m_runner(edit);
    return edit.entered();
}

QString AppDialogs::chooseFileToRead(const QString &title, const QString &filter, QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, title, QDir::homePath(), filter);
}

QString AppDialogs::chooseFolder(const QString &title, QWidget *parent)
{
    return QFileDialog::getExistingDirectory(parent, title, QDir::homePath());
}

std::optional<PaymentEntry> AppDialogs::askPayment(const QString &suggestion, QWidget *parent)
{
    FrmPayment dialog(m_context, suggestion, parent);
    // Only an accepted window yields a payment; a cancelled one gives nullopt, and its date,
    // amount and terms are not read.
    if (m_runner(dialog) != QDialog::Accepted)
        return std::nullopt;
    return PaymentEntry {dialog.date(), dialog.amount(), dialog.terms()};
}

void AppDialogs::editMemo(qint64 customer, QWidget *parent)
{
    FrmMemo memo(m_context, customer, parent);
    memo.placeBy(parent);
    m_runner(memo);
}

std::optional<qint64> AppDialogs::pickEstimate(const QString &search, QWidget *parent)
{
    FrmEstimateList list(m_context, search, parent);
    if (!list.load())
        return std::nullopt;
    m_runner(list);
    return list.choice();
}

std::optional<BankbookRange> AppDialogs::askBankbookRange(const BankbookQuery &query,
                                                          QWidget *parent)
{
    FrmTongJang dialog(m_context.prompter, query, parent);
    m_runner(dialog);
    // The runner's result is not checked; whatever range the window holds after closing is
    // returned.
    return dialog.range();
}

bool AppDialogs::editMargins(Settings::DocumentKind kind, QWidget *parent)
{
    FrmMargin dialog(m_context.settings, m_context.prompter, kind, parent);
    return m_runner(dialog) == QDialog::Accepted;
}

bool AppDialogs::login(QWidget *parent)
{
    FrmStart login(m_context, parent);
    login.load();
    // Cleared before each login, so a switch made at an earlier login does not carry over; a login
    // can be accepted and switched at the same time.
    m_reopenOn.reset();
    const bool accepted = m_runner(login) == QDialog::Accepted;
    if (login.dataPlaceChanged())
        m_reopenOn = login.dataPlace();
    return accepted;
}

void AppDialogs::showStartNotice(QWidget *parent)
{
    FrmInitMsg notice(m_context, AppInfo::programFolder(), parent);
    m_runner(notice);
}

void AppDialogs::enterShopInformation(QWidget *parent)
{
    FrmShopInfo shop(m_context, parent);
    m_runner(shop);
}

bool AppDialogs::chooseDataPlace(std::optional<ServerSettings> *server, QWidget *parent)
{
    FrmServerSettings dialog(m_context.settings, m_context.prompter, *server, parent);
    // A shop still in this PC's files can be moved to the server typed here.
    FrmServerMove::offerOn(
            dialog, m_context.settings, m_context.prompter, m_context.session.paths, m_runner,
            ReplaceBackup::forProgram(m_context.settings, m_context.session.paths.dbsDir));
    // When the window is not accepted, *server keeps the value it came in with.
    if (m_runner(dialog) != QDialog::Accepted)
        return false;
    *server = dialog.chosen();
    return true;
}

int AppDialogs::chooseBackup(QWidget *parent)
{
    // The window is told only whether a backup folder on the server is set; its choice is returned
    // as the int it gives.
    FrmMsgBackUp dialog(!m_context.settings.backupServerFolder().isEmpty(), parent);
    m_runner(dialog);
    return dialog.choice();
}

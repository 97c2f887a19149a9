/*
 * Moves the old cashbook's accounts and entries into the new cashbook file through CashbookStore,
 * inside one transaction on the new file. An existing converted file marks a finished conversion,
 * and a missing old file means there is nothing to convert; both cases return true at once. The
 * old file is renamed to the converted name just before the commit and renamed back if the commit
 * fails. Any failure shows an error numbered under this module and returns false, which keeps the
 * cashbook from starting.
 */
#include "CashbookConversion.h"

#include "AppInfo.h"
#include "CashbookStore.h"
#include "Cursor.h"
#include "Prompter.h"
#include "Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kModule = QStringLiteral("modRivodoroLink");
const QString kSupportPhone = QStringLiteral("1588-0000");
// "Path/File access error", as the shop's support staff know it.
constexpr int kFileAccess = 75;

// A Null number stays Null in the new file; Null text becomes ''.
QVariant number(const QVariant &value)
{
    return value.isNull() ? QVariant() : value;
}

} // namespace

CashbookConversion::CashbookConversion(Prompter &prompter)
    : m_prompter(prompter)
    , m_programFolder(AppInfo::programFolder())
{ }

bool CashbookConversion::isIncome(const QString &kind)
{
    // Trimming lets stored kinds with padding still match; the space between the two syllables is
    // part of the kind.
    return kind.trimmed() == QStringLiteral("수 입");
}

QString CashbookConversion::newDate(const QString &oldDate)
{
    QString date = oldDate;
    // Every dot becomes a dash, and any other text passes through unchanged.
    return date.replace(QLatin1Char('.'), QLatin1Char('-'));
}

bool CashbookConversion::ConvRivoDoro(const QString &folder, const QString &oldFileName)
{
    const QDir dir(folder.isEmpty() ? m_programFolder + QStringLiteral("/Dbs") : folder);
    const QString convertedPath = dir.filePath(convertedName());
    // This check comes before the old-file check, so a finished conversion never runs again, even
    // if an old file is present.
    if (QFileInfo::exists(convertedPath))
        return true; // converted earlier
    const QString oldPath = dir.filePath(oldFileName);
    if (!QFileInfo::exists(oldPath))
        return true; // nothing to convert

    // This notice is shown before the new file is checked, so the user sees it even when the
    // conversion stops at the next step.
    ShowMsg(m_prompter,
            QStringLiteral("현금출납장 DB가 업데이트 되었습니다.") + kCrLf
                    + QStringLiteral("신버전으로 교체작업이 진행 될 것이며,") + kCrLf
                    + QStringLiteral("등록된 자료의 양에 따라 다소 시간이 걸릴 수도 있습니다."),
            QStringLiteral("현금출납장DB 업그레이드"));

    const QString newPath = dir.filePath(newDataName());
    // Without the new cashbook's file nothing can be copied; the warning uses the missing path as
    // its title and the cashbook does not start.
    if (!QFileInfo::exists(newPath)) {
        m_prompter.message(QStringLiteral("현금출납장 신버전 DB를 찾을 수 없습니다.") + kCrLf
                                   + QStringLiteral("재설치를 하지 않은 경우 재설치를 하여 주시고,")
                                   + kCrLf + QStringLiteral("재설치를 한 경우 [") + kSupportPhone
                                   + QStringLiteral("]로 문의 바랍니다."),
                           QDir::toNativeSeparators(newPath), MsgIcon::Warning);
        return false;
    }

    CashbookStore store(m_prompter);
    if (!store.open(oldPath, newPath))
        return false;
    Database &target = store.newFile();
    // All inserts below run inside this transaction on the new file; if it cannot begin, the new
    // file's own error code and text are shown.
    Transaction transaction(target);
    if (!transaction.isActive())
        return fail(target.lastErrorCode(), target.lastError());

    Cursor accounts;
    // A failed read returns without fail(), because the query helper has already shown its
    // message.
    if (!store.readAccounts(accounts))
        return false;
    for (accounts.moveFirst(); !accounts.eof(); accounts.moveNext()) {
        // Code and Section keep Null through number(); Content is read as text.
        const CashbookStore::Account account {number(accounts.value(QStringLiteral("Code"))),
                                              accounts.text(QStringLiteral("Content")),
                                              number(accounts.value(QStringLiteral("Section")))};
        if (!store.insertAccount(account))
            return fail(target.lastErrorCode(), target.lastError());
    }

    Cursor entries;
    if (!store.readEntries(entries))
        return false;
    for (entries.moveFirst(); !entries.eof(); entries.moveNext()) {
        const QVariant cash = entries.value(QStringLiteral("Cash"));
        // Entries without a cash amount are not copied at all.
        if (cash.isNull())
            continue;
        // The old single Cash amount is split by kind. An income row with cash 5000 becomes income
        // 5000 and outlay 0; any other kind becomes income 0 and outlay 5000.
        const bool income = isIncome(entries.text(QStringLiteral("Sub")));
        const CashbookStore::Entry entry {number(entries.value(QStringLiteral("Code"))),
                                          newDate(entries.text(QStringLiteral("CurDate"))),
                                          entries.text(QStringLiteral("Detail")),
                                          entries.text(QStringLiteral("Bigo")),
                                          income ? cash : QVariant(0),
                                          income ? QVariant(0) : cash};
        if (!store.insertEntry(entry))
            return fail(target.lastErrorCode(), target.lastError());
    }

    // The old file is renamed before the copy is committed, and renamed back when the
    // commit fails: either both happen or neither does, so no retry doubles a row.
    store.closeOld();
    // A "-wal" file beside the old file is taken as another program still writing it; the
    // conversion stops before anything is renamed.
    if (QFileInfo::exists(oldPath + QStringLiteral("-wal"))) {
        return fail(kFileAccess,
                    QStringLiteral("다른 프로그램이 %1 화일을 쓰고 있습니다.")
                            .arg(QDir::toNativeSeparators(oldPath)));
    }
    if (!QFile::rename(oldPath, convertedPath)) {
        return fail(kFileAccess,
                    QStringLiteral("%1 화일의 이름을 바꿀 수 없습니다.")
                            .arg(QDir::toNativeSeparators(oldPath)));
    }
    // The code and text are read before the rename back, so the message reports the commit's own
    // error.
    if (!transaction.commit()) {
        const QString error = target.lastError();
        const int code = target.lastErrorCode();
        // Restoring the old name lets the next start find the old file and try again.
        QFile::rename(convertedPath, oldPath);
        return fail(code, error);
    }
    store.close();

    ShowMsg(m_prompter,
            QStringLiteral("현금출납장 DB 업그레이드가 완료 되었습니다.") + kCrLf + kCrLf
                    + QStringLiteral("곧 뜨게 될 신버전 현금출납장에서 최초 한번만 아래 설명대로 "
                                     "[잔액 재정리] 처리를 해 주세요.")
                    + kCrLf + kCrLf + QStringLiteral("[잔액 재정리 방법]") + kCrLf
                    + QStringLiteral(" 현금출납장 프로그램 메뉴상의 [도구] - [잔액 재정리]를 "
                                     "실행하여 주세요."),
            QString());
    return true;
}

bool CashbookConversion::fail(int number, const QString &description)
{
    // Always false, so callers can return its result directly.
    ShowError(m_prompter, number, description, QStringLiteral("ConvRivoDoro"), kModule);
    return false;
}

/*
 * Builds the support and remote-support addresses from the application's web address and opens
 * either one after a yes/no question. Both public openers go through open(), which asks first,
 * then hands the address to the opener. If the opener fails, it shows the address so the user can
 * open it by hand.
 */
#include "SupportPages.h"

#include "AppInfo.h"
#include "Prompter.h"

#include <QDesktopServices>
#include <QUrl>

SupportPages::SupportPages(Prompter &prompter, Opener opener)
    : m_prompter(prompter)
    , m_opener(std::move(opener))
{
    // Calling an empty std::function throws, and open() calls m_opener without checking it, so
    // this default has to be set.
    if (!m_opener) {
        m_opener = [](const QString &address) {
            return QDesktopServices::openUrl(QUrl(address));
        };
    }
}

QString SupportPages::supportAddress()
{
    return QStringLiteral("http://") + AppInfo::webAddress() + QStringLiteral("/support");
}

QString SupportPages::remoteSupportAddress()
{
    return QStringLiteral("http://") + AppInfo::webAddress() + QStringLiteral("/remote");
}

bool SupportPages::OpenSupportPage()
{
    return open(QStringLiteral("고객지원센터 홈페이지로 이동하시겠습니까?"), supportAddress());
}

bool SupportPages::OpenRemoteSupport()
{
    return open(QStringLiteral("원격지원서비스를 실행하시겠습니까?"), remoteSupportAddress());
}

bool SupportPages::open(const QString &question, const QString &address)
{
    // A "no" returns false before anything is opened, the same result as a failed opener.
    if (!AskYesNo(m_prompter, question))
        return false;
    if (m_opener(address))
        return true;
    // Without a browser the user can still type the address elsewhere.
    ShowMsg(m_prompter,
            QStringLiteral("웹 브라우저를 열 수 없습니다.\r\n") + address
                    + QStringLiteral(" 주소를 직접 열어 주십시오."));
    return false;
}

#include "SmokeStart.h"

#include "BackupTool.h"
#include "LoginService.h"

SmokeStart::SmokeStart(AppContext &context)
    : m_context(context)
{ }

bool SmokeStart::login(QWidget *)
{
    // A shop with a password is not opened: nobody is there to type it.
    LoginService login(m_context);
    return login.prepare() && login.check(QString()) == LoginService::Check::Accepted;
}

int SmokeStart::chooseBackup(QWidget *)
{
    return BackupTool::EndOnly;
}

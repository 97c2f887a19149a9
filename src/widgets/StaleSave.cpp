/*
 * Shows the shared stale-save messages through the prompter with the screen's record phrase filled
 * in. It also writes the status-bar note stamped with the current time, such as 14:05.
 */
#include "StaleSave.h"

#include "Prompter.h"
#include "Session.h"

#include <QTime>

bool StaleSave::askReload(Prompter &prompter, const QString &record)
{
    // Yes by default: the newer record is what the shop has now.
    return AskYesNo(
            prompter,
            QStringLiteral("다른 컴퓨터에서 %1 먼저 고쳤습니다. 다시 불러올까요?").arg(record));
}

void StaleSave::tellDeleted(Prompter &prompter, const QString &record)
{
    ShowMsg(prompter, QStringLiteral("다른 컴퓨터에서 %1 삭제했습니다.").arg(record));
}

void StaleSave::tellChangedElsewhere(const Session &session)
{
    session.setHelpLine(QStringLiteral("다른 컴퓨터에서 이 고객의 자료를 바꾸었습니다 (%1)")
                                .arg(QTime::currentTime().toString(QStringLiteral("hh:mm"))));
}

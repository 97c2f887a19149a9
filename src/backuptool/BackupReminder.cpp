/*
 * Builds the start-up reminder from the setting and the backup catalog: empty when turned off or
 * the newest verified backup is at most a week old, otherwise a line to show.
 */
#include "BackupReminder.h"

#include "BackupCatalog.h"
#include "BackupSettings.h"

namespace {
constexpr qint64 kWeekSeconds = 7 * 24 * 60 * 60;
}

QString BackupReminder::startupText(Settings &settings, const QDateTime &now)
{
    const BackupSettings backup(settings);
    if (!backup.startupReminder())
        return QString();
    const auto last = BackupCatalog(backup.backupFolder()).lastVerifiedBackup();
    if (!last) {
        return QStringLiteral("확인된 백업이 없습니다. 종료할 때 [하드백업]으로 자료를 "
                              "보관하십시오.");
    }
    // The week is measured in seconds, so a backup exactly seven days old still counts as recent.
    if (last->time.secsTo(now) <= kWeekSeconds)
        return QString();
    // The days shown are calendar days: a backup on the 1st at 23:00 seen on the 9th at 08:00 is
    // more than a week old and shows as 8 days.
    return QStringLiteral("마지막 백업이 %1일 전(%2)입니다. 종료할 때 [하드백업]으로 자료를 "
                          "보관하십시오.")
            .arg(last->time.date().daysTo(now.date()))
            .arg(last->time.toString(QStringLiteral("yyyy.MM.dd")));
}

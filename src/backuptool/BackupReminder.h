#pragma once

#include <QDateTime>
#include <QString>

class Settings;

// The line the main window shows once at start-up when the shop's newest verified backup
// is more than a week old (or there is none); empty when all is well or the reminder is
// turned off ("Backup"/"보관"/"시작알림" = "0").
namespace BackupReminder {

QString startupText(Settings &settings, const QDateTime &now);

} // namespace BackupReminder

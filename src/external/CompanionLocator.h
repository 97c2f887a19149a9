#pragma once

#include <QString>
#include <QStringList>

class Prompter;
class Settings;

// Finds the folder of a companion program: the program folder when the executable is there,
// otherwise the folder its own installer left in the settings ("AppPath"). For the scheduler
// and the cashbook a stored folder that is gone is replaced by the program folder; the SMS
// and fax/voice senders are only looked for, with their makers' messages when missing.
class CompanionLocator
{
public:
    enum class Companion { Schedule, Cashbook, Sms, FaxVoice };

    CompanionLocator(Prompter &prompter, Settings &settings, const QString &programFolder);

    // "HVSchedule.exe", "Rivodoro.exe", "HVSMS.exe", "HVXroShot.exe".
    static QString executableName(Companion companion);
    // The names looked for in a folder, in order: on Linux the same name and then the name
    // without ".exe".
    static QStringList candidateNames(Companion companion);
    // "Kestrel스케줄 실행파일을 찾을 수 없습니다." and the cashbook's; for both senders
    // "문자전송 실행파일을 찾을 수 없습니다." (no folder in the settings).
    static QString notFoundText(Companion companion);
    // The senders' message for a folder without the executable.
    static QString senderMissingText(const QString &folder, Companion companion);

    // The executable's full path; empty after the not-found message.
    QString locate(Companion companion);

private:
    QString locateSender(Companion companion);
    QString storedFolder(Companion companion) const;
    void storeFolder(Companion companion, const QString &folder);

    Prompter &m_prompter;
    Settings &m_settings;
    QString m_programFolder;
};

#pragma once

#include <QList>
#include <QPair>
#include <QString>

class Grid;
class ProcessLauncher;
struct AppContext;

// modSMSLink: hands the ticked customers of the SMS list to a companion program. The names and
// numbers go into the telephone list file "ExternTelNo.txt" in the companion's folder, which
// the SMS sender HVSMS.exe or the fax/voice sender HVXroShot.exe then reads; or into a CSV
// file for a web SMS service.
//
// The telephone list file is plain text in code page 949 (the companions are Windows
// programs), one "name,number" line per number ended by CR LF. It is written completely or
// not at all: an earlier file is removed first, the new one appears only when it is whole.
class SmsLink
{
public:
    enum Kind { Sms = 0, FaxVoice = 1 };

    SmsLink(AppContext &context, ProcessLauncher &launcher);

    // The companions are looked for here first (the program folder by default).
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }
    static QString telListName() { return QStringLiteral("ExternTelNo.txt"); }

    // A list's name column: "차량번호(고객명)", or the vehicle number alone without a name.
    static QString listName(const QString &vehicle, const QString &name);
    // A list's number column: the mobile number when it begins with "01", else the home one.
    static QString listNumber(const QString &mobile, const QString &homePhone);

    // The (name, number) lines of the ticked rows ("1" in the tick column), in row order: the
    // name is the name column without ";" and ":", and a number column holding several
    // numbers separated by "," gives one line for each.
    static QList<QPair<QString, QString>> telList(const Grid &grid, int tickCol, int nameCol,
                                                  int numberCol);
    // The lines as the file holds them.
    static QByteArray telListBytes(const QList<QPair<QString, QString>> &lines, bool *ok);
    // The lines as a CSV file for a web SMS service: UTF-8 with a byte order mark, a header
    // line "이름,전화번호,차량번호", CR LF line ends, fields quoted where needed. The list's
    // "차번호(고객명)" is split: the name in its own column, the vehicle number in the last.
    static QByteArray csvBytes(const QList<QPair<QString, QString>> &lines);

    // Starts the companion of kind with the file of the ticked rows ("0" without a file).
    // False when nothing was started; the user has been told why.
    bool TransFromSpread(const Grid &grid, int tickCol, int nameCol, int numberCol, int kind);
    // Writes the telephone list file of the ticked rows; false after a message.
    bool CreateTelListFile(const Grid &grid, const QString &path, int tickCol, int nameCol,
                           int numberCol);
    // Writes the CSV file of the ticked rows; false after a message.
    bool SaveCsv(const Grid &grid, const QString &path, int tickCol, int nameCol, int numberCol);
    // The ticked rows as "문자전송 <date time>.csv" in folder (the documents folder when ""),
    // and the user told where it is; the file's path, or "" after a message (nothing ticked,
    // or the file could not be written).
    QString saveCsvIn(const QString &folder, const Grid &grid, int tickCol, int nameCol,
                      int numberCol);

private:
    void reportError(const QString &description, const QString &procedure);

    AppContext &m_context;
    ProcessLauncher &m_launcher;
    QString m_programFolder;
};

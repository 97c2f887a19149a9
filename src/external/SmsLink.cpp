/*
 * Turns the ticked grid rows into (name, number) lines and writes them either as a CP949 telephone
 * list for a companion sender or as a UTF-8 CSV file. telList is the one source for both formats;
 * telListBytes and csvBytes only format the lines, and writeWhole does the file handling for both.
 * TransFromSpread locates the companion with CompanionLocator, writes the list into the
 * companion's folder when any row is ticked, and starts the program detached with the file's path
 * or "0". Telephone list and start errors go through reportError with kFileAccess; CSV errors show
 * a warning message.
 */
#include "SmsLink.h"

#include "AppContext.h"
#include "AppInfo.h"
#include "CompanionLocator.h"
#include "Cp949.h"
#include "Grid.h"
#include "ProcessLauncher.h"
#include "Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringBuilder>

namespace {

// "Path/File access error", as the shop's support staff know it.
constexpr int kFileAccess = 75;
const QString kModule = QStringLiteral("modSMSLink");
// Both the telephone list and the CSV end every line, the header included, with CR LF.
const QString kCrLf = QStringLiteral("\r\n");

bool isTicked(const Grid &grid, int tickCol, int row)
{
    // Only the exact text "1" counts; "0", blank or any other text is unticked.
    return grid.text(tickCol, row) == QLatin1String("1");
}

// Every number of a number column: the texts between the commas, trimmed; empty pieces
// (a comma at the start or two in a row) give no line.
QStringList numbersOf(const QString &column)
{
    QStringList numbers;
    QString rest = column.trimmed();
    // " a, ,b " gives "a" and "b"; "a," gives only "a", since the trimmed rest after the last
    // comma is empty and ends the loop.
    while (!rest.isEmpty()) {
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        if (comma < 0) {
            numbers << rest;
            break;
        }
        const QString number = rest.left(comma).trimmed();
        if (!number.isEmpty())
            numbers << number;
        rest = rest.mid(comma + 1).trimmed();
    }
    return numbers;
}

QString csvField(const QString &text)
{
    // A field is quoted only when it holds a comma, a quote or a line break; a,b becomes "a,b" and
    // a"b becomes "a""b".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
        return text;
    }
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Writes the whole file under a temporary name and puts it in place; an earlier file of
// the name is gone either way, so that nothing stale is ever read for a new list.
bool writeWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        *error = QStringLiteral("%1 을(를) 지울 수 없습니다").arg(QDir::toNativeSeparators(path));
        return false;
    }
    QSaveFile file(path);
    // A short write counts as failure, and commit, which puts the temporary file in place, can
    // fail too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

} // namespace

QString SmsLink::listName(const QString &vehicle, const QString &name)
{
    // ("A", "B") gives "A(B)"; an empty name gives "A" with no brackets.
    return name.isEmpty() ? vehicle : QString(vehicle % u'(' % name % u')');
}

QString SmsLink::listNumber(const QString &mobile, const QString &homePhone)
{
    // Only the "01" prefix is tested; an empty or other mobile number falls back to the home
    // number, even when that is empty.
    return mobile.startsWith(QLatin1String("01")) ? mobile : homePhone;
}

SmsLink::SmsLink(AppContext &context, ProcessLauncher &launcher)
    : m_context(context)
    , m_launcher(launcher)
    , m_programFolder(AppInfo::programFolder())
{ }

QList<QPair<QString, QString>> SmsLink::telList(const Grid &grid, int tickCol, int nameCol,
                                                int numberCol)
{
    QList<QPair<QString, QString>> lines;
    const int rows = grid.maxRows();
    // Grid rows are numbered from 1 to maxRows, padding rows included.
    for (int row = 1; row <= rows; ++row) {
        if (!isTicked(grid, tickCol, row))
            continue;
        QString name = grid.text(nameCol, row);
        // Only the name loses ';' and ':'; the number pieces keep them.
        name.remove(QLatin1Char(';'));
        name.remove(QLatin1Char(':'));
        const QStringList numbers = numbersOf(grid.text(numberCol, row));
        for (const QString &number : numbers)
            lines << qMakePair(name, number);
    }
    return lines;
}

QByteArray SmsLink::telListBytes(const QList<QPair<QString, QString>> &lines, bool *ok)
{
    QString text;
    for (const auto &[name, number] : lines)
        text += name + QLatin1Char(',') + number + kCrLf;
    // Without a converter ok is false and the bytes are empty.
    const auto bytes = Cp949::encode(text);
    if (ok)
        *ok = bytes.has_value();
    return bytes.value_or(QByteArray());
}

QByteArray SmsLink::csvBytes(const QList<QPair<QString, QString>> &lines)
{
    QString text = QStringLiteral("이름,전화번호,차량번호") + kCrLf;
    for (const auto &[shown, number] : lines) {
        // "vehicle(name)", or the vehicle alone for a customer without a name; a vehicle
        // number never holds a bracket, a name may.
        QString vehicle = shown;
        QString name;
        // The first '(' splits: "A(B)" gives vehicle "A" and name "B", via mid(2, 4 - 1 - 2);
        // "A(B" does not end with ')' and stays the vehicle whole.
        const qsizetype open = shown.indexOf(QLatin1Char('('));
        if (open >= 0 && shown.endsWith(QLatin1Char(')'))) {
            vehicle = shown.left(open);
            name = shown.mid(open + 1, shown.size() - open - 2);
        }
        text += csvField(name) + QLatin1Char(',') + csvField(number) + QLatin1Char(',')
                + csvField(vehicle) + kCrLf;
    }
    // The three bytes are the UTF-8 byte order mark.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void SmsLink::reportError(const QString &description, const QString &procedure)
{
    ShowError(m_context.prompter, kFileAccess, description, procedure, kModule);
}

bool SmsLink::CreateTelListFile(const Grid &grid, const QString &path, int tickCol, int nameCol,
                                int numberCol)
{
    bool encoded = false;
    const QByteArray bytes = telListBytes(telList(grid, tickCol, nameCol, numberCol), &encoded);
    QString error;
    // Without a converter nothing is written, and any earlier file of the name is left as it was.
    if (!encoded) {
        error = QStringLiteral("이 컴퓨터에는 CP949 글자 변환기가 없습니다");
    } else if (writeWhole(path, bytes, &error)) {
        return true;
    }
    reportError(error, QStringLiteral("CreateTelListFile"));
    return false;
}

bool SmsLink::SaveCsv(const Grid &grid, const QString &path, int tickCol, int nameCol,
                      int numberCol)
{
    QString error;
    if (writeWhole(path, csvBytes(telList(grid, tickCol, nameCol, numberCol)), &error))
        return true;
    // The CSV's failure is shown as a plain warning, not through reportError and its error code.
    m_context.prompter.message(QStringLiteral("CSV 화일을 저장하지 못했습니다.\n") + error,
                               QStringLiteral("SMS"), MsgIcon::Warning);
    return false;
}

QString SmsLink::saveCsvIn(const QString &folder, const Grid &grid, int tickCol, int nameCol,
                           int numberCol)
{
    // The lines are read here only to refuse an empty list and count them; SaveCsv reads the grid
    // again.
    const auto lines = telList(grid, tickCol, nameCol, numberCol);
    if (lines.isEmpty()) {
        ShowMsg(m_context.prompter, QStringLiteral("저장할 자료를 선택하지 않았습니다."),
                QStringLiteral("SMS"));
        return QString();
    }
    const QString path
            = AppInfo::datedFile(folder, QStringLiteral("문자전송"), QStringLiteral("csv"));
    if (!SaveCsv(grid, path, tickCol, nameCol, numberCol))
        return QString();
    m_context.prompter.message(QStringLiteral("CSV 화일로 저장했습니다 (%1줄).\n\n%2")
                                       .arg(lines.size())
                                       .arg(QDir::toNativeSeparators(path)),
                               QStringLiteral("CSV 저장"), MsgIcon::Information);
    return path;
}

bool SmsLink::TransFromSpread(const Grid &grid, int tickCol, int nameCol, int numberCol, int kind)
{
    // Any kind other than FaxVoice starts the SMS sender.
    const auto companion = kind == FaxVoice ? CompanionLocator::Companion::FaxVoice
                                            : CompanionLocator::Companion::Sms;
    CompanionLocator locator(m_context.prompter, m_context.settings, m_programFolder);
    const QString program = locator.locate(companion);
    // An empty path means the locator has already told the user.
    if (program.isEmpty())
        return false;
    // The list is written into the companion's own folder, which is also its working directory.
    const QString folder = QFileInfo(program).absolutePath();

    bool anyTicked = false;
    // The scan stops at the first ticked row.
    for (int row = 1; row <= grid.maxRows() && !anyTicked; ++row)
        anyTicked = isTicked(grid, tickCol, row);
    QString file;
    if (!anyTicked) {
        const QString what
                = kind == FaxVoice ? QStringLiteral("팩스/음성전송") : QStringLiteral("문자전송");
        if (!AskYesNo(m_context.prompter,
                      QStringLiteral("전송할 자료를 선택하지 않았습니다.\n그래도, ") + what
                              + QStringLiteral(" 프로그램을 실행할까요?"),
                      QStringLiteral("SMS"))) {
            return false;
        }
    } else {
        const QString path = QDir(folder).filePath(telListName());
        // When writing fails the error has been shown and file stays empty, so the companion still
        // starts, with "0".
        if (CreateTelListFile(grid, path, tickCol, nameCol, numberCol))
            file = QDir::toNativeSeparators(path);
    }

    QString error;
    // The companion gets one argument: the list file's native path, or "0" when there is none.
    if (!m_launcher.startDetached(program, {file.isEmpty() ? QStringLiteral("0") : file}, folder,
                                  &error)) {
        reportError(error, QStringLiteral("TransFromSpread"));
        return false;
    }
    return true;
}

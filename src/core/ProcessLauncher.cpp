/*
 * Starts a program detached through QProcess. On failure it reports Qt's error string, or a Korean
 * sentence naming the program when that string is empty.
 */
#include "ProcessLauncher.h"

#include <QProcess>

bool QtProcessLauncher::startDetached(const QString &program, const QStringList &arguments,
                                      const QString &workingDirectory, QString *error)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDirectory);
    if (process.startDetached())
        return true;
    if (error) {
        *error = process.errorString();
        // The fallback keeps error from coming back empty.
        if (error->isEmpty())
            *error = QStringLiteral("%1 을(를) 실행할 수 없습니다.").arg(program);
    }
    return false;
}

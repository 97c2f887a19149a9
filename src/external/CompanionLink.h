#pragma once

#include "CompanionLocator.h"

#include <QString>

class ProcessLauncher;
struct AppContext;

// Starts the scheduler and the cashbook programs with the data directory as their argument,
// without waiting for them. Before the cashbook starts, an old cashbook file is converted
// once into the new cashbook's file.
class CompanionLink
{
public:
    CompanionLink(AppContext &context, ProcessLauncher &launcher);

    // The executables are looked for here first (the program folder by default).
    QString programFolder() const { return m_programFolder; }
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }

    // Both answer whether the companion was started; the user has been told why not.
    bool ShowSchedule(const QString &dataDirectory);
    // oldFileName empty: no conversion is looked for.
    bool ShowRivodoro(const QString &dataDirectory, const QString &oldFileName);

private:
    bool start(const QString &program, const QString &dataDirectory, const QString &procedure,
               const QString &module);

    AppContext &m_context;
    ProcessLauncher &m_launcher;
    QString m_programFolder;
};

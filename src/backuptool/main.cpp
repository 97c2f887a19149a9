#include "CommandLine.h"
#include "FrmBackupTool.h"
#include "QtPrompter.h"
#include "Settings.h"
#include "ToolMode.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

#ifndef Q_OS_WIN
#include <clocale>
#include <langinfo.h>
#endif

namespace {

// libarchive converts entry names through the C locale's character set; the stores' names
// are Hangul, so it must be UTF-8 even when the session did not say so.
void useUtf8Names()
{
#ifndef Q_OS_WIN
    if (qstrcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
#endif
}

int runCommandLine(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    useUtf8Names();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return CommandLine::run(QCoreApplication::arguments(), out, err);
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (CommandLine::wanted(arguments))
        return runCommandLine(argc, argv);

    QApplication app(argc, argv);
    useUtf8Names();
    QApplication::setApplicationName(QStringLiteral("데이터압축"));
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(&qtTranslator);
    }
#ifndef Q_OS_WIN
    app.setFont(QFont(QStringLiteral("NanumGothic"), 10));
#endif

    // The backup module passes one mode word; anything unknown is a backup to the disk. Started
    // by hand, without one, the window lets the user choose.
    const QStringList words = QCoreApplication::arguments().mid(1);
    const ToolMode mode = words.isEmpty()
            ? ToolMode::Choice
            : ToolModes::fromArgument(words.value(0)).value_or(ToolMode::Disk);

    Settings settings;
    QtPrompter prompter;
    FrmBackupTool window(settings, prompter, mode);
    window.show();
    QTimer::singleShot(0, &window, &FrmBackupTool::start);
    app.exec();
    return int(window.result());
}

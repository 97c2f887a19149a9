#pragma once

#include <QString>
#include <QStringList>

// The program's command line: --server ADDRESS, --move-to-server ADDRESS [--replace],
// --import-customers FILE [--mapping LIST] [--duplicates CHOICE], --import-postal PATH,
// --smoke, --version and --help. Options of Qt itself (-platform …) are taken away by QApplication
// before the rest is read.
struct AppOptions
{
    QString server; // the address after --server
    bool serverGiven = false;
    QString moveTo; // the address after --move-to-server
    bool moveGiven = false;
    bool replace = false; // a shop already on that server may be replaced
    QString importFile; // the file after --import-customers
    bool importGiven = false;
    QString mapping; // the field list after --mapping
    QString duplicates; // the choice after --duplicates
    QString postalPath; // the files after --import-postal
    bool importPostal = false;
    bool smoke = false;
    bool version = false;
    bool help = false;
    QString error; // in Korean; empty when every argument was understood

    static AppOptions parse(const QStringList &arguments);
    static QString helpText();
    static QString versionText();
};

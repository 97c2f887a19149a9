#pragma once

#include "ExcelExportFiles.h"

#include <QString>

#include <functional>

class Progress;
class Prompter;

// What ExportToExcel needs besides the grid: the prompts, the progress, the folder the
// workbook goes to and the way it is opened afterwards. Tests point the folder at a
// temporary one and record the opening instead of starting a program.
struct ExcelExportSetup
{
    explicit ExcelExportSetup(Prompter &prompter)
        : prompter(prompter)
    { }

    Prompter &prompter;
    Progress *progress = nullptr; // nullptr: no progress is shown
    QString folder; // "" = DefaultExportFolder(); made when missing
    // Opens the written workbook with the user's spreadsheet program; false when there is
    // none to open it.
    std::function<bool(const QString &path)> open = OpenWithDefaultProgram;
};

#pragma once

#include "ExcelExportSetup.h"

#include <QList>
#include <QString>
#include <QStringList>

class Grid;

// Copies the filled part of a grid into a new spreadsheet workbook (.xlsx) and opens it
// with the user's spreadsheet program.
//
// The sheet, named after `title`, holds one column per visible grid column from firstCol to
// lastCol (hidden columns are left out and the next column takes their place): row 1 the
// caller's headers, row 2 the grid's column headers, rows 3 to n + 2 the n rows holding data
// as the grid shows them, row n + 3 the caller's footers. headers[i] and footers[i] belong to
// grid column i + 1; missing entries are empty. A column whose first row is a text cell is
// formatted as text, so dates and telephone numbers stay text; in other columns numbers are
// written as numbers with thousands separators.
//
// The workbook goes to setup.folder under the title and the time and never replaces an
// earlier export; it is written under a temporary name first, so a failure leaves no
// half-written file. Asks before it starts, shows the progress while it writes and tells the
// user where the file is when no program opens it.
//
// True after a complete export; false when there was nothing to export, the user said no,
// or the workbook could not be written (the user has been told why).
bool ExportToExcel(Grid &grid, int lastCol, const QStringList &footers, const QString &title,
                   const QStringList &headers, int firstCol, const ExcelExportSetup &setup);
// The same with several rows of footers: footerRows[i] goes to sheet row n + 3 + i.
bool ExportToExcel(Grid &grid, int lastCol, const QList<QStringList> &footerRows,
                   const QString &title, const QStringList &headers, int firstCol,
                   const ExcelExportSetup &setup);

// What a document's export puts around its table: rows of text above it (whose document,
// which period), column A first, which push the table down by their number; and the name
// the file starts with, when it should say more than the title.
struct ExcelSheetFrame
{
    QList<QStringList> leadRows;
    QString fileTitle; // "" = the title
};
bool ExportToExcel(Grid &grid, int lastCol, const QList<QStringList> &footerRows,
                   const QString &title, const QStringList &headers, int firstCol,
                   const ExcelExportSetup &setup, const ExcelSheetFrame &frame);

#pragma once

#include <QDateTime>
#include <QString>

// Where exported workbooks go and what they are called.

// The folder exports go to unless the caller names one: "Torvik 엑셀" in the user's
// documents, where the spreadsheet program's open and save windows start and where the
// user's own backups look.
QString DefaultExportFolder();

// The file name, without folder and extension, of an export made at `when`: the title (with
// the characters a file name cannot hold replaced) followed by the date and time, e.g.
// "정비내역서_20240305_143012".
QString ExportFileBase(const QString &title, const QDateTime &when);

// Moves the finished file `from` into `folder` as base + ".xlsx", or base + " (2).xlsx",
// " (3)"… when an earlier export holds the name: an export never replaces another.
// Returns the new path, or "" when the file could not be moved (`error` says why).
QString MoveToFreshName(const QString &from, const QString &folder, const QString &base,
                        QString *error);

// Opens the file with the user's default program for it; false when the system has none
// to start (the desktop cannot open it).
bool OpenWithDefaultProgram(const QString &path);

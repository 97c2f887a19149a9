#pragma once

#include <QStringList>

class QTextStream;

// The tool run from a script: --backup DIR, --verify ARCHIVE, --restore ARCHIVE. The
// return value is the exit code (see ToolResult).
namespace CommandLine {

// Whether the arguments ask for the command line rather than the window.
bool wanted(const QStringList &arguments);
int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace CommandLine

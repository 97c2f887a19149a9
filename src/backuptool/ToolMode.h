#pragma once

#include <QString>

#include <optional>

// What the backup module asks the tool for, by the argument it starts the tool with; Choice
// is the tool started by hand, without one: its window offers backup, restore and check.
enum class ToolMode { Disk, Server, AfterSales, Restore, Choice };

namespace ToolModes {

// "" or "하드": Disk; "SERVERUP": Server; "AS": AfterSales; "UNZIP": Restore.
std::optional<ToolMode> fromArgument(const QString &argument);
// The window's title line, as the program's question named the mode.
QString title(ToolMode mode);
// How the manifest names the occasion.
QString label(ToolMode mode);

} // namespace ToolModes

/*
 * Maps the mode word the tool is started with to a ToolMode, and maps each ToolMode to its window
 * title and to the label that names the occasion in the manifest.
 */
#include "ToolMode.h"

namespace ToolModes {

std::optional<ToolMode> fromArgument(const QString &argument)
{
    // The word is trimmed and upper-cased first, so " unzip " matches UNZIP; upper-casing leaves
    // the Hangul 하드 unchanged.
    const QString a = argument.trimmed().toUpper();
    // An empty word maps to Disk here; main chooses Choice only when no word was passed at all.
    if (a.isEmpty() || a == QStringLiteral("하드"))
        return ToolMode::Disk;
    if (a == QLatin1String("SERVERUP"))
        return ToolMode::Server;
    if (a == QLatin1String("AS"))
        return ToolMode::AfterSales;
    if (a == QLatin1String("UNZIP"))
        return ToolMode::Restore;
    // Any other word gives nullopt, and main then falls back to Disk.
    return std::nullopt;
}

QString title(ToolMode mode)
{
    switch (mode) {
    case ToolMode::Disk:
        return QStringLiteral("데이터 백업(하드)");
    case ToolMode::Server:
        return QStringLiteral("데이터 백업(서버)");
    case ToolMode::AfterSales:
        return QStringLiteral("데이터 백업(AS)");
    case ToolMode::Restore:
        return QStringLiteral("데이터 내려받기");
    case ToolMode::Choice:
        return QStringLiteral("데이터 백업/복구/검사");
    }
    // The switch names every enumerator, so this empty title is reached only with a value outside
    // the enum.
    return QString();
}

QString label(ToolMode mode)
{
    switch (mode) {
    case ToolMode::Disk:
    case ToolMode::Choice: // its 백업 is the one to this computer's disk
        return QStringLiteral("하드");
    case ToolMode::Server:
        return QStringLiteral("서버");
    case ToolMode::AfterSales:
        return QStringLiteral("AS");
    case ToolMode::Restore:
        return QStringLiteral("복구 전");
    }
    return QString();
}

} // namespace ToolModes

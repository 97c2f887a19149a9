#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Text in the Korean Windows code page 949 (Unified Hangul Code), the code page the shop's
// Windows companion programs read their files in. Every Hangul syllable has its two bytes
// (the 2,350 of KS X 1001 and the other 8,822 of the extension); a character the code page
// lacks becomes "?".
namespace Cp949 {

// nullopt when the system has no converter for the code page.
std::optional<QByteArray> encode(const QString &text);

} // namespace Cp949

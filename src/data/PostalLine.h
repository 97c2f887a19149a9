#pragma once

#include "RoadAddress.h"

#include <QString>

#include <variant>

// One line of a national postcode file: 26 fields separated by "|", from 우편번호 to
// 우편번호일련번호.
namespace PostalLine {

constexpr int kFields = 26;

// The column-name line the files begin with.
bool isHeader(const QString &line);
// The building of a line, or why the line is refused (one Korean sentence).
std::variant<RoadAddress, QString> parse(const QString &line);

} // namespace PostalLine

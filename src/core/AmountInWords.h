#pragma once

#include <QString>

// The total of an estimate in Korean words, as printed under the figures: "일금", the digits
// read with their place and group words, "원정". digits is the amount written as digits
// without blanks or separators ("1234567" gives "일금일백이십삼만사천오백육십칠원정").
//
// More than 14 digits give "" (the words stop at 조). So does any text that is not plain
// digits, a negative amount ("-5000") among them: an estimate asks for a sum, and a sum
// below zero has no words.
QString AmountInWords(const QString &digits);

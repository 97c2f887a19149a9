#pragma once

#include <QString>

// A made-up country in the layout of the national postcode files: one UTF-8 file per
// province (17), rows spread over about 250 districts, road names shared between cities
// ("중앙로" in many), towns and villages, a third of the buildings named (many "…아파트"),
// and a few real addresses the benchmarks search for (테헤란로 152, 강남파이낸스센터,
// 역삼동, 봉명리 12, 06236, 135984). The same row count gives the same files.
namespace PostalCountry {

// Writes the files into folder (made when missing); false with *error.
bool write(const QString &folder, qint64 rows, QString *error);

} // namespace PostalCountry

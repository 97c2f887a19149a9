#pragma once

#include "RoadAddress.h"

#include <QStringList>
#include <QVariantList>

class Database;

// The road-name addresses of the postal store: 도로명주소, filled only by an import, which
// fills 도로명주소_새 first and renames it when everything is in.
namespace RoadTable {

QString name();
QString staging();
QStringList columns();

// The statements making an empty table (the key is the row's place in the files).
QStringList create(const Database &db, const QString &table);
// Its look-up indexes, built once the rows are in. Index names carry `tag`, so that the
// indexes of the table being filled never meet those of the table it replaces.
QStringList indexes(const QString &table, const QString &tag);
// Everything an empty table needs, search index included; false with db's error.
bool createEmpty(Database &db, const QString &table);

// The values of one row for an insert of columns(), key first.
QVariantList values(qint64 key, const RoadAddress &row);

// The text the search index holds for a row: road, building and recipient names, without
// spaces and in lower case, apart, so that no piece spans two names.
QString searchText(const RoadAddress &row);
// Typed text the way searchText keeps names.
QString searchPiece(const QString &typed);

} // namespace RoadTable

#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class Stores;

// The rows the stores of a shop hold, as text to compare: the names of each store's tables,
// and every row of every table but the commit mark (a random text), in key order, with the
// column names in lower case as the first line. A table that could not be read is one line
// starting with kFailed.
namespace StoreRows {

inline const QString kFailed = QStringLiteral("FAILED: ");

QMap<QString, QStringList> read(Stores &stores);
// A value as the rows show it; Null as "∅".
QString text(const QVariant &value);

} // namespace StoreRows

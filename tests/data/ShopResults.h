#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class ShopScript;
class TestShop;

// Everything a shop gives back, as text to compare between two shops: every row of every
// table of the three stores (keys included, in key order) and the answer of every reading
// the screens make through the stores and services: look-ups, ledger lines and summaries,
// statements and receipt balances, estimates, expiry lists, codes and parts, the six inquiry
// tabs and the daily list, and the records and page texts of the reports. Each result is
// named; a reading that failed is one line starting with StoreRows::kFailed.
namespace ShopResults {

// The script's labels name the customers, lines, estimates and parts the readings ask for.
QMap<QString, QStringList> read(TestShop &shop, const ShopScript &script);

} // namespace ShopResults

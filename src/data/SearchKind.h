#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What a customer search looks in: one of the 고객 columns a search box offers.
enum class SearchKind { Vehicle, Name, HomePhone, WorkPhone, Mobile, Company };

// How a typed word matches a column in the look-up lists: anywhere in it, or at its start.
enum class MatchMode { Contains, BeginsWith };

// The one table of search kinds: the label a kind list shows, the 고객 column it searches
// and how the look-ups match a typed word there. Every screen fills its kind list from it and
// hands the kind on; only these fixed column names ever reach a statement.
namespace SearchKinds {

QString label(SearchKind kind);
QString column(SearchKind kind);
MatchMode match(SearchKind kind);
bool isPhone(SearchKind kind);
// The LIKE pattern of typed for the kind's column, matched as its row says.
QString pattern(SearchKind kind, const QString &typed);
// The kind a list shows as label; nullopt for any other text.
std::optional<SearchKind> fromLabel(const QString &label);

// The ledger's kinds and its customer look-up, in list order.
QList<SearchKind> ledger();
// The kinds of the screens that find a customer by vehicle or name (inquiry, statement,
// expiry changes), in list order.
QList<SearchKind> vehicleOrName();

QStringList labels(const QList<SearchKind> &kinds);

} // namespace SearchKinds

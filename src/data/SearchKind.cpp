/*
 * Maps each SearchKind to one row of a fixed table that holds its label and its match mode, and
 * the label doubles as the column name. label, column, match and pattern all find a kind's row
 * through rowOf, and fromLabel walks the same table from a label back to its kind. ledger and
 * vehicleOrName return fixed kind sequences, and labels turns a sequence into the texts a kind
 * list shows, so any label picked there maps back through fromLabel.
 */
#include "SearchKind.h"

#include "LikePattern.h"

#include <array>

namespace {

struct Row
{
    SearchKind kind;
    const char *label;
    MatchMode match;
};

// The label is the column's own name.
constexpr std::array kRows {
        Row {SearchKind::Vehicle, "차량번호", MatchMode::Contains},
        Row {SearchKind::Name, "고객명", MatchMode::BeginsWith},
        Row {SearchKind::HomePhone, "자택전화", MatchMode::Contains},
        Row {SearchKind::WorkPhone, "직장전화", MatchMode::Contains},
        Row {SearchKind::Mobile, "휴대폰", MatchMode::Contains},
        Row {SearchKind::Company, "소속회사", MatchMode::BeginsWith},
};

// A linear scan over the six rows, so callers always get a row and never an error.
const Row &rowOf(SearchKind kind)
{
    for (const Row &r : kRows) {
        if (r.kind == kind)
            return r;
    }
    // Reached only for a kind with no row; every enumerator has one, so this only keeps the
    // function total by falling back to the first row.
    return kRows.front();
}

} // namespace

namespace SearchKinds {

QString label(SearchKind kind)
{
    return QString::fromUtf8(rowOf(kind).label);
}

QString column(SearchKind kind)
{
    // The column searched is the label itself, so changing a label's text changes the column a
    // statement names.
    return label(kind);
}

MatchMode match(SearchKind kind)
{
    return rowOf(kind).match;
}

bool isPhone(SearchKind kind)
{
    return kind == SearchKind::HomePhone || kind == SearchKind::WorkPhone
            || kind == SearchKind::Mobile;
}

QString pattern(SearchKind kind, const QString &typed)
{
    return match(kind) == MatchMode::BeginsWith ? LikePattern::beginsWith(typed)
                                                : LikePattern::contains(typed);
}

std::optional<SearchKind> fromLabel(const QString &label)
{
    for (const Row &r : kRows) {
        // The match is exact, so a label with extra spaces or different letters gives nullopt.
        if (label == QString::fromUtf8(r.label))
            return r.kind;
    }
    return std::nullopt;
}

QList<SearchKind> ledger()
{
    return {SearchKind::Vehicle, SearchKind::Name, SearchKind::HomePhone, SearchKind::WorkPhone,
            SearchKind::Mobile};
}

QList<SearchKind> vehicleOrName()
{
    return {SearchKind::Vehicle, SearchKind::Name};
}

QStringList labels(const QList<SearchKind> &kinds)
{
    QStringList out;
    for (SearchKind k : kinds)
        out << label(k);
    return out;
}

} // namespace SearchKinds

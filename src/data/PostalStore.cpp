/*
 * Finds addresses in the postal store. search opens the store, then appends the road-name rows
 * from searchRoads and the older-layout rows from searchOlder to one list. If either query fails,
 * the whole result is empty. searchRoads builds one equality statement per indexed way of
 * matching, runs them in order, and keeps each row once by id, up to kRoadRows rows. roadChoice
 * turns a road row into an AddressChoice: the road address, the lot address and a bracketed note.
 */
#include "PostalStore.h"

#include "Cursor.h"
#include "DataAccess.h"
#include "LikePattern.h"
#include "RoadTable.h"
#include "Stores.h"
#include "TextUtil.h"

#include <QRegularExpression>
#include <QSet>

namespace {
// Trimmed text plus one space, or nothing when empty, so that joined parts have single spaces and
// the joined text ends in a space.
QString withSpace(const QVariant &part)
{
    const QString text = NullToStr(part).trimmed();
    // A missing part is left out rather than leaving a double space.
    return text.isEmpty() ? QString() : text + QLatin1Char(' ');
}

// A search word and the number after it: "테헤란로 152", "봉명리 12", "역삼동 산 12-3".
struct Typed
{
    QString word;
    std::optional<int> number;
};

Typed split(const QString &typed)
{
    // A lazy word, an optional 산, then a 1-5 digit main number with an optional -sub, of which
    // only the main number is kept. "역삼동 산 12-3" gives 역삼동 and 12. Typing "152" alone leaves group
    // 1 empty, so the whole text becomes the word, with no number.
    static const QRegularExpression numbered(
            QStringLiteral("^(.*?)\\s*(?:산\\s*)?(\\d{1,5})(?:-\\d{1,5})?$"));
    const QString text = typed.simplified();
    const QRegularExpressionMatch m = numbered.match(text);
    if (m.hasMatch() && !m.captured(1).isEmpty())
        return {m.captured(1), m.captured(2).toInt()};
    return {text, std::nullopt};
}

bool isCode(const QString &text)
{
    // Only five or six digits; the caller strips dashes first, so "123-456" counts as a code.
    static const QRegularExpression code(QStringLiteral("^\\d{5,6}$"));
    return code.match(text).hasMatch();
}

QString number(int main, int sub)
{
    // The sub number is shown only when it is above 0: (12, 3) gives "12-3" and (12, 0) gives
    // "12".
    return sub > 0 ? QStringLiteral("%1-%2").arg(main).arg(sub) : QString::number(main);
}

AddressChoice roadChoice(const Cursor &row)
{
    const QString township = row.text(QStringLiteral("읍면"));
    const QString town = row.text(QStringLiteral("법정동"));
    const QString village = row.text(QStringLiteral("리"));
    QString building = row.text(QStringLiteral("건물명"));
    // Without a building name, the recipient name stands in.
    if (building.isEmpty())
        building = row.text(QStringLiteral("배달처"));
    const QString place
            = (row.value(QStringLiteral("지하")).toInt() ? QStringLiteral("지하 ") : QString())
            + number(row.value(QStringLiteral("본번")).toInt(),
                     row.value(QStringLiteral("부번")).toInt());
    QString address;
    // Province, district, township, road, then the underground mark and the building number; empty
    // parts are skipped by withSpace.
    for (const QString &part :
         {row.text(QStringLiteral("시도")), row.text(QStringLiteral("시군구")), township,
          row.text(QStringLiteral("도로명")), place}) {
        address += withSpace(part);
    }
    // The town goes in brackets only in a 동 area: a township is in the address already.
    QStringList note;
    if (township.isEmpty() && !town.isEmpty())
        note << town;
    if (!building.isEmpty())
        note << building;
    QString lots;
    const int lot = row.value(QStringLiteral("지번본번")).toInt();
    // A lot address exists only when 지번본번 is above 0. It uses the village if there is one, else
    // the town: 봉명리, 산 1, 12 and 3 give "봉명리 산 12-3". trimmed() below drops the leading space left
    // when both names are empty.
    if (lot > 0) {
        lots = (village.isEmpty() ? town : village) + QLatin1Char(' ')
                + (row.value(QStringLiteral("산")).toInt() ? QStringLiteral("산 ") : QString())
                + number(lot, row.value(QStringLiteral("지번부번")).toInt());
    }
    // The note becomes, for example, "(역삼동, 건물명)", or stays empty when neither part exists.
    return AddressChoice {row.text(QStringLiteral("우편번호")), address, lots.trimmed(),
                          note.isEmpty() ? QString()
                                         : QLatin1Char('(') + note.join(QStringLiteral(", "))
                                          + QLatin1Char(')')};
}
} // namespace

PostalStore::PostalStore(Stores &stores, Prompter &prompter)
    : m_stores(stores)
    , m_prompter(prompter)
{ }

QString PostalStore::addressText(const QVariant &province, const QVariant &district,
                                 const QVariant &town)
{
    return withSpace(province) + withSpace(district) + withSpace(town);
}

QList<AddressChoice> PostalStore::search(By by, const QString &typed)
{
    QList<AddressChoice> found;
    // Either check failing returns an empty list before any query runs.
    if (!SearchWordFits(m_prompter, typed) || !m_stores.openPostal(m_prompter))
        return found;
    // searchRoads gets the trimmed text. searchOlder gets it untrimmed and trims only the bound
    // pattern. A failure in either discards all rows already found.
    if (!searchRoads(by, typed.trimmed(), &found) || !searchOlder(by, typed, &found))
        return {};
    return found;
}

bool PostalStore::searchRoads(By by, const QString &typed, QList<AddressChoice> *found)
{
    Database &db = m_stores.postal();
    const QString head
            = QStringLiteral("SELECT %1 FROM %2 WHERE ")
                      .arg(RoadTable::columns().join(QStringLiteral(", ")), RoadTable::name());
    // Each way of finding a row is one statement that its own index answers; a row found
    // twice is listed once.
    QList<QPair<QString, QVariantList>> statements;
    // Dashes are removed so that an old code typed as "123-456" is looked up by 구우편번호. A code of
    // any other length adds no statement, and no road rows are listed.
    QString code = typed;
    code.remove(QLatin1Char('-'));
    if (by == By::PostalCode || isCode(code)) {
        if (code.size() == 5)
            statements << qMakePair(QStringLiteral("우편번호 = ?"), QVariantList {code});
        else if (code.size() == 6)
            statements << qMakePair(QStringLiteral("구우편번호 = ?"), QVariantList {code});
    } else if (const Typed t = split(typed); !t.word.isEmpty()) {
        // Adds the number test only when a number was typed; add() binds the number after the word
        // in the same order.
        const auto withNumber = [&](const QString &column) {
            return t.number ? QStringLiteral(" AND %1 = ?").arg(column) : QString();
        };
        const auto add = [&](const QString &column, const QString &numberColumn) {
            QVariantList params {t.word};
            if (t.number)
                params << *t.number;
            statements << qMakePair(column + QStringLiteral(" = ?") + withNumber(numberColumn),
                                    params);
        };
        // The order of the statements is the order of the results: road matches first, then town,
        // village, township, building name, and last the search-index piece.
        add(QStringLiteral("도로명"), QStringLiteral("본번"));
        add(QStringLiteral("법정동"), QStringLiteral("지번본번"));
        add(QStringLiteral("리"), QStringLiteral("지번본번"));
        // Township and building name have no number column, so they are searched only when no
        // number was typed.
        if (!t.number) {
            statements << qMakePair(QStringLiteral("읍면 = ?"), QVariantList {t.word});
            statements << qMakePair(QStringLiteral("건물명 = ?"), QVariantList {t.word});
        }
        // Shorter pieces would match too many names to be of use, and no index finds them.
        const QString piece = RoadTable::searchPiece(t.word);
        if (piece.size() >= 3) {
            // The bound value and the condition text come from the database's dialect; a typed
            // number is still tested on 본번.
            QVariantList params {db.dialect().searchValue(piece)};
            if (t.number)
                params << *t.number;
            statements << qMakePair(db.dialect().searchCondition(RoadTable::name(),
                                                                 QStringLiteral("id"),
                                                                 QStringLiteral("찾기"))
                                            + withNumber(QStringLiteral("본번")),
                                    params);
        }
    }
    QSet<qint64> seen;
    for (const auto &[condition, params] : std::as_const(statements)) {
        // Once kRoadRows distinct rows are in, no further statement runs; each statement is also
        // limited to kRoadRows.
        if (seen.size() >= kRoadRows)
            break;
        Cursor rows;
        if (!OpenQuery(m_prompter, db, rows,
                       head + condition + QStringLiteral(" ORDER BY id LIMIT %1").arg(kRoadRows),
                       params)) {
            return false;
        }
        for (rows.moveFirst(); !rows.eof() && seen.size() < kRoadRows; rows.moveNext()) {
            const qint64 id = rows.value(QStringLiteral("id")).toLongLong();
            // A row that an earlier statement already listed is skipped, so a road and a building
            // name matching the same row give it once.
            if (seen.contains(id))
                continue;
            seen.insert(id);
            *found << roadChoice(rows);
        }
    }
    return true;
}

bool PostalStore::searchOlder(By by, const QString &typed, QList<AddressChoice> *found)
{
    // By Town the text is matched against 동면, otherwise against the code. The condition text comes
    // from the store's like(), and the bound value from LikePattern::contains over the trimmed
    // text.
    const QString column = by == By::Town ? QStringLiteral("동면") : QStringLiteral("우편번호");
    Cursor rows;
    if (!OpenQuery(m_prompter, m_stores.postal(), rows,
                   QStringLiteral("select 우편번호, 시도, 구군, 동면, 번지 from 우편번호 where ")
                           + column + m_stores.postal().like(typed)
                           + QStringLiteral(" order by 우편번호"),
                   {LikePattern::contains(typed.trimmed())})) {
        return false;
    }
    // Older rows carry no note, and their 번지 fills the lot position of the choice.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        *found << AddressChoice {rows.text(QStringLiteral("우편번호")),
                                 addressText(rows.value(QStringLiteral("시도")),
                                             rows.value(QStringLiteral("구군")),
                                             rows.value(QStringLiteral("동면"))),
                                 rows.text(QStringLiteral("번지"))};
    }
    return true;
}

#include "InquiryService.h"

#include "InquiryBreaks.h"
#include "InquiryLayout.h"
#include "LikePattern.h"
#include "RowReader.h"
#include "Stores.h"
#include "TextUtil.h"

#include <QElapsedTimer>
#include <QSqlQuery>

#include <algorithm>

namespace {

// One statement of a tab: it selects the tab's text columns, then its amount columns.
struct Statement
{
    QString sql;
    QVariantList params;
    int texts = 0;
    bool vehicleFirst = false; // tabs 1 and 2 by vehicle: 차량번호 in column 1
    // Its rows go before the other statements' but it reads the whole period before its
    // first: it is read last (see fill).
    bool onTop = false;
    // Where the engine reads a list's first screen apart: the same first rows by a statement
    // that gives them at once, its parameters params and then the number of rows.
    QString page;
};

// Sums as whole numbers on both engines: a server sums BIGINT into NUMERIC.
const char kLineSums[] = "CAST(sum(l.금액) AS BIGINT), CAST(sum(l.활인) AS BIGINT), "
                         "CAST(sum(l.판매금액) AS BIGINT), CAST(sum(l.입금액) AS BIGINT)";
const char kLineAmounts[] = "l.금액, l.활인, l.판매금액";
// The same sums named, for a statement that sums each customer's lines on their own.
const char kNamedLineSums[]
        = "CAST(sum(l.금액) AS BIGINT) AS s1, CAST(sum(l.활인) AS BIGINT) AS s2, "
          "CAST(sum(l.판매금액) AS BIGINT) AS s3, "
          "CAST(sum(l.입금액) AS BIGINT) AS s4";
const char kPageLimit[] = " LIMIT ?";

// A first screen by day, for an engine that would group and sort every customer's lines of
// the period before the first row: each customer's days summed on their own, walking the
// customers in the list's order. texts: the customer columns before the date; where: the
// condition on the customers (or empty); order: the customers' order before the date.
QString daysPage(const Database &db, const QString &texts, const QString &where,
                 const QString &order)
{
    return QStringLiteral("SELECT %1, d.정비일자, d.s1, d.s2, d.s3, d.s4 FROM 고객 c "
                          "%2 (SELECT l.정비일자, %3 FROM 정비내역 l "
                          "WHERE l.고객코드 = c.고객코드 AND l.정비일자 BETWEEN ? AND ? "
                          "GROUP BY l.정비일자) AS d%4 ORDER BY %5, d.정비일자")
                   .arg(texts, db.dialect().eachRowJoin(), QString::fromUtf8(kNamedLineSums),
                        where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where, order)
            + QString::fromUtf8(kPageLimit);
}

// Whether a tab's first screen is read by a statement of its own: a tab over every customer
// or company, on an engine that would read all of its rows before the first.
bool firstScreenApart(const Database &db, const QString &text)
{
    return db.dialect().readsFirstScreenApart() && text.isEmpty();
}

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// An amount as the grid shows it; the many zeros share one text.
QString amountText(qint64 amount)
{
    static const QString zero = QStringLiteral("0");
    return amount == 0 ? zero : QString::number(amount);
}

// The statements group by the columns they are ordered by, so that the rows come grouped as
// they are read. A customer's other columns hold one value per customer: min() reads it, as a
// server takes no column that is neither grouped nor summed, and grouping by them too would
// keep SQLite from reading the rows in order.

// Tabs 0 and 3: one row per customer whose balance (its 고객미수금 row) is not 0, the sums of
// all its lines. Tab 0 lists customers without lines too (their sums are empty); tab 3 only
// customers with lines.
Statement receivables(const Database &db, SearchKind kind, const QString &text)
{
    const bool byCompany = kind == SearchKind::Company;
    Statement s;
    s.texts = byCompany ? 3 : 2;
    s.sql = QStringLiteral("SELECT %1, %2, min(k.미수금) "
                           "FROM (SELECT c.고객코드, c.소속회사, c.고객명, c.차량번호, m.미수금 "
                           "FROM 고객 c %3 고객미수금 m ON m.고객코드 = c.고객코드 "
                           "WHERE c.%4%5) AS k "
                           "%6 정비내역 l ON l.고객코드 = k.고객코드 "
                           "WHERE k.미수금 <> 0 ")
                    .arg(byCompany ? QStringLiteral("k.소속회사, k.고객명, min(k.차량번호)")
                                   : QStringLiteral("min(k.고객명), min(k.차량번호)"),
                         utf8(kLineSums), db.dialect().fixedJoin(), SearchKinds::column(kind),
                         db.like(text),
                         byCompany ? db.dialect().fixedJoin() : QStringLiteral("LEFT JOIN"));
    s.sql += byCompany ? QStringLiteral("GROUP BY k.소속회사, k.고객명, k.고객코드 "
                                        "ORDER BY k.소속회사, k.고객명, k.고객코드")
                       : QStringLiteral("GROUP BY k.고객코드 ORDER BY k.고객코드");
    s.params = {SearchKinds::pattern(kind, text)};
    if (firstScreenApart(db, text)) {
        // By company, each customer's lines summed on their own in the list's order.
        s.page = byCompany
                ? QStringLiteral(
                          "SELECT c.소속회사, c.고객명, c.차량번호, s.s1, s.s2, s.s3, s.s4, "
                          "m.미수금 FROM 고객 c JOIN 고객미수금 m ON m.고객코드 = c.고객코드 "
                          "%1 (SELECT %2 FROM 정비내역 l "
                          "WHERE l.고객코드 = c.고객코드 HAVING count(*) > 0) AS s "
                          "WHERE c.소속회사%3 AND m.미수금 <> 0 "
                          "ORDER BY c.소속회사, c.고객명, c.고객코드")
                                .arg(db.dialect().eachRowJoin(), utf8(kNamedLineSums),
                                     db.like(text))
                        + utf8(kPageLimit)
                : s.sql + utf8(kPageLimit);
    }
    return s;
}

// Tabs 1 and 2: the customers' lines of the period, in vehicle order, a customer's lines
// together. days: one row per customer and day with its sums; otherwise the service lines.
Statement customerLines(const Database &db, bool days, const InquirySearch &search)
{
    Statement s;
    s.texts = days ? 3 : 4;
    s.vehicleFirst = search.kind == SearchKind::Vehicle;
    s.sql = (days ? QStringLiteral("SELECT min(c.고객명), c.차량번호, l.정비일자, ")
                             + utf8(kLineSums)
                  : QStringLiteral("SELECT c.고객명, c.차량번호, l.정비일자, l.부품명, ")
                             + utf8(kLineAmounts))
            + QStringLiteral(" FROM 고객 c %1 정비내역 l ON l.고객코드 = c.고객코드 "
                             "WHERE l.정비일자 BETWEEN ? AND ?")
                      .arg(db.dialect().fixedJoin());
    s.params = {search.from, search.to};
    if (!days)
        s.sql += QStringLiteral(" AND l.구분 = '1'");
    if (!search.text.isEmpty()) {
        s.sql += QStringLiteral(" AND c.%1 = ?").arg(SearchKinds::column(search.kind));
        s.params << search.text;
    }
    s.sql += days ? QStringLiteral(" GROUP BY c.차량번호, c.고객코드, l.정비일자 "
                                   "ORDER BY c.차량번호, c.고객코드, l.정비일자")
                  : QStringLiteral(" ORDER BY c.차량번호, c.고객코드, l.정비일자, l.정비코드");
    if (firstScreenApart(db, search.text)) {
        s.page = days ? daysPage(db, QStringLiteral("c.고객명, c.차량번호"), QString(),
                                 QStringLiteral("c.차량번호, c.고객코드"))
                      : s.sql + utf8(kPageLimit);
    }
    return s;
}

// Tab 1 by name without a name: the lines whose customer record is missing come first (their
// vehicle number is empty), one row per day.
Statement linesWithoutCustomer(const InquirySearch &search)
{
    Statement s;
    s.texts = 3;
    s.sql = QStringLiteral("SELECT NULL, NULL, l.정비일자, ") + utf8(kLineSums)
            + QStringLiteral(" FROM 정비내역 l WHERE l.정비일자 BETWEEN ? AND ? "
                             "AND l.고객코드 NOT IN (SELECT 고객코드 FROM 고객) "
                             "GROUP BY l.정비일자 ORDER BY l.정비일자");
    s.params = {search.from, search.to};
    s.onTop = true;
    return s;
}

// Tabs 4 and 5: the lines of the period of customers with a company (or of one company), by
// company and vehicle, a customer's lines together. "> ''" is "<> ''" for text (never Null
// here) that lets the company index start after the customers without one.
Statement companyLines(const Database &db, bool days, const InquirySearch &search)
{
    Statement s;
    s.texts = days ? 4 : 5;
    s.sql = (days ? QStringLiteral("SELECT c.소속회사, min(c.고객명), c.차량번호, l.정비일자, ")
                             + utf8(kLineSums)
                  : QStringLiteral("SELECT c.소속회사, c.고객명, c.차량번호, l.정비일자, "
                                   "l.부품명, ")
                             + utf8(kLineAmounts))
            + QStringLiteral(" FROM 고객 c %1 정비내역 l ON l.고객코드 = c.고객코드 "
                             "WHERE c.소속회사 > ''")
                      .arg(db.dialect().fixedJoin());
    if (!search.text.isEmpty()) {
        s.sql += QStringLiteral(" AND c.소속회사 = ?");
        s.params << search.text;
    }
    s.sql += QStringLiteral(" AND l.정비일자 BETWEEN ? AND ?");
    s.params << search.from << search.to;
    s.sql += days ? QStringLiteral(" GROUP BY c.소속회사, c.차량번호, c.고객코드, l.정비일자 "
                                   "ORDER BY c.소속회사, c.차량번호, c.고객코드, l.정비일자")
                  : QStringLiteral(" AND l.구분 = '1' "
                                   "ORDER BY c.소속회사, c.차량번호, c.고객코드, l.정비일자, "
                                   "l.정비코드");
    if (firstScreenApart(db, search.text)) {
        s.page = days ? daysPage(db, QStringLiteral("c.소속회사, c.고객명, c.차량번호"),
                                 QStringLiteral("c.소속회사 > ''"),
                                 QStringLiteral("c.소속회사, c.차량번호, c.고객코드"))
                      : s.sql + utf8(kPageLimit);
    }
    return s;
}

QList<Statement> statementsOf(const Database &db, InquiryTab tab, const InquirySearch &search)
{
    const bool knownKind = search.kind == SearchKind::Vehicle || search.kind == SearchKind::Name;
    switch (tab) {
    case InquiryTab::Receivables:
        if (!knownKind)
            return {};
        return {receivables(db, search.kind, search.text)};
    case InquiryTab::CustomerDays:
        if (!knownKind)
            return {};
        if (search.kind == SearchKind::Name && search.text.isEmpty())
            return {linesWithoutCustomer(search), customerLines(db, true, search)};
        return {customerLines(db, true, search)};
    case InquiryTab::CustomerLines:
        if (!knownKind)
            return {};
        return {customerLines(db, false, search)};
    case InquiryTab::CompanyReceivables:
        return {receivables(db, SearchKind::Company, search.text)};
    case InquiryTab::CompanyDays:
        return {companyLines(db, true, search)};
    case InquiryTab::CompanyLines:
        return {companyLines(db, false, search)};
    }
    return {};
}

} // namespace

InquiryService::InquiryService(Stores &stores)
    : m_stores(stores)
{ }

std::optional<InquiryGrid> InquiryService::fill(InquiryTab tab, const InquirySearch &search,
                                                const Watch &watch)
{
    m_lastError.clear();
    if (!LikePattern::fits(search.text)) {
        m_lastError = LikePattern::tooLongMessage();
        return std::nullopt;
    }
    const InquiryLayout layout = InquiryLayout::of(tab);
    const int amounts = int(layout.amountColumns.size());
    Database &db = m_stores.maintenance();
    const QList<Statement> all = statementsOf(db, tab, search);
    // A first screen read apart and the rest must see the same rows: the tab is read on a
    // snapshot of its own.
    std::unique_ptr<Database> snapshot;
    if (std::any_of(all.begin(), all.end(), [](const Statement &s) { return !s.page.isEmpty(); })) {
        snapshot = db.snapshot();
        if (!snapshot) {
            m_lastError = db.lastError();
            return std::nullopt;
        }
    }
    Database &source = snapshot ? *snapshot : db;
    bool firstShown = false;
    QElapsedTimer clock;
    clock.start();
    enum class Read { Done, Failed, Stopped };
    // Adds the cursor's row to breaks and tells watch how far the fill has got; false when
    // watch stops it.
    const auto add = [&](const RowCursor &q, const Statement &s, InquiryBreaks &breaks) {
        QStringList cells;
        cells.reserve(s.texts + amounts);
        for (int i = 0; i < s.texts; ++i)
            cells << q.text(i);
        if (s.vehicleFirst)
            cells.swapItemsAt(0, 1);
        InquiryBreaks::Amounts sums {};
        for (int i = 0; i < amounts; ++i) {
            // A customer without lines has no sums: empty cells that count 0.
            if (q.isNull(s.texts + i)) {
                cells << QString();
            } else {
                sums[i] = q.integer(s.texts + i);
                cells << amountText(sums[i]);
            }
        }
        breaks.add(std::move(cells), sums);
        if (!watch)
            return true;
        const InquiryGrid &sofar = breaks.grid();
        if (!firstShown && sofar.rows.size() >= kFirstScreen
            && clock.elapsed() >= m_firstScreenAfterMs) {
            firstShown = true;
            return watch(sofar);
        }
        if (sofar.records % kReportEvery == 0)
            return watch(sofar);
        return true;
    };
    const auto failed = [&](const QString &error) {
        m_lastError = error;
        return Read::Failed;
    };
    // Reads one statement's rows into breaks; withPage: its first screen apart where it has
    // one, shown at once.
    const auto read = [&](const Statement &s, InquiryBreaks &breaks, bool withPage) {
        int skip = 0;
        if (withPage && !s.page.isEmpty()) {
            auto page = source.rows(s.page, s.params + QVariantList {kFirstScreen});
            if (!page)
                return failed(source.lastError());
            while (page->next()) {
                ++skip;
                if (!add(*page, s, breaks))
                    return Read::Stopped;
            }
            if (page->failed())
                return failed(page->error());
            // Fewer rows than asked for are the whole statement.
            if (skip < kFirstScreen)
                return Read::Done;
            if (watch && !firstShown) {
                firstShown = true;
                if (!watch(breaks.grid()))
                    return Read::Stopped;
            }
        }
        auto q = source.rows(s.sql, s.params);
        if (!q)
            return failed(source.lastError());
        // On the same snapshot the page's rows come first, in the same order.
        while (skip > 0 && q->next())
            --skip;
        while (q->next()) {
            if (!add(*q, s, breaks))
                return Read::Stopped;
        }
        // A read that broke off is no whole tab.
        if (q->failed())
            return failed(q->error());
        return Read::Done;
    };
    const auto stopped = [](const InquiryBreaks &breaks) {
        InquiryGrid grid = breaks.grid();
        grid.complete = false;
        return grid;
    };

    QList<Statement> order;
    QList<Statement> onTop;
    for (const Statement &s : all)
        (s.onTop ? onTop : order).append(s);
    InquiryBreaks breaks(layout);
    for (const Statement &s : std::as_const(order)) {
        const Read r = read(s, breaks, true);
        if (r == Read::Failed)
            return std::nullopt;
        if (r == Read::Stopped)
            return stopped(breaks);
    }
    // The rows that go on top are read after the others, so that those show at once. They are
    // rare (lines of customers no longer on file): only when there are some is the tab read
    // again, in its order.
    for (const Statement &s : std::as_const(onTop)) {
        InquiryBreaks top(layout);
        const Read r = read(s, top, false);
        if (r == Read::Failed)
            return std::nullopt;
        if (r == Read::Stopped)
            return stopped(breaks);
        if (top.grid().records == 0)
            continue;
        InquiryBreaks again(layout);
        for (const Statement &t : all) {
            const Read a = read(t, again, false);
            if (a == Read::Failed)
                return std::nullopt;
            if (a == Read::Stopped)
                return stopped(again);
        }
        return again.finish();
    }
    return breaks.finish();
}

QList<std::pair<QString, QVariantList>> InquiryService::statements(InquiryTab tab,
                                                                   const InquirySearch &search)
{
    QList<std::pair<QString, QVariantList>> out;
    for (const Statement &s : statementsOf(m_stores.maintenance(), tab, search))
        out.append({s.sql, s.params});
    return out;
}

std::optional<QStringList> InquiryService::lookUp(SearchKind kind, const QString &text, int limit)
{
    m_lastError.clear();
    if (!LikePattern::fits(text)) {
        m_lastError = LikePattern::tooLongMessage();
        return std::nullopt;
    }
    if (SearchKinds::isPhone(kind)) {
        m_lastError
                = QStringLiteral("알 수 없는 검색 종류입니다: %1").arg(SearchKinds::label(kind));
        return std::nullopt;
    }
    // In the column's order, so that the values are the same whichever engine keeps them;
    // each company once.
    const QString column = SearchKinds::column(kind);
    Database &db = m_stores.base();
    const QString sql
            = QStringLiteral("SELECT %1 FROM 고객 WHERE %1%2 %3ORDER BY %1 LIMIT ?")
                      .arg(column, db.like(text),
                           kind == SearchKind::Company ? QStringLiteral("GROUP BY %1 ").arg(column)
                                                       : QString());
    auto q = db.query(sql, {SearchKinds::pattern(kind, text), limit});
    if (!q) {
        m_lastError = db.lastError();
        return std::nullopt;
    }
    QStringList values;
    while (q->next())
        values << NullToStr(q->value(0));
    return values;
}

std::optional<DailyList> InquiryService::dailyList(const QString &from, const QString &to,
                                                   const std::function<void()> &tick)
{
    auto tally = std::make_shared<DailyTally>();
    auto reader = dailyReader(from, to, tally);
    if (!reader)
        return std::nullopt;
    DailyList list;
    while (!reader->atEnd()) {
        reader->read(list.rows, kReportEvery);
        if (tick && !reader->atEnd())
            tick();
    }
    if (reader->failed()) {
        m_lastError = reader->error();
        return std::nullopt;
    }
    list.total = tally->total;
    return list;
}

std::unique_ptr<RowReader> InquiryService::dailyReader(const QString &from, const QString &to,
                                                       std::shared_ptr<DailyTally> tally)
{
    m_lastError.clear();
    Database &db = m_stores.maintenance();
    auto reader = db.reader(
            QStringLiteral("SELECT l.정비일자, c.차량번호, l.부품명, l.판매금액, c.고객명, "
                           "l.정비담당 FROM 정비내역 l "
                           "LEFT JOIN 고객 c ON c.고객코드 = l.고객코드 "
                           "WHERE l.정비일자 BETWEEN ? AND ? AND l.구분 = '1' "
                           "ORDER BY l.정비일자, l.정비코드"),
            {from, to});
    if (!reader) {
        m_lastError = db.lastError();
        return nullptr;
    }
    reader->setConvert([tally](const RowCursor &q) {
        const QString date = q.text(0);
        const qint64 amount = q.integer(3);
        // Each date shows once, on its first line (before it, lastDate is empty).
        QStringList row {date == tally->lastDate ? QString() : date,        q.text(1), q.text(2),
                         q.isNull(3) ? QString() : QString::number(amount), q.text(4), q.text(5)};
        tally->lastDate = date;
        tally->total += amount;
        return row;
    });
    return reader;
}

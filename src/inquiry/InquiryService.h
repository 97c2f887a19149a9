#pragma once

#include "InquiryGrid.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

class RowReader;
class Stores;

// The daily service list of a period: one row per service line in date order (월일 on the
// first line of each date only, 차량번호, 정비내역, 금액, 의뢰인, 담당자) and what the lines add
// up to.
struct DailyList
{
    QList<QStringList> rows;
    qint64 total = 0;
};

// What a daily list read a slice at a time adds up to so far.
struct DailyTally
{
    qint64 total = 0;
    QString lastDate;
};

// Every statement of the customer and company inquiry and of the daily service list. The
// six tab statements are grouped in the store and read once, in order, through the control
// breaks of their tab; typed texts are bound values (a quote or a % is just that character).
class InquiryService
{
public:
    // Grid rows of a fill that the screen shows before the fill is complete.
    static constexpr int kFirstScreen = 40;
    // A fill shows its first screen only once it has run this long: a shorter one is
    // painted once, whole, rather than twice.
    static constexpr qint64 kFirstScreenAfterMs = 20;
    // Statement rows between two later reports of a running fill.
    static constexpr int kReportEvery = 4096;

    // Told how far a fill has got: first when a screenful of rows is there and the fill has
    // run firstScreenAfter() (kFirstScreenAfterMs), then every kReportEvery statement rows.
    // A screen shows the first rows, the progress, and lets the window repaint; false stops
    // the fill.
    using Watch = std::function<bool(const InquiryGrid &sofar)>;

    explicit InquiryService(Stores &stores);

    qint64 firstScreenAfter() const { return m_firstScreenAfterMs; }
    void setFirstScreenAfter(qint64 ms) { m_firstScreenAfterMs = ms; }

    // The tab's rows with subtotals and the grand total; an empty grid when nothing matches,
    // nullopt when a statement failed (lastError()). A fill its watch stops gives the rows
    // so far without the grand total (complete false). Tabs 0 to 2 search by 차량번호 or
    // 고객명 (any other kind finds nothing); tabs 3 to 5 by company.
    std::optional<InquiryGrid> fill(InquiryTab tab, const InquirySearch &search,
                                    const Watch &watch = {});

    // The statements fill() reads for the tab, in order, with their values: to measure
    // them alone.
    QList<std::pair<QString, QVariantList>> statements(InquiryTab tab, const InquirySearch &search);

    // 고객검색조건2: at most limit values of the kind's column of 고객 that match the text
    // (차량번호 containing it, 고객명 or 소속회사 beginning with it; each company once), the
    // first in the column's order.
    std::optional<QStringList> lookUp(SearchKind kind, const QString &text, int limit = 2);

    // The service lines (구분 "1") from `from` to `to`, by date and entry; tick is called
    // every kReportEvery lines.
    std::optional<DailyList> dailyList(const QString &from, const QString &to,
                                       const std::function<void()> &tick = {});
    // The same rows a slice at a time (for a screen that shows the first at once); tally
    // adds them up as they are read. nullptr when the statement failed (lastError()).
    std::unique_ptr<RowReader> dailyReader(const QString &from, const QString &to,
                                           std::shared_ptr<DailyTally> tally);

    QString lastError() const { return m_lastError; }

private:
    Stores &m_stores;
    QString m_lastError;
    qint64 m_firstScreenAfterMs = kFirstScreenAfterMs;
};

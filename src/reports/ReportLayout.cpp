/*
 * Turns the report's rows into pages of positioned page items. run() resets all state, opens the
 * first page, and walks the rows once, finding control breaks by comparing group keys level by
 * level. At each break it closes the changed groups' footers innermost first, opens their headers,
 * and then places the record's detail band. Each band is first prepared, with its texts evaluated,
 * wrapped and the band height grown to fit, then placed at m_y; it moves to a new page only when
 * it does not fit and the page already holds body content. Texts that need page numbers, and all
 * page headers and footers, are emitted in finish(), once the page count is known.
 */
#include "ReportLayout.h"

#include "ReportFormat.h"
#include "ReportMeasure.h"
#include "ReportRows.h"

#include <QRegularExpression>

namespace {

// Tolerance for comparing positions and widths, so rounding in summed band heights does not push a
// band that exactly fits onto the next page.
constexpr double kEpsilon = 0.001;

// A number is never cut: "1,234,567" cut to "1,234,5" would be a wrong amount.
bool looksLikeNumber(const QString &text)
{
    // An optional sign, digits and commas, an optional decimal part, and at most two trailing
    // non-digits: "1,234,567" and "-3.5 %" match, "A-12" does not.
    static const QRegularExpression number(QStringLiteral("^[-+]?[\\d,]+(\\.\\d+)?\\D{0,2}$"));
    return number.match(text.trimmed()).hasMatch();
}

} // namespace

ReportLayout::ReportLayout(const ReportTemplate &report, const ReportRows &rows,
                           const ReportMeasure &measure)
    : m_report(report)
    , m_rows(rows)
    , m_measure(measure)
{ }

// The page is the current page count, which after newPage() is the 1-based number of the page
// being filled. The formulas, shop and running totals are pointers into this layout's members, so
// a context is valid only while the layout lives.
ReportContext ReportLayout::context(int row, int scopeBegin, int scopeEnd)
{
    ReportContext c;
    c.rows = &m_rows;
    c.row = row;
    c.scopeBegin = scopeBegin;
    c.scopeEnd = scopeEnd;
    c.page = static_cast<int>(m_model.pages.size());
    c.formulas = &m_formulas;
    c.shop = &m_shop;
    c.today = m_today;
    c.workDate = m_workDate;
    c.running = &m_running;
    return c;
}

// Keys compare as the plain text of the level's key column, so two values that print the same
// belong to one group.
QString ReportLayout::key(int row, int level) const
{
    return ReportFormat::plain(m_rows.value(row, m_report.groups.at(level).key));
}

// One past the last row whose keys at this level and at every outer level equal those of start.
// Checking outer levels keeps an inner group from running across an outer break: inner keys X,X
// under outer keys A,B give start + 1.
int ReportLayout::groupEnd(int level, int start) const
{
    int end = start + 1;
    while (end < m_rows.count()) {
        bool same = true;
        for (int l = 0; l <= level && same; ++l)
            same = key(end, l) == key(start, l);
        if (!same)
            break;
        ++end;
    }
    return end;
}

// Evaluates each text now in the given context, except texts that use page numbers, which are only
// marked deferred. A wrapped text can make the band taller: band height 10, item top 2, three
// lines of 4 in a box 5 high give a wrapped height of 13, so the band becomes 15.
ReportLayout::PreparedBand ReportLayout::prepare(const Band &band, const ReportContext &context,
                                                 bool detail)
{
    PreparedBand p;
    p.band = &band;
    p.context = context;
    p.detail = detail;
    p.height = band.height;
    for (const Item &item : band.items) {
        Prepared prepared;
        prepared.item = &item;
        if (item.kind == ReportTemplate::ItemKind::Text) {
            if (item.text.usesPages()) {
                prepared.deferred = true;
            } else {
                prepared.text = item.text.evaluate(context, item.format);
                if (item.overflow == ReportTemplate::Overflow::Wrap && !prepared.text.isEmpty()) {
                    const double width = item.rect.width() - 2 * item.padding;
                    prepared.lines = m_measure.wrap(item.font, prepared.text, width);
                    p.height
                            = qMax(p.height, item.rect.top() + wrappedHeight(item, prepared.lines));
                }
            }
        }
        p.items << prepared;
    }
    return p;
}

// Wrapped lines keep the space above and below that one line has in the item's box.
double ReportLayout::wrappedHeight(const Item &item, const QStringList &lines) const
{
    const double lineHeight = m_measure.lineHeight(item.font);
    // For example, a box 6 high with a line height of 4 and three lines gives 12 + 2 = 14.
    return lines.size() * lineHeight + qMax(0.0, item.rect.height() - lineHeight);
}

bool ReportLayout::fits(double height) const
{
    // The body ends above the space kept for the page footer.
    return m_y + height <= m_bodyBottom + kEpsilon;
}

bool ReportLayout::pageHasBody() const
{
    // False until something has been placed below the page header and any repeated group headers.
    // Callers break pages only when this holds, so a band taller than a whole page goes onto a
    // fresh page and runs over its foot instead of breaking again and again.
    return m_y > m_bodyTop + kEpsilon;
}

void ReportLayout::place(const PreparedBand &band)
{
    // An absent band is skipped and takes no room.
    if (!band.band->present)
        return;
    if (!fits(band.height) && pageHasBody())
        newPage(false);
    // The page index is taken after any break, so items land on the page the band actually starts
    // on.
    const int page = static_cast<int>(m_model.pages.size()) - 1;
    const QPointF origin(m_report.margins.left(), m_y);
    // How much the band grew beyond its template height through wrapped text; stretching lines and
    // boxes grow by this much.
    const double grow = band.height - band.band->height;
    for (const Prepared &p : band.items) {
        if (p.deferred) {
            ReportContext c = band.context;
            // Re-set because a break in this call can leave the band on a later page than the one
            // the context was made for.
            c.page = page + 1;
            m_deferred << Deferred {page, p.item, c, origin, grow, band.band->height};
            continue;
        }
        QString text = p.text;
        QStringList lines = p.lines;
        // Repeated values are blanked only in detail bands. m_lastShown is cleared on every new
        // page, so the first record on a page always shows its value.
        if (band.detail && p.item->suppressRepeated) {
            const auto last = m_lastShown.constFind(p.item);
            if (last != m_lastShown.constEnd() && *last == text) {
                text.clear();
                lines.clear();
            } else {
                m_lastShown.insert(p.item, text);
            }
        }
        emitItem(page, *p.item, text, lines, origin, grow, band.band->height);
    }
    // The cursor advances by the grown height, not the template height.
    m_y += band.height;
}

// Page items come out in page coordinates: the item's position within the band plus origin, with
// stretching items lengthened by grow.
void ReportLayout::emitItem(int pageIndex, const Item &item, const QString &text,
                            const QStringList &lines, QPointF origin, double grow,
                            double bandHeight)
{
    ReportPage &page = m_model.pages[pageIndex];
    switch (item.kind) {
    case ReportTemplate::ItemKind::Line: {
        PageItem out;
        out.kind = PageItem::Line;
        QLineF line = item.line;
        // An end on the band's bottom edge moves down with the edge when the band grew.
        if (item.stretch && grow > 0) {
            // Only a line end lying on the band's template bottom edge moves; ends elsewhere keep
            // their places.
            if (qAbs(line.y1() - bandHeight) < kEpsilon)
                line.setP1(line.p1() + QPointF(0, grow));
            if (qAbs(line.y2() - bandHeight) < kEpsilon)
                line.setP2(line.p2() + QPointF(0, grow));
        }
        line.translate(origin);
        out.line = line;
        out.lineWidth = item.lineWidth;
        out.color = item.color;
        page.items << out;
        return;
    }
    case ReportTemplate::ItemKind::Box: {
        PageItem out;
        out.kind = PageItem::Box;
        out.rect = item.rect.translated(origin);
        if (item.stretch)
            out.rect.setHeight(out.rect.height() + grow);
        out.lineWidth = item.lineWidth;
        out.color = item.color;
        out.fill = item.fill;
        page.items << out;
        return;
    }
    case ReportTemplate::ItemKind::Text:
        break;
    }
    QRectF rect = item.rect.translated(origin);
    if (item.stretch)
        rect.setHeight(rect.height() + grow);
    // The frame or fill box is added before the text, so the text is painted over it. A fill
    // without a frame gets a line width of 0.
    if (item.frame || item.fill.isValid()) {
        PageItem box;
        box.kind = PageItem::Box;
        box.rect = rect;
        box.lineWidth = item.frame ? item.lineWidth : 0;
        box.color = item.color;
        box.fill = item.fill;
        page.items << box;
    }
    // Padding narrows the box horizontally only.
    const QRectF inner = rect.adjusted(item.padding, 0, -item.padding, 0);
    // A text that is not wrapped, or that wrapped to at most one line, goes through emitText(),
    // which shrinks or cuts it to fit one line.
    if (item.overflow != ReportTemplate::Overflow::Wrap || lines.size() <= 1) {
        emitText(page, item, lines.size() == 1 ? lines.first() : text, inner);
        return;
    }
    const double lineHeight = m_measure.lineHeight(item.font);
    const double total = lines.size() * lineHeight;
    // Vertical alignment uses the taller of the box and the wrapped height. For example, two lines
    // of 4 in a box 10 high give a wrapped height of 8 + 6 = 14; centred, the lines start 3 below
    // the box's top.
    const double height = qMax(inner.height(), wrappedHeight(item, lines));
    double top = inner.top();
    if (item.align & Qt::AlignBottom)
        top = inner.top() + height - total;
    else if (item.align & Qt::AlignVCenter)
        top = inner.top() + (height - total) / 2;
    for (int i = 0; i < lines.size(); ++i) {
        // An empty line still takes its slot, so the lines after it keep their positions.
        if (lines.at(i).isEmpty())
            continue;
        PageItem out;
        out.kind = PageItem::Text;
        out.rect = QRectF(inner.left(), top + i * lineHeight, inner.width(), lineHeight);
        out.text = lines.at(i);
        out.font = item.font;
        // Each line is centred vertically in its own slot and keeps the item's horizontal
        // alignment.
        out.align = (item.align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        out.color = item.color;
        page.items << out;
    }
}

void ReportLayout::emitText(ReportPage &page, const Item &item, const QString &value, QRectF rect)
{
    QString text = value;
    // A single-line text turns line breaks into spaces.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.remove(QLatin1Char('\r'));
    if (text.isEmpty())
        return;
    ReportFont font = item.font;
    const double width = m_measure.width(font, text);
    // Only a text wider than its box is shrunk or cut. Numbers always shrink, whatever the item's
    // overflow setting.
    if (width > rect.width() + kEpsilon) {
        const bool shrink
                = item.overflow == ReportTemplate::Overflow::Shrink || looksLikeNumber(text);
        if (shrink) {
            // Shrink to fit, down to half the size; past that, cut.
            font.size = qMax(item.font.size / 2, font.size * rect.width() / width * 0.995);
        }
        // If it is still too wide, m_measure.fit() cuts it to the box width.
        if (m_measure.width(font, text) > rect.width() + kEpsilon)
            text = m_measure.fit(font, text, rect.width());
    }
    // Cutting can leave nothing to show.
    if (text.isEmpty())
        return;
    PageItem out;
    out.kind = PageItem::Text;
    out.rect = rect;
    out.text = text;
    out.font = font;
    out.align = item.align;
    out.color = item.color;
    page.items << out;
}

void ReportLayout::newPage(bool first)
{
    // Each page keeps a PageInfo at the same index, appended below. anyRow records the current
    // row, for pages that end up with no detail record.
    m_model.pages.append(ReportPage());
    PageInfo info;
    info.anyRow = m_currentRow;
    m_y = m_report.margins.top();
    m_bodyTop = m_y;
    // The foot of the body is fixed for every page: the paper height less the bottom margin and
    // the page footer.
    m_bodyBottom = m_report.pageSizeMm().height() - m_report.margins.bottom()
            - m_report.pageFooter.height;
    m_lastShown.clear();
    // The report header is placed only on the first page, before the page header's slot, so the
    // page header sits below it. Its row is -1 when there are no rows, and its scope is all rows.
    if (first && m_report.reportHeader.present) {
        const int last = m_rows.count();
        place(prepare(m_report.reportHeader, context(last ? 0 : -1, 0, last), false));
    }
    // The page header is not drawn here: its slot is kept at headerY, and finish() fills it.
    info.headerY = m_y;
    m_pages.append(info);
    m_y += m_report.pageHeader.height;
    // Moving bodyTop down keeps pageHasBody() false while repeated headers are placed, so placing
    // them does not start another page.
    m_bodyTop = m_y;
    if (first)
        return;
    // Groups running on from the last page show their header again where asked to.
    for (int level = 0; level < m_report.groups.size(); ++level) {
        const auto &group = m_report.groups.at(level);
        if (group.repeatHeader && group.header.present && m_groupStart.at(level) >= 0) {
            // The row the page goes on from, but never a row before the group's own first one.
            const int row = qMax(m_currentRow, m_groupStart.at(level));
            place(prepare(group.header, context(row, m_groupStart.at(level), m_groupEnd.at(level)),
                          false));
        }
    }
    // Repeated headers do not count as body, so a page holding only them still counts as empty.
    m_bodyTop = m_y;
}

// Prepares the headers of every level from fromLevel inward for the group starting at row, and
// records where each group ends.
void ReportLayout::groupHeaders(int fromLevel, int row)
{
    const int levels = static_cast<int>(m_report.groups.size());
    QList<PreparedBand> headers;
    double height = 0;
    QList<int> ends;
    for (int level = fromLevel; level < levels; ++level) {
        const int end = groupEnd(level, row);
        ends << end;
        headers << prepare(m_report.groups.at(level).header, context(row, row, end), false);
        if (m_report.groups.at(level).header.present)
            height += headers.last().height;
    }
    bool breakPage = false;
    // A new-page request is ignored for row 0, so the first group does not leave an empty first
    // page.
    for (int level = fromLevel; level < levels && row > 0; ++level)
        breakPage = breakPage || m_report.groups.at(level).newPage;
    // A header is never left alone at the foot of a page: its first record comes with it.
    const double first = m_report.detail.present
            ? prepare(m_report.detail, context(row, 0, m_rows.count()), true).height
            : 0;
    // When the break is taken, newPage(false) does not repeat these groups' headers: the levels
    // being opened are closed at this point, since run() has just closed them through
    // groupFooters().
    if ((breakPage || !fits(height + first)) && pageHasBody())
        newPage(false);
    for (int i = 0; i < headers.size(); ++i) {
        const int level = fromLevel + i;
        place(headers.at(i));
        // The groups are marked open only after their headers are placed.
        m_groupStart[level] = row;
        m_groupEnd[level] = ends.at(i);
    }
}

double ReportLayout::keptFooters(int row, int count)
{
    // The footers of the groups that end with this record and keep it with them.
    double height = 0;
    // Once a level ends, every inner level ends too, so ends only grows from one level to the
    // next. Short-circuiting means key(row + 1) is never read for the last row.
    bool ends = row + 1 >= count;
    for (int level = 0; level < static_cast<int>(m_report.groups.size()); ++level) {
        ends = ends || key(row + 1, level) != key(row, level);
        const ReportTemplate::Group &group = m_report.groups.at(level);
        if (ends && group.keepFooter && group.footer.present)
            height += prepare(group.footer, context(row, m_groupStart.at(level), row + 1), false)
                              .height;
    }
    return height;
}

void ReportLayout::groupFooters(int fromLevel, int endRow)
{
    // Innermost first, skipping levels that are not open. Each footer's scope is the group's rows,
    // and its row is the group's last record.
    for (int level = static_cast<int>(m_report.groups.size()) - 1; level >= fromLevel; --level) {
        const int start = m_groupStart.at(level);
        if (start < 0)
            continue;
        place(prepare(m_report.groups.at(level).footer, context(endRow - 1, start, endRow), false));
        // Marks the level closed, so a page break no longer repeats its header.
        m_groupStart[level] = -1;
    }
}

PageModel ReportLayout::run()
{
    m_model = PageModel();
    m_model.title = m_report.title;
    m_model.pageSize = m_report.pageSize;
    m_model.orientation = m_report.orientation;
    m_pages.clear();
    m_deferred.clear();
    m_running.clear();
    const int levels = static_cast<int>(m_report.groups.size());
    m_groupStart = QList<int>(levels, -1);
    m_groupEnd = QList<int>(levels, -1);
    const int count = m_rows.count();
    // -1 when there are no rows, so the first page's anyRow refers to no record.
    m_currentRow = count ? 0 : -1;

    newPage(true);
    for (int row = 0; row < count; ++row) {
        // changed becomes the outermost level whose key differs from the previous row's, or levels
        // when no key changed. Row 0 opens every level.
        int changed = levels;
        for (int level = 0; level < levels; ++level) {
            if (row == 0 || key(row, level) != key(row - 1, level)) {
                changed = level;
                break;
            }
        }
        // Footers close before the new headers open, and the footers' scope ends at row.
        if (row > 0 && changed < levels)
            groupFooters(changed, row);
        // Set before the headers, so a page break among them repeats outer headers from this
        // record.
        m_currentRow = row;
        if (changed < levels)
            groupHeaders(changed, row);
        const PreparedBand detail = prepare(m_report.detail, context(row, 0, count), true);
        const double footers = keptFooters(row, count);
        // A detail band that would leave its kept footers alone on the next page moves there with
        // them.
        if (footers > 0 && !fits(detail.height + footers) && pageHasBody())
            newPage(false);
        place(detail);
        // Recorded on the page the detail band actually landed on, after any break in place().
        PageInfo &info = m_pages.last();
        if (info.firstRow < 0)
            info.firstRow = row;
        info.lastRow = row;
    }
    if (count > 0)
        groupFooters(0, count);
    // With no rows the report footer's row is -1 and its scope is empty.
    place(prepare(m_report.reportFooter, context(count - 1, 0, count), false));
    finish();
    return m_model;
}

void ReportLayout::finish()
{
    const int pages = static_cast<int>(m_model.pages.size());
    // The same fixed footer position newPage() kept free for every page.
    const double footerY = m_report.pageSizeMm().height() - m_report.margins.bottom()
            - m_report.pageFooter.height;
    for (int p = 0; p < pages; ++p) {
        const PageInfo &info = m_pages.at(p);
        // A page with no detail record takes anyRow and an empty scope (0 to 0).
        const int row = info.firstRow >= 0 ? info.firstRow : info.anyRow;
        const int begin = info.firstRow >= 0 ? info.firstRow : 0;
        const int end = info.firstRow >= 0 ? info.lastRow + 1 : 0;
        for (const Band *band : {&m_report.pageHeader, &m_report.pageFooter}) {
            if (!band->present)
                continue;
            ReportContext c = context(
                    band == &m_report.pageHeader ? row : (info.lastRow >= 0 ? info.lastRow : row),
                    begin, end);
            c.page = p + 1;
            c.pages = pages;
            const double y = band == &m_report.pageHeader ? info.headerY : footerY;
            const QPointF origin(m_report.margins.left(), y);
            for (const Item &item : band->items) {
                QString text;
                QStringList lines;
                if (item.kind == ReportTemplate::ItemKind::Text) {
                    text = item.text.evaluate(c, item.format);
                    if (item.overflow == ReportTemplate::Overflow::Wrap)
                        lines = m_measure.wrap(item.font, text,
                                               item.rect.width() - 2 * item.padding);
                }
                // Page bands never grow: wrapped lines are laid out inside the band's fixed
                // height.
                emitItem(p, item, text, lines, origin, 0, band->height);
            }
        }
    }
    // Deferred texts are evaluated only now, with the final page count. They are not wrapped, so
    // they take the single-line path through emitText().
    for (Deferred &d : m_deferred) {
        d.context.pages = pages;
        emitItem(d.page, *d.item, d.item->text.evaluate(d.context, d.item->format), {}, d.origin,
                 d.grow, d.bandHeight);
    }
}

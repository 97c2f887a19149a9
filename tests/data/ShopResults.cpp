/*
 * Reads a scripted test shop back through its stores, services and report builder, and turns each
 * answer into a named list of text lines so that two shops' results can be compared entry by
 * entry. ShopResults::read makes a Reader that starts from StoreRows::read's map and then adds
 * results area by area: customers, ledger, estimates, expiry, catalogue, single records, inquiry
 * and reports. Fixed search texts, periods, inquiry searches and tabs at namespace scope are the
 * shared inputs, and the script's labels pick the customers and estimates. Each value becomes
 * '|'-joined cells. Because QMap::insert replaces, a later result with an existing name overwrites
 * the earlier one.
 */
#include "ShopResults.h"

#include "BankbookStore.h"
#include "CodeStore.h"
#include "CustomerStore.h"
#include "EstimateStore.h"
#include "ExpiryStore.h"
#include "InquiryPrints.h"
#include "InquiryService.h"
#include "LedgerPrintouts.h"
#include "LedgerStore.h"
#include "MemoStore.h"
#include "NoticeStore.h"
#include "PartStore.h"
#include "PasswordStore.h"
#include "PostalStore.h"
#include "ReportBuilder.h"
#include "ReportError.h"
#include "ReportRunner.h"
#include "ShopScript.h"
#include "ShopStore.h"
#include "StatementReport.h"
#include "StatementStore.h"
#include "StoreRows.h"
#include "TemplateLocator.h"
#include "TemplateReader.h"
#include "TestShop.h"

#include <QDir>

namespace {

// The readings' questions: typed texts with quotes, wildcards and Latin letters of either
// case, periods that cut through the lines.
struct Search
{
    SearchKind kind;
    QString text;
};

// Each entry is asked of CustomerStore in readCustomers and, except the phone kinds, of
// InquiryService::lookUp in readInquiry. The texts include empty ones, a quote, a percent sign, an
// underscore, accented letters in both cases and a full-width letter. Results are named by kind
// label and text, so two equal entries would share a name.
const QList<Search> kLookUps = {
        {SearchKind::Vehicle, ""},      {SearchKind::Vehicle, "12"}, {SearchKind::Vehicle, "ab"},
        {SearchKind::Vehicle, "_"},     {SearchKind::Name, ""},      {SearchKind::Name, "김"},
        {SearchKind::Name, "o'"},       {SearchKind::Name, "100%"},  {SearchKind::Name, "alice"},
        {SearchKind::Name, "A"},        {SearchKind::Company, ""},   {SearchKind::Company, "대"},
        {SearchKind::Company, "kim's"}, {SearchKind::Mobile, "010"}, {SearchKind::HomePhone, "-"},
        {SearchKind::WorkPhone, ""},    {SearchKind::Name, "é"},     {SearchKind::Name, "É"},
        {SearchKind::Vehicle, "éé"},    {SearchKind::Company, "ｋ"},
};

struct Period
{
    QString from;
    QString to;
};

// From a whole month, to two days inside it, to the next month and to a span of two years; the
// last entry has its start after its end.
const QList<Period> kPeriods = {
        {"2005.12.01", "2005.12.31"}, {"2005.12.02", "2005.12.03"}, {"2006.01.01", "2006.01.31"},
        {"2005.01.01", "2006.12.31"}, {"2005.12.03", "2005.12.02"},
};

// The tabs' searches: by kind and text for tabs 0 to 2, by company for tabs 3 to 5.
const QList<InquirySearch> kInquiries = {
        {SearchKind::Vehicle, "", "2005.12.01", "2006.01.31"},
        {SearchKind::Name, "", "2005.12.01", "2006.01.31"},
        {SearchKind::Name, "김", "2005.12.02", "2005.12.31"},
        {SearchKind::Vehicle, "12", "2005.01.01", "2006.12.31"},
        {SearchKind::Name, "o'b", "2005.11.01", "2006.01.31"},
        {SearchKind::Name, "100%", "2005.11.01", "2006.01.31"},
        {SearchKind::Company, "대성", "2005.12.01", "2006.01.31"},
        {SearchKind::Company, "", "2005.11.01", "2006.12.31"},
        {SearchKind::Company, "kim's", "2005.11.01", "2006.12.31"},
        {SearchKind::Name, "é", "2005.01.01", "2006.12.31"},
        {SearchKind::Company, "ｋ", "2005.01.01", "2006.12.31"},
};

// Each tab is run with every entry of kInquiries, making 6 × 11 = 66 grid results and 66 report
// readings. The tab appears in result names as int(tab), so the names follow the enum's values.
const QList<InquiryTab> kTabs
        = {InquiryTab::Receivables,        InquiryTab::CustomerDays, InquiryTab::CustomerLines,
           InquiryTab::CompanyReceivables, InquiryTab::CompanyDays,  InquiryTab::CompanyLines};

QString joined(const QStringList &cells)
{
    // Every renderer below uses this one separator, so a row is a single comparable string.
    return cells.join(QLatin1Char('|'));
}

QStringList joinedRows(const QList<QStringList> &rows)
{
    QStringList out;
    for (const QStringList &row : rows)
        out << joined(row);
    return out;
}

QString numbers(std::initializer_list<qint64> values)
{
    // For example numbers({100, -2}) gives "100|-2".
    QStringList out;
    for (qint64 v : values)
        out << QString::number(v);
    return joined(out);
}

QString customerText(const CustomerRecord &r)
{
    // The code comes first, then the record's fields in their stored order.
    QStringList cells {QString::number(r.code)};
    for (const QString &f : r.fields)
        cells << f;
    return joined(cells);
}

QString lineText(const LedgerLine &l)
{
    // Nine cells: codes, date, kind text, text, spec, then the seven amounts joined as one
    // numbers() run, then the mechanic.
    return joined({QString::number(l.lineCode), QString::number(l.customer),
                   QString::number(l.partCode), l.date, LedgerLine::kindText(l.kind), l.text,
                   l.spec,
                   numbers({l.price, l.quantity, l.amount, l.discount, l.due, l.paid, l.mileage}),
                   l.mechanic});
}

QString summaryText(const ReceivableSummary &s)
{
    return numbers({s.amount, s.discount, s.due, s.paid, s.balance});
}

QString estimateRowText(const EstimateRow &r)
{
    return joined({QString::number(r.row), r.name, r.spec, r.unit,
                   numbers({r.price, r.quantity, r.amount}), r.remark});
}

QStringList estimateText(const Estimate &e)
{
    // The first line is the estimate's header with its total from e.total(), followed by one line
    // per row.
    QStringList out {
            joined({QString::number(e.code), e.customerName, e.date, e.vehicle, e.model,
                    e.ledgerDate, QString::number(e.ledgerCustomer), QString::number(e.total())})};
    for (const EstimateRow &r : e.rows)
        out << estimateRowText(r);
    return out;
}

QString expiryText(const ExpiryCustomer &c)
{
    return joined({QString::number(c.code), c.name, c.vehicle, c.insurer, c.insuranceExpiry,
                   c.inspectionExpiry, c.postalCode, c.address});
}

QString contactText(const ContactRow &c)
{
    return joined({QString::number(c.code), c.name, c.vehicle, c.homePhone, c.mobile,
                   c.insuranceExpiry, c.inspectionExpiry});
}

QStringList codeTexts(const QList<CodeRecord> &codes)
{
    return joinedRows(CodeRecord::gridRows(codes));
}

QStringList partTexts(const QList<PartRecord> &parts)
{
    QStringList out;
    for (const PartRecord &p : parts) {
        out << joined(
                {QString::number(p.code), p.name, p.spec, p.unit, numbers({p.price, p.cost})});
    }
    return out;
}

QStringList gridText(const InquiryGrid &grid)
{
    // Lines come in a fixed order: the rows, then one "colour row:col1-col2 name" line per colour,
    // then the borders, then "totals …" and "records n" as the last two lines. name() gives the
    // colour's "#rrggbb" text.
    QStringList out = joinedRows(grid.rows);
    for (const InquiryGrid::Colour &c : grid.colours) {
        out << QStringLiteral("colour %1:%2-%3 %4")
                        .arg(c.cells.row)
                        .arg(c.cells.col1)
                        .arg(c.cells.col2)
                        .arg(c.colour.name());
    }
    for (const InquiryCells &b : grid.borders)
        out << QStringLiteral("border %1:%2-%3").arg(b.row).arg(b.col1).arg(b.col2);
    QStringList totals;
    for (qint64 t : grid.totals)
        totals << QString::number(t);
    out << QStringLiteral("totals ") + joined(totals)
        << QStringLiteral("records %1").arg(grid.records);
    return out;
}

// Collects the named results of one shop.
class Reader
{
public:
    // The members are references, so the shop and script must outlive the Reader. shop.stores()
    // must yield an lvalue, because m_stores binds to it.
    Reader(TestShop &shop, const ShopScript &script)
        : m_shop(shop)
        , m_script(script)
        , m_stores(shop.stores())
    { }

    QMap<QString, QStringList> read()
    {
        // This starts from StoreRows::read's map, and the readers below add to it. The call order
        // only matters where two readers insert the same name.
        m_results = StoreRows::read(m_stores);
        readCustomers();
        readLedger();
        readEstimates();
        readExpiry();
        readCatalogue();
        readSingles();
        readInquiry();
        readReports();
        return m_results;
    }

private:
    // A reading's result, or what its store said when there was none: its error only once
    // the reading is done, as the arguments of a call are read in no fixed order.
    template<typename T, typename Store, typename F>
    void add(const QString &name, const std::optional<T> &found, const Store &store, F render)
    {
        // There are three outcomes. A value is rendered. No value with an empty error becomes the
        // single line "none". No value with an error becomes StoreRows::kFailed followed by that
        // error.
        if (found)
            m_results.insert(name, render(*found));
        else if (store.lastError().isEmpty())
            m_results.insert(name, {QStringLiteral("none")});
        else
            m_results.insert(name, {StoreRows::kFailed + store.lastError()});
    }

    QList<qint64> keys(const QString &verb) const
    {
        // Maps each label the script holds for the verb to its key, keeping the script's label
        // order.
        QList<qint64> out;
        for (const QString &label : m_script.labels(verb))
            out << m_script.key(label);
        return out;
    }

    void readCustomers()
    {
        // A customer look-up yields up to three results. Company searches get no "customer search"
        // result.
        CustomerStore store(m_stores);
        for (const Search &s : kLookUps) {
            const QString what = SearchKinds::label(s.kind) + QLatin1Char(' ') + s.text;
            add(QStringLiteral("customers ") + what, store.customers(s.kind, s.text), store,
                joinedRows);
            add(QStringLiteral("customer values ") + what, store.values(s.kind, s.text), store,
                joinedRows);
            if (s.kind != SearchKind::Company) {
                add(QStringLiteral("customer search ") + what, store.search(s.kind, s.text, 3),
                    store, [](const QList<CustomerRecord> &found) {
                        QStringList out;
                        for (const CustomerRecord &r : found)
                            out << customerText(r);
                        return out;
                    });
            }
        }
        // A load failure stays in the list as "none " plus the error, so the list keeps one line
        // per label.
        QStringList loaded;
        for (qint64 code : keys(QStringLiteral("customer"))) {
            const auto r = store.load(code);
            loaded << (r ? customerText(*r) : QStringLiteral("none ") + store.lastError());
        }
        m_results.insert(QStringLiteral("customers loaded"), loaded);
        QStringList duplicates;
        for (const QString &vehicle : {QStringLiteral("서울12가3456"), QStringLiteral("77ab1234"),
                                       QStringLiteral("없는번호")}) {
            // The bool prints as 1 or 0.
            duplicates << vehicle + QLatin1Char(' ')
                            + QString::number(store.isDuplicateVehicle(vehicle));
        }
        m_results.insert(QStringLiteral("duplicate vehicles"), duplicates);
    }

    void readLedger()
    {
        // For each customer label, the ledger and summaries come once, four results come for every
        // period, then position, engine oil, cover and memo follow.
        LedgerStore ledger(m_stores);
        StatementStore statement(m_stores);
        BankbookStore bankbook(m_stores);
        MemoStore memo(m_stores.base());
        for (const QString &label : m_script.labels(QStringLiteral("customer"))) {
            const qint64 c = m_script.key(label);
            const QString who = QStringLiteral(" of ") + label;
            add(QStringLiteral("lines") + who, ledger.lines(c), ledger,
                [](const QList<LedgerLine> &lines) {
                    QStringList out;
                    for (const LedgerLine &l : lines)
                        out << lineText(l);
                    return out;
                });
            // The same renderer serves the computed and the stored summary, so the two results can
            // be compared line for line.
            const auto summary = [](const ReceivableSummary &s) {
                return QStringList {summaryText(s)};
            };
            add(QStringLiteral("computed summary") + who, ledger.computeSummary(c), ledger,
                summary);
            add(QStringLiteral("stored summary") + who, ledger.storedSummary(c), ledger, summary);
            for (const Period &p : kPeriods) {
                // For example " 2005.12.01-2005.12.31". The inverted period gives names such as "
                // 2005.12.03-2005.12.02".
                const QString period = QStringLiteral(" %1-%2").arg(p.from, p.to);
                add(QStringLiteral("statement lines") + who + period,
                    statement.serviceLines(c, p.from, p.to), statement,
                    [](const QList<StatementLine> &lines) {
                        QStringList out;
                        for (const StatementLine &l : lines) {
                            out << joined({QString::number(l.lineCode), l.date, l.text, l.status,
                                           numbers({l.quantity, l.price, l.amount, l.discount})});
                        }
                        return out;
                    });
                add(QStringLiteral("statement subtotal") + who + period,
                    statement.serviceSubtotal(c, p.from, p.to), statement,
                    [](qint64 subtotal) { return QStringList {QString::number(subtotal)}; });
                add(QStringLiteral("receipt balances") + who + period,
                    statement.balances(c, p.from, p.to), statement, [](const ReceiptBalances &b) {
                        return QStringList {numbers({b.broughtForward, b.due})};
                    });
                add(QStringLiteral("bankbook lines") + who + period,
                    bankbook.lines(c, p.from, p.to), bankbook,
                    [](const QList<BankbookLine> &lines) {
                        QStringList out;
                        for (const BankbookLine &l : lines)
                            out << joined({l.date, l.text, numbers({l.amount, l.mileage})});
                        return out;
                    });
            }
            const auto position = bankbook.position(c);
            // Unlike add(), a missing position records the store's error code rather than its
            // text.
            m_results.insert(QStringLiteral("bankbook position") + who,
                             {position ? QString::number(*position)
                                       : QStringLiteral("none %1").arg(bankbook.lastErrorCode())});
            add(QStringLiteral("engine oil reading") + who, bankbook.lastEngineOilReading(c),
                bankbook, [](qint64 reading) { return QStringList {QString::number(reading)}; });
            add(QStringLiteral("bankbook cover") + who, bankbook.cover(c), bankbook,
                [](const BankbookCover &b) {
                    return QStringList {
                            joined({b.vehicle, b.model, b.name, b.shopName, b.shopPhone})};
                });
            const auto text = memo.load(c);
            // There are two lines: the memo text, or "none " plus the error, and then hasMemo as 1
            // or 0.
            m_results.insert(QStringLiteral("memo") + who,
                             {text ? *text : QStringLiteral("none ") + memo.lastError(),
                              QString::number(memo.hasMemo(c))});
        }
    }

    void readEstimates()
    {
        EstimateStore estimates(m_stores);
        // The search texts are empty, Korean, a place name, a quote and a lone percent sign.
        for (const QString &search : {QString(), QStringLiteral("김"), QStringLiteral("서울"),
                                      QStringLiteral("o'"), QStringLiteral("%")}) {
            add(QStringLiteral("estimate list ") + search, estimates.list(search), estimates,
                [](const QList<EstimateListEntry> &list) {
                    QStringList out;
                    for (const EstimateListEntry &e : list) {
                        out << joined({QString::number(e.code), e.date, e.vehicle, e.customerName,
                                       e.model, QString::number(e.total)});
                    }
                    return out;
                });
        }
        for (const QString &label : m_script.labels(QStringLiteral("estimate"))) {
            // A label whose estimate fails to load is kept as "none " plus the error.
            const auto e = estimates.load(m_script.key(label));
            m_results.insert(QStringLiteral("estimate ") + label,
                             e ? estimateText(*e)
                               : QStringList {QStringLiteral("none ") + estimates.lastError()});
        }
        add(QStringLiteral("estimate work table"), estimates.workTable(), estimates,
            [](const QList<EstimateRow> &rows) {
                QStringList out;
                for (const EstimateRow &r : rows)
                    out << estimateRowText(r);
                return out;
            });
        QStringList sole;
        for (const QString &vehicle :
             {QStringLiteral("서울12가3456"), QStringLiteral("인천78라9012"),
              QStringLiteral("없는번호")}) {
            // Each vehicle gets one line with the number soleCustomer returns.
            sole << vehicle + QLatin1Char(' ') + QString::number(estimates.soleCustomer(vehicle));
        }
        m_results.insert(QStringLiteral("estimate customers"), sole);
    }

    void readExpiry()
    {
        ExpiryStore expiry(m_stores);
        // This renderer is shared by every expiring result.
        const auto customers = [](const QList<ExpiryCustomer> &found) {
            QStringList out;
            for (const ExpiryCustomer &c : found)
                out << expiryText(c);
            return out;
        };
        // Each period gives 3 fragments × 2 kinds = 6 expiring results plus 4 contact results, so
        // the five periods give 50 in all.
        for (const Period &p : kPeriods) {
            for (const QString &fragment :
                 {QString(), QStringLiteral("12"), QStringLiteral("AB")}) {
                for (ExpiryKind kind : {ExpiryKind::Insurance, ExpiryKind::Inspection}) {
                    add(QStringLiteral("expiring %1 %2 %3-%4")
                                .arg(ExpiryStore::column(kind), fragment, p.from, p.to),
                        expiry.expiring(kind, fragment, p.from, p.to), expiry, customers);
                }
            }
            for (ContactFilter filter : {ContactFilter::All, ContactFilter::Inspection,
                                         ContactFilter::Insurance, ContactFilter::Either}) {
                // The filter appears in the name as its int value.
                add(QStringLiteral("contacts %1 %2-%3").arg(int(filter)).arg(p.from, p.to),
                    expiry.contacts(filter, p.from, p.to), expiry,
                    [](const QList<ContactRow> &rows) {
                        QStringList out;
                        for (const ContactRow &c : rows)
                            out << contactText(c);
                        return out;
                    });
            }
        }
        // Mixed-case and quoted texts check how the change list matches them.
        for (const Search &s :
             {Search {SearchKind::Vehicle, ""}, Search {SearchKind::Vehicle, "Ab"},
              Search {SearchKind::Name, "김"}, Search {SearchKind::Name, "O'"}}) {
            add(QStringLiteral("expiry change list %1 %2").arg(SearchKinds::label(s.kind), s.text),
                expiry.changeList(s.kind, s.text), expiry, joinedRows);
        }
        for (const QString &label : m_script.labels(QStringLiteral("customer"))) {
            add(QStringLiteral("expiry change row of ") + label,
                expiry.changeRow(m_script.key(label)), expiry,
                [](const QStringList &row) { return QStringList {joined(row)}; });
        }
    }

    void readCatalogue()
    {
        // For every category there is its whole list plus three prefix finds: empty, Korean and a
        // Latin letter.
        CodeStore codes(m_stores.base());
        for (const QString &category : CodeStore::categories()) {
            add(QStringLiteral("codes ") + category, codes.list(category), codes, codeTexts);
            for (const QString &prefix : {QString(), QStringLiteral("그"), QStringLiteral("s")}) {
                add(QStringLiteral("codes %1 from %2").arg(category, prefix),
                    codes.find(category, prefix), codes, codeTexts);
            }
        }
        // Both tables are read the same way: list and all, then four words each by list and by
        // prefix, giving ten results per table.
        for (PartTable table : {PartTable::Catalogue, PartTable::Reference}) {
            PartStore parts(m_stores.base(), table);
            const QString name = PartStore::tableName(table) + QLatin1Char(' ');
            add(name + QStringLiteral("list"), parts.list(), parts, partTexts);
            add(name + QStringLiteral("all"), parts.all(), parts, partTexts);
            for (const QString &word : {QStringLiteral("오일"), QStringLiteral("o'"),
                                        QStringLiteral("%"), QStringLiteral("FILTER")}) {
                add(name + QStringLiteral("list ") + word, parts.list(word), parts, partTexts);
                add(name + QStringLiteral("from ") + word, parts.findByPrefix(word), parts,
                    partTexts);
            }
        }
        for (const QString &typed :
             {QStringLiteral("역삼"), QStringLiteral("135"), QStringLiteral("동")}) {
            // A new PostalStore is made for each typed text. search returns its list directly, so
            // no error path is recorded, and no match gives an empty list.
            PostalStore postal(m_stores, m_shop.prompter());
            for (PostalStore::By by : {PostalStore::By::Town, PostalStore::By::PostalCode}) {
                QStringList out;
                for (const AddressChoice &a : postal.search(by, typed))
                    out << joined({a.postalCode, a.address, a.lots});
                m_results.insert(QStringLiteral("postal %1 %2").arg(int(by)).arg(typed), out);
            }
        }
    }

    void readSingles()
    {
        NoticeStore notice(m_stores.base());
        add(QStringLiteral("notice"), notice.load(), notice, [](const NoticeText &n) {
            return QStringList {QString::number(n.code), n.text};
        });
        ShopStore shop(m_stores, m_shop.prompter());
        int row = 0;
        // load fills row through the pointer. The row number and the shop name are appended after
        // the loaded fields.
        QStringList fields = shop.load(&row);
        fields << QString::number(row) << shop.shopName();
        m_results.insert(QStringLiteral("shop"), fields);
        PasswordStore passwords(m_stores, m_shop.prompter());
        // Two texts are checked; each match prints as 1 or 0.
        m_results.insert(QStringLiteral("passwords"),
                         {QString::number(passwords.matches(QStringLiteral("1234"))),
                          QString::number(passwords.matches(QStringLiteral("4321")))});
    }

    void readInquiry()
    {
        // First come the 66 grid fills, then the name and vehicle look-ups, then one daily list
        // per period with its total as the last line.
        InquiryService inquiry(m_stores);
        for (InquiryTab tab : kTabs) {
            for (const InquirySearch &s : kInquiries) {
                add(QStringLiteral("inquiry tab %1 %2 %3 %4-%5")
                            .arg(int(tab))
                            .arg(SearchKinds::label(s.kind), s.text, s.from, s.to),
                    inquiry.fill(tab, s), inquiry, gridText);
            }
        }
        for (const Search &s : kLookUps) {
            // The phone kinds are skipped here, although readCustomers does ask them.
            if (SearchKinds::isPhone(s.kind))
                continue;
            add(QStringLiteral("inquiry look-up %1 %2").arg(SearchKinds::label(s.kind), s.text),
                inquiry.lookUp(s.kind, s.text, 2), inquiry,
                [](const QStringList &values) { return values; });
        }
        for (const Period &p : kPeriods) {
            add(QStringLiteral("daily list %1-%2").arg(p.from, p.to),
                inquiry.dailyList(p.from, p.to), inquiry, [](const DailyList &list) {
                    return joinedRows(list.rows) << QString::number(list.total);
                });
        }
    }

    void readReport(const QString &name, const ReportRequest &request)
    {
        ReportBuilder builder(m_shop.context());
        // A fixed "today" keeps dated report output the same from run to run.
        builder.setToday(QStringLiteral("2006.01.05"));
        ReportError error;
        // A failed build records only "report <name>". A successful one records "report records
        // <name>" and "report pages <name>" instead.
        if (!builder.build(request, error)) {
            m_results.insert(QStringLiteral("report ") + name, {StoreRows::kFailed + error.text});
            return;
        }
        const ReportRows &rows = builder.rows();
        QStringList out;
        QStringList header;
        // The header line holds the column keys, and each following line holds one record's cells
        // in column order.
        for (const ReportField &f : rows.columns())
            header << f.key();
        out << joined(header);
        for (int r = 0; r < rows.count(); ++r) {
            QStringList cells;
            for (int c = 0; c < rows.columns().size(); ++c)
                cells << StoreRows::text(rows.value(r, c));
            out << joined(cells);
        }
        m_results.insert(QStringLiteral("report records ") + name, out);
        QStringList pages;
        for (int p = 0; p < builder.pages().pageCount(); ++p)
            pages << QStringLiteral("page %1").arg(p + 1) << builder.pages().texts(p);
        m_results.insert(QStringLiteral("report pages ") + name, pages);
    }

    static ReportRequest requestOf(const InquiryPrint &print)
    {
        ReportRequest r;
        r.templateName = print.templateName;
        r.store = print.store;
        r.conditions = print.conditions;
        // Only valid values are copied; invalid entries in the print's values are left out of the
        // request.
        for (auto it = print.values.cbegin(); it != print.values.cend(); ++it) {
            if (it.value().isValid())
                r.values.insert(it.key(), it.value());
        }
        return r;
    }

    void readReports()
    {
        // Every template as it is, all its records.
        for (const QString &dir : TemplateLocator::shippedDirs()) {
            const QStringList files
                    = QDir(dir).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
            for (const QString &file : files) {
                // Records a screen computes are not read from the stores.
                const auto report = TemplateReader::readFile(QDir(dir).filePath(file), nullptr);
                // A template that fails to read is not skipped and is still built by file name.
                if (report && report->givenRows)
                    continue;
                ReportRequest r;
                r.reportFile = file;
                readReport(QStringLiteral("all of ") + file, r);
            }
            if (!files.isEmpty())
                break;
        }
        for (InquiryTab tab : kTabs) {
            for (const InquirySearch &s : kInquiries) {
                readReport(QStringLiteral("inquiry tab %1 %2 %3 %4-%5")
                                   .arg(int(tab))
                                   .arg(SearchKinds::label(s.kind), s.text, s.from, s.to),
                           requestOf(InquiryPrints::request(tab, s)));
            }
        }
        for (const Period &p : kPeriods) {
            readReport(QStringLiteral("daily list %1-%2").arg(p.from, p.to),
                       requestOf(InquiryPrints::dailyList(p.from, p.to)));
        }
        StatementStore statement(m_stores);
        for (const QString &label : m_script.labels(QStringLiteral("customer"))) {
            const qint64 c = m_script.key(label);
            for (const Period &p : kPeriods) {
                const QString what = QStringLiteral("%1 %2-%3").arg(label, p.from, p.to);
                // The statement with the totals of its stored lines, as the screen prints it.
                StatementPrintout printout;
                printout.customer = c;
                printout.from = p.from;
                printout.to = p.to;
                // A missing subtotal is passed on as -1.
                printout.totals = StatementTotals::of(
                        statement.serviceSubtotal(c, p.from, p.to).value_or(-1), true);
                // A new runner is made for each customer and period; its request is taken after
                // StatementReport::setUp has filled it.
                ReportRunner runner(m_shop.context());
                StatementReport::setUp(runner, printout);
                readReport(QStringLiteral("statement ") + what, runner.request());
                readReport(QStringLiteral("receipt ") + what, receipt(c, p, statement));
            }
        }
    }

    // The receipt as the ledger asks for it, its balances as formula values.
    ReportRequest receipt(qint64 customer, const Period &p, StatementStore &statement)
    {
        // Missing balances are passed as -1 for both formula values. The lines are sorted by date,
        // then kind, then code within the table named first in each sort field.
        const auto balances = statement.balances(customer, p.from, p.to);
        ReportRequest r;
        r.templateName = QStringLiteral("영수증");
        r.store = ReportStore::Maintenance;
        const auto line = [](const QString &column) {
            return SortField {{QStringLiteral("정비내역"), column}};
        };
        r.sort = {line(QStringLiteral("정비일자")), line(QStringLiteral("구분")),
                  line(QStringLiteral("정비코드"))};
        r.values = {{QStringLiteral("전미수"),
                     QString::number(balances ? balances->broughtForward : -1)},
                    {QStringLiteral("미수금"), QString::number(balances ? balances->due : -1)}};
        r.conditions = LedgerPrintouts::conditions(customer, p.from, p.to);
        return r;
    }

    TestShop &m_shop;
    const ShopScript &m_script;
    Stores &m_stores;
    // The named results, built up by read() and returned from it.
    QMap<QString, QStringList> m_results;
};

} // namespace

namespace ShopResults {

QMap<QString, QStringList> read(TestShop &shop, const ShopScript &script)
{
    // A fresh Reader is made for each call, so no results carry over between shops.
    return Reader(shop, script).read();
}
} // namespace ShopResults

/*
 * Test helpers that fill a shop with a small, fixed set of customers, service lines and payments,
 * and turn a filled InquiryGrid into plain strings that tests can compare. `fill` adds the
 * customers through `addInquiryCustomer` first, so their codes exist before the ledger lines that
 * refer to them. The grid helpers flatten rows, coloured ranges and borders into one string per
 * entry. `colourName` gives the four GridStyle colours a readable name.
 */
#include "InquiryFixture.h"

#include "CustomerStore.h"
#include "GridStyle.h"
#include "LedgerStore.h"
#include "TestShop.h"

#include <QtTest>

qint64 addInquiryCustomer(TestShop &shop, const QString &name, const QString &vehicle,
                          const QString &company)
{
    // The vehicle text is split after its first two characters, so "서울12가3456" is stored as region
    // "서울" and number "12가3456".
    CustomerRecord r;
    r[CustomerRecord::Name] = name;
    r[CustomerRecord::VehicleRegion] = vehicle.left(2);
    r[CustomerRecord::VehicleNumber] = vehicle.mid(2);
    r[CustomerRecord::Company] = company;
    const qint64 code = CustomerStore(shop.stores()).insert(r);
    // A code of 0 from the store means the insert failed, and qFatal stops the whole test run
    // rather than letting later checks fail on a missing customer.
    if (code == 0)
        qFatal("addInquiryCustomer failed");
    return code;
}

void addServiceLine(TestShop &shop, qint64 customer, const QString &date, const QString &text,
                    qint64 price, qint64 quantity, qint64 discount)
{
    LedgerLine line;
    line.customer = customer;
    line.date = date;
    line.text = text;
    line.price = price;
    line.quantity = quantity;
    // Amount and due are computed here, not by the store: for 타이어, 40000 x 2 gives an amount of
    // 80000 and, with no discount, a due of 80000; for 배터리, 100000 - 10000 gives a due of 90000.
    line.amount = price * quantity;
    line.discount = discount;
    line.due = line.amount - discount;
    // Every service line gets the same mechanic, and the daily list print expects to find this
    // name.
    line.mechanic = QStringLiteral("김정비");
    if (LedgerStore(shop.stores()).insertLine(line) == 0)
        qFatal("addServiceLine failed");
}

void addPaymentLine(TestShop &shop, qint64 customer, const QString &date, qint64 amount)
{
    if (LedgerStore(shop.stores()).insertPayment(customer, date, amount) == 0)
        qFatal("addPaymentLine failed");
}

InquiryFixture InquiryFixture::fill(TestShop &shop)
{
    InquiryFixture f;
    const QString dae = QStringLiteral("대성운수");
    f.kim = addInquiryCustomer(shop, QStringLiteral("김철수"), QStringLiteral("서울12가3456"), dae);
    f.lee = addInquiryCustomer(shop, QStringLiteral("이영희"), QStringLiteral("경기34나5678"), dae);
    f.park = addInquiryCustomer(shop, QStringLiteral("박민수"), QStringLiteral("부산56다7890"),
                                QStringLiteral("한빛물류"));
    const QString d1 = QStringLiteral("2005.12.01");
    const QString d2 = QStringLiteral("2005.12.02");
    const QString d3 = QStringLiteral("2005.12.03");
    // The lines are interleaved across customers and days. Due totals: 김철수 30000 + 12000 + 40000 =
    // 82000, 이영희 80000 + 10000 = 90000, 박민수 90000, so 262000 in all. After the payments the
    // balances are 32000, 90000 and 0.
    addServiceLine(shop, f.kim, d1, QStringLiteral("엔진오일"), 30000);
    addServiceLine(shop, f.park, d1, QStringLiteral("배터리"), 100000, 1, 10000);
    addServiceLine(shop, f.kim, d1, QStringLiteral("에어필터"), 12000);
    addServiceLine(shop, f.lee, d2, QStringLiteral("타이어"), 40000, 2);
    addServiceLine(shop, f.kim, d2, QStringLiteral("브레이크패드"), 45000, 1, 5000);
    addPaymentLine(shop, f.kim, d3, 50000);
    addServiceLine(shop, f.lee, d3, QStringLiteral("와이퍼"), 10000);
    addPaymentLine(shop, f.park, d3, 90000);
    return f;
}

QString colourName(const QColor &colour)
{
    // The colours are checked in this order, so if two GridStyle colours were equal the earlier
    // name would win.
    if (colour == GridStyle::green())
        return QStringLiteral("green");
    if (colour == GridStyle::yellow())
        return QStringLiteral("yellow");
    if (colour == GridStyle::peach())
        return QStringLiteral("peach");
    if (colour == GridStyle::blue())
        return QStringLiteral("blue");
    // Any other colour falls back to QColor's own name, its "#rrggbb" form.
    return colour.name();
}

QStringList gridRows(const InquiryGrid &grid)
{
    QStringList out;
    for (const QStringList &row : grid.rows)
        out << row.join(QLatin1Char('|'));
    return out;
}

QStringList gridColours(const InquiryGrid &grid)
{
    QStringList out;
    for (const InquiryGrid::Colour &c : grid.colours) {
        out << QStringLiteral("%1:%2-%3:%4")
                        .arg(c.cells.row)
                        .arg(c.cells.col1)
                        .arg(c.cells.col2)
                        .arg(colourName(c.colour));
    }
    return out;
}

QStringList gridBorders(const InquiryGrid &grid)
{
    QStringList out;
    for (const InquiryCells &b : grid.borders)
        out << QStringLiteral("%1:%2-%3").arg(b.row).arg(b.col1).arg(b.col2);
    return out;
}

InquirySearch InquiryFixture::search(const QString &kind, const QString &text, const QString &from,
                                     const QString &to)
{
    // A label that fromLabel cannot map, including "", falls back to a company search, which lets
    // the tables leave the kind empty on company tabs.
    return {SearchKinds::fromLabel(kind).value_or(SearchKind::Company), text, from, to};
}

/*
 * Fills a test shop with expiry customers through direct SQL and reads a customer back as text.
 * AddExpiryCustomer binds the eight fields in placeholder order, fixes the other columns to
 * constant values, and then adds a 통장 row for the new key. AddExpiryCustomers inserts six
 * customers whose names and vehicle numbers include a quote and a % sign. CustomerRow joins
 * name=value for each column.
 */
#include "ExpiryFixture.h"

#include <QSqlRecord>

qint64 AddExpiryCustomer(TestShop &shop, const ExpiryFixtureCustomer &c)
{
    Database &db = shop.base();
    const qint64 code = db.insert(
            QStringLiteral("INSERT INTO 고객 (고객명, 차량번호, 차량명, 차량색상, 보험회사, "
                           "보험만기, 검사만기, 자택전화, 직장전화, 휴대폰, 삐삐, 소속회사, "
                           "주민번호, 등록일자, 우편번호, 주소, 기타사항) VALUES "
                           "(?, ?, '쏘나타', '흰색', '한빛화재', ?, ?, ?, '031-111-2222', ?, "
                           "'', '', '700101-1234567', '2004.05.06', ?, ?, '단골')"),
            {c.name, c.vehicle, c.insurance, c.inspection, c.home, c.mobile, c.postalCode,
             c.address},
            QStringLiteral("고객코드"));
    // A failed insert gives 0 and stops the whole test run with the database's error, so no later
    // step uses key 0.
    if (code == 0)
        qFatal("AddExpiryCustomer: %s", qPrintable(db.lastError()));
    db.exec(QStringLiteral("INSERT INTO 통장 (Code, line) VALUES (?, 0)"), {code});
    return code;
}

void AddExpiryCustomers(TestShop &shop)
{
    const ExpiryFixtureCustomer customers[] = {
            {"김철수", "서울12가3456", "2005.12.31", "2006.01.15", "010-1111-2222", "02-555-0001",
             "135-080", "서울특별시 강남구 역삼동 123-4"},
            {"이영희", "경기34나5678", "2006.01.10", "2005.12.31", "011-333-4444", "031-222-3333",
             "440-200", "경기도 수원시 장안구 정자동 55"},
            {"박민수", "서울56다7890", "2005.12.30", "", "", "02-777-8888", "121-010",
             "서울특별시 마포구 아현동 7"},
            {"O'Neil", "서울78라'12", "2006.01.31", "2006.02.01", "010-9999-0000", "", "100-011",
             "서울특별시 중구 충무로1가 1"},
            {"최고", "부산90마1234", "", "", "010-1234-5678", "", "600-010", "부산광역시 중구"},
            {"강%", "인천1%1바", "2006.01.01", "2006.01.01", "019-555-6666", "", "400-010",
             "인천광역시 중구 항동"},
    };
    for (const ExpiryFixtureCustomer &c : customers)
        AddExpiryCustomer(shop, c);
}

QString CustomerRow(TestShop &shop, qint64 code)
{
    auto q = shop.base().query(QStringLiteral("SELECT * FROM 고객 WHERE 고객코드 = ?"), {code});
    // An unknown code or a failed query gives an empty string.
    if (!q || !q->next())
        return QString();
    QStringList values;
    for (int i = 0; i < q->record().count(); ++i)
        values << q->record().fieldName(i) + QLatin1Char('=') + q->value(i).toString();
    return values.join(QLatin1Char('|'));
}

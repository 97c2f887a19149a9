/*
 * Builds the statement data and reads lines back by key or by period. The data are the shop's
 * 사용자등록 row, customers kim and lee, and their 정비내역 lines. kim has a November wiper line, December
 * oil (35,000) and brake (2 × 45,000 less 5,000) lines, and a 20,000 payment; lee has one 15,000
 * line. So storedSum(kim, December) is 35,000 + 85,000 = 120,000.
 */
#include "StatementFixture.h"

StatementFixture::StatementFixture()
{
    Database &base = shop.base();
    base.exec(QStringLiteral("INSERT INTO 사용자등록 (코드, 사용자명, 정비업등록번호, 사업자번호, "
                             "대표자명, 업태, 업종, 전화번호, 팩스번호, 우편번호, 주소) VALUES "
                             "(9999, '한빛 카센터', '제2005-0123호', '123-45-67890', '김한빛', "
                             "'서비스', '자동차정비', '02-2345-6789', '02-2345-6780', "
                             "'135-080', '서울특별시 강남구 역삼동 123-4')"));
    kim = shop.addCustomer(QStringLiteral("김철수"), QStringLiteral("서울12가3456"));
    lee = shop.addCustomer(QStringLiteral("이영희"), QStringLiteral("경기34나5678"));
    base.exec(QStringLiteral("UPDATE 고객 SET 차량명 = '쏘나타', 등록일자 = '2004.03.15', "
                             "주소 = '서울특별시 서초구 서초동 45' WHERE 고객코드 = ?"),
              {kim});
    base.exec(QStringLiteral("UPDATE 고객 SET 차량명 = '아반떼' WHERE 고객코드 = ?"), {lee});
    addLine(kim, QStringLiteral("2005.11.20"), QStringLiteral("와이퍼 블레이드"), 2, 9000);
    oil = addLine(kim, QStringLiteral("2005.12.01"), QStringLiteral("엔진오일 교환"), 1, 35000);
    addLine(kim, QStringLiteral("2005.12.01"), QStringLiteral("< 입금 >"), 0, 0, 0, 20000);
    addLine(kim, QStringLiteral("2005.12.15"), QStringLiteral("브레이크 패드"), 2, 45000, 5000);
    addLine(lee, QStringLiteral("2005.12.10"), QStringLiteral("에어컨 필터"), 1, 15000);
}

qint64 StatementFixture::addLine(qint64 customer, const QString &date, const QString &text,
                                 qint64 quantity, qint64 price, qint64 discount, qint64 paid)
{
    // The amount is quantity × price and 판매금액 is the amount less the discount. 구분 is 2 for a
    // payment and 1 otherwise, and every line starts with status A.
    const qint64 amount = quantity * price;
    Database &db = shop.maintenance();
    const qint64 code = db.insert(
            QStringLiteral("INSERT INTO 정비내역 (정비일자, 구분, 고객코드, 부품코드, 부품명, "
                           "규격, 판매단가, 수량, 금액, 활인, 판매금액, 입금액, 주행, "
                           "정비담당, 통장, 상태) VALUES (?, ?, ?, 0, ?, '', ?, ?, ?, ?, ?, "
                           "?, 0, '', 0, 'A')"),
            {date, paid ? QStringLiteral("2") : QStringLiteral("1"), customer, text, price,
             quantity, amount, discount, amount - discount, paid},
            QStringLiteral("정비코드"));
    // A key of 0 is taken as a failed insert; qFatal ends the run, since the tests rely on every
    // fixture line existing.
    if (code == 0)
        qFatal("addLine: %s", qPrintable(db.lastError()));
    return code;
}

QString StatementFixture::status(qint64 lineCode)
{
    return shop.maintenance()
            .scalar(QStringLiteral("SELECT 상태 FROM 정비내역 WHERE 정비코드 = ?"), {lineCode})
            .toString();
}

// Sums 판매금액 of 구분 1 lines only, so payments stay out, and coalesce gives 0 when no line matches.
// BETWEEN on yyyy.MM.dd texts includes both ends and sorts in date order.
qint64 StatementFixture::storedSum(qint64 customer, const QString &from, const QString &to)
{
    return shop.maintenance()
            .scalar(QStringLiteral(
                            "SELECT coalesce(sum(판매금액), 0) FROM 정비내역 WHERE 고객코드 = ? "
                            "AND 구분 = '1' AND 정비일자 BETWEEN ? AND ?"),
                    {customer, from, to})
            .toLongLong();
}

/*
 * Builds pipe-separated postal address text for tests: the header row, then one row per Building,
 * then any extra raw lines. The line function maps each Building to the 26 header columns in
 * header order, filling the English-name and code columns with fixed values. The seoul and
 * chungbuk lists supply sample rows, and text joins everything into a UTF-8 byte array.
 */
#include "PostalFixture.h"

namespace PostalFixture {

QString line(const Building &b)
{
    // A number with no hyphen, such as "152", yields main "152" and an empty sub column; "110-2"
    // yields "110" and "2".
    const QString main = b.number.section('-', 0, 0);
    const QString sub = b.number.section('-', 1, 1);
    // A lot such as "산 31" sets the mountain column to "1" and drops the two-character prefix,
    // leaving "31" to split into main and sub lot numbers.
    const bool mountain = b.lot.startsWith(QStringLiteral("산 "));
    const QString lot = mountain ? b.lot.mid(2) : b.lot;
    return QStringList {b.postalCode,
                        b.province,
                        "Province",
                        b.district,
                        "District",
                        b.township,
                        "Township",
                        "116803122010",
                        b.road,
                        "Road",
                        b.underground,
                        main,
                        sub,
                        "1168010100107370000000001",
                        "",
                        b.building,
                        "1168010100",
                        b.town,
                        b.village,
                        b.town,
                        mountain ? "1" : "0",
                        lot.section('-', 0, 0),
                        "01",
                        lot.section('-', 1, 1),
                        b.oldCode,
                        "001"}
            .join('|');
}

const QString kHeader = QStringLiteral(
        "우편번호|시도|시도영문|시군구|시군구영문|읍면|읍면영문|도로명코드|도로명|도로명영문|"
        "지하여부|건물번호본번|건물번호부번|건물관리번호|다량배달처명|시군구용건물명|법정동코드|"
        "법정동명|리명|행정동명|산여부|지번본번|읍면동일련번호|지번부번|구우편번호|"
        "우편번호일련번호");

QList<Building> seoul()
{
    return {
            {"06236", "서울특별시", "강남구", "", "테헤란로", "0", "152", "강남파이낸스센터",
             "역삼동", "", "737", "135984"},
            {"06134", "서울특별시", "강남구", "", "테헤란로", "0", "129", "", "역삼동", "", "678-4",
             "135080"},
            {"03154", "서울특별시", "종로구", "", "종로", "0", "1", "교보", "종로1가", "", "1",
             "110121"},
            {"04524", "서울특별시", "중구", "", "세종대로", "1", "110-2", "서울시청", "태평로1가",
             "", "산 31", ""},
    };
}

QList<Building> chungbuk()
{
    return {
            {"28160", "충청북도", "청주시 흥덕구", "오송읍", "오송생명로", "0", "187", "질병관리청",
             "", "봉명리", "12", "363951"},
            {"28161", "충청북도", "청주시 흥덕구", "오송읍", "오송가락로", "0", "5", "", "",
             "봉명리", "40", ""},
    };
}

QByteArray text(const QList<Building> &rows, const QStringList &extra)
{
    QStringList lines {kHeader};
    for (const Building &b : rows)
        lines << line(b);
    // Extra lines are appended verbatim after the built rows, and every line, the last included,
    // ends in a newline.
    lines << extra;
    return (lines.join('\n') + '\n').toUtf8();
}

} // namespace PostalFixture

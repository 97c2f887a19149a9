/*
 * Generates a made-up national postcode dataset with a fixed-seed Names generator. For each
 * province it first draws the districts with their towns, townships and 600 roads, then walks the
 * rows through those districts road by road. It writes one pipe-separated UTF-8 file per province,
 * starting with a header row. Every name and flag comes from that one generator, so the same row
 * count draws the same sequence and writes the same files. The fixed names and addresses overwrite
 * drawn values after the draws, so they change no other row.
 */
#include "PostalCountry.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <random>

namespace PostalCountry {

namespace {

const char *const kProvinces[]
        = {"서울특별시", "부산광역시",    "대구광역시",     "인천광역시", "광주광역시",
           "대전광역시", "울산광역시",    "세종특별자치시", "경기도",     "강원특별자치도",
           "충청북도",   "충청남도",      "전라북도",       "전라남도",   "경상북도",
           "경상남도",   "제주특별자치도"};
// Shares of the rows, in percent: the big provinces have more buildings.
const int kShares[] = {10, 6, 5, 5, 3, 3, 2, 1, 20, 5, 5, 6, 6, 7, 8, 7, 1};

const char *const kSyllables[]
        = {"가", "강", "경", "고", "공", "광", "구", "금", "남", "내", "노", "단", "대", "덕", "도",
           "동", "명", "문", "미", "백", "범", "보", "봉", "부", "북", "사", "산", "삼", "상", "서",
           "석", "성", "소", "송", "수", "시", "신", "안", "양", "연", "영", "오", "옥", "용", "우",
           "원", "월", "유", "은", "의", "인", "장", "정", "조", "중", "지", "진", "창", "천", "청",
           "초", "충", "태", "평", "포", "풍", "하", "학", "한", "해", "화", "효", "흥"};
const char *const kBuildingKinds[]
        = {"아파트", "빌라", "빌딩", "타워", "센터", "맨션", "상가", "오피스텔", "교회", "주택"};

class Names
{
public:
    explicit Names(quint32 seed)
        : m_random(seed)
    { }

    // Reduces one generator output modulo n, giving 0 to n-1; n must be above zero.
    int below(int n) { return int(m_random() % quint32(n)); }

    // Each syllable takes one draw, so every later name depends on how many words were drawn
    // before it.
    QString word(int syllables)
    {
        QString w;
        for (int i = 0; i < syllables; ++i)
            w += QString::fromUtf8(kSyllables[below(int(std::size(kSyllables)))]);
        return w;
    }

private:
    std::mt19937 m_random;
};

// One district's name pools, all drawn before its rows; each row picks from them by index.
struct District
{
    QString name;
    bool rural = false;
    QStringList townships; // 읍면 of a rural district
    QStringList towns; // 법정동 (or 리 in a rural district)
    QStringList roads;
};

} // namespace

bool write(const QString &folder, qint64 rows, QString *error)
{
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot make %1").arg(folder);
        return false;
    }
    // The seed is a constant, not an argument, so equal row counts reproduce equal files.
    Names names(20150801);
    // Road names shared across the country: a city's "중앙로" is another city's too.
    QStringList sharedRoads;
    // A pool of 3000 two- or three-syllable road names that districts draw from below.
    for (int i = 0; i < 3000; ++i)
        sharedRoads << names.word(2 + names.below(2)) + QStringLiteral("로");

    const int provinces = int(std::size(kProvinces));
    qint64 written = 0;
    qint64 postal = 10000;
    qint64 serial = 0;
    bool villageLotPlaced = false;
    for (int p = 0; p < provinces; ++p) {
        const QString province = QString::fromUtf8(kProvinces[p]);
        // Example: with 1 000 000 rows the first province (share 10) gets 100 000. The shares add
        // up to 100, and giving the last province rows - written absorbs the rounding, so the
        // files hold exactly rows lines.
        const qint64 provinceRows = p == provinces - 1 ? rows - written : rows * kShares[p] / 100;
        // 250 × share / 100, truncated: share 10 gives 25 districts and share 1 gives 2, which
        // makes 245 over all provinces.
        const int districtCount = qMax(1, int(250 * kShares[p] / 100));
        QList<District> districts;
        for (int d = 0; d < districtCount; ++d) {
            District district;
            // Rural districts exist only from province index 9 on, and there only at odd district
            // indexes.
            district.rural = p >= 9 && d % 2 == 1;
            district.name = p == 0 && d == 0 ? QStringLiteral("강남구")
                                             : names.word(2)
                            + (district.rural ? QStringLiteral("군") : QStringLiteral("구"));
            // Rural districts list 60 villages (리), urban ones 20 towns (동).
            const int towns = district.rural ? 60 : 20;
            for (int t = 0; t < towns; ++t) {
                district.towns << names.word(2)
                                + (district.rural ? QStringLiteral("리") : QStringLiteral("동"));
            }
            if (district.rural) {
                for (int t = 0; t < 8; ++t)
                    district.townships << names.word(2)
                                    + (t == 0 ? QStringLiteral("읍") : QStringLiteral("면"));
            }
            // Every tenth road reuses a shared name. The 대로 suffix on every seventh road applies
            // only to freshly drawn names, because + binds tighter than ?:. The branch suffix on
            // every third road applies to shared names too.
            for (int r = 0; r < 600; ++r) {
                const bool shared = r % 10 == 0;
                QString road = shared ? sharedRoads[names.below(int(sharedRoads.size()))]
                                      : names.word(2 + names.below(2))
                                + (r % 7 == 0 ? QStringLiteral("대로") : QStringLiteral("로"));
                // Branch roads: "…로12번길".
                if (r % 3 == 1)
                    road += QString::number(1 + names.below(80)) + QStringLiteral("번길");
                district.roads << road;
            }
            // A road of that name in every third district, a two-letter road in Seoul.
            if (d % 3 == 0)
                district.roads[10] = QStringLiteral("중앙로");
            if (p == 0 && d == 1)
                district.roads[0] = QStringLiteral("종로");
            // These overwrite names after they were drawn, so the draw sequence and all other
            // names stay as they would be without them.
            if (p == 0 && d == 0) {
                district.towns[0] = QStringLiteral("역삼동");
                district.roads[0] = QStringLiteral("테헤란로");
            }
            // District 1 of province 10 is rural (odd index, province 9 or later), so its first
            // entry is a village.
            if (p == 10 && d == 1)
                district.towns[0] = QStringLiteral("봉명리");
            districts << district;
        }

        // Named after the province; Truncate replaces a file left by an earlier run.
        QFile file(QDir(folder).filePath(province + QStringLiteral(".txt")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *error = file.errorString();
            return false;
        }
        QByteArray out;
        // 4 MiB buffer; the loop writes it out once it grows past that size.
        out.reserve(1 << 22);
        out += "우편번호|시도|시도영문|시군구|시군구영문|읍면|읍면영문|도로명코드|도로명|"
               "도로명영문|"
               "지하여부|건물번호본번|건물번호부번|건물관리번호|다량배달처명|시군구용건물명|"
               "법정동코드|법정동명|리명|행정동명|산여부|지번본번|읍면동일련번호|지번부번|"
               "구우편번호|우편번호일련번호\n";
        for (qint64 i = 0; i < provinceRows; ++i) {
            // Spreads rows evenly: with 100 000 rows and 25 districts, rows 0–3999 fall in
            // district 0 and row 4000 in district 1.
            const int d = int(i * districtCount / provinceRows);
            const District &district = districts[d];
            // Buildings come road by road, numbered along it.
            const qint64 perDistrict = qMax<qint64>(1, provinceRows / districtCount);
            const qint64 inDistrict = i - d * perDistrict;
            // Forty buildings to a road: inDistrict 85 gives road 2 and number (85 % 40) × 2 + 1 =
            // 11. Numbers are the odd values 1 to 79, and the roads wrap after 600 × 40 rows.
            const int roadIndex = int((inDistrict / 40) % district.roads.size());
            int number = int(inDistrict % 40) * 2 + 1;
            const QString road = district.roads[roadIndex];
            // The town follows the road, so every building on a road shares one town or village.
            const int townIndex = roadIndex % int(district.towns.size());
            QString town = district.towns[townIndex];
            QString village;
            QString township;
            // In a rural district the town columns carry the township, and the village column
            // carries the 리 name.
            if (district.rural) {
                township = district.townships[roadIndex % district.townships.size()];
                village = town;
                town = township;
            }
            QString building;
            // About one building in three gets a name; its extra draws happen only on those rows.
            if (names.below(3) == 0) {
                building = names.word(2 + names.below(2))
                        + QString::fromUtf8(
                                   kBuildingKinds[names.below(int(std::size(kBuildingKinds)))]);
            }
            int lot = 1 + names.below(900);
            // Province base plus one step every 200 rows, zero-padded to five digits: with base
            // 15000, row 450 gives "15002".
            QString code
                    = QStringLiteral("%1").arg(postal + (i / 200) % 89999, 5, 10, QLatin1Char('0'));
            QString oldCode = QStringLiteral("%1").arg(100000 + (i / 150) % 899999);
            // The row at number 1 of road 0 (테헤란로) in the first district becomes the fixed real
            // address.
            if (p == 0 && d == 0 && roadIndex == 0 && number == 1) {
                number = 152;
                building = QStringLiteral("강남파이낸스센터");
                lot = 737;
                code = QStringLiteral("06236");
                oldCode = QStringLiteral("135984");
            }
            // The flag limits lot 12 to the first row of 봉명리.
            if (p == 10 && d == 1 && townIndex == 0 && !villageLotPlaced) {
                lot = 12;
                villageLotPlaced = true;
            }
            // A braced list evaluates left to right, so the draws inside it happen in column
            // order. Its 26 entries follow the header, and serial gives each row a distinct
            // building management number.
            const QStringList f
                    = {code,
                       province,
                       QStringLiteral("Province"),
                       district.name,
                       QStringLiteral("District"),
                       township,
                       township.isEmpty() ? QString() : QStringLiteral("Township"),
                       QString::number(100000000000 + roadIndex),
                       road,
                       QStringLiteral("Road"),
                       names.below(50) == 0 ? QStringLiteral("1") : QStringLiteral("0"),
                       QString::number(number),
                       names.below(5) == 0 ? QString::number(1 + names.below(9)) : QString(),
                       QString::number(1000000000000000000LL + ++serial),
                       QString(),
                       building,
                       QStringLiteral("1168010100"),
                       town,
                       village,
                       town,
                       names.below(30) == 0 ? QStringLiteral("1") : QStringLiteral("0"),
                       QString::number(lot),
                       QStringLiteral("01"),
                       names.below(2) == 0 ? QString::number(names.below(30)) : QString(),
                       oldCode,
                       QStringLiteral("001")};
            out += f.join(QLatin1Char('|')).toUtf8();
            out += '\n';
            if (out.size() > (1 << 22)) {
                file.write(out);
                out.clear();
            }
        }
        // Province p starts its postal codes at 10000 + 5000 × p.
        postal += 5000;
        written += provinceRows;
        // The last partial buffer is written and flushed; a short write or failed flush returns
        // the file's error text.
        if (file.write(out) != out.size() || !file.flush()) {
            *error = file.errorString();
            return false;
        }
    }
    return true;
}

} // namespace PostalCountry

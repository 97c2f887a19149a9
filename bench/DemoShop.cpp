/*
 * Generates a demo repair shop for the benchmarks, into SQLite files or a PostgreSQL server, and
 * finds or creates the shop the benchmarks measure. generate checks that the place holds no shop,
 * makes the tables, opens one Filling transaction per store, runs fill and then commits each
 * store. fill writes postal codes, base reference data, parts and customers. It then plans visits
 * with a seeded Rng, writes their lines in date order and ends with per-customer totals. Every
 * table is written through RowWriter, which gathers rows into multi-row INSERT statements.
 */
#include "DemoShop.h"

#include "DataPaths.h"
#include "Database.h"
#include "Schema.h"
#include "Stores.h"
#include "Transaction.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>

namespace {

// A seeded Mersenne Twister with helpers. The same seed gives the same sequence of draws, which
// lets a visit draw its details again from its stored seed.
class Rng
{
public:
    explicit Rng(quint32 seed)
        : m_gen(seed)
    { }
    // Both bounds are inclusive: between(1, 4) yields 1, 2, 3 or 4.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_gen); }
    // True with probability p: chance(0.6) holds for about six draws in ten.
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_gen) < p; }
    template<typename T>
    const T &pick(const QList<T> &list)
    {
        // Every element is equally likely. The list must not be empty.
        return list.at(between(0, int(list.size()) - 1));
    }
    QString digits(int n)
    {
        QString s;
        // Each character is an independent decimal digit, so digits(4) may give "0071"; leading
        // zeros are kept.
        for (int i = 0; i < n; ++i)
            s += QChar('0' + between(0, 9));
        return s;
    }

private:
    std::mt19937 m_gen;
};

// A customer's name is one surname followed by two syllables drawn from kGiven.
const QStringList kSurnames = {"김", "이", "박", "최", "정", "강", "조", "윤", "장", "임",
                               "한", "오", "서", "신", "권", "황", "안", "송", "류", "홍"};
const QStringList kGiven = {"민", "서", "준", "지", "현", "우", "수", "영", "성", "진", "하", "은",
                            "도", "윤", "재", "희", "경", "상", "태", "혜", "동", "미", "석", "호"};
const QStringList kRegions = {"서울", "경기", "인천", "부산", "대구", "광주", "대전", "울산",
                              "강원", "충북", "충남", "전북", "전남", "경북", "경남", "제주"};
// The syllable in the middle of a generated plate, between a two-digit and a four-digit group.
const QStringList kPlateLetters = {"가", "나", "다", "라", "마", "거", "너", "더", "러", "머",
                                   "버", "서", "어", "저", "고", "노", "도", "로", "모", "보",
                                   "소", "오", "조", "구", "누", "두", "루", "무", "부", "수"};
const QStringList kModels
        = {"쏘나타", "아반떼", "그랜저", "싼타페", "투싼",     "모닝",     "스포티지", "쏘렌토",
           "K5",     "K7",     "카니발", "봉고3",  "포터2",    "스타렉스", "SM5",      "코란도",
           "레이",   "티볼리", "말리부", "스파크", "제네시스", "QM6"};
const QStringList kColours
        = {"흰색", "검정색", "은색", "회색", "진주색", "빨간색", "파란색", "쥐색"};
const QStringList kInsurers = {"삼성화재",   "현대해상",     "DB손해보험",   "KB손해보험",
                               "메리츠화재", "한화손해보험", "롯데손해보험", "흥국화재"};
const QStringList kCompanies
        = {"한빛물류", "대성운수", "서울택시", "우리렌트카", "동아건설", "미래유통", "신한택배"};
const QStringList kMechanics = {"김정비", "박기사", "이반장", "최기사"};
const QStringList kIncome = {"정비수입", "부품판매", "보험수리", "세차수입"};
const QStringList kExpense = {"부품구입", "공구구입", "임대료", "전기요금", "급여", "식대"};
const QStringList kRemarks = {"단골", "법인차량", "현금결제 선호", "오전 방문", "렌트차량"};

// Bound as text, not as Null: text columns hold ''.
const QString kEmpty = QStringLiteral("");

struct Address
{
    QString code, province, district, town, lots;
};

// Builds a fixed list of postal rows: four blocks per town, each block covering fifty lot numbers.
// For the first town of the first area, block 0 gets code "100-101" and lots "1~50", and block 1
// gets "100-111" and "51~100".
QList<Address> postalSample()
{
    const QList<QStringList> areas = {
            {"서울특별시", "강남구", "역삼동,삼성동,대치동,논현동,신사동,압구정동,청담동,개포동"},
            {"서울특별시", "송파구", "잠실동,가락동,문정동,방이동,석촌동,송파동"},
            {"서울특별시", "마포구", "합정동,서교동,망원동,연남동,공덕동,상암동"},
            {"서울특별시", "노원구", "상계동,중계동,하계동,월계동,공릉동"},
            {"경기도", "성남시 분당구", "정자동,서현동,수내동,야탑동,이매동,금곡동"},
            {"경기도", "수원시 팔달구", "인계동,매탄동,우만동,지동,화서동"},
            {"경기도", "고양시 일산동구", "장항동,마두동,백석동,풍동,식사동"},
            {"인천광역시", "남동구", "구월동,간석동,만수동,논현동,서창동"},
            {"부산광역시", "해운대구", "우동,중동,좌동,송정동,재송동,반여동"},
            {"대구광역시", "수성구", "범어동,만촌동,황금동,지산동,시지동"},
            {"대전광역시", "유성구", "봉명동,궁동,어은동,노은동,전민동"},
            {"광주광역시", "서구", "치평동,상무동,화정동,풍암동,금호동"},
    };
    QList<Address> out;
    int code = 100;
    for (const QStringList &area : areas) {
        // lot carries on across the towns of one area and restarts only with the next area, so the
        // second town starts at 201.
        int lot = 1;
        for (const QString &town : area.at(2).split(',')) {
            for (int block = 0; block < 4; ++block) {
                out << Address {QStringLiteral("%1-%2").arg(code).arg(100 + block * 10 + lot % 10),
                                area.at(0), area.at(1), town,
                                QStringLiteral("%1~%2").arg(lot).arg(lot + 49)};
                lot += 50;
            }
        }
        // Each area takes the next code: 100, 107, 114 and so on.
        code += 7;
    }
    return out;
}

// Sale price and cost of one catalogue entry. Lines for entries with engineOil set always record
// the odometer.
struct Part
{
    QString name, spec, unit;
    qint64 price, cost;
    bool engineOil;
};

// Returns exactly count parts: first the thirty base items, then variants named with a model. A
// round suffix is added once every base-and-model pair has been used. A count below thirty cuts
// the base list.
QList<Part> catalogue(int count)
{
    struct Base
    {
        const char *name, *spec, *unit;
        qint64 price;
    };
    const Base base[] = {
            {"엔진오일 교환", "4L", "회", 35000},   {"엔진오일(합성유) 교환", "4L", "회", 65000},
            {"오일필터", "", "EA", 8000},           {"에어필터", "", "EA", 12000},
            {"에어컨필터", "", "EA", 15000},        {"브레이크패드(앞)", "", "SET", 45000},
            {"브레이크패드(뒤)", "", "SET", 40000}, {"브레이크오일 교환", "1L", "회", 30000},
            {"미션오일 교환", "", "회", 80000},     {"부동액 교환", "4L", "회", 50000},
            {"배터리 60AH", "60AH", "EA", 95000},   {"배터리 80AH", "80AH", "EA", 120000},
            {"타이어 교환", "", "EA", 110000},      {"타이어 펑크수리", "", "회", 10000},
            {"와이퍼 블레이드", "", "EA", 12000},   {"점화플러그", "", "EA", 9000},
            {"타이밍벨트 교환", "", "회", 250000},  {"휠 얼라인먼트", "", "회", 40000},
            {"휠 밸런스", "", "회", 20000},         {"전조등 전구", "H7", "EA", 8000},
            {"에어컨 가스 충전", "", "회", 40000},  {"냉각수 보충", "", "회", 5000},
            {"점검 공임", "", "회", 10000},         {"하체 점검", "", "회", 15000},
            {"판금 공임", "", "회", 80000},         {"도장 공임", "", "판", 120000},
            {"외부 벨트 교환", "", "EA", 35000},    {"쇼바 교환(앞)", "", "EA", 90000},
            {"머플러 수리", "", "회", 60000},       {"세차", "", "회", 15000},
    };
    QList<Part> out;
    for (const Base &b : base) {
        // Cost is 60% of price in integer arithmetic, so 35000 gives 21000.
        out << Part {QString::fromUtf8(b.name), QString::fromUtf8(b.spec),
                     QString::fromUtf8(b.unit), b.price,
                     b.price * 6 / 10,          QString::fromUtf8(b.name).startsWith("엔진오일")};
    }
    // Model-specific variants until the catalogue has the size asked for.
    for (int i = 0; out.size() < count; ++i) {
        // There are 30 base items and 22 models. i = 0 to 29 pair each item with the first model,
        // and i = 30 starts the second. From i = 660 every pair has been used, so round 1 adds "
        // 2형".
        const Base &b = base[i % std::size(base)];
        const QString model = kModels.at((i / int(std::size(base))) % kModels.size());
        const int round = i / int(std::size(base) * kModels.size());
        QString name = QString::fromUtf8(b.name) + QLatin1Char(' ') + model;
        if (round > 0)
            name += QStringLiteral(" %1형").arg(round + 1);
        // Variants cost up to 6000 more than their base item, cycling with i: i = 3 adds 3000.
        const qint64 price = b.price + (i % 7) * 1000;
        // The name is cut to 30 characters, so a long variant name loses its tail, possibly
        // including the round suffix.
        out << Part {name.left(30),  QString::fromUtf8(b.spec),  QString::fromUtf8(b.unit), price,
                     price * 6 / 10, name.startsWith("엔진오일")};
    }
    // Only the thirty base items can overshoot count, because the variant loop stops at count;
    // this trims them when count is below thirty.
    while (out.size() > count)
        out.removeLast();
    return out;
}

// A planned visit kept small. Everything else about the visit is drawn again from seed when its
// lines are written.
struct Visit
{
    qint32 customer;
    qint32 day; // index into the list of dates
    quint32 seed;
    quint8 lines; // service lines of the visit
    quint8 payment; // 0 paid in full, 1 half paid, 2 not paid
};

// Running sums of one customer's lines, which become its 고객미수금 row. any marks a customer with at
// least one visit.
struct Totals
{
    qint64 amount = 0, discount = 0, due = 0, paid = 0;
    bool any = false;
};

// Executes one statement. On failure it stores the database error followed by the statement text
// in result and returns false, so callers chain calls with || and stop at the first failure.
bool run(Database &db, const QString &sql, DemoShop::Result &result,
         const QVariantList &params = {})
{
    if (!db.exec(sql, params)) {
        result.error = db.lastError() + QStringLiteral(": ") + sql;
        return false;
    }
    return true;
}

// Values in one statement at most: a server answers every statement with a round trip, and
// both engines take a few thousand values at once without complaint.
constexpr int kBatchValues = 4000;

// The rows of one table, inserted a batch at a time through a prepared statement that is
// used again and again, and the rows left over at the end through one more.
class RowWriter
{
public:
    // Rows per batch follow from the column count: 18 columns give 4000 / 18 = 222 rows, and 2
    // columns give 2000. A table wider than 4000 columns still gets one row per batch.
    RowWriter(Database &db, const QString &table, const QStringList &columns,
              DemoShop::Result &result)
        : m_db(db)
        , m_table(table)
        , m_columns(columns)
        , m_batchRows(std::max(1, kBatchValues / int(columns.size())))
        , m_result(result)
        , m_batch(db.handle())
    { }

    // Queues one row's values. A batch is written only once it is full, through the statement
    // prepared on first use and reused afterwards.
    bool add(const QVariantList &row)
    {
        Q_ASSERT(row.size() == m_columns.size());
        m_pending << row;
        if (m_pending.size() < m_batchRows * m_columns.size())
            return true;
        return write(m_batch, m_batchPrepared);
    }

    // Writes the remainder, always fewer rows than a batch, through a fresh statement shaped to
    // that row count. With nothing pending it does nothing. Rows still queued when finish is not
    // called are never written.
    bool finish()
    {
        if (m_pending.isEmpty())
            return true;
        QSqlQuery rest(m_db.handle());
        bool prepared = false;
        return write(rest, prepared);
    }

private:
    bool write(QSqlQuery &q, bool &prepared)
    {
        // The statement text has one placeholder group per row, so three columns and two rows give
        // VALUES (?, ?, ?), (?, ?, ?). Reusing it for later batches works because add writes only
        // full batches of one fixed size.
        const qsizetype rows = m_pending.size() / m_columns.size();
        if (!prepared) {
            const QString row = QStringLiteral("(?")
                    + QStringLiteral(", ?").repeated(m_columns.size() - 1) + QLatin1Char(')');
            QStringList values(rows, row);
            if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                   .arg(m_table, m_columns.join(QStringLiteral(", ")),
                                        values.join(QStringLiteral(", "))))) {
                return failed(q);
            }
            prepared = true;
        }
        // Values are bound by position across all rows: value i belongs to row i / columns and
        // column i % columns.
        for (qsizetype i = 0; i < m_pending.size(); ++i) {
            const QVariant &v = m_pending.at(i);
            // Text columns hold '', never Null.
            const bool nullText = v.typeId() == QMetaType::QString && v.toString().isNull();
            q.bindValue(int(i), nullText ? QVariant(QStringLiteral("")) : v);
        }
        m_pending.clear();
        // A failed exec records the table name and the driver's error and yields false.
        return q.exec() || failed(q);
    }

    bool failed(const QSqlQuery &q)
    {
        m_result.error = m_table + QStringLiteral(": ") + q.lastError().text();
        return false;
    }

    Database &m_db;
    QString m_table;
    QStringList m_columns;
    int m_batchRows;
    DemoShop::Result &m_result;
    QSqlQuery m_batch;
    bool m_batchPrepared = false;
    QVariantList m_pending;
};

// One store being filled, in one transaction. A new file is written without a journal while
// it fills and gets the stores' journal back at the end; the planner's statistics are
// gathered once the rows are in.
class Filling
{
public:
    Filling(Database &db, DemoShop::Result &result)
        : m_db(db)
        , m_result(result)
    { }

    // On SQLite, turns off the journal and syncing before the transaction starts. It then opens
    // the transaction and fails with the database's error if the transaction is not active.
    bool begin()
    {
        if (onFile()
            && (!run(m_db, "PRAGMA journal_mode=OFF", m_result)
                || !run(m_db, "PRAGMA synchronous=OFF", m_result))) {
            return false;
        }
        m_transaction.emplace(m_db);
        return m_transaction->isActive() || failed();
    }

    // begin must have succeeded first, because the transaction is dereferenced here. After the
    // commit, SQLite gets back the stores' journal mode and full syncing and runs ANALYZE. A
    // server store needs only the commit.
    bool finish()
    {
        if (!m_transaction->commit())
            return failed();
        if (!onFile())
            return true;
        return run(m_db, QStringLiteral("PRAGMA journal_mode=") + Database::journalMode(), m_result)
                && run(m_db, "PRAGMA synchronous=FULL", m_result) && run(m_db, "ANALYZE", m_result);
    }

private:
    // Only the SQLite engine counts as a file store here.
    bool onFile() const { return m_db.engine() == SqlEngine::Sqlite; }
    bool failed()
    {
        m_result.error = m_db.lastError();
        return false;
    }

    Database &m_db;
    DemoShop::Result &m_result;
    std::optional<Transaction> m_transaction;
};

// The server's database of that name, made when there is none: a user may have been given
// a database of their own and no right to make one, or the right and no database yet.
bool ensureDatabase(const ServerSettings &server, QString *error)
{
    // A first attempt with the settings as given. Success means the database exists, and no admin
    // connection is tried.
    QString firstError;
    {
        // The braces end the check connection's object before the admin connection is made.
        Database db(QStringLiteral("demo-check"));
        if (db.openServer(server))
            return true;
        firstError = db.lastError();
    }
    // Otherwise connects to the postgres database to create the named one. If that connection also
    // fails, the first attempt's error is the one reported.
    ServerSettings admin = server;
    admin.database = QStringLiteral("postgres");
    Database db(QStringLiteral("demo-admin"));
    if (!db.openServer(admin)) {
        *error = firstError;
        return false;
    }
    if (!db.exec(QStringLiteral("CREATE DATABASE ") + Database::quoteName(server.database))) {
        *error = db.lastError();
        return false;
    }
    return true;
}

// The server's display name, or the data root for files, used in messages.
QString placeName(const DemoShop::Place &place)
{
    return place.server ? place.server->displayName() : place.paths.root;
}

// The rows of the whole shop, into stores whose tables exist and are empty.
bool fill(Stores &stores, const DemoShop::Options &options, DemoShop::Result &result)
{
    Database &base = stores.base();
    Database &maintenance = stores.maintenance();
    Database &postal = stores.postal();
    Rng rng(options.seed);
    // Dates run from options.years back up to today, with Sundays left out. A visit's day is a
    // position in this list, not a date.
    const QDate today = QDate::currentDate();
    const QDate first = today.addYears(-options.years);
    QStringList dates;
    for (QDate d = first; d <= today; d = d.addDays(1)) {
        if (d.dayOfWeek() != 7) // closed on Sundays
            dates << d.toString(QStringLiteral("yyyy.MM.dd"));
    }
    const auto dateText = [](const QDate &d) {
        return d.toString(QStringLiteral("yyyy.MM.dd"));
    };

    // Postal codes.
    const QList<Address> addresses = postalSample();
    {
        // Postal rows go in first, and customer addresses are drawn from the same list, so their
        // codes match.
        RowWriter rows(postal, QStringLiteral("우편번호"),
                       {"우편번호", "시도", "구군", "동면", "번지"}, result);
        for (const Address &a : addresses) {
            if (!rows.add({a.code, a.province, a.district, a.town, a.lots}))
                return false;
        }
        if (!rows.finish())
            return false;
    }

    // Base data: shop, codes, catalogues, customers.
    if (!run(base,
             "INSERT INTO 사용자등록 (코드, 사용자명, 정비업등록번호, 사업자번호, 대표자명, 업태, "
             "업종, 전화번호, 팩스번호, 우편번호, 주소) VALUES (9999, '한빛 자동차정비', "
             "'제2005-0123호', '123-45-67890', '김한빛', '서비스', '자동차정비', "
             "'02-555-1234', '02-555-1235', '135-080', '서울특별시 강남구 역삼동 123-4')",
             result)
        || !run(base, "INSERT INTO 안내장 (코드, 안내장내역) VALUES (1, ?)", result,
                {QStringLiteral(
                        "안녕하십니까? 늘 저희 정비소를 믿고 찾아 주셔서 감사합니다.\n\n"
                        "고객님 차량의 자동차 보험 또는 정기검사 만기일이 다가와 알려 드립니다. "
                        "만기일이 지나면 보험의 보장을 받지 못하거나 과태료가 부과될 수 있으니 "
                        "미리 확인해 주십시오.\n\n검사를 앞두고 저희 정비소에서 엔진오일, "
                        "브레이크, 등화장치와 타이어를 무료로 점검해 드립니다. 오시기 전에 전화 "
                        "주시면 기다리지 않으시도록 준비해 두겠습니다.\n\n감사합니다.")})) {
        return false;
    }
    // The password row is added only when options.password is set.
    if (options.password
        && !run(base, "INSERT INTO 암호관리 (계정, 암호) VALUES ('1', '1234')", result)) {
        return false;
    }
    {
        // Each category's names go in as (name, category) rows.
        RowWriter rows(base, QStringLiteral("기타참조"), {"name", "gubun"}, result);
        const QList<QPair<QString, QStringList>> codes = {
                {"차량지역", kRegions},  {"차종", kModels},        {"차량색상", kColours},
                {"보험회사", kInsurers}, {"소속회사", kCompanies}, {"정비담당", kMechanics},
                {"수입계정", kIncome},   {"지출계정", kExpense},
        };
        for (const auto &[category, names] : codes) {
            for (const QString &name : names) {
                if (!rows.add({name, category}))
                    return false;
            }
        }
        if (!rows.finish())
            return false;
    }
    const QList<Part> parts = catalogue(options.parts);
    // Both part tables get the same catalogue. The reference table sells at 110%, so 35000 becomes
    // 38500.
    for (const QString &table : {QStringLiteral("정비부품"), QStringLiteral("참조부품")}) {
        const bool reference = table == QStringLiteral("참조부품");
        RowWriter rows(base, table, {"부품명", "규격", "단위", "판매단가", "매입단가"}, result);
        for (const Part &p : parts) {
            if (!rows.add({p.name, p.spec, p.unit, reference ? p.price * 11 / 10 : p.price,
                           p.cost})) {
                return false;
            }
        }
        if (!rows.finish())
            return false;
    }
    result.parts = parts.size();
    // There is at least one customer, so visits always have someone to belong to.
    const int customers = std::max(1, options.customers);
    // A run of 20000 lines or more makes customer 1 a fleet with 999 lines of its own, and
    // result.heavyCustomer reports this.
    const bool heavy = options.lines >= 20000;
    {
        RowWriter rows(base, QStringLiteral("고객"),
                       {"고객명", "차량번호", "차량명", "차량색상", "차량년식", "보험회사",
                        "보험만기", "검사만기", "자택전화", "직장전화", "휴대폰", "삐삐",
                        "소속회사", "주민번호", "등록일자", "우편번호", "주소", "기타사항"},
                       result);
        RowWriter bankbook(base, QStringLiteral("통장"), {"Code", "line"}, result);
        RowWriter memo(base, QStringLiteral("메모장"), {"고객코드", "메모"}, result);
        for (int i = 1; i <= customers; ++i) {
            const bool fleet = heavy && i == 1;
            QString name = fleet ? QStringLiteral("한빛물류")
                                 : rng.pick(kSurnames) + rng.pick(kGiven) + rng.pick(kGiven);
            const QString plate
                    = rng.pick(kRegions) + rng.digits(2) + rng.pick(kPlateLetters) + rng.digits(4);
            const Address &a = rng.pick(addresses);
            // Registration falls on a uniformly drawn day between first and today.
            const QDate registered = first.addDays(rng.between(0, first.daysTo(today)));
            const int birthYear = rng.between(45, 99);
            // Values follow the column order of 고객. The resident number is built from birthYear
            // 72, month 3 and day 9 followed by 1 and six digits, giving "720309-1" and then those
            // digits.
            const QVariantList v = {
                    name,
                    plate,
                    rng.pick(kModels),
                    rng.pick(kColours),
                    QString::number(rng.between(2005, today.year())),
                    rng.pick(kInsurers),
                    dateText(today.addDays(rng.between(-60, 365))),
                    dateText(today.addDays(rng.between(-60, 730))),
                    rng.chance(0.6) ? QStringLiteral("02-%1-%2").arg(rng.digits(3), rng.digits(4))
                                    : kEmpty,
                    rng.chance(0.2) ? QStringLiteral("031-%1-%2").arg(rng.digits(3), rng.digits(4))
                                    : kEmpty,
                    QStringLiteral("010-%1-%2").arg(rng.digits(4), rng.digits(4)),
                    kEmpty,
                    fleet                      ? kCompanies.first()
                            : rng.chance(0.08) ? rng.pick(kCompanies)
                                               : kEmpty,
                    QStringLiteral("%1%2%3-%4%5")
                            .arg(birthYear)
                            .arg(rng.between(1, 12), 2, 10, QChar('0'))
                            .arg(rng.between(1, 28), 2, 10, QChar('0'))
                            .arg(rng.between(1, 2))
                            .arg(rng.digits(6)),
                    dateText(registered),
                    a.code,
                    QStringLiteral("%1 %2 %3 %4")
                            .arg(a.province, a.district, a.town)
                            .arg(rng.between(1, 999)),
                    rng.chance(0.1) ? rng.pick(kRemarks) : kEmpty,
            };
            if (!rows.add(v) || !bankbook.add({i, 0}))
                return false;
            if (rng.chance(0.02)
                && !memo.add({i,
                              QStringLiteral("%1 고객: 다음 방문 때 %2 점검 권유")
                                      .arg(name, rng.pick(parts).name)})) {
                return false;
            }
        }
        if (!rows.finish() || !bankbook.finish() || !memo.finish())
            return false;
        result.customers = customers;
    }
    // The lines below name customers by the keys the new table gave out: 1, 2, 3 …
    auto keys = base.query(QStringLiteral("SELECT min(고객코드), max(고객코드) FROM 고객"));
    // Keys other than exactly 1 to customers stop the fill before any lines are written, since the
    // lines and totals use the loop counters as customer keys.
    if (!keys || !keys->next() || keys->value(0).toLongLong() != 1
        || keys->value(1).toLongLong() != customers) {
        result.error = QStringLiteral("the customers did not get the keys 1 to %1").arg(customers);
        return false;
    }

    // Visits: chosen first, then stored in date order so that line keys follow the dates.
    QVector<Visit> visits;
    // About three lines per visit is only an estimate for the reservation; the vector grows as
    // needed.
    visits.reserve(options.lines / 3 + 1000);
    // Each visit takes its service lines and, unless unpaid, one payment line from left.
    const auto addVisit = [&](int customer, qint64 &left) {
        Visit v {customer, rng.between(0, int(dates.size()) - 1), quint32(rng.between(0, 1 << 30)),
                 quint8(rng.between(1, 4)), quint8(0)};
        const int roll = rng.between(1, 100);
        v.payment = roll <= 95 ? 0 : roll <= 98 ? 1 : 2;
        if (v.lines + (v.payment == 2 ? 0 : 1) > left) {
            v.lines = quint8(std::max<qint64>(1, std::min<qint64>(left, 4)));
            v.payment = 2;
        }
        left -= v.lines + (v.payment == 2 ? 0 : 1);
        visits << v;
    };
    qint64 budget = options.lines;
    if (heavy) {
        // The fleet's 999 lines come out of the same budget, and the other customers draw from 2
        // upwards.
        qint64 fleet = 999;
        while (fleet > 0)
            addVisit(1, fleet);
        budget -= 999;
    }
    while (budget > 0)
        addVisit(rng.between(heavy ? 2 : 1, customers), budget);
    // The stable sort keeps the drawing order within each day, so one seed always gives one row
    // order.
    std::stable_sort(visits.begin(), visits.end(),
                     [](const Visit &a, const Visit &b) { return a.day < b.day; });

    // The indexes are made once the lines are in: faster than keeping them up to date.
    QVector<Totals> totals(customers + 1);
    if (!run(maintenance, "DROP INDEX IF EXISTS IX_정비내역_고객금액", result)
        || !run(maintenance, "DROP INDEX IF EXISTS IX_정비내역_정비일자", result)) {
        return false;
    }
    {
        RowWriter rows(maintenance, QStringLiteral("정비내역"),
                       {"정비일자", "구분", "고객코드", "부품코드", "부품명", "규격", "판매단가",
                        "수량", "금액", "활인", "판매금액", "입금액", "주행", "정비담당", "통장",
                        "상태", "결제방법", "현금영수증"},
                       result);
        const QString payment = QStringLiteral("< 입금 >");
        const QString serviceKind = QStringLiteral("1");
        const QString paymentKind = QStringLiteral("2");
        const QString active = QStringLiteral("A");
        for (const Visit &v : visits) {
            // Each visit draws its lines from its own seed, independent of where the shared Rng
            // stands.
            Rng local(v.seed);
            const QString &date = dates.at(v.day);
            // The odometer grows with the days since the history began.
            const qint64 km = (qint64(v.customer) * 7919) % 90000 + 5000
                    + qint64(v.day) * (20 + v.customer % 50);
            const QString mechanic = local.pick(kMechanics);
            qint64 visitDue = 0;
            Totals &t = totals[v.customer];
            t.any = true;
            for (int l = 0; l < v.lines; ++l) {
                // About a third of first lines are one of the two engine oil changes at catalogue
                // positions 0 and 1; other lines take any part.
                const int index = l == 0 && local.chance(0.35)
                        ? local.between(0, 1)
                        : local.between(0, int(parts.size()) - 1);
                const Part &p = parts.at(index);
                // Tyre changes come in pairs or fours, and every other part has quantity 1.
                const qint64 quantity = p.name.startsWith(QStringLiteral("타이어 교환"))
                        ? (local.chance(0.5) ? 2 : 4)
                        : 1;
                const qint64 amount = p.price * quantity;
                // About one line in eight gets a discount: a tenth of the amount, rounded down to
                // thousands, and at least 1000. An amount of 65000 gives 6000, and 8000 gives
                // 1000.
                const qint64 discount = local.chance(0.12)
                        ? std::max<qint64>(1000, amount / 10 / 1000 * 1000)
                        : 0;
                const qint64 due = amount - discount;
                const bool reading = p.engineOil || local.chance(0.25);
                // The part code is the catalogue position counted from 1.
                if (!rows.add({date, serviceKind, v.customer, index + 1, p.name, p.spec, p.price,
                               quantity, amount, discount, due, 0, reading ? km : 0, mechanic, 0,
                               active, 1, 0})) {
                    return false;
                }
                t.amount += amount;
                t.discount += discount;
                t.due += due;
                visitDue += due;
                ++result.lines;
            }
            if (v.payment != 2) {
                // Half payment is rounded down to thousands: visitDue 45000 gives 22000.
                const qint64 paid = v.payment == 0 ? visitDue : visitDue / 2 / 1000 * 1000;
                // Mostly card, then cash (with its receipt when it is large, most of the
                // time), transfer and now and then something else.
                const int roll = local.between(0, 99);
                // Method code 2 is drawn for 50% of payments, 1 for 35%, 3 for 12% and 4 for 3%.
                const int method = roll < 50 ? 2 : roll < 85 ? 1 : roll < 97 ? 3 : 4;
                // Only method 1 payments of 100000 or more can carry a receipt, and four in five
                // of them do.
                const int receipt = method == 1 && paid >= 100000 && local.chance(0.8) ? 1 : 0;
                if (!rows.add({date, paymentKind, v.customer, 0, payment, QStringLiteral("0"), 0, 0,
                               0, 0, 0, paid, 0, kEmpty, 0, active, method, receipt})) {
                    return false;
                }
                t.paid += paid;
                ++result.lines;
            }
        }
        if (!rows.finish())
            return false;
    }
    // The indexes dropped before the lines are made again here; a failure reports the maintenance
    // store's error.
    if (!Schema::ensureMaintenanceIndexes(maintenance)) {
        result.error = maintenance.lastError();
        return false;
    }

    // The dates of the oldest unpaid lines are left unknown (Null): the maintenance store
    // works them out from the lines when it first opens.
    RowWriter summary(
            base, QStringLiteral("고객미수금"),
            {"고객코드", "판매금액", "할인", "받을금액", "입금액", "미수금", "미수시작일"}, result);
    const QVariant unknown;
    // Only customers with a visit get a summary row, and its 미수금 is due minus paid.
    for (int c = 1; c <= customers; ++c) {
        const Totals &t = totals.at(c);
        if (t.any
            && !summary.add({c, t.amount, t.discount, t.due, t.paid, t.due - t.paid, unknown}))
            return false;
    }
    if (!summary.finish())
        return false;
    result.heavyCustomer = heavy ? 1 : 0;
    return true;
}

// The server's connection settings of the benchmarks, or nullopt on files.
std::optional<ServerSettings> benchServer()
{
    // An empty or unset variable means the benchmarks run on files.
    const QString url = qEnvironmentVariable("TORVIK_BENCH_SERVER");
    if (url.isEmpty())
        return std::nullopt;
    const auto server = ServerSettings::fromUrl(url);
    // A set variable that does not parse stops the program instead of falling back to files.
    if (!server)
        qFatal("TORVIK_BENCH_SERVER is no postgresql:// address: %s", qPrintable(url));
    return server;
}

// A data root that is never filled: the stores of a shop on a server live there.
QString emptyRoot()
{
    // One temporary folder for the whole program, made on the first call.
    static QTemporaryDir dir;
    return dir.path();
}

// Any generation error ends the program, and the message names the place.
void generateOrStop(const DemoShop::Place &place, const DemoShop::Options &options)
{
    const DemoShop::Result result = DemoShop::generate(place, options);
    if (!result.error.isEmpty())
        qFatal("demo shop in %s: %s", qPrintable(placeName(place)), qPrintable(result.error));
}

} // namespace

bool DemoShop::holdsShop(const Place &place, QString *error)
{
    // For files, the existence of the base file decides.
    if (!place.server)
        return QFile::exists(place.paths.basePath);
    // On a server, each store is opened in turn, and any store with tables means a shop is there.
    // A connection failure returns false with error set, so callers must check error as well as
    // the result.
    Stores stores(place.paths, place.server);
    for (Database *db : {&stores.base(), &stores.maintenance(), &stores.postal()}) {
        if (!db->openServer(*place.server)) {
            if (error)
                *error = db->lastError();
            return false;
        }
        if (!db->tables().isEmpty())
            return true;
    }
    return false;
}

DemoShop::Result DemoShop::generate(const Place &place, const Options &options)
{
    Result result;
    // A missing server database is made first, since holdsShop has to connect to it.
    if (place.server && !ensureDatabase(*place.server, &result.error))
        return result;
    if (holdsShop(place, &result.error)) {
        result.error = QStringLiteral("%1 already holds a shop").arg(placeName(place));
        return result;
    }
    // holdsShop also answers false when it cannot connect; its error stops the run here.
    if (!result.error.isEmpty())
        return result;
    Stores stores(place.paths, place.server);
    std::vector<std::unique_ptr<Filling>> fillings;
    // One Filling per store, all writing their errors into the same result.
    for (Database *db : {&stores.base(), &stores.maintenance(), &stores.postal()})
        fillings.push_back(std::make_unique<Filling>(*db, result));
    const auto beginAll = [&] {
        return std::all_of(fillings.begin(), fillings.end(), [](auto &f) { return f->begin(); });
    };
    if (place.server) {
        // The tables are made in the transactions that fill them: a run stopped half-way
        // leaves an empty database behind, not a shop without its lines.
        for (Database *db : {&stores.base(), &stores.maintenance(), &stores.postal()}) {
            if (!db->openServer(*place.server)) {
                result.error = db->lastError();
                return result;
            }
        }
        if (!beginAll() || !stores.createMissing(&result.error))
            return result;
    } else {
        // For files, the tables are made first, then each file is opened and its transaction
        // begun.
        if (!stores.createMissing(&result.error))
            return result;
        if (!stores.base().openFile(place.paths.basePath, false)
            || !stores.maintenance().openFile(place.paths.maintenancePath, false)
            || !stores.postal().openFile(place.paths.postalPath, false)) {
            result.error = QStringLiteral("the new stores do not open");
            return result;
        }
        if (!beginAll())
            return result;
    }
    // fill leaves the cause of its failure in result.error.
    if (!fill(stores, options, result))
        return result;
    // Commits go in the order base, maintenance, postal, and the first failure stops the rest.
    for (auto &filling : fillings) {
        if (!filling->finish())
            return result;
    }
    // The planner's statistics, and the visibility map that lets a read be answered from an
    // index alone.
    if (place.server && !run(stores.base(), "VACUUM ANALYZE", result))
        return result;
    return result;
}

QString DemoShop::benchRoot()
{
    // With no TORVIK_BENCH_ROOT set, a fixed folder under the temporary path is used. A shop is
    // generated there with default options only when its base file is missing. An empty return
    // means generation failed.
    QString root = qEnvironmentVariable("TORVIK_BENCH_ROOT");
    if (root.isEmpty())
        root = QDir::tempPath() + QStringLiteral("/torvik-bench-root");
    if (QFile::exists(DataPaths::fromRoot(root).basePath))
        return root;
    const Result result = generate(root, Options());
    if (!result.error.isEmpty()) {
        qWarning("demo shop: %s", qPrintable(result.error));
        return QString();
    }
    return root;
}

DemoShop::Place DemoShop::benchShop()
{
    // Decided once per program, so later calls return the same place without checking again.
    static const Place place = [] {
        const std::optional<ServerSettings> server = benchServer();
        if (!server) {
            const QString root = benchRoot();
            if (root.isEmpty())
                qFatal("no demo shop to measure on");
            return Place {DataPaths::fromRoot(root), std::nullopt};
        }
        const Place onServer {DataPaths::fromRoot(emptyRoot()), server};
        QString error;
        // A failed connection also reads as no shop, so generation is tried and any error there
        // stops the program.
        if (!holdsShop(onServer, &error))
            generateOrStop(onServer, Options());
        return onServer;
    }();
    return place;
}

DemoShop::Place DemoShop::scratchShop(const QString &name, const Options &options)
{
    Place place;
    // On a server, the scratch database is the bench database's name plus "_" and name. It is
    // dropped first, with its connections forced off, so every call starts empty.
    if (const std::optional<ServerSettings> server = benchServer()) {
        place = Place {DataPaths::fromRoot(emptyRoot()), server};
        place.server->database += QLatin1Char('_') + name;
        ServerSettings admin = *server;
        admin.database = QStringLiteral("postgres");
        Database db(QStringLiteral("demo-scratch"));
        if (!db.openServer(admin)
            || !db.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                                .arg(Database::quoteName(place.server->database)))) {
            qFatal("%s: %s", qPrintable(admin.displayName()), qPrintable(db.lastError()));
        }
    } else {
        // The folders last as long as the program.
        static std::vector<std::unique_ptr<QTemporaryDir>> folders;
        folders.push_back(std::make_unique<QTemporaryDir>());
        place.paths = DataPaths::fromRoot(folders.back()->path());
    }
    generateOrStop(place, options);
    return place;
}

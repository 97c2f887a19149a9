/*
 * Runs one scripted shop's life, kScript, through ShopScript twice: once on files and once on a
 * server database. Each script is run on its own TestShop. ShopResults::read then turns every
 * table and every reading into named lists of text lines, and these are compared line by line, one
 * data row per reading name. A second data-driven test checks, on each engine, that every scripted
 * customer's stored summary equals the one computed from its lines, or that a deleted customer
 * left none. Everything is built once in initTestCase, and the whole case is skipped when no test
 * server is available.
 */
#include "CustomerStore.h"
#include "LedgerStore.h"
#include "ShopResults.h"
#include "ShopScript.h"
#include "StoreRows.h"
#include "TestShop.h"

#include <QtTest>

namespace {

// One shop's life: customers with quotes, wildcards and Latin letters of either case in
// their texts, namesakes, lines and payments changed and deleted (amounts past 2^31 among
// them), the customer with the highest key deleted before another is added, estimates kept,
// changed, deleted and moved to the ledger, expiry dates, memos, codes, parts and the shop's
// single records.
// clang-format off
const QList<ShopStep> kScript = {
    // Customers
    {"customer", "kim", {"고객명=김철수", "차량번호=서울12가3456", "소속회사=대성운수",
        "보험회사=삼성화재", "보험만기=2006.01.15", "검사만기=2006.02.20", "휴대폰=010-1234-5678",
        "자택전화=02-123-4567", "우편번호=135-080", "주소=서울 강남구 역삼동 1",
        "주민번호=700101-1234567", "등록일자=2005.11.01", "차량명=소나타"}},
    {"customer", "lee", {"고객명=이영희", "차량번호=경기34나5678", "소속회사=대성운수",
        "보험만기=2006.01.31", "휴대폰=011-222-3333", "차량명=그랜저"}},
    {"customer", "park", {"고객명=박민수", "차량번호=부산56다7890", "소속회사=한빛물류",
        "검사만기=2006.01.20", "직장전화=051-777-8888"}},
    {"customer", "obrien", {"고객명=O'Brien", "차량번호=77Ab1234", "소속회사=Kim's Motors",
        "보험만기=2006.01.15", "기타사항=It's 50% done_"}},
    {"customer", "percent", {"고객명=100%할인", "차량번호=서울99_0000"}},
    {"customer", "namesake", {"고객명=김철수", "차량번호=인천78라9012", "소속회사=한빛물류",
        "검사만기=2006.01.20"}},
    {"customer", "alice", {"고객명=alice", "차량번호=12가3456", "소속회사=대성운수"}},
    {"customer", "Alice", {"고객명=Alice", "차량번호=AB12", "보험만기=2006.01.15"}},
    {"customer", "emile", {"고객명=Émile", "차량번호=ÉÉ12", "소속회사=ＫＩＭ모터스"}},
    {"customer", "gone", {"고객명=삭제될고객", "차량번호=서울00가0001"}},
    {"customer", "last", {"고객명=마지막", "차량번호=서울00가0002"}},

    // Parts the lines name
    {"part", "oil", {"table=정비부품", "부품명=엔진오일", "규격=4L", "단위=통", "판매단가=30000",
        "매입단가=22000"}},
    {"part", "oring", {"table=정비부품", "부품명=O'ring", "단위=EA", "판매단가=800"}},
    {"part", "filter", {"table=정비부품", "부품명=Oil filter", "판매단가=8000"}},
    {"part", "pct", {"table=정비부품", "부품명=10% 할인 오일", "판매단가=9000"}},
    {"part", "refoil", {"table=참조부품", "부품명=엔진오일", "판매단가=32000"}},
    {"part", "refpad", {"table=참조부품", "부품명=브레이크패드", "규격=앞", "판매단가=45000"}},

    // Lines and payments
    {"line", "kim1", {"고객=kim", "정비일자=2005.12.01", "부품명=엔진오일", "부품=oil", "규격=4L",
        "판매단가=30000", "수량=1", "주행=15000", "정비담당=김정비"}},
    {"line", "kim2", {"고객=kim", "정비일자=2005.12.01", "부품명=에어필터", "판매단가=12000",
        "수량=1"}},
    {"line", "kim3", {"고객=kim", "정비일자=2005.12.02", "부품명=브레이크패드", "판매단가=45000",
        "수량=1", "활인=5000", "주행=15200"}},
    {"line", "kim4", {"고객=kim", "정비일자=2005.12.02", "부품명=반품 공제", "판매단가=-20000",
        "수량=1"}},
    {"payment", "kimpay", {"고객=kim", "정비일자=2005.12.03", "입금액=50000"}},
    {"line", "kim5", {"고객=kim", "정비일자=2006.01.02", "부품명=엔진오일 교환", "판매단가=32000",
        "수량=1", "주행=18000"}},
    {"line", "lee1", {"고객=lee", "정비일자=2005.12.02", "부품명=타이어", "판매단가=40000",
        "수량=2"}},
    {"line", "lee2", {"고객=lee", "정비일자=2005.12.03", "부품명=와이퍼", "판매단가=10000",
        "수량=1"}},
    {"line", "park1", {"고객=park", "정비일자=2005.12.01", "부품명=배터리", "판매단가=100000",
        "수량=1", "활인=10000"}},
    {"payment", "parkpay", {"고객=park", "정비일자=2005.12.03", "입금액=90000"}},
    {"line", "ob1", {"고객=obrien", "정비일자=2005.11.30", "부품명=O'ring 교환", "부품=oring",
        "판매단가=800", "수량=10", "정비담당=O'Neil"}},
    {"line", "ob2", {"고객=obrien", "정비일자=2006.01.02", "부품명=특수 부품",
        "판매단가=12345678901", "수량=3"}},
    {"payment", "obpay", {"고객=obrien", "정비일자=2006.01.02", "입금액=30000000000"}},
    {"line", "pct1", {"고객=percent", "정비일자=2005.12.02", "부품명=10% 할인 오일", "부품=pct",
        "판매단가=9999", "수량=7", "활인=9999"}},
    {"line", "same1", {"고객=namesake", "정비일자=2005.12.02", "부품명=엔진오일", "판매단가=30000",
        "수량=1", "주행=0"}},
    {"line", "same2", {"고객=namesake", "정비일자=2005.12.02", "부품명=엔진오일", "판매단가=30000",
        "수량=1", "주행=52000"}},
    {"line", "alice1", {"고객=alice", "정비일자=2005.12.31", "부품명=wiper", "판매단가=7000",
        "수량=2"}},
    {"line", "emile1", {"고객=emile", "정비일자=2005.12.15", "부품명=Éclairage", "판매단가=5000",
        "수량=1"}},
    {"line", "gone1", {"고객=gone", "정비일자=2005.12.01", "부품명=점화플러그", "판매단가=8000",
        "수량=4"}},
    {"payment", "gonepay", {"고객=gone", "정비일자=2005.12.02", "입금액=10000"}},

    // Changes and deletes of lines
    {"change line", "kim2", {"수량=2"}},
    {"change line", "lee1", {"활인=5000", "정비담당=박정비"}},
    {"change payment", "parkpay", {"입금액=95000"}},
    {"delete line", "lee2", {}},
    {"status", "kim3", {"상태=B"}},
    {"status", "ob1", {"상태="}},

    // Customers changed and deleted; the highest key is never given again
    {"change customer", "kim", {"휴대폰=010-9999-0000", "주소=서울 강남구 역삼동 2",
        "차량색상=흰색"}},
    {"change customer", "lee", {"소속회사=한빛물류", "차량번호=경기34나5679"}},
    {"memo", "gone", {"메모=지워지지 않는 메모"}},
    {"bankbook", "gone", {"line=7"}},
    {"delete customer", "gone", {}},
    {"delete customer", "last", {}},
    {"customer", "new", {"고객명=새고객", "차량번호=서울00가0003", "소속회사=대성운수"}},
    {"line", "new1", {"고객=new", "정비일자=2006.01.03", "부품명=점검", "판매단가=0", "수량=1"}},

    // Estimates
    {"estimate", "est1", {"고객명=김철수", "견적일자=2005.12.04", "차량번호=서울12가3456",
        "차량명=소나타", "행=엔진오일|4L|통|30000|1|30000|", "행=오일필터||EA|8000|1|8000|교환",
        "행=공임|||10000|1|15000|야간"}},
    {"estimate", "est2", {"고객명=O'Brien", "견적일자=2005.12.04", "차량번호=77Ab1234",
        "행=O'ring||EA|800|10|8000|"}},
    {"estimate", "est3", {"고객명=박민수", "견적일자=2005.12.05", "차량번호=부산56다7890",
        "행=배터리||EA|100000|1|100000|", "행=배선 점검|||20000|1|20000|", "행=||||||",
        "행=메모뿐|||0|0|0|"}},
    {"estimate", "est4", {"고객명=이름없는견적", "견적일자=2005.12.04",
        "행=타이어||EA|40000|4|160000|"}},
    {"change estimate", "est1", {"견적일자=2005.12.06", "행=엔진오일|4L|통|30000|1|30000|",
        "행=오일필터||EA|8000|2|16000|교환"}},
    {"delete estimate", "est2", {}},
    {"estimate to ledger", "est3", {"고객=park", "일자=2005.12.05"}},
    {"work table", "est1", {}},

    // Expiry dates
    {"expiry", "kim", {"보험만기=2006.01.20"}},
    {"expiry", "lee", {"검사만기=2006.02.01"}},
    {"expiry", "park", {"보험만기=2006.01.10", "검사만기="}},

    // Memos
    {"memo", "kim", {"메모=엔진 소음 확인 필요\n다음 방문 때 점검"}},
    {"memo", "lee", {"메모=삭제될 메모"}},
    {"memo", "lee", {"메모="}},
    {"memo", "obrien", {"메모=It's O'Brien's car, 100% sure"}},

    // Codes
    {"code", "sonata", {"gubun=차종", "name=소나타"}},
    {"code", "grandeur", {"gubun=차종", "name=그랜저"}},
    {"code", "white", {"gubun=차량색상", "name=흰색"}},
    {"code", "black", {"gubun=차량색상", "name=검정"}},
    {"code", "silver", {"gubun=차량색상", "name=silver"}},
    {"code", "Silver", {"gubun=차량색상", "name=Silver"}},
    {"code", "mechanic", {"gubun=정비담당", "name=김정비"}},
    {"code", "mechanic2", {"gubun=정비담당", "name=O'Neil"}},
    {"rename code", "grandeur", {"gubun=차종", "name=그랜저 XG"}},
    {"delete code", "black", {}},

    // Parts changed and deleted
    {"change part", "oil", {"판매단가=31000", "규격=4L 합성"}},
    {"delete part", "filter", {}},

    // The shop's single records
    {"bankbook", "kim", {"line=5"}},
    {"bankbook", "obrien", {"line=3"}},
    {"notice", "", {"안내장내역=고객님의 차량 점검일이 다가왔습니다.\n늘 감사합니다."}},
    {"shop", "", {"사용자명=한빛카센터", "사업자번호=123-45-67890", "대표자명=홍길동",
        "전화번호=02-555-1234", "주소=서울 강남구 역삼동 100"}},
    {"password", "", {"암호=1234"}},
    {"postal", "", {"우편번호=135-080", "시도=서울", "구군=강남구", "동면=역삼동", "번지=1~100"}},
    {"postal", "", {"우편번호=135-081", "시도=서울", "구군=강남구", "동면=역삼1동", "번지="}},
    {"postal", "", {"우편번호=135-079", "시도=서울", "구군=강남구", "동면=역삼동", "번지=101~"}},
};
// clang-format on

// Where two results first part, for the message.
QString firstDifference(const QStringList &files, const QStringList &server)
{
    const qsizetype n = std::max(files.size(), server.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (files.value(i) != server.value(i) || i >= files.size() || i >= server.size()) {
            return QStringLiteral(
                           "line %1 of %2 (files) / %3 (server):\n  files:  %4\n  server: %5")
                    .arg(i + 1)
                    .arg(files.size())
                    .arg(server.size())
                    .arg(i < files.size() ? files[i] : QStringLiteral("(none)"),
                         i < server.size() ? server[i] : QStringLiteral("(none)"));
        }
    }
    return QString();
}

} // namespace

// The same scripted shop, run once on files and once on a server database, gives the same
// rows in every table and the same answer to every reading: keys, texts, orders and sums.
// Both engines are needed at once, so the program runs only where a test server is given.
class TestEngineComparison : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs initTestCase before any _data function. That is why the results it stores can
    // name the data rows.
    void initTestCase();
    void sameResult_data();
    void sameResult();
    void summariesAreTheirLines_data();
    void summariesAreTheirLines();

private:
    // The shops and scripts live for the whole test case. Each script keeps its own label-to-key
    // map, so keys are always looked up on the engine they came from.
    std::unique_ptr<TestShop> m_files;
    std::unique_ptr<TestShop> m_server;
    std::unique_ptr<ShopScript> m_filesScript;
    std::unique_ptr<ShopScript> m_serverScript;
    // Each map goes from a reading's name to its result lines. Both are filled once, after both
    // scripts have run.
    QMap<QString, QStringList> m_filesResults;
    QMap<QString, QStringList> m_serverResults;
};

void TestEngineComparison::initTestCase()
{
    // Without a server every slot is skipped, so none runs against empty results.
    if (!TestServer::available())
        QSKIP("no test server (TORVIK_TEST_PGHOST); scripts/test starts one");
    m_files = std::make_unique<TestShop>(TestShop::Engine::Files);
    m_server = std::make_unique<TestShop>(TestShop::Engine::Server);
    m_filesScript = std::make_unique<ShopScript>(*m_files);
    m_serverScript = std::make_unique<ShopScript>(*m_server);
    // Both scripts must finish and neither shop may have shown a prompt. Otherwise the readings
    // would compare shops in different states.
    QVERIFY2(m_filesScript->run(kScript), qPrintable(m_filesScript->error()));
    QVERIFY2(m_serverScript->run(kScript), qPrintable(m_serverScript->error()));
    QVERIFY(m_files->prompter().shown().isEmpty());
    QVERIFY(m_server->prompter().shown().isEmpty());
    m_filesResults = ShopResults::read(*m_files, *m_filesScript);
    m_serverResults = ShopResults::read(*m_server, *m_serverScript);
}

void TestEngineComparison::sameResult_data()
{
    QTest::addColumn<QString>("name");
    // Takes the union of names: the files' order first, then names only the server has. A reading
    // present on one side only still gets a row, which then fails its contains check.
    QStringList names = m_filesResults.keys();
    for (const QString &name : m_serverResults.keys()) {
        if (!m_filesResults.contains(name))
            names << name;
    }
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void TestEngineComparison::sameResult()
{
    QFETCH(QString, name);
    QVERIFY2(m_filesResults.contains(name), "not read on files");
    QVERIFY2(m_serverResults.contains(name), "not read on the server");
    const QStringList files = m_filesResults.value(name);
    const QStringList server = m_serverResults.value(name);
    // A first line starting with StoreRows::kFailed marks a reading that could not run. Checking
    // each side first keeps two matching failures from passing as agreement.
    for (const QStringList &result : {files, server}) {
        QVERIFY2(!result.value(0).startsWith(StoreRows::kFailed), qPrintable(result.value(0)));
    }
    // The whole lists are compared, order included, so a difference in sorting fails as well as a
    // difference in values.
    QVERIFY2(files == server, qPrintable(firstDifference(files, server)));
}

void TestEngineComparison::summariesAreTheirLines_data()
{
    QTest::addColumn<QString>("label");
    // Labels are taken from the files script. Both engines ran kScript, so the labels are the
    // same, and they include customers the script deleted, such as gone and last.
    for (const QString &label : m_filesScript->labels(QStringLiteral("customer")))
        QTest::newRow(qPrintable(label)) << label;
}

// The comparison would miss a summary both engines got wrong alike. A deleted customer
// leaves neither summary nor lines.
void TestEngineComparison::summariesAreTheirLines()
{
    QFETCH(QString, label);
    for (TestShop *shop : {m_files.get(), m_server.get()}) {
        // Each shop uses the script that ran on it, so the label gives that engine's key.
        const ShopScript &script = shop == m_files.get() ? *m_filesScript : *m_serverScript;
        LedgerStore ledger(shop->stores());
        const qint64 code = script.key(label);
        // A customer that still loads must have a stored summary equal to the one computed from
        // its lines.
        if (CustomerStore(shop->stores()).load(code)) {
            QCOMPARE(ledger.storedSummary(code), ledger.computeSummary(code));
        } else {
            // A deleted customer must leave no stored summary. Reading its lines must still
            // succeed and return none.
            QVERIFY(!ledger.storedSummary(code));
            const auto lines = ledger.lines(code);
            QVERIFY(lines && lines->isEmpty());
        }
    }
}

QTEST_MAIN(TestEngineComparison)
#include "tst_enginecomparison.moc"

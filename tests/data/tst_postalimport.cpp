/*
 * Builds postal address files from the PostalFixture buildings in each accepted form (UTF-8 with
 * or without a byte-order mark, CP949, zip archives and mixed folders), runs PostalImport over
 * them and checks row counts, per-file results and the summary text. Problems within a line are
 * refused one line at a time while the rest of the file is kept. A failure of a whole file makes
 * the run fail and leaves the previously imported addresses in place. The remaining tests query
 * PostalStore, which searches the imported road-name rows and the older 우편번호 rows together. Each
 * test uses its own TestShop and temporary directory.
 */
#include "Cp949.h"
#include "PostalFixture.h"
#include "PostalImport.h"
#include "PostalStore.h"
#include "TestShop.h"
#include "ZipWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

using namespace PostalFixture;

namespace {

// Re-encodes UTF-8 fixture text as CP949, so the importer has to tell the two encodings apart.
QByteArray cp949(const QByteArray &utf8)
{
    return *Cp949::encode(QString::fromUtf8(utf8));
}

// Writes the bytes in one call and checks that the whole array was written.
void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// ZipWriter works on a raw file descriptor, so the file is opened with POSIX open, truncated if it
// already exists, and closed only after finish().
void writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &entries)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    ZipWriter zip;
    QVERIFY(zip.open(fd));
    for (const auto &[name, data] : entries)
        QVERIFY(zip.addData(name, data, QDateTime::currentDateTime()));
    QVERIFY(zip.finish());
    ::close(fd);
}

// Keeps only the postal codes in result order, so tests compare the order as well as the
// membership.
QStringList codes(const QList<AddressChoice> &found)
{
    QStringList out;
    for (const AddressChoice &a : found)
        out << a.postalCode;
    return out;
}

} // namespace

class TestPostalImport : public QObject
{
    Q_OBJECT
private slots:
    void readsEveryForm_data();
    void readsEveryForm();
    void refusesBadLinesAlone_data();
    void refusesBadLinesAlone();
    void refusedFileKeepsThePreviousAddresses_data();
    void refusedFileKeepsThePreviousAddresses();
    void importAgainReplaces();
    void search_data();
    void search();
    void olderRowsStillFound();
};

void TestPostalImport::readsEveryForm_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("utf-8") << "utf-8";
    QTest::newRow("utf-8 with a byte-order mark and CRLF") << "bom";
    QTest::newRow("cp949") << "cp949";
    QTest::newRow("zip of both encodings") << "zip";
    QTest::newRow("folder of a zip and a text file") << "folder";
}

// Whatever the form, the import must see exactly two address files holding six buildings in all.
// The zip form packs a CP949 entry and a UTF-8 entry into one archive, and each entry counts as a
// file. The folder form mixes a zip, a loose CP949 file and a PDF that is neither counted nor
// refused.
void TestPostalImport::readsEveryForm()
{
    QFETCH(QString, form);
    TestShop shop;
    QTemporaryDir dir;
    const QByteArray seoulText = text(seoul());
    const QByteArray chungbukText = text(chungbuk());
    QString path = dir.filePath("files");
    QDir().mkpath(path);
    if (form == "utf-8") {
        write(path + "/서울특별시.txt", seoulText);
        write(path + "/충청북도.txt", chungbukText);
    } else if (form == "bom") {
        // Only the Seoul file gets CRLF line ends, so this form covers a byte-order mark with
        // Windows line ends as well as one with plain newlines.
        write(path + "/서울특별시.txt",
              "\xEF\xBB\xBF" + QByteArray(seoulText).replace("\n", "\r\n"));
        write(path + "/충청북도.txt", "\xEF\xBB\xBF" + chungbukText);
    } else if (form == "cp949") {
        write(path + "/서울특별시.txt", cp949(seoulText));
        write(path + "/충청북도.txt", cp949(chungbukText));
    } else if (form == "zip") {
        path = dir.filePath("zipcode_DB.zip");
        writeZip(path, {{"서울특별시.txt", cp949(seoulText)}, {"충청북도.txt", chungbukText}});
    } else {
        writeZip(path + "/seoul.zip", {{"서울특별시.txt", seoulText}});
        write(path + "/충청북도.txt", cp949(chungbukText));
        write(path + "/읽어보기.pdf", "%PDF");
    }

    PostalImport import(shop.stores().postal());
    QVERIFY2(import.run(path), qPrintable(import.summary()));
    QCOMPARE(import.rows(), qint64(6));
    QCOMPARE(import.files().size(), 2);
    for (const PostalImport::FileResult &f : import.files()) {
        QVERIFY2(f.refused == 0, qPrintable(import.summary()));
        QVERIFY(f.failure.isEmpty());
    }
    PostalStore store(shop.stores(), shop.prompter());
    // "테헤란로" matches two buildings, and the order 06236 before 06134 is part of the check. "봉명리
    // 12" finds a village plus lot number in the Chungbuk file.
    QCOMPARE(codes(store.search(PostalStore::By::Town, "테헤란로")),
             QStringList({"06236", "06134"}));
    QCOMPARE(codes(store.search(PostalStore::By::Town, "봉명리 12")), QStringList {"28160"});
    QVERIFY(import.summary().contains(QStringLiteral("파일 2개, 6곳")));
}

// Each row builds one bad line from the first Seoul building by changing a single field, and gives
// the start of the reason the importer should report. A line must have exactly 26 fields, a
// five-digit postal code, an underground flag of 0 or 1 and a six-digit old code.
void TestPostalImport::refusesBadLinesAlone_data()
{
    QTest::addColumn<bool>("cp949"); // the file's other lines
    QTest::addColumn<QByteArray>("bad");
    QTest::addColumn<QString>("reason");
    Building b = seoul().first();
    b.postalCode = "0623";
    const QByteArray fourDigits = line(b).toUtf8();
    b.postalCode = "1234567";
    const QByteArray sevenDigits = line(b).toUtf8();
    b = seoul().first();
    b.number = "일오이";
    const QByteArray wordNumber = line(b).toUtf8();
    b = seoul().first();
    b.underground = "2";
    const QByteArray badFlag = line(b).toUtf8();
    b = seoul().first();
    b.oldCode = "13598";
    const QByteArray fiveOld = line(b).toUtf8();
    // section(0, 24) keeps fields 0 through 24, that is 25 fields; appending "|x" makes 27.
    QTest::newRow("25 fields") << false << line(seoul().first()).section('|', 0, 24).toUtf8()
                               << "항목이 25개입니다 (26개여야 합니다).";
    QTest::newRow("27 fields") << false << (line(seoul().first()) + "|x").toUtf8()
                               << "항목이 27개입니다 (26개여야 합니다).";
    QTest::newRow("four-digit code")
            << false << fourDigits << "우편번호 \"0623\"이(가) 다섯 자리 숫자가";
    QTest::newRow("seven-digit code") << false << sevenDigits << "우편번호 \"1234567\"이(가)";
    QTest::newRow("building number in words")
            << false << wordNumber << "건물번호 \"일오이-\"이(가)";
    QTest::newRow("underground flag 2") << false << badFlag << "지하여부 \"2\"이(가) 0이나 1이";
    QTest::newRow("five-digit old code")
            << false << fiveOld << "구우편번호 \"13598\"이(가) 여섯 자리";
    // The broken rows put undecodable bytes ahead of a whole valid line, so the line also has too
    // many fields. Yet the expected reason is the encoding one, which shows the encoding is
    // checked before the field count.
    QTest::newRow("broken utf-8") << false
                                  << QByteArray("06236|서울\xED\x9Dx|")
                    + line(seoul().first()).toUtf8()
                                  << "글자가 깨졌습니다 (UTF-8 글자가 아닙니다).";
    // 0xFF starts no character of the code page.
    QTest::newRow("broken cp949") << true
                                  << QByteArray("06236|\xFF\xFF|")
                    + cp949(line(seoul().first()).toUtf8())
                                  << "글자가 깨졌습니다 (CP949 글자가 아닙니다).";
    QTest::newRow("25 fields in cp949")
            << true << cp949(line(seoul().first()).section('|', 0, 24).toUtf8())
            << "항목이 25개입니다 (26개여야 합니다).";
}

void TestPostalImport::refusesBadLinesAlone()
{
    QFETCH(bool, cp949);
    QFETCH(QByteArray, bad);
    QFETCH(QString, reason);
    TestShop shop;
    QTemporaryDir dir;
    QStringList lines {kHeader};
    for (const Building &b : seoul())
        lines << line(b);
    const auto encoded = [&](const QStringList &part) {
        const QByteArray utf8 = part.join('\n').toUtf8() + '\n';
        // ::cp949 names the file-scope helper, which the bool fetched as cp949 hides.
        return cp949 ? ::cp949(utf8) : utf8;
    };
    QByteArray bytes = encoded(lines.mid(0, 2)) + bad + '\n' + encoded(lines.mid(2));
    write(dir.filePath("서울특별시.txt"), bytes);

    PostalImport import(shop.stores().postal());
    QVERIFY2(import.run(dir.path()), qPrintable(import.summary()));
    QCOMPARE(import.rows(), qint64(seoul().size()));
    const PostalImport::FileResult &f = import.files().first();
    QCOMPARE(f.refused, qint64(1));
    QCOMPARE(f.firstRefusals.first().line, qint64(3));
    QVERIFY2(f.firstRefusals.first().reason.startsWith(reason),
             qPrintable(f.firstRefusals.first().reason));
    QVERIFY(import.summary().contains(QStringLiteral("3번째 줄: ") + reason));
}

// Each row is a file that fails as a whole: empty, not text, a header with no data, or a comma
// layout whose every line is refused. The failure reason is compared in full.
void TestPostalImport::refusedFileKeepsThePreviousAddresses_data()
{
    QTest::addColumn<QByteArray>("second"); // the file after a good one
    QTest::addColumn<QString>("failure");
    QTest::newRow("empty file") << QByteArray() << "빈 파일입니다.";
    QTest::newRow("not text") << QByteArray("PK\x03\x04\x00\x00garbage", 14)
                              << "글자 파일이 아닙니다.";
    QTest::newRow("header only") << (kHeader + "\n").toUtf8() << "받아들일 줄이 하나도 없습니다.";
    QTest::newRow("another layout")
            << QByteArray("이름,주소\n홍길동,서울\n") << "받아들일 줄이 하나도 없습니다.";
}

// A first run imports Chungbuk only. The second run's folder holds a good Seoul file and a failing
// Jeju file. That run must return false, report the failure on the last file, open its summary by
// saying nothing was imported and the earlier data is unchanged, and name the failed file.
void TestPostalImport::refusedFileKeepsThePreviousAddresses()
{
    QFETCH(QByteArray, second);
    QFETCH(QString, failure);
    TestShop shop;
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("before"));
    write(dir.filePath("before/충청북도.txt"), text(chungbuk()));
    PostalImport first(shop.stores().postal());
    QVERIFY2(first.run(dir.filePath("before")), qPrintable(first.summary()));

    // The good file is read first and its rows written before the bad one is met.
    QDir().mkpath(dir.filePath("after"));
    write(dir.filePath("after/서울특별시.txt"), text(seoul()));
    write(dir.filePath("after/제주특별자치도.txt"), second);
    PostalImport import(shop.stores().postal());
    QVERIFY(!import.run(dir.filePath("after")));
    QCOMPARE(import.files().last().failure, failure);
    QVERIFY(import.summary().startsWith(QStringLiteral("우편번호 자료를 가져오지 않았습니다. 전에 "
                                                       "있던 자료는 그대로입니다.")));
    QVERIFY(import.summary().contains(QStringLiteral("제주특별자치도.txt")));

    PostalStore store(shop.stores(), shop.prompter());
    // After the failed run Seoul roads are not found while Chungbuk's still are, so the Seoul rows
    // written before the failure never reached the searched table. The 도로명주소_새 table must not be
    // left behind.
    QCOMPARE(store.search(PostalStore::By::Town, "테헤란로").size(), 0);
    QCOMPARE(codes(store.search(PostalStore::By::Town, "오송생명로")), QStringList {"28160"});
    QVERIFY(!shop.stores().postal().hasTable("도로명주소_새"));
}

// A second import replaces what the first loaded rather than adding to it. In the changed Seoul
// file the second building, 06134, moves to a renamed road and the last building is dropped. Two
// more runs must give the same result each time, with 3 + 2 = 5 rows, so nothing is duplicated.
void TestPostalImport::importAgainReplaces()
{
    TestShop shop;
    QTemporaryDir dir;
    write(dir.filePath("서울특별시.txt"), text(seoul()));
    write(dir.filePath("충청북도.txt"), text(chungbuk()));
    PostalStore store(shop.stores(), shop.prompter());
    PostalImport import(shop.stores().postal());
    QVERIFY2(import.run(dir.path()), qPrintable(import.summary()));

    // Next month: a road renamed, a building gone, and the same file read a third time.
    QList<Building> next = seoul();
    next[1].road = "테헤란북로";
    next.removeLast();
    write(dir.filePath("서울특별시.txt"), text(next));
    for (int round = 0; round < 2; ++round) {
        QVERIFY2(import.run(dir.path()), qPrintable(import.summary()));
        QCOMPARE(import.rows(), qint64(next.size() + chungbuk().size()));
        QCOMPARE(codes(store.search(PostalStore::By::Town, "테헤란로")), QStringList {"06236"});
        QCOMPARE(codes(store.search(PostalStore::By::Town, "테헤란북로")), QStringList {"06134"});
        QCOMPARE(store.search(PostalStore::By::Town, "서울시청").size(), 0);
    }
    // Counting 도로명주소 directly confirms that no stale rows remain beyond what search shows.
    QCOMPARE(shop.stores().postal().scalar("SELECT count(*) FROM 도로명주소").toLongLong(),
             qint64(next.size() + chungbuk().size()));
}

// Rows cover road, town, village and building searches, partial and space-free typing, code and
// old-code lookups, and inputs that must find nothing. The first column is the top result as
// shown, then '|', then its lot text, which carries "산" for the mountain lot.
void TestPostalImport::search_data()
{
    QTest::addColumn<bool>("byCode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected"); // postal codes in order
    QTest::addColumn<QString>("first"); // the first row as the list shows it | 번지

    const QString gangnam = "서울특별시 강남구 테헤란로 152 (역삼동, 강남파이낸스센터)|역삼동 737";
    QTest::newRow("road") << false << "테헤란로" << QStringList {"06236", "06134"} << gangnam;
    QTest::newRow("road and number") << false << "테헤란로 152" << QStringList {"06236"} << gangnam;
    QTest::newRow("road and number, no space") << false << "테헤란로129" << QStringList {"06134"}
                                               << "서울특별시 강남구 테헤란로 129 (역삼동)|역삼동 "
                                                  "678-4";
    QTest::newRow("part of a road")
            << false << "테헤란" << QStringList {"06236", "06134"} << gangnam;
    QTest::newRow("two-letter road") << false << "종로" << QStringList {"03154"}
                                     << "서울특별시 종로구 종로 1 (종로1가, 교보)|종로1가 1";
    QTest::newRow("town") << false << "역삼동" << QStringList {"06236", "06134"} << gangnam;
    QTest::newRow("town and lot") << false << "역삼동 678" << QStringList {"06134"}
                                  << "서울특별시 강남구 테헤란로 129 (역삼동)|역삼동 678-4";
    QTest::newRow("village and lot") << false << "봉명리 12" << QStringList {"28160"}
                                     << "충청북도 청주시 흥덕구 오송읍 오송생명로 187 "
                                        "(질병관리청)|봉명리 12";
    QTest::newRow("township") << false << "오송읍" << QStringList {"28160", "28161"}
                              << "충청북도 청주시 흥덕구 오송읍 오송생명로 187 (질병관리청)|봉명리 "
                                 "12";
    QTest::newRow("part of a building")
            << false << "강남파이낸스" << QStringList {"06236"} << gangnam;
    QTest::newRow("building, spaces typed")
            << false << "강남 파이낸스" << QStringList {"06236"} << gangnam;
    QTest::newRow("two-letter building, whole")
            << false << "교보" << QStringList {"03154"}
            << "서울특별시 종로구 종로 1 (종로1가, 교보)|종로1가 1";
    QTest::newRow("underground, mountain lot") << false << "세종대로" << QStringList {"04524"}
                                               << "서울특별시 중구 세종대로 지하 110-2 "
                                                  "(태평로1가, 서울시청)|태평로1가 산 31";
    QTest::newRow("code") << true << "06236" << QStringList {"06236"} << gangnam;
    QTest::newRow("old code") << true << "135-984" << QStringList {"06236"} << gangnam;
    // A five-digit code typed into the town search is still looked up as a postal code.
    QTest::newRow("code typed in the address")
            << false << "28161" << QStringList {"28161"}
            << "충청북도 청주시 흥덕구 오송읍 오송가락로 5 |봉명리 "
               "40";
    QTest::newRow("nothing") << false << "없는길" << QStringList {} << "";
    // A single letter is too short to search on. Pieces of two different names, "로" ending a road
    // and "강남" naming a district, do not combine into a match.
    QTest::newRow("one letter") << false << "로" << QStringList {} << "";
    QTest::newRow("pieces across names") << false << "로강남" << QStringList {} << "";
}

void TestPostalImport::search()
{
    QFETCH(bool, byCode);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    QFETCH(QString, first);
    TestShop shop;
    QTemporaryDir dir;
    write(dir.filePath("서울특별시.txt"), text(seoul()));
    write(dir.filePath("충청북도.txt"), text(chungbuk()));
    PostalImport import(shop.stores().postal());
    QVERIFY2(import.run(dir.path()), qPrintable(import.summary()));

    PostalStore store(shop.stores(), shop.prompter());
    // The mode decides whether the typed text is read as a postal code or as a place name; the
    // fixture files are imported first in every row.
    const QList<AddressChoice> found
            = store.search(byCode ? PostalStore::By::PostalCode : PostalStore::By::Town, typed);
    QCOMPARE(codes(found), expected);
    if (!found.isEmpty()) {
        QCOMPARE(found.first().shown() + '|' + found.first().lots, first);
        // The field takes the address alone, with the space to type on after it.
        QVERIFY(found.first().address.endsWith(' '));
        QVERIFY(!found.first().address.contains('('));
    }
}

// A row put straight into the older 우편번호 table, with a dashed six-digit code and a lot range,
// survives the import and is listed after the new rows. Its address is built from province,
// district and town with a trailing space. Searching by that code also finds the imported building
// 06134, ahead of the older row.
void TestPostalImport::olderRowsStillFound()
{
    TestShop shop;
    Database &db = shop.stores().postal();
    QVERIFY(db.exec("INSERT INTO 우편번호 (우편번호, 시도, 구군, 동면, 번지) "
                    "VALUES ('135-080', '서울특별시', '강남구', '역삼동', '1~50')"));
    QTemporaryDir dir;
    write(dir.filePath("서울특별시.txt"), text(seoul()));
    PostalImport import(db);
    QVERIFY2(import.run(dir.path()), qPrintable(import.summary()));

    PostalStore store(shop.stores(), shop.prompter());
    const QList<AddressChoice> found = store.search(PostalStore::By::Town, "역삼동");
    QCOMPARE(codes(found), QStringList({"06236", "06134", "135-080"}));
    QCOMPARE(found.last().address, QStringLiteral("서울특별시 강남구 역삼동 "));
    QCOMPARE(codes(store.search(PostalStore::By::PostalCode, "135-080")),
             QStringList({"06134", "135-080"}));
}

QTEST_MAIN(TestPostalImport)
#include "tst_postalimport.moc"

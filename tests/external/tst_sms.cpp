/*
 * Tests how SmsLink turns ticked rows of a Grid into name and number pairs, writes them as CP949
 * text lines with CRLF or as a UTF-8 CSV with a BOM, and starts the SMS or fax/voice companion
 * with that file. It also tests the error messages shown along the way. The FrmSms screen is
 * tested through a Screen fixture: a TestShop with four customers, a recording launcher and
 * progress, and the screen shown and active, which runs its first search. Those tests cover widget
 * names and captions, the expiry and engine-oil filters, ticking by mouse and keys with the count
 * and row colour, select-all and Ctrl+A, date checks, and the buttons reaching the link. Grid
 * coordinates are 1-based, with row 0 as the header.
 */
#include "Cp949.h"
#include "FrmSms.h"
#include "Grid.h"
#include "GridStyle.h"
#include "RecordingLauncher.h"
#include "RecordingProgress.h"
#include "ServiceRuleStore.h"
#include "SmsLink.h"
#include "TestShop.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

namespace {

// The file's bytes of a text; the encoder itself is checked byte by byte below.
QByteArray Cp949Text(const char *utf8)
{
    // A text that cannot be encoded turns into the marker "<no converter>", so the comparison
    // fails visibly instead of matching an empty file.
    return Cp949::encode(QString::fromUtf8(utf8)).value_or("<no converter>");
}

struct Row
{
    const char *tick;
    const char *name;
    const char *number;
};

// A list as the screen fills it: tick, name, number, remark.
void fill(Grid &grid, const QList<Row> &rows)
{
    // Column 1 is made a check column to match the screen; the remark column is filled with empty
    // text.
    grid.setMaxCols(4);
    grid.setColumnType(1, GridCellType::Check);
    QList<QStringList> texts;
    for (const Row &r : rows)
        texts << QStringList {QString::fromUtf8(r.tick), QString::fromUtf8(r.name),
                              QString::fromUtf8(r.number), QString()};
    grid.setRows(texts);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that is not there reads as the marker "<missing>".
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

void placeFile(const QString &folder, const QString &name)
{
    QVERIFY(QDir().mkpath(folder));
    QFile file(QDir(folder).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void addCustomer(TestShop &shop, const QString &name, const QString &vehicle, const QString &home,
                 const QString &mobile, const QString &insurance, const QString &inspection)
{
    // Values are bound in column order; dates are in the dotted year.month.day form the screen
    // compares against.
    QVERIFY(shop.base().exec(QStringLiteral("INSERT INTO 고객 (고객명, 차량번호, 자택전화, "
                                            "휴대폰, 보험만기, 검사만기) "
                                            "VALUES (?, ?, ?, ?, ?, ?)"),
                             {name, vehicle, home, mobile, insurance, inspection}));
}

// The SMS list screen on a small shop, shown and active, with its first search done.
struct Screen
{
    Screen()
    {
        // The four customers are chosen to cover the cases. The second has no name and no mobile,
        // so its home number is shown. The third's mobile does not begin with 01, so its home
        // number "051-1" is shown, and its name holds ';' and ':'. The fourth has two mobile
        // numbers in one field.
        addCustomer(shop, "김철수", "서울12가3456", "02-555-0001", "011-123-4567", "2006.01.05",
                    "2005.12.01");
        addCustomer(shop, "", "경기34나5678", "031-222-3333", "", "2005.12.10", "2006.01.07");
        addCustomer(shop, "이;영:희", "부산56다7890", "051-1", "1588-0000", "2006.03.01",
                    "2006.03.01");
        addCustomer(shop, "박민수", "인천78라1234", "", "010-1111-2222, 010-3333-4444",
                    "2005.12.31", "2005.12.31");
        // The fixed date becomes the end of the search period (dateField(1) shows 2005.12.01).
        screen = std::make_unique<FrmSms>(shop.context(), launcher, QDate(2005, 12, 1));
        // The progress is attached before show(), because the first activation runs the search and
        // the test reads its steps.
        screen->setProgress(&progress);
        screen->link().setProgramFolder(shop.root() + QStringLiteral("/program"));
        screen->setCsvFolder(shop.root() + QStringLiteral("/csv"));
        screen->show();
        // A window that does not become active only gives a warning, but then the first search may
        // not have run, and the later comparisons show it.
        if (!QTest::qWaitForWindowActive(screen.get()))
            qWarning("the SMS screen did not become active");
    }

    Grid *grid() const { return screen->grid(); }
    // Reads data rows 1..dataRowCount of one column, skipping header row 0.
    QStringList column(int col) const
    {
        QStringList out;
        for (int row = 1; row <= grid()->dataRowCount(); ++row)
            out << grid()->text(col, row);
        return out;
    }
    QString count() const { return screen->countLabel()->text(); }
    QStringList ticked() const
    {
        QStringList out;
        for (int row = 1; row <= grid()->dataRowCount(); ++row) {
            // A row counts as ticked only when its tick text is exactly "1"; "0" and empty do not
            // count.
            if (grid()->text(FrmSms::Tick, row) == QLatin1String("1"))
                out << QString::number(row);
        }
        return out;
    }
    void clickCell(int col, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTableView *view = grid()->view();
        // Grid rows and columns are 1-based, while model indexes are 0-based, hence the minus one
        // on both.
        const QRect rect = view->visualRect(view->model()->index(row - 1, col - 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, rect.center());
    }

    TestShop shop;
    RecordingLauncher launcher;
    RecordingProgress progress;
    std::unique_ptr<FrmSms> screen;
};

} // namespace

class TestSms : public QObject
{
    Q_OBJECT
private slots:
    void telListOfTickedRows();
    void fileBytesAreCp949WithCrLf();
    void csvForAWebService();
    void companionStartsWithTheFile_data();
    void companionStartsWithTheFile();
    void nothingTickedAsksFirst();
    void missingCompanionIsReported_data();
    void missingCompanionIsReported();
    void unwritableFileStartsWithZero();
    void screenNamesAndFirstList();
    void filters_data();
    void filters();
    void engineOilFilter();
    void ticksCountAndColour();
    void allAndCtrlA();
    void invalidDateKeepsTheFocus();
    void screenButtonsReachTheLink();
};

void TestSms::telListOfTickedRows()
{
    // Only rows ticked with "1" are read: "" and "0" are skipped. ';' and ':' are removed from
    // names, so "이;영:희" becomes "이영희". A number field is split at commas, trimmed and cleared of
    // empty parts, so " ,010-5, ,011-6 ," gives 010-5 and 011-6, each on its own line under the
    // same name.
    Grid grid(nullptr, QString(), 4, 1);
    fill(grid,
         {{"1", "서울12가3456(김철수)", "011-123-4567"},
          {"", "경기34나5678", "031-222-3333"},
          {"0", "x", "010-0000-0000"},
          {"1", "부산56다7890(이;영:희)", "010-1111-2222, 010-3333-4444"},
          {"1", "인천(박)", " ,010-5, ,011-6 ,"}});
    const auto lines = SmsLink::telList(grid, 1, 2, 3);
    const QList<QPair<QString, QString>> expected = {{"서울12가3456(김철수)", "011-123-4567"},
                                                     {"부산56다7890(이영희)", "010-1111-2222"},
                                                     {"부산56다7890(이영희)", "010-3333-4444"},
                                                     {"인천(박)", "010-5"},
                                                     {"인천(박)", "011-6"}};
    QCOMPARE(lines, expected);
}

void TestSms::fileBytesAreCp949WithCrLf()
{
    bool ok = false;
    // Each pair becomes "name,number" followed by CRLF; ok reports that the encoding succeeded.
    const QByteArray bytes = SmsLink::telListBytes(
            {{"서울12가3456(김철수)", "011-123-4567"}, {"똠방각하", "010-1"}, {"A😀", "2"}}, &ok);
    QVERIFY(ok);
    // 서 울 = BC AD BF EF, 가 = B0 A1, 김 = B1 E8, 철 = C3 B6, 수 = BC F6; 똠 = 8C 63 and
    // 방 = B9 E6 lie beyond the KS X 1001 syllables; a character without a code is "?".
    const QByteArray expected = QByteArray::fromHex("BCADBFEF3132B0A13334353628B1E8C3B6BCF629")
            + ",011-123-4567\r\n" + QByteArray::fromHex("8C63B9E6B0A2C7CF") + ",010-1\r\n"
            + "A?,2\r\n";
    // Comparing the spaced hex forms makes a mismatch show exactly which byte differs.
    QCOMPARE(bytes.toHex(' '), expected.toHex(' '));
}

void TestSms::csvForAWebService()
{
    // The name and the vehicle number in their own columns, whatever the name holds.
    const QByteArray csv = SmsLink::csvBytes({{"서울12가3456(김철수)", "011-123-4567"},
                                              {"경기34나5678((주)대한, \"큰\")", "010-1"},
                                              {"인천56다7890", "010-2"}});
    // The file starts with the UTF-8 byte order mark, which the comparisons skip with mid(3).
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(QString::fromUtf8(csv.mid(3)),
             QStringLiteral("이름,전화번호,차량번호\r\n김철수,011-123-4567,서울12가3456\r\n"
                            "\"(주)대한, \"\"큰\"\"\",010-1,경기34나5678\r\n"
                            ",010-2,인천56다7890\r\n"));
    // An empty list still gives the header line.
    QCOMPARE(SmsLink::csvBytes({}).mid(3), QByteArray("이름,전화번호,차량번호\r\n"));
}

// kind 0 is SMS and kind 1 is fax/voice; beside tells whether the executable sits in the program
// folder or in the folder given by the companion's settings group.
void TestSms::companionStartsWithTheFile_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("exe");
    QTest::addColumn<bool>("beside");
    QTest::newRow("SMS beside the program") << 0 << "HVSMS.exe" << true;
    QTest::newRow("fax/voice beside the program") << 1 << "HVXroShot.exe" << true;
    QTest::newRow("SMS in its own folder") << 0 << "HVSMS.exe" << false;
    QTest::newRow("fax/voice in its own folder") << 1 << "HVXroShot.exe" << false;
}

void TestSms::companionStartsWithTheFile()
{
    QFETCH(int, kind);
    QFETCH(QString, exe);
    QFETCH(bool, beside);

    TestShop shop;
    RecordingLauncher launcher;
    SmsLink link(shop.context(), launcher);
    const QString program = shop.root() + QStringLiteral("/program");
    const QString own = shop.root() + QStringLiteral("/Halvard");
    QVERIFY(QDir().mkpath(program));
    link.setProgramFolder(program);
    const QString folder = beside ? program : own;
    placeFile(folder, exe);
    // Only the own-folder rows write the AppPath setting; the beside rows must be found without
    // one.
    if (!beside) {
        shop.settings().setValue(kind == 0 ? QStringLiteral("Halvard SMS")
                                           : QStringLiteral("Halvard크로샷"),
                                 QStringLiteral("환경설정"), QStringLiteral("AppPath"), own);
    }
    // An earlier list there is replaced, not added to.
    QFile old(QDir(folder).filePath(SmsLink::telListName()));
    QVERIFY(old.open(QIODevice::WriteOnly));
    // A stale three-line list that must be replaced, not added to.
    old.write("stale,000\r\nstale,111\r\nstale,222\r\n");
    old.close();

    Grid grid(nullptr, QString(), 4, 1);
    // The unticked first row is skipped and the third row's two numbers become two lines, giving
    // three lines in all.
    fill(grid, {{"", "a", "010-0"}, {"1", "서울(김)", "011-1"}, {"1", "b", "010-2, 010-3"}});
    QVERIFY(link.TransFromSpread(grid, 1, 2, 3, kind));
    QVERIFY(shop.prompter().shown().isEmpty());
    const QString file = QDir(folder).filePath(SmsLink::telListName());
    QCOMPARE(launcher.starts().size(), 1);
    QCOMPARE(launcher.starts().first().program, QDir(folder).filePath(exe));
    // The companion gets the list file's native path as its only argument, and runs in the folder
    // it was found in.
    QCOMPARE(launcher.starts().first().arguments, QStringList {QDir::toNativeSeparators(file)});
    QCOMPARE(launcher.starts().first().workingDirectory, folder);
    QCOMPARE(readAll(file), Cp949Text("서울(김),011-1\r\nb,010-2\r\nb,010-3\r\n"));
    // Nothing is left half-written beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
}

void TestSms::nothingTickedAsksFirst()
{
    TestShop shop;
    RecordingLauncher launcher;
    SmsLink link(shop.context(), launcher);
    const QString program = shop.root() + QStringLiteral("/program");
    placeFile(program, QStringLiteral("HVXroShot.exe"));
    link.setProgramFolder(program);
    Grid grid(nullptr, QString(), 4, 1);
    fill(grid, {{"", "a", "010-0"}, {"0", "b", "010-1"}});

    // With no row ticked, the link asks first; answering "no" returns false and starts nothing.
    shop.prompter().answerNo();
    QVERIFY(!link.TransFromSpread(grid, 1, 2, 3, SmsLink::FaxVoice));
    QVERIFY(launcher.starts().isEmpty());
    QCOMPARE(shop.prompter().texts(),
             QStringList {QStringLiteral("전송할 자료를 선택하지 않았습니다.\n그래도, "
                                         "팩스/음성전송 프로그램을 실행할까요?")});
    QCOMPARE(shop.prompter().titles(), QStringList {QStringLiteral("SMS")});

    // After a "yes", the companion starts with the argument "0" instead of a file path, and no
    // list file is written.
    shop.prompter().answerYes();
    QVERIFY(link.TransFromSpread(grid, 1, 2, 3, SmsLink::FaxVoice));
    QCOMPARE(launcher.starts().size(), 1);
    QCOMPARE(launcher.starts().first().arguments, QStringList {QStringLiteral("0")});
    QVERIFY(!QFileInfo::exists(QDir(program).filePath(SmsLink::telListName())));
}

void TestSms::missingCompanionIsReported_data()
{
    QTest::addColumn<bool>("setting");
    QTest::newRow("no folder in the settings") << false;
    QTest::newRow("the folder lacks the program") << true;
}

void TestSms::missingCompanionIsReported()
{
    QFETCH(bool, setting);
    TestShop shop;
    RecordingLauncher launcher;
    SmsLink link(shop.context(), launcher);
    link.setProgramFolder(shop.root() + QStringLiteral("/program"));
    const QString own = shop.root() + QStringLiteral("/Halvard");
    QVERIFY(QDir().mkpath(own));
    if (setting) {
        shop.settings().setValue(QStringLiteral("Halvard SMS"), QStringLiteral("환경설정"),
                                 QStringLiteral("AppPath"), own);
    }
    Grid grid(nullptr, QString(), 4, 1);
    fill(grid, {{"1", "a", "010-0"}});
    // Returns false, starts nothing and writes no list file.
    QVERIFY(!link.TransFromSpread(grid, 1, 2, 3, SmsLink::Sms));
    QVERIFY(launcher.starts().isEmpty());
    // Two message forms: with no folder in the settings, a short one; with a folder that lacks the
    // program, a longer one naming the native path of the expected executable in that folder.
    const QString expected = setting
            ? QStringLiteral("문자전송 프로그램을 찾을 수 없습니다.\n파일명:")
                    + QDir::toNativeSeparators(own + QStringLiteral("/HVSMS.exe"))
                    + QStringLiteral("\nHalvard소프트 홈페이지에서 문자전송 프로그램을 다운받아 "
                                     "설치하세요.")
            : QStringLiteral("문자전송 실행파일을 찾을 수 없습니다.");
    QCOMPARE(shop.prompter().texts(), QStringList {expected});
    QCOMPARE(shop.prompter().titles(), QStringList {QStringLiteral("Torvik")});
    // A missing companion is also reported with exactly one beep.
    QCOMPARE(shop.prompter().beeps(), 1);
    QVERIFY(!QFileInfo::exists(QDir(own).filePath(SmsLink::telListName())));
}

void TestSms::unwritableFileStartsWithZero()
{
    TestShop shop;
    RecordingLauncher launcher;
    SmsLink link(shop.context(), launcher);
    const QString program = shop.root() + QStringLiteral("/program");
    placeFile(program, QStringLiteral("HVSMS.exe"));
    link.setProgramFolder(program);
    // A folder in the file's place: nothing can be written there.
    QVERIFY(QDir().mkpath(QDir(program).filePath(SmsLink::telListName() + "/x")));
    Grid grid(nullptr, QString(), 4, 1);
    fill(grid, {{"1", "a", "010-0"}});
    // A failed write is reported under the file-writing procedure's name, but the companion still
    // starts, with "0" as its argument, and the call returns true.
    QVERIFY(link.TransFromSpread(grid, 1, 2, 3, SmsLink::Sms));
    QCOMPARE(shop.prompter().texts().size(), 1);
    QVERIFY2(shop.prompter().texts().first().startsWith(QStringLiteral("Error 75 (")),
             qPrintable(shop.prompter().texts().first()));
    QVERIFY(shop.prompter().texts().first().endsWith(
            QStringLiteral(") in procedure CreateTelListFile of Module modSMSLink")));
    QCOMPARE(launcher.starts().first().arguments, QStringList {QStringLiteral("0")});

    // A refused start is reported the same way.
    QVERIFY(QDir(QDir(program).filePath(SmsLink::telListName())).removeRecursively());
    launcher.failWith(QStringLiteral("no such program"));
    shop.prompter().clear();
    // A refused start makes the call return false and is reported under TransFromSpread's name.
    QVERIFY(!link.TransFromSpread(grid, 1, 2, 3, SmsLink::Sms));
    QCOMPARE(shop.prompter().texts(),
             QStringList {QStringLiteral("Error 75 (no such program) in procedure "
                                         "TransFromSpread of Module modSMSLink")});
}

void TestSms::screenNamesAndFirstList()
{
    Screen s;
    QCOMPARE(s.screen->objectName(), QStringLiteral("FrmSMS"));
    QCOMPARE(s.screen->windowTitle(), QStringLiteral("문자 전송(SMS)"));
    const QStringList captions
            = {"전  체", "검사만기", "보험만기", "검사,보험만기", "엔진오일교환"};
    // Each filter button is named by its index and must be visible.
    for (int i = 0; i < FrmSms::kFilters; ++i) {
        QCOMPARE(s.screen->filter(i)->objectName(), QStringLiteral("optFilter_%1").arg(i));
        QCOMPARE(s.screen->filter(i)->text(), captions.at(i));
        QVERIFY(s.screen->filter(i)->isVisible());
    }
    // The screen opens on filter 0, whose list has no remark column content.
    QVERIFY(s.screen->filter(0)->isChecked());
    QCOMPARE(s.screen->dateField(0)->objectName(), QStringLiteral("txtDate_0"));
    QCOMPARE(s.screen->dateField(1)->text(), QStringLiteral("2005.12.01"));
    QCOMPARE(s.screen->allBox()->text(), QStringLiteral("전체 선택"));
    QCOMPARE(s.screen->allBox()->objectName(), QStringLiteral("ChkAll"));
    QCOMPARE(s.screen->countLabel()->objectName(), QStringLiteral("lblCountRec"));
    for (const auto &[name, caption] :
         QList<QPair<const char *, const char *>> {{"btnTrans_0", "문자전송"},
                                                   {"btnTrans_1", "팩스/음성"},
                                                   {"btnExit", "종료(&X)"},
                                                   {"btnCsv", "CSV 저장(&V)"},
                                                   {"btnSearch", "조회(&F)"}}) {
        auto *b = s.screen->findChild<QPushButton *>(QString::fromUtf8(name));
        QVERIFY2(b, name);
        QCOMPARE(b->text(), QString::fromUtf8(caption));
    }
    QCOMPARE(s.grid()->objectName(), QStringLiteral("grdList"));
    const QStringList headers = {"선택", "차번호(고객명)", "전화 번호", "비 고"};
    for (int c = 1; c <= 4; ++c)
        QCOMPARE(s.grid()->text(c, 0), headers.at(c - 1));

    // The first activation lists every customer, by vehicle number; a mobile number that
    // begins with 01 is shown, else the home number.
    QCOMPARE(s.column(FrmSms::Name),
             (QStringList {"경기34나5678", "부산56다7890(이;영:희)", "서울12가3456(김철수)",
                           "인천78라1234(박민수)"}));
    QCOMPARE(s.column(FrmSms::Number),
             (QStringList {"031-222-3333", "051-1", "011-123-4567",
                           "010-1111-2222, 010-3333-4444"}));
    QCOMPARE(s.column(FrmSms::Remark), (QStringList {"", "", "", ""}));
    // Nothing is ticked after the first search.
    QCOMPARE(s.count(), QStringLiteral("0"));
    QCOMPARE(s.progress.title(), QStringLiteral("자료 검색중..."));
    // The first search reports one step per customer and finishes once.
    QCOMPARE(s.progress.maximum(), 4);
    QCOMPARE(s.progress.steps(), 4);
    QCOMPARE(s.progress.finishes(), 1);
    // Name, number and remark cells are locked; only the tick column can be edited.
    for (int c = 2; c <= 4; ++c)
        QVERIFY(s.grid()->isLocked(c, 1));
}

// Worked against the period 2005.12.15 to 2006.01.07. Inspection keeps 경기 (2006.01.07, so the end
// date counts) and 인천 (2005.12.31). Insurance keeps 서울 (2006.01.05) and 인천. The "either" filter
// keeps all three in vehicle order; 인천 has both dates in the period and is shown with its
// inspection date.
void TestSms::filters_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QStringList>("remarks");

    QTest::newRow("inspection") << 1 << "검사만기일" << QStringList {"2006.01.07", "2005.12.31"};
    QTest::newRow("insurance") << 2 << "보험만기일" << QStringList {"2006.01.05", "2005.12.31"};
    QTest::newRow("either: the date found in the period")
            << 3 << "만기일"
            << QStringList {"검사:2006.01.07", "보험:2006.01.05", "검사:2005.12.31"};
}

void TestSms::filters()
{
    QFETCH(int, filter);
    QFETCH(QString, header);
    QFETCH(QStringList, remarks);

    Screen s;
    // Ticks are set both directly and through setTicked, so that emptying the list on a filter
    // change also resets the count.
    s.grid()->setText(FrmSms::Tick, 1, QStringLiteral("1"));
    s.screen->setTicked(2, true);
    QTest::mouseClick(s.screen->filter(filter), Qt::LeftButton);
    // Choosing a filter empties the list.
    QCOMPARE(s.grid()->dataRowCount(), 0);
    QCOMPARE(s.count(), QStringLiteral("0"));
    QCOMPARE(s.grid()->text(FrmSms::Remark, 0), header);
    s.screen->dateField(0)->setText(QStringLiteral("2005.12.15"));
    // A six-digit date is accepted and rewritten in the stored form when the search runs.
    s.screen->dateField(1)->setText(QStringLiteral("060107"));
    s.screen->search();
    QCOMPARE(s.screen->dateField(1)->text(), QStringLiteral("2006.01.07"));
    QCOMPARE(s.column(FrmSms::Remark), remarks);
}

// The customers whose engine oil falls due in the period, by the shop's interval.
void TestSms::engineOilFilter()
{
    Screen s;
    Database &lines = s.shop.maintenance();
    const QString insert = QStringLiteral("INSERT INTO 정비내역 (정비일자, 구분, 고객코드, 부품명) "
                                          "VALUES (?, '1', ?, ?)");
    // These lines rely on the customers having received codes 1 to 4 in Screen's insertion order.
    QVERIFY(lines.exec(insert, {QStringLiteral("2005.06.01"), 1, QStringLiteral("엔진오일 교환")}));
    // The part name written with a space still counts as an engine-oil change, while the wiper
    // line does not.
    QVERIFY(lines.exec(insert, {QStringLiteral("2005.07.01"), 4, QStringLiteral("엔진 오일")}));
    QVERIFY(lines.exec(insert, {QStringLiteral("2005.09.01"), 2, QStringLiteral("엔진오일 교환")}));
    QVERIFY(lines.exec(insert, {QStringLiteral("2005.06.15"), 3, QStringLiteral("와이퍼")}));
    QTest::mouseClick(s.screen->filter(FrmSms::kEngineOilFilter), Qt::LeftButton);
    QCOMPARE(s.grid()->text(FrmSms::Remark, 0), QStringLiteral("교환예상일"));
    s.screen->dateField(1)->setText(QStringLiteral("2006.01.01"));

    // Without the interval nothing can be told, and the user is told where to enter it.
    s.screen->search();
    QCOMPARE(s.grid()->dataRowCount(), 0);
    QCOMPARE(s.shop.prompter().texts().last(),
             QStringLiteral("정비주기에 엔진오일이 없습니다.\n기초자료 등록의 정비주기 등록에서 "
                            "넣으세요."));

    ServiceRule oil;
    oil.name = QStringLiteral("엔진오일");
    oil.keywords = QStringLiteral("엔진오일");
    oil.interval.months = 6;
    QVERIFY(ServiceRuleStore(s.shop.base()).add(oil) > 0);
    // Last change plus six months: 2005.06.01 gives 2005.12.01 and 2005.07.01 gives 2006.01.01,
    // both inside the period ending 2006.01.01. 2005.09.01 gives 2006.03.01, which falls outside
    // it, so that customer is not listed.
    s.screen->search();
    QCOMPARE(s.column(FrmSms::Name),
             (QStringList {"서울12가3456(김철수)", "인천78라1234(박민수)"}));
    QCOMPARE(s.column(FrmSms::Number),
             (QStringList {"011-123-4567", "010-1111-2222, 010-3333-4444"}));
    QCOMPARE(s.column(FrmSms::Remark), (QStringList {"2005.12.01", "2006.01.01"}));
}

void TestSms::ticksCountAndColour()
{
    Screen s;
    // Ticked rows are painted in this colour across all four columns; unticked rows are white.
    const QColor green(224, 255, 224);
    // A click on the box.
    s.clickCell(FrmSms::Tick, 2);
    QCOMPARE(s.ticked(), QStringList {"2"});
    QCOMPARE(s.count(), QStringLiteral("1"));
    for (int c = 1; c <= 4; ++c)
        QCOMPARE(s.grid()->backColor(c, 2), green);
    // A double click on the row, Enter and Space toggle the tick as well.
    QTest::mouseDClick(
            s.grid()->view()->viewport(), Qt::LeftButton, Qt::NoModifier,
            s.grid()->view()->visualRect(s.grid()->view()->model()->index(2, 1)).center());
    QCOMPARE(s.ticked(), (QStringList {"2", "3"}));
    s.grid()->setFocus();
    s.grid()->gotoCell(FrmSms::Name, 3);
    // Return on row 3 removes the tick that the double click set.
    QTest::keyClick(s.grid()->view(), Qt::Key_Return);
    QCOMPARE(s.ticked(), QStringList {"2"});
    s.grid()->gotoCell(FrmSms::Number, 4);
    QTest::keyClick(s.grid()->view(), Qt::Key_Space);
    QCOMPARE(s.ticked(), (QStringList {"2", "4"}));
    QCOMPARE(s.count(), QStringLiteral("2"));
    QCOMPARE(s.grid()->backColor(1, 3), QColor(Qt::white));
    // Shift+click toggles the block from the row clicked before.
    s.clickCell(FrmSms::Name, 1);
    // Whether or not the plain click ticks row 1, the shift-click leaves rows 1, 3 and 4 ticked
    // and row 2 cleared.
    s.clickCell(FrmSms::Name, 3, Qt::ShiftModifier);
    QCOMPARE(s.ticked(), (QStringList {"1", "3", "4"}));
    QCOMPARE(s.count(), QStringLiteral("3"));
    QCOMPARE(s.grid()->backColor(1, 2), QColor(Qt::white));
    QCOMPARE(s.grid()->backColor(1, 1), green);
    // A box below the list stays empty.
    s.clickCell(FrmSms::Tick, 10);
    QCOMPARE(s.grid()->text(FrmSms::Tick, 10), QString());
    QCOMPARE(s.count(), QStringLiteral("3"));
}

void TestSms::allAndCtrlA()
{
    Screen s;
    s.screen->setTicked(2, true);
    // Checking the box ticks every row, including the one already ticked.
    QTest::mouseClick(s.screen->allBox(), Qt::LeftButton);
    QCOMPARE(s.ticked(), (QStringList {"1", "2", "3", "4"}));
    QCOMPARE(s.count(), QStringLiteral("4"));
    QCOMPARE(s.grid()->backColor(3, 4), QColor(224, 255, 224));
    // Ctrl+A in the list and in a date field flips the box.
    s.grid()->setFocus();
    // Unticking writes "0" into every tick cell instead of clearing it, and turns the rows white
    // again.
    QTest::keyClick(s.grid()->view(), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(!s.screen->allBox()->isChecked());
    QVERIFY(s.ticked().isEmpty());
    QCOMPARE(s.column(FrmSms::Tick), (QStringList {"0", "0", "0", "0"}));
    QCOMPARE(s.count(), QStringLiteral("0"));
    QCOMPARE(s.grid()->backColor(3, 4), QColor(Qt::white));
    s.screen->dateField(0)->setFocus();
    // In a date field the same keys check the box again.
    QTest::keyClick(s.screen->dateField(0), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(s.screen->allBox()->isChecked());
    QCOMPARE(s.count(), QStringLiteral("4"));
}

void TestSms::invalidDateKeepsTheFocus()
{
    Screen s;
    QLineEdit *from = s.screen->dateField(0);
    from->setFocus();
    from->setText(QStringLiteral("2005.13.01"));
    // Month 13 is rejected with a message and the focus stays in the field.
    QTest::keyClick(from, Qt::Key_Return);
    QCOMPARE(s.shop.prompter().texts(),
             QStringList {
                     QStringLiteral("잘못된 날짜 형식입니다.\n정확한 날짜 형식을 입력하세요.")});
    QCOMPARE(QApplication::focusWidget(), from);
    // A typed date is taken in the stored form.
    from->setText(QStringLiteral("051201"));
    // A valid six-digit date is rewritten and moves the focus on to the next date field.
    QTest::keyClick(from, Qt::Key_Return);
    QCOMPARE(from->text(), QStringLiteral("2005.12.01"));
    QCOMPARE(QApplication::focusWidget(), s.screen->dateField(1));
    // 종료 leaves without a check.
    s.shop.prompter().clear();
    s.screen->dateField(1)->setText(QStringLiteral("x"));
    // Moving the focus to the exit button does not check the invalid "x".
    s.screen->findChild<QPushButton *>(QStringLiteral("btnExit"))->setFocus();
    QVERIFY(s.shop.prompter().shown().isEmpty());
}

void TestSms::screenButtonsReachTheLink()
{
    Screen s;
    placeFile(s.shop.root() + QStringLiteral("/program"), QStringLiteral("HVSMS.exe"));
    // In vehicle order, rows 3 and 4 are the 서울 and 인천 customers.
    s.screen->setTicked(3, true);
    s.screen->setTicked(4, true);
    QTest::mouseClick(s.screen->findChild<QPushButton *>(QStringLiteral("btnTrans_0")),
                      Qt::LeftButton);
    QCOMPARE(s.launcher.starts().size(), 1);
    // The list is written beside the SMS executable in the program folder, with the fourth
    // customer's two numbers on separate lines.
    const QString file = s.shop.root() + QStringLiteral("/program/ExternTelNo.txt");
    QCOMPARE(readAll(file),
             Cp949Text("서울12가3456(김철수),011-123-4567\r\n인천78라1234(박민수),010-1111-2222\r\n"
                       "인천78라1234(박민수),010-3333-4444\r\n"));

    QTest::mouseClick(s.screen->findChild<QPushButton *>(QStringLiteral("btnCsv")), Qt::LeftButton);
    QCOMPARE(s.shop.prompter().titles().last(), QStringLiteral("CSV 저장"));
    const QByteArray csv = readAll(s.screen->lastCsv());
    // The CSV holds the same ticked rows, with the name split from the vehicle number.
    QCOMPARE(QString::fromUtf8(csv.mid(3)),
             QStringLiteral("이름,전화번호,차량번호\r\n김철수,011-123-4567,서울12가3456\r\n"
                            "박민수,010-1111-2222,인천78라1234\r\n"
                            "박민수,010-3333-4444,인천78라1234\r\n"));

    // Nothing ticked: no CSV file.
    QTest::mouseClick(s.screen->allBox(), Qt::LeftButton);
    QTest::mouseClick(s.screen->allBox(), Qt::LeftButton);
    s.shop.prompter().clear();
    // With nothing ticked, saveCsv() returns false and only shows a message.
    QVERIFY(!s.screen->saveCsv());
    QCOMPARE(s.shop.prompter().texts(),
             QStringList {QStringLiteral("저장할 자료를 선택하지 않았습니다.")});
}

QTEST_MAIN(TestSms)
#include "tst_sms.moc"

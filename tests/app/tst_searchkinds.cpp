#include "FrmExpiryChange.h"
#include "FrmInquiry.h"
#include "FrmLedger.h"
#include "FrmStatement.h"
#include "KindList.h"
#include "TestShop.h"

#include <QComboBox>
#include <QtTest>

#include <functional>
#include <memory>

using MakeScreen = std::function<std::unique_ptr<QWidget>(AppContext &)>;
Q_DECLARE_METATYPE(MakeScreen)

// Every screen that offers search kinds shows the kinds' labels, and each item hands on the
// kind it shows: the list and the search can never disagree on a column.
class TestSearchKinds : public QObject
{
    Q_OBJECT
private slots:
    void everyKindListIsTheTables_data();
    void everyKindListIsTheTables();
    void kindsMatchAsTheTableSays();
};

template<typename Screen>
MakeScreen make()
{
    return [](AppContext &context) {
        return std::make_unique<Screen>(context);
    };
}

void TestSearchKinds::everyKindListIsTheTables_data()
{
    QTest::addColumn<MakeScreen>("screen");
    QTest::addColumn<QStringList>("lists"); // objectNames of the screen's kind lists
    QTest::addColumn<QStringList>("labels");

    const QStringList ledger {"차량번호", "고객명", "자택전화", "직장전화", "휴대폰"};
    const QStringList vehicleOrName {"차량번호", "고객명"};
    QTest::newRow("고객정비내역 등록") << make<FrmLedger>() << QStringList {"cbo1"} << ledger;
    QTest::newRow("정비내역서") << make<FrmStatement>() << QStringList {"cbo1"} << vehicleOrName;
    QTest::newRow("보험/검사일자 변경")
            << make<FrmExpiryChange>() << QStringList {"cbo1"} << vehicleOrName;
    QTest::newRow("고객/소속회사별 정비내역조회")
            << make<FrmInquiry>() << QStringList {"Combo1", "Combo2", "Combo3"} << vehicleOrName;
}

void TestSearchKinds::everyKindListIsTheTables()
{
    QFETCH(MakeScreen, screen);
    QFETCH(QStringList, lists);
    QFETCH(QStringList, labels);
    TestShop shop;
    const std::unique_ptr<QWidget> window = screen(shop.context());
    for (const QString &name : lists) {
        auto *list = window->findChild<QComboBox *>(name);
        QVERIFY2(list, qPrintable(name));
        QStringList shown;
        for (int i = 0; i < list->count(); ++i) {
            shown << list->itemText(i);
            list->setCurrentIndex(i);
            const SearchKind kind = KindList::current(list);
            QCOMPARE(SearchKinds::label(kind), list->itemText(i));
            QCOMPARE(SearchKinds::fromLabel(list->itemText(i)), std::optional<SearchKind>(kind));
        }
        QCOMPARE(shown, labels);
    }
}

// The look-ups find a vehicle number or a telephone number anywhere in it, a name or a
// company from its beginning; the column is the label's.
void TestSearchKinds::kindsMatchAsTheTableSays()
{
    const QList<std::pair<SearchKind, MatchMode>> expected {
            {SearchKind::Vehicle, MatchMode::Contains},
            {SearchKind::Name, MatchMode::BeginsWith},
            {SearchKind::HomePhone, MatchMode::Contains},
            {SearchKind::WorkPhone, MatchMode::Contains},
            {SearchKind::Mobile, MatchMode::Contains},
            {SearchKind::Company, MatchMode::BeginsWith},
    };
    for (const auto &[kind, match] : expected) {
        QCOMPARE(SearchKinds::match(kind), match);
        QCOMPARE(SearchKinds::column(kind), SearchKinds::label(kind));
        QCOMPARE(SearchKinds::pattern(kind, QStringLiteral("1%")),
                 match == MatchMode::Contains ? QStringLiteral("%1\\%%") : QStringLiteral("1\\%%"));
    }
}

QTEST_MAIN(TestSearchKinds)
#include "tst_searchkinds.moc"

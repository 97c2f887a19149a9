#include "ServiceDue.h"

#include <QtTest>

namespace {

const QDate kToday(2026, 12, 14);

// "2026.01.10:45000 2026.04.10:48000 …" as readings.
QList<OdometerReading> readings(const QString &text)
{
    QList<OdometerReading> list;
    for (const QString &item : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char(':'));
        list << OdometerReading {QDate::fromString(parts.at(0), QStringLiteral("yyyy.MM.dd")),
                                 parts.at(1).toLongLong()};
    }
    return list;
}

OdometerReading reading(const QString &text)
{
    return readings(text).value(0);
}

} // namespace

class TestServiceDue : public QObject
{
    Q_OBJECT
private slots:
    void predict_data();
    void predict();
    void readingsKeptAsRuns_data();
    void readingsKeptAsRuns();
    void doubtfulReading_data();
    void doubtfulReading();
};

void TestServiceDue::predict_data()
{
    QTest::addColumn<QString>("history");
    QTest::addColumn<qint64>("km");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("due");
    QTest::addColumn<qint64>("todayKm"); // -1: not predicted
    QTest::addColumn<bool>("byDistance");

    // One reading: no daily distance, the months decide.
    QTest::newRow("one reading") << "" << qint64(10000) << 6 << "2026.08.20:45000"
                                 << "2027.02.20" << qint64(-1) << false;
    // Two readings only 10 days apart tell nothing about the daily distance.
    QTest::newRow("two readings 10 days apart")
            << "2026.08.10:44000" << qint64(10000) << 6 << "2026.08.20:45000"
            << "2027.02.20" << qint64(-1) << false;
    // 50 km a day: 10 000 km are driven in 200 days, before the 6 months are up.
    QTest::newRow("steady use, km first") << "2026.01.01:30000 2026.03.02:33000 2026.05.01:36000"
                                          << qint64(10000) << 12 << "2026.05.01:36000"
                                          << "2026.11.17" << qint64(47350) << true;
    // 10 km a day: the months come first.
    QTest::newRow("steady use, months first")
            << "2026.01.01:30000 2026.03.02:30600 2026.05.01:31200" << qint64(10000) << 6
            << "2026.05.01:31200"
            << "2026.11.01" << qint64(33470) << false;
    // The odometer was replaced after 160 000: the new one counts from 3 000, and the days
    // on both count for the daily distance (50 km a day).
    QTest::newRow("odometer reset")
            << "2025.01.01:150000 2025.07.20:160000 2025.10.01:3000 2026.05.29:15000"
            << qint64(10000) << 0 << "2026.05.29:15000"
            << "2026.12.15" << qint64(24950) << true;
    // 550 000 for 55 000: the slip is passed over, the readings around it stay.
    QTest::newRow("typo of an extra digit")
            << "2026.01.01:40000 2026.04.11:45000 2026.06.30:490000 2026.07.20:50000"
            << qint64(10000) << 0 << "2026.07.20:50000"
            << "2027.02.05" << qint64(57350) << true;
    // A missing digit the same.
    QTest::newRow("typo of a missing digit") << "2026.01.01:40000 2026.04.11:4500 2026.07.20:50000"
                                             << qint64(10000) << 0 << "2026.07.20:50000"
                                             << "2027.02.05" << qint64(57350) << true;
    QTest::newRow("months only") << "2026.01.01:30000 2026.05.01:36000" << qint64(0) << 24
                                 << "2026.01.31:31000"
                                 << "2028.01.31" << qint64(47350) << false;
    // The month's end is kept: 31 August + 6 months is the last day of February.
    QTest::newRow("months only, month end") << "" << qint64(0) << 6 << "2026.08.31:0"
                                            << "2027.02.28" << qint64(-1) << false;
    QTest::newRow("km only") << "2026.01.01:30000 2026.05.01:36000" << qint64(5000) << 0
                             << "2026.05.01:36000"
                             << "2026.08.09" << qint64(47350) << true;
    // km only and no daily distance: nothing can be told.
    QTest::newRow("km only, one reading") << "" << qint64(5000) << 0 << "2026.05.01:36000"
                                          << "" << qint64(-1) << false;
    // No reading written at the service: the distance counts from its date.
    QTest::newRow("service without reading")
            << "2026.01.01:30000 2026.05.01:36000" << qint64(5000) << 0 << "2026.03.01:0"
            << "2026.06.09" << qint64(47350) << true;
    // A car that stands still is never due by distance.
    QTest::newRow("not driven") << "2026.01.01:30000 2026.05.01:30000" << qint64(5000) << 12
                                << "2026.05.01:30000"
                                << "2027.05.01" << qint64(30000) << false;
}

void TestServiceDue::predict()
{
    QFETCH(QString, history);
    QFETCH(qint64, km);
    QFETCH(int, months);
    QFETCH(QString, last);
    QFETCH(QString, due);
    QFETCH(qint64, todayKm);
    QFETCH(bool, byDistance);

    const ServiceDue result = ServiceDuePrediction::predict(
            readings(history), ServiceInterval {km, months}, reading(last), kToday);
    QCOMPARE(result.due.toString(QStringLiteral("yyyy.MM.dd")), due);
    QCOMPARE(result.todayKm.value_or(-1), todayKm);
    QCOMPARE(result.byDistance, byDistance);
}

void TestServiceDue::readingsKeptAsRuns_data()
{
    QTest::addColumn<QString>("history");
    QTest::addColumn<QString>("runs"); // the kept readings' km, runs separated by "|"

    QTest::newRow("unsorted, empty readings left out")
            << "2026.03.01:2000 2026.01.01:1000 2026.02.01:0"
            << "1000 2000";
    QTest::newRow("same day twice") << "2026.01.01:1000 2026.01.01:1000 2026.01.01:1500"
                                    << "1000 1000 1500";
    QTest::newRow("a slip as the last reading") << "2026.01.01:1000 2026.02.01:100000"
                                                << "1000";
    QTest::newRow("backwards once") << "2026.01.01:9000 2026.02.01:900 2026.03.01:9500"
                                    << "9000 9500";
    QTest::newRow("reset") << "2026.01.01:9000 2026.02.01:100 2026.03.01:900"
                           << "9000|100 900";
    // More than 1 000 km a day is no reading a car makes.
    QTest::newRow("jump") << "2026.01.01:1000 2026.01.03:4000 2026.02.01:2000"
                          << "1000 2000";
}

void TestServiceDue::readingsKeptAsRuns()
{
    QFETCH(QString, history);
    QFETCH(QString, runs);

    QStringList shown;
    for (const QList<OdometerReading> &run : ServiceDuePrediction::runs(readings(history))) {
        QStringList kms;
        for (const OdometerReading &r : run)
            kms << QString::number(r.km);
        shown << kms.join(QLatin1Char(' '));
    }
    QCOMPARE(shown.join(QLatin1Char('|')), runs);
}

void TestServiceDue::doubtfulReading_data()
{
    QTest::addColumn<QString>("others");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<int>("doubt"); // ServiceDuePrediction::Doubt
    QTest::addColumn<qint64>("previousKm");

    using D = ServiceDuePrediction::Doubt;
    QTest::newRow("first reading") << ""
                                   << "2026.12.01:45230" << int(D::None) << qint64(0);
    QTest::newRow("higher") << "2026.11.01:45230"
                            << "2026.12.01:46000" << int(D::None) << qint64(45230);
    QTest::newRow("lower") << "2026.11.01:45230 2026.10.01:44000"
                           << "2026.12.01:4523" << int(D::Lower) << qint64(45230);
    QTest::newRow("same day, lower") << "2026.12.01:45230"
                                     << "2026.12.01:45000" << int(D::Lower) << qint64(45230);
    // 30 days allow 30 000 km; one more is a slip.
    QTest::newRow("30 000 km in 30 days") << "2026.11.01:45230"
                                          << "2026.12.01:75230" << int(D::None) << qint64(45230);
    QTest::newRow("30 001 km in 30 days") << "2026.11.01:45230"
                                          << "2026.12.01:75231" << int(D::TooFar) << qint64(45230);
    // A line entered for an earlier day is held against the readings before it only.
    QTest::newRow("earlier day") << "2026.06.01:40000 2026.11.01:45230"
                                 << "2026.08.01:42000" << int(D::None) << qint64(40000);
    QTest::newRow("no reading written") << "2026.11.01:45230"
                                        << "2026.12.01:0" << int(D::None) << qint64(0);
}

void TestServiceDue::doubtfulReading()
{
    QFETCH(QString, others);
    QFETCH(QString, reading);
    QFETCH(int, doubt);
    QFETCH(qint64, previousKm);

    OdometerReading previous;
    QCOMPARE(int(ServiceDuePrediction::doubt(readings(others), ::reading(reading), &previous)),
             doubt);
    QCOMPARE(previous.km, previousKm);
}

QTEST_GUILESS_MAIN(TestServiceDue)
#include "tst_servicedue.moc"

#pragma once

#include <QDate>
#include <QList>

#include <optional>

// One odometer reading of a vehicle: the 주행 of a line and its date.
struct OdometerReading
{
    QDate date;
    qint64 km = 0;

    bool operator==(const OdometerReading &) const = default;
};

// How often a service is due: every km kilometres and/or every months months (0: not by it).
struct ServiceInterval
{
    qint64 km = 0;
    int months = 0;
};

// When a vehicle is next due for a service, and what its odometer shows today.
struct ServiceDue
{
    // The earlier of "last date + months" and the day the predicted reading reaches the last
    // service's reading + km; invalid when neither can be told (km only, too few readings).
    QDate due;
    // The reading predicted for today; nullopt without a daily distance.
    std::optional<qint64> todayKm;
    // Kilometres a day from the vehicle's own readings; nullopt when they are too few.
    std::optional<double> dailyKm;
    bool byDistance = false; // the km part gave the due date
};

// What a vehicle's readings tell about one service, whatever its interval and the day: all a
// prediction needs of them, small enough to be kept per vehicle and service.
struct DueBasis
{
    OdometerReading last; // the last such service
    // Kilometres and days over the kept runs; the daily distance is their ratio.
    qint64 runKm = 0;
    qint64 runDays = 0;
    OdometerReading latest; // the latest reading kept; no date when none was
    bool onLatest = false; // the last service's reading is on the latest run

    bool operator==(const DueBasis &) const = default;
};

// Predicts services from a vehicle's readings. Readings that cannot be right are passed over:
// a reading lower than the one before, or one more than kMaxDailyKm a day above it, is a slip
// of the pen unless the next reading carries on from it (the odometer was replaced or reset).
// The daily distance needs readings at least kMinDays apart; without it only the months count.
class ServiceDuePrediction
{
public:
    static constexpr qint64 kMaxDailyKm = 1000;
    static constexpr int kMinDays = 30;

    // The readings kept, as runs of one odometer each, in date order. Readings of 0 (none
    // written) are left out; several on one day count once (the highest).
    static QList<QList<OdometerReading>> runs(QList<OdometerReading> readings);
    // Kilometres a day over the runs, when they span kMinDays days in all.
    static std::optional<double> dailyKm(const QList<OdometerReading> &readings);

    // last: the date and reading of the vehicle's last such service (reading 0: not written).
    static ServiceDue predict(const QList<OdometerReading> &readings,
                              const ServiceInterval &interval, const OdometerReading &last,
                              const QDate &today);
    // The same in two parts: what the readings tell, then the prediction from it alone.
    static DueBasis basis(const QList<OdometerReading> &readings, const OdometerReading &last);
    static ServiceDue predict(const DueBasis &basis, const ServiceInterval &interval,
                              const QDate &today);
    // Of the prediction only the reading today, which needs no interval (a long list
    // works out this alone).
    static std::optional<qint64> todayKm(const DueBasis &basis, const QDate &today);

    // Whether a reading after previous (days later) looks right: not lower, and no more than
    // kMaxDailyKm a day (a same-day reading counts as one day).
    static bool plausible(const OdometerReading &previous, const OdometerReading &next);

    enum class Doubt { None, Lower, TooFar };
    // What is wrong with a new reading against the latest of the others on or before its
    // day (stored in previous when there is one).
    static Doubt doubt(const QList<OdometerReading> &others, const OdometerReading &reading,
                       OdometerReading *previous = nullptr);
};

/*
 * Predicts a vehicle's next service from its odometer readings. runs drops unwritten readings,
 * sorts the rest by date and splits them into runs of one odometer. It uses plausible to pass over
 * single slips, and starts a new run when two readings agree with each other but not with the run
 * before. basis sums kilometres and days over the runs into a DueBasis, and predict turns that
 * into the earlier of a months date and a distance date. todayKm extrapolates the latest reading
 * at the same rate, and doubt checks one new reading against the latest earlier one.
 */
#include "ServiceDue.h"

#include <algorithm>
#include <cmath>

bool ServiceDuePrediction::plausible(const OdometerReading &previous, const OdometerReading &next)
{
    if (next.km < previous.km)
        return false;
    // A same-day pair counts as one day: 5 000 to 5 900 km is plausible (900 ≤ 1 000), but 5 000
    // to 6 100 km is not.
    const qint64 days = std::max<qint64>(1, previous.date.daysTo(next.date));
    return next.km - previous.km <= days * kMaxDailyKm;
}

ServiceDuePrediction::Doubt ServiceDuePrediction::doubt(const QList<OdometerReading> &others,
                                                        const OdometerReading &reading,
                                                        OdometerReading *previous)
{
    // A reading with no kilometres or no date is not judged.
    if (reading.km <= 0 || !reading.date.isValid())
        return Doubt::None;
    std::optional<OdometerReading> latest;
    for (const OdometerReading &r : others) {
        // Readings dated after the one judged are ignored, and on equal dates the higher km wins,
        // so the comparison is with the furthest reading known by that day.
        if (r.km <= 0 || !r.date.isValid() || r.date > reading.date)
            continue;
        if (!latest || r.date > latest->date || (r.date == latest->date && r.km > latest->km))
            latest = r;
    }
    if (!latest)
        return Doubt::None;
    if (previous)
        *previous = *latest;
    if (reading.km < latest->km)
        return Doubt::Lower;
    return plausible(*latest, reading) ? Doubt::None : Doubt::TooFar;
}

QList<QList<OdometerReading>> ServiceDuePrediction::runs(QList<OdometerReading> readings)
{
    readings.removeIf([](const OdometerReading &r) { return r.km <= 0 || !r.date.isValid(); });
    std::sort(readings.begin(), readings.end(),
              [](const OdometerReading &a, const OdometerReading &b) {
                  // Equal dates are ordered by km, so a higher same-day reading follows a lower
                  // one and is judged against it as a one-day step.
                  return a.date != b.date ? a.date < b.date : a.km < b.km;
              });
    QList<QList<OdometerReading>> runs;
    QList<OdometerReading> current;
    std::optional<OdometerReading> suspect;
    for (const OdometerReading &r : std::as_const(readings)) {
        // Trace: 10 000 km on day 0, then 3 000 on day 30 becomes the suspect, then 11 000 on day
        // 60 fits 10 000 and is appended, so the 3 000 is dropped. Had the third been 1 500, it
        // would fit the suspect instead and open a new run of 3 000 and 1 500.
        if (current.isEmpty() || plausible(current.last(), r)) {
            current << r;
            suspect.reset();
        } else if (suspect && plausible(*suspect, r)) {
            // Two readings agree with each other and not with the ones before: the odometer
            // was replaced or went round, and counts again from here.
            runs << current;
            current = {*suspect, r};
            suspect.reset();
        } else {
            // A newer suspect replaces an older one, so a lone slip is dropped as soon as a later
            // reading fits either the run or a newer suspect.
            suspect = r;
        }
    }
    if (!current.isEmpty())
        runs << current;
    return runs;
}

std::optional<double> ServiceDuePrediction::dailyKm(const QList<OdometerReading> &readings)
{
    qint64 km = 0;
    qint64 days = 0;
    for (const QList<OdometerReading> &run : runs(readings)) {
        // Each run adds only its own span, so the jump between odometers is counted neither as
        // distance nor as time.
        km += run.last().km - run.first().km;
        days += run.first().date.daysTo(run.last().date);
    }
    // Runs spanning 20 and 15 days give 35 days, which is enough for a rate; a single run of 25
    // days gives nullopt.
    if (days < kMinDays)
        return std::nullopt;
    return double(km) / double(days);
}

ServiceDue ServiceDuePrediction::predict(const QList<OdometerReading> &readings,
                                         const ServiceInterval &interval,
                                         const OdometerReading &last, const QDate &today)
{
    return predict(basis(readings, last), interval, today);
}

DueBasis ServiceDuePrediction::basis(const QList<OdometerReading> &readings,
                                     const OdometerReading &last)
{
    DueBasis b;
    b.last = last;
    QList<OdometerReading> all = readings;
    // The last service's own reading joins the others, so it can be kept, dropped as a slip or
    // open a run like any other reading.
    all << last;
    const QList<QList<OdometerReading>> kept = runs(all);
    for (const QList<OdometerReading> &run : kept) {
        b.runKm += run.last().km - run.first().km;
        b.runDays += run.first().date.daysTo(run.last().date);
    }
    if (!kept.isEmpty()) {
        // The newest run's last reading is the one both the distance date and todayKm extrapolate
        // from.
        b.latest = kept.last().last();
        // The last service's own reading counts when it is on the odometer the latest
        // readings are on; otherwise (none written, a slip, an older odometer) the distance
        // is counted from its date.
        b.onLatest = last.km > 0
                && std::any_of(kept.last().begin(), kept.last().end(),
                               [&](const OdometerReading &r) {
                                   return r.date == last.date && r.km == last.km;
                               });
    }
    return b;
}

ServiceDue ServiceDuePrediction::predict(const DueBasis &b, const ServiceInterval &interval,
                                         const QDate &today)
{
    ServiceDue result;
    // With under kMinDays of runs there is no rate, so byKm stays invalid and only the months part
    // can give a due date.
    if (b.runDays >= kMinDays)
        result.dailyKm = double(b.runKm) / double(b.runDays);

    QDate byDate;
    if (interval.months > 0 && b.last.date.isValid())
        byDate = b.last.date.addMonths(interval.months);

    QDate byKm;
    if (result.dailyKm && b.latest.date.isValid()) {
        const double rate = *result.dailyKm;
        const OdometerReading &latest = b.latest;
        result.todayKm = todayKm(b, today);
        if (interval.km > 0 && rate > 0 && b.last.date.isValid()) {
            if (b.onLatest) {
                // Example: a service at 50 000 km with a 10 000 km interval, the latest reading 55
                // 000 and a rate of 50 km a day give (60 000 − 55 000) / 50 = 100 days after the
                // latest reading's date. ceil rounds a part day up.
                const double days = double(b.last.km + interval.km - latest.km) / rate;
                byKm = latest.date.addDays(qint64(std::ceil(days)));
            } else {
                // Counted from the service date instead: 10 000 km at 50 km a day is 200 days
                // after it.
                byKm = b.last.date.addDays(qint64(std::ceil(double(interval.km) / rate)));
            }
        }
    }

    // On equal dates the months date is taken, so byDistance is set only when distance alone gives
    // the earlier date.
    if (byKm.isValid() && (!byDate.isValid() || byKm < byDate)) {
        result.due = byKm;
        result.byDistance = true;
    } else {
        result.due = byDate;
    }
    return result;
}

std::optional<qint64> ServiceDuePrediction::todayKm(const DueBasis &b, const QDate &today)
{
    if (b.runDays < kMinDays || !b.latest.date.isValid())
        return std::nullopt;
    const double rate = double(b.runKm) / double(b.runDays);
    const OdometerReading &latest = b.latest;
    // On or before the latest reading's day nothing is added, and that reading is returned as it
    // is.
    return latest.km + (today > latest.date ? qRound64(rate * latest.date.daysTo(today)) : 0);
}

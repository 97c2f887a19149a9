#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Settings;

// Which customer field each column of an imported customer list fills: guessed from the
// column headers (Korean and common English names), remembered from the last import, or
// given as a list of field names.
class ImportMapping
{
public:
    // The fields a column can fill, in the order the mapping lists them.
    enum Target {
        Ignore = -1,
        Name = 0,
        Vehicle,
        Model,
        Colour,
        Mobile,
        HomePhone,
        WorkPhone,
        Company,
        Insurer,
        InsuranceExpiry,
        InspectionExpiry,
        Registered,
        PostalCode,
        Address,
        Remarks,
        TargetCount
    };

    // "고객명" … "기타사항"; ignoredName() for Ignore.
    static QString targetName(int target);
    static QString ignoredName() { return QStringLiteral("(가져오지 않음)"); }
    // The target of a field name (also "-" or ignoredName() for Ignore); Unknown when the
    // name is none of them.
    static int targetByName(const QString &name);
    static constexpr int Unknown = -2;
    // The CustomerRecord field a target fills (the number part for Vehicle).
    static int field(int target);

    // The field a column header names; Ignore when it names none.
    static int guess(const QString &header);
    // A guess for every column; a field already taken by a column to the left is not
    // given twice.
    static QList<int> guessAll(const QStringList &headers);
    // Whether a first row is a row of headers rather than a customer: one of its cells
    // names a field.
    static bool looksLikeHeader(const QStringList &cells);

    // The last mapping used, by header (for files with headers) and by position.
    static void remember(Settings &settings, const QStringList &headers, const QList<int> &targets,
                         bool hasHeader);
    // The mapping for a new file: remembered targets of headers seen before, guesses for
    // the others; by position for a file without headers (guesses when nothing is
    // remembered: every column ignored).
    static QList<int> recall(const Settings &settings, const QStringList &firstRow, int columns,
                             bool hasHeader);

    // "고객명,차량번호,-,휴대폰": the targets by position; an unknown name sets error.
    static QList<int> parse(const QString &list, QString *error);
    static QString format(const QList<int> &targets);
};

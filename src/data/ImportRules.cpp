/*
 * Turns one imported row into a CustomerRecord by walking the cells alongside their ImportMapping
 * targets and cleaning each value according to the field it fills. The first non-empty column for
 * a field wins. A row is rejected when a date cell does not read as a date, or when neither a name
 * nor a vehicle is left. fillEmpty merges a second record into an existing one and only writes
 * fields that are still empty.
 */
#include "ImportRules.h"

#include "DateUtil.h"
#include "ImportMapping.h"
#include "PhoneNumber.h"

namespace {

using F = CustomerRecord;

// A field of the ledger is one line: line breaks of a quoted cell become spaces.
QString oneLine(const QString &text)
{
    // "\r\n" is replaced before lone '\r' and '\n', so a Windows line break becomes one space
    // rather than two; for example "서울\r\n12가" becomes "서울 12가".
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return t.trimmed();
}

} // namespace

QString ImportRules::plate(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        // Only whitespace and '-' are dropped and every other character is kept, so " 12가 - 3456 "
        // becomes "12가3456".
        if (!c.isSpace() && c != QLatin1Char('-'))
            out += c;
    }
    return out;
}

QString ImportRules::postalCode(const QString &text)
{
    const QString t = text.trimmed();
    // An empty string starts as not-digits and comes back unchanged; any character outside ASCII
    // '0'–'9' also clears the flag.
    bool digits = !t.isEmpty();
    for (const QChar c : t)
        digits = digits && c.unicode() >= '0' && c.unicode() <= '9';
    // Only exactly four ASCII digits gain the zero; "123" and "06234" are returned as written.
    return digits && t.size() == 4 ? QLatin1Char('0') + t : t;
}

std::optional<CustomerRecord> ImportRules::record(const QStringList &cells,
                                                  const QList<int> &targets, QString *reason)
{
    CustomerRecord r;
    // The loop stops at the shorter of cells and targets, so cells past the mapping and targets
    // past the row's end are both ignored.
    for (int column = 0; column < cells.size() && column < targets.size(); ++column) {
        const int target = targets[column];
        const QString value = oneLine(cells[column]);
        // An empty cell leaves the field untouched, so a later column mapped to the same field can
        // still fill it.
        if (target == ImportMapping::Ignore || value.isEmpty())
            continue;
        const int field = ImportMapping::field(target);
        // The vehicle goes through setVehicle rather than a single r[field] slot, so it is tested
        // and set apart from the generic duplicate check below.
        if (target == ImportMapping::Vehicle) {
            if (r.vehicle().isEmpty())
                r.setVehicle(plate(value));
            continue;
        }
        // A second column for the same field adds nothing over the first one's value.
        if (!r[field].isEmpty())
            continue;
        switch (target) {
        case ImportMapping::InsuranceExpiry:
        case ImportMapping::InspectionExpiry:
        case ImportMapping::Registered:
            // An empty result from NormDateAny counts as unreadable, and the whole row is refused
            // rather than stored with a blank date; reason is written without a null check and
            // must point to a string.
            r[field] = NormDateAny(value);
            if (r[field].isEmpty()) {
                *reason = QStringLiteral("%1 \"%2\"은(는) 날짜가 아닙니다")
                                  .arg(ImportMapping::targetName(target), value);
                return std::nullopt;
            }
            break;
        case ImportMapping::Mobile:
        case ImportMapping::HomePhone:
        case ImportMapping::WorkPhone:
            r[field] = PhoneNumber::normalise(value);
            break;
        case ImportMapping::PostalCode:
            r[field] = postalCode(value);
            break;
        default:
            r[field] = value;
            break;
        }
    }
    // This is checked after every column, so a name in the last column still counts; a row holding
    // only a phone number is refused.
    if (r[F::Name].isEmpty() && r.vehicle().isEmpty()) {
        *reason = QStringLiteral("고객명과 차량번호가 모두 비어 있습니다");
        return std::nullopt;
    }
    return r.cut();
}

// Never overwrites a field that into already has; returns true only when at least one field was
// copied, e.g. into's empty Mobile taking from's number.
bool ImportRules::fillEmpty(CustomerRecord *into, const CustomerRecord &from)
{
    bool filled = false;
    for (int f = 0; f < F::FieldCount; ++f) {
        // The vehicle number is what made the two the same customer; the resident number
        // is never imported.
        if (f == F::VehicleRegion || f == F::VehicleNumber || f == F::ResidentFirst
            || f == F::ResidentSecond)
            continue;
        if ((*into)[f].isEmpty() && !from[f].isEmpty()) {
            (*into)[f] = from[f];
            filled = true;
        }
    }
    return filled;
}

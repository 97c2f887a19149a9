/*
 * Checks one "|"-separated line of the postcode files and turns it into a RoadAddress, or into one
 * Korean sentence naming the first field that fails. parse splits the line, insists on exactly
 * kFields pieces and trims each one. It then checks the code, province, road, the two flags, the
 * building and lot numbers and the old code, in that order, and copies the text fields only once
 * every check has passed. digits, number and flag do the checks, and isHeader spots the
 * column-name line by its first field.
 */
#include "PostalLine.h"

#include <QStringList>

namespace PostalLine {

namespace {

// Zero-based positions in the split line of the fields parse reads; positions not listed here are
// never looked at.
enum Field {
    PostalCode = 0,
    Province = 1,
    District = 3,
    Township = 5,
    Road = 8,
    Underground = 10,
    BuildingMain = 11,
    BuildingSub = 12,
    Recipient = 14,
    Building = 15,
    Town = 17,
    Village = 18,
    Mountain = 20,
    LotMain = 21,
    LotSub = 23,
    OldPostalCode = 24,
};

bool digits(const QString &text, int from, int to)
{
    // The length must lie within [from, to] before any character is tested, so with from = 1 an
    // empty text fails.
    if (text.size() < from || text.size() > to)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// A number of the files (building and lot numbers go up to five digits); empty is 0.
bool number(const QString &text, bool required, int *value)
{
    // Empty gives 0 only for an optional number; a required one needs 1 to 5 digits, so it stays
    // at most 99999 and toInt cannot overflow.
    if (text.isEmpty() && !required) {
        *value = 0;
        return true;
    }
    if (!digits(text, 1, 5))
        return false;
    *value = text.toInt();
    return true;
}

bool flag(const QString &text, bool *value)
{
    // Some months' files leave the flag of a row without a lot empty.
    if (text.isEmpty() || text == QLatin1String("0")) {
        *value = false;
        return true;
    }
    if (text == QLatin1String("1")) {
        *value = true;
        return true;
    }
    return false;
}

} // namespace

bool isHeader(const QString &line)
{
    // section keeps the text before the first "|", so the header matches whatever columns follow
    // it.
    return line.section(QLatin1Char('|'), 0, 0).trimmed() == QStringLiteral("우편번호");
}

std::variant<RoadAddress, QString> parse(const QString &line)
{
    QStringList f = line.split(QLatin1Char('|'));
    // A cut-short line, or a name holding a "|", gives a different count and the whole line is
    // refused.
    if (f.size() != kFields) {
        return QStringLiteral("항목이 %1개입니다 (%2개여야 합니다).").arg(f.size()).arg(kFields);
    }
    for (QString &field : f)
        field = field.trimmed();
    RoadAddress row;
    if (!digits(f[PostalCode], 5, 5)) {
        return QStringLiteral("우편번호 \"%1\"이(가) 다섯 자리 숫자가 아닙니다.")
                .arg(f[PostalCode]);
    }
    row.postalCode = f[PostalCode];
    if (f[Province].isEmpty())
        return QStringLiteral("시도가 비어 있습니다.");
    if (f[Road].isEmpty())
        return QStringLiteral("도로명이 비어 있습니다.");
    if (!flag(f[Underground], &row.underground))
        return QStringLiteral("지하여부 \"%1\"이(가) 0이나 1이 아닙니다.").arg(f[Underground]);
    // The main building number is required and the sub number may be empty: "152" and "" become
    // 152-0.
    if (!number(f[BuildingMain], true, &row.buildingMain)
        || !number(f[BuildingSub], false, &row.buildingSub)) {
        return QStringLiteral("건물번호 \"%1-%2\"이(가) 숫자가 아닙니다.")
                .arg(f[BuildingMain], f[BuildingSub]);
    }
    if (!flag(f[Mountain], &row.mountain))
        return QStringLiteral("산여부 \"%1\"이(가) 0이나 1이 아닙니다.").arg(f[Mountain]);
    if (!number(f[LotMain], false, &row.lotMain) || !number(f[LotSub], false, &row.lotSub)) {
        return QStringLiteral("지번 \"%1-%2\"이(가) 숫자가 아닙니다.").arg(f[LotMain], f[LotSub]);
    }
    // "123-456" becomes "123456", while any other dashed form fails the six-digit check; the
    // message quotes the field as it was written.
    QString old = f[OldPostalCode];
    // Older files write the six digits as 123-456.
    if (old.size() == 7 && old.at(3) == QLatin1Char('-'))
        old.remove(3, 1);
    if (!old.isEmpty() && !digits(old, 6, 6)) {
        return QStringLiteral("구우편번호 \"%1\"이(가) 여섯 자리 숫자가 아닙니다.")
                .arg(f[OldPostalCode]);
    }
    row.oldPostalCode = old;
    row.province = f[Province];
    row.district = f[District];
    row.township = f[Township];
    row.road = f[Road];
    row.building = f[Building];
    row.recipient = f[Recipient];
    row.town = f[Town];
    row.village = f[Village];
    return row;
}

} // namespace PostalLine

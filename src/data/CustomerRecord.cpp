#include "CustomerRecord.h"

#include "TextUtil.h"

int CustomerRecord::byteLimit(int field)
{
    static const int limits[FieldCount]
            = {10, 4, 10, 30, 30, 30, 10, 14, 30, 10, 14, 6, 7, 10, 14, 70, 7, 14, 50};
    return field >= 0 && field < FieldCount ? limits[field] : 0;
}

QString CustomerRecord::columnName(int field)
{
    static const char *const names[FieldCount]
            = {"고객명",   "차량번호", "차량번호", "차량명",   "차량색상", "보험회사", "보험만기",
               "자택전화", "소속회사", "검사만기", "직장전화", "주민번호", "주민번호", "등록일자",
               "휴대폰",   "주소",     "우편번호", "삐삐",     "기타사항"};
    return field >= 0 && field < FieldCount ? QString::fromUtf8(names[field]) : QString();
}

CustomerRecord CustomerRecord::cut(const CustomerRecord *unchanged) const
{
    CustomerRecord out = *this;
    for (int f = 0; f < FieldCount; ++f) {
        if (unchanged && fields[f] == unchanged->fields[f])
            continue;
        // A resident number kept as it was stored is not the user's to be cut.
        if ((f == ResidentFirst || f == ResidentSecond) && residentAsStored())
            continue;
        const QString value = f == PostalCode ? fields[f].trimmed() : fields[f];
        out.fields[f] = CutByBytes(value, byteLimit(f));
    }
    return out;
}

bool CustomerRecord::residentAsStored() const
{
    return m_storedResident && fields[ResidentFirst] == m_storedResident->first
            && fields[ResidentSecond] == m_storedResident->second;
}

QString CustomerRecord::vehicle() const
{
    return fields[VehicleRegion] + fields[VehicleNumber];
}

QString CustomerRecord::residentNumber() const
{
    // Older or imported numbers that are not in the 6 + 7 form go back as they came.
    if (residentAsStored())
        return m_storedResident->number;
    const QString &first = fields[ResidentFirst];
    const QString &second = fields[ResidentSecond];
    if (!first.isEmpty() && !second.isEmpty())
        return first + QLatin1Char('-') + second;
    return first + second;
}

void CustomerRecord::setVehicle(const QString &stored)
{
    // A region name ("서울", "경기") is two Hangul syllables; plates without one (every
    // national plate: "12가3456", "123가4567") keep the whole number in the number part.
    const auto isSyllable = [](QChar c) {
        return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3;
    };
    const bool region = stored.size() > 2 && isSyllable(stored.at(0)) && isSyllable(stored.at(1));
    fields[VehicleRegion] = region ? stored.left(2) : QString();
    fields[VehicleNumber] = region ? stored.mid(2) : stored;
}

void CustomerRecord::setResidentNumber(const QString &stored)
{
    fields[ResidentFirst] = stored.left(6);
    // The dash of a complete number is skipped; a number stored without one keeps all its
    // characters.
    fields[ResidentSecond] = stored.mid(stored.mid(6, 1) == QLatin1String("-") ? 7 : 6);
    m_storedResident = StoredResident {stored, fields[ResidentFirst], fields[ResidentSecond]};
}

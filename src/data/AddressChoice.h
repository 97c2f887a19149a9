#pragma once

#include <QString>

// A postal address as the address list shows it and the fields take it.
struct AddressChoice
{
    QString postalCode;
    // What the address field takes: 시도, 구군 and 동면 of an old-layout row, or the road
    // address with its building number; each part followed by one space, so that the user
    // goes on typing the rest.
    QString address;
    QString lots; // 번지, the lot range or lot number the address list shows beside it
    // Shown after the address in the list only: the town and the building of a road
    // address, "(역삼동, 강남파이낸스센터)".
    QString note = {};

    QString shown() const
    {
        return note.isEmpty() ? address : address.trimmed() + QLatin1Char(' ') + note;
    }
};

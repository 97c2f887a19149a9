#pragma once

#include <QString>

// A postal address as the address list shows it and the fields take it.
struct AddressChoice
{
    QString postalCode;
    QString address; // 시도, 구군 and 동면, each followed by one space
    QString lots; // 번지, the lot range the address list shows beside it
};

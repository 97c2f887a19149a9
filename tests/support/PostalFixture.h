#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Postcode files in the national layout, written by the tests and the screenshots: a few
// buildings of two provinces.
namespace PostalFixture {

// One building; the English and code fields are filler.
struct Building
{
    QString postalCode;
    QString province;
    QString district;
    QString township;
    QString road;
    QString underground;
    QString number; // "152" or "152-3"
    QString building;
    QString town;
    QString village;
    QString lot; // "737", "12-3" or "산 5"
    QString oldCode;
};

extern const QString kHeader;

QString line(const Building &b);
QList<Building> seoul();
QList<Building> chungbuk();
// A whole file in UTF-8: the header, the buildings, then the extra lines.
QByteArray text(const QList<Building> &rows, const QStringList &extra = {});

} // namespace PostalFixture

#pragma once

#include "AddressChoice.h"

#include <QList>

class Prompter;
class Stores;

// The postal-code directory (우편번호), read only: the road-name addresses imported from
// the national postcode files, and the rows of the older layout (시도, 구군, 동면, 번지)
// a store may still hold.
class PostalStore
{
public:
    enum class By { Town, PostalCode };

    // The most road-name rows one search lists.
    static constexpr int kRoadRows = 500;

    PostalStore(Stores &stores, Prompter &prompter);

    // By Town the typed text is a road name, a town or village, or a building name, each
    // optionally followed by a number ("테헤란로 152", "봉명리 12"); a building name of three
    // characters or more is also found inside longer names. Five or six digits are a code.
    // By PostalCode the text is a five-digit code or an old six-digit one. Road-name rows
    // come first in the order of the files, then the older rows whose 동면 (or code) contains
    // the text, by code. Empty after a message when the store cannot be read or the text is
    // too long to search for.
    QList<AddressChoice> search(By by, const QString &typed);

    static QString addressText(const QVariant &province, const QVariant &district,
                               const QVariant &town);

private:
    bool searchRoads(By by, const QString &typed, QList<AddressChoice> *found);
    bool searchOlder(By by, const QString &typed, QList<AddressChoice> *found);

    Stores &m_stores;
    Prompter &m_prompter;
};

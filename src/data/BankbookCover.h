#pragma once

#include <QString>

// What the bankbook's cover shows: the customer's vehicle and name and the shop.
struct BankbookCover
{
    QString vehicle; // 고객.차량번호
    QString model; // 고객.차량명
    QString name; // 고객.고객명
    QString shopName; // 사용자등록.사용자명
    QString shopPhone; // 사용자등록.전화번호
};

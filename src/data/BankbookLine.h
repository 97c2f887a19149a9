#pragma once

#include <QString>

// One service line as the bankbook prints it.
struct BankbookLine
{
    QString date; // 정비일자
    QString text; // 부품명
    qint64 amount = 0; // 판매금액
    qint64 mileage = 0; // 주행, 0 when not recorded
};

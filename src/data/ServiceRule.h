#pragma once

#include "ServiceDue.h"

#include <QString>
#include <QStringList>

// One row of 정비주기: a service the shop reminds its customers of, the lines that count as
// it and how often it is due.
struct ServiceRule
{
    qint64 code = 0; // 주기코드, 0 while not stored
    QString name; // 정비항목, as the lists show it ("엔진오일")
    // 부품코드 of the catalogue item; a line with a part code counts when it is this one.
    qint64 partCode = 0;
    // 검색어: words separated by ","; a line without a part code (or a rule without one)
    // counts when its text holds one of them. Blanks do not matter ("엔진 오일" = "엔진오일").
    QString keywords;
    ServiceInterval interval;
    bool active = true; // 사용

    // The words of keywords without their blanks, empty ones left out.
    QStringList words() const;
    // Whether a line of that text and part code (0: none) is this service.
    bool matches(const QString &text, qint64 linePartCode) const;
    // Something to look for and an interval to look with.
    bool isComplete() const;
};

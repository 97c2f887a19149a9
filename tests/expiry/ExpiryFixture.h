#pragma once

#include "TestShop.h"

#include <QString>

// A customer with the columns the expiry screens show and print.
struct ExpiryFixtureCustomer
{
    QString name;
    QString vehicle;
    QString insurance; // 보험만기
    QString inspection; // 검사만기
    QString mobile;
    QString home;
    QString postalCode;
    QString address;
};

// Inserts the customer with every other column filled as well, so that a change of one
// date can be seen to leave them alone; returns its key.
qint64 AddExpiryCustomer(TestShop &shop, const ExpiryFixtureCustomer &c);

// The shop of the expiry tests (the working date is 2005.12.31):
//   김철수  서울12가3456  보험 2005.12.31  검사 2006.01.15
//   이영희  경기34나5678  보험 2006.01.10  검사 2005.12.31
//   박민수  서울56다7890  보험 2005.12.30  검사 (none)
//   O'Neil  서울78라'12   보험 2006.01.31  검사 2006.02.01
//   최고    부산90마1234  (no dates)
//   강%     인천1%1바     보험 2006.01.01  검사 2006.01.01
void AddExpiryCustomers(TestShop &shop);

// Every column of a customer, "|"-joined, for comparing before and after.
QString CustomerRow(TestShop &shop, qint64 code);

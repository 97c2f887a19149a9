#pragma once

#include "DashboardFigures.h"

#include <QString>

// The names of the age groups of what customers owe, as the dashboard and the report show
// them.
inline QString AgeGroupName(int group)
{
    static const char *const names[ReceivableAges::kGroups]
            = {"30일 이내", "31~60일", "61~90일", "90일 초과"};
    return group >= 0 && group < ReceivableAges::kGroups ? QString::fromUtf8(names[group])
                                                         : QString();
}

#pragma once

#include "InquiryGrid.h"
#include "ReportCondition.h"
#include "ReportStore.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

class ReportRunner;

// What one print button of the inquiry hands the screen's report component: the template,
// the store, the conditions on the records and the formula values it sets. Values it leaves
// out keep what an earlier print from the screen put there; an invalid value gives the field
// back the template's own.
struct InquiryPrint
{
    QString templateName;
    ReportStore store = ReportStore::Base;
    QList<ReportCondition> conditions;
    QHash<QString, QVariant> values;
};

// The print buttons cmdp1 .. cmdp6 of the inquiry tabs: the search part (what the tab's kind
// and box ask for, "전체" for everything) and, on the tabs with a period, the date part.
class InquiryPrints
{
public:
    // The print of a tab from its boxes as they stand.
    static InquiryPrint request(InquiryTab tab, const InquirySearch &search);
    // The daily service list of Frm일자별정비현황 for a period.
    static InquiryPrint dailyList(const QString &from, const QString &to);

    // Hands a print's settings to the report component.
    static void apply(ReportRunner &runner, const InquiryPrint &print);
    // Hands a print to the report component and runs it to the preview window. False when
    // nothing was printed (the component has said why).
    static bool run(ReportRunner &runner, const InquiryPrint &print);
};

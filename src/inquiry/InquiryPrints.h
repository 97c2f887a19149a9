#pragma once

#include "InquiryGrid.h"

#include <QMap>
#include <QString>

class ReportRunner;

// What one print button of the inquiry hands the screen's report component: the template,
// its two data files, the record selection and the formula slots it sets. Slots it leaves
// out keep what an earlier print from the screen put there.
struct InquiryPrint
{
    QString reportFile;
    QString dataFile0;
    QString dataFile1;
    QString selection;
    QMap<int, QString> formulas; // slot -> "name = 'value'"
};

// The print buttons cmdp1 .. cmdp6 of the inquiry tabs: the search part (what the tab's kind
// and box ask for, "전체" for everything) and, on the tabs with a period, the date part.
class InquiryPrints
{
public:
    // The print of a tab from its boxes as they stand; basePath is the base store's file
    // (the receivables print names it for both data files).
    static InquiryPrint request(InquiryTab tab, const InquirySearch &search,
                                const QString &basePath);
    // The daily service list of Frm일자별정비현황 for a period.
    static InquiryPrint dailyList(const QString &from, const QString &to);

    // Hands a print to the report component and runs it to the preview window, in the order
    // the component expects. False when nothing was printed (the component has said why).
    static bool run(ReportRunner &runner, const InquiryPrint &print);

private:
    // Typed text placed between the quotes of a selection formula, and as a formula value.
    // Every typed text of the inquiry's prints passes here.
    static QString selectionText(const QString &typed);
    static QString formulaText(const QString &typed);
};

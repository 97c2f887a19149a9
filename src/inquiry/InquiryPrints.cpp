#include "InquiryPrints.h"

#include "FormulaText.h"
#include "ReportPreview.h"
#include "ReportRunner.h"

namespace {

const QString kAll = QStringLiteral("전체");
const QString kBaseFile = QStringLiteral("c:\\voz\\Dbs\\기초자료.mdb");
const QString kMaintenanceFile = QStringLiteral("c:\\voz\\Dbs\\정비내역.mdb");
const QString kServiceOnly = QStringLiteral("{정비내역.구분} = '1'");

QString reportFileOf(InquiryTab tab)
{
    switch (tab) {
    case InquiryTab::Receivables:
        return QStringLiteral("C:\\voz\\RPT\\고객미수현황.RPT");
    case InquiryTab::CustomerDays:
        return QStringLiteral("C:\\voz\\RPT\\고객판매현황.rpt");
    case InquiryTab::CustomerLines:
        return QStringLiteral("C:\\voz\\RPT\\고객정비내역.rpt");
    case InquiryTab::CompanyReceivables:
        return QStringLiteral("C:\\voz\\RPT\\회사미수현황.rpt");
    case InquiryTab::CompanyDays:
        return QStringLiteral("C:\\voz\\RPT\\회사판매현황.rpt");
    case InquiryTab::CompanyLines:
        return QStringLiteral("C:\\voz\\RPT\\회사정비내역.rpt");
    }
    return QString();
}

} // namespace

QString InquiryPrints::selectionText(const QString &typed)
{
    // Whatever was typed stays one value: its quotes can never end the quoted text.
    return FormulaText::inner(typed);
}

QString InquiryPrints::formulaText(const QString &typed)
{
    return FormulaText::inner(typed);
}

InquiryPrint InquiryPrints::request(InquiryTab tab, const InquirySearch &search,
                                    const QString &basePath)
{
    InquiryPrint p;
    p.reportFile = reportFileOf(tab);
    p.dataFile0 = kBaseFile;
    p.dataFile1 = kMaintenanceFile;
    const QString text = selectionText(search.text);
    const bool empty = search.text.isEmpty();
    const QString searched = empty ? kAll : formulaText(search.text);
    const QString nameFormula = QStringLiteral("Name = '") + searched + QLatin1Char('\'');
    const bool byVehicle = search.kind == SearchKind::Vehicle;
    const bool knownKind = byVehicle || search.kind == SearchKind::Name;
    QString &s = p.selection;
    bool dated = true;

    switch (tab) {
    case InquiryTab::Receivables:
        p.dataFile0 = basePath;
        p.dataFile1 = basePath;
        dated = false;
        if (byVehicle) {
            s = empty ? QStringLiteral(" {고객.차량번호} <> '' and {고객미수금.미수금} <> 0")
                      : QStringLiteral("{고객.차량번호} like '*") + text
                            + QStringLiteral("*' and {고객미수금.미수금} <> 0");
        } else if (knownKind) {
            s = empty ? QStringLiteral(" {고객.고객명} <>'' and {고객미수금.미수금} <> 0")
                      : QStringLiteral("{고객.고객명} like '") + text
                            + QStringLiteral("*' and {고객미수금.미수금} <> 0");
        }
        if (knownKind)
            p.formulas.insert(0, QStringLiteral("Type = '") + searched + QLatin1Char('\''));
        // No date of an earlier dated print reaches the receivables.
        p.formulas.insert(1, QString());
        p.formulas.insert(2, QString());
        break;
    case InquiryTab::CustomerDays:
    case InquiryTab::CustomerLines: {
        dated = knownKind;
        if (!knownKind)
            break;
        const QString column = SearchKinds::column(search.kind);
        if (!empty)
            s = QStringLiteral("{고객.%1} = '").arg(column) + text + QLatin1Char('\'');
        else if (!byVehicle && tab == InquiryTab::CustomerDays)
            s = QStringLiteral("{고객.고객명} <> ''");
        if (tab == InquiryTab::CustomerLines)
            s = s.isEmpty() ? kServiceOnly : s + QStringLiteral(" and ") + kServiceOnly;
        p.formulas.insert(0, nameFormula);
        break;
    }
    case InquiryTab::CompanyReceivables:
        p.dataFile1 = kBaseFile;
        dated = false;
        s = empty ? QStringLiteral("{고객.소속회사} <> ''  and {고객미수금.미수금} > 0")
                  : QStringLiteral("{고객.소속회사} = '") + text
                        + QStringLiteral("' and {고객미수금.미수금} > 0");
        p.formulas.insert(0, nameFormula);
        break;
    case InquiryTab::CompanyDays:
    case InquiryTab::CompanyLines:
        s = empty ? QStringLiteral("{고객.소속회사} <> ''")
                  : QStringLiteral("{고객.소속회사} = '") + text + QLatin1Char('\'');
        if (tab == InquiryTab::CompanyLines)
            s += QStringLiteral(" and ") + kServiceOnly;
        p.formulas.insert(0, nameFormula);
        break;
    }

    if (!dated)
        return p;
    // An empty date box adds no clause and leaves its formula as the earlier print set it.
    const auto addClause = [&s](const QString &clause) {
        if (!s.isEmpty())
            s += QStringLiteral(" and ");
        s += clause;
    };
    if (!search.from.isEmpty()) {
        addClause(QStringLiteral("{정비내역.정비일자} >= '") + selectionText(search.from)
                  + QLatin1Char('\''));
        p.formulas.insert(
                1, QStringLiteral("XDate = '") + formulaText(search.from) + QLatin1Char('\''));
    }
    if (!search.to.isEmpty()) {
        addClause(QStringLiteral("{정비내역.정비일자} <= '") + selectionText(search.to)
                  + QLatin1Char('\''));
        p.formulas.insert(2,
                          QStringLiteral("EDate = '") + formulaText(search.to) + QLatin1Char('\''));
    }
    return p;
}

InquiryPrint InquiryPrints::dailyList(const QString &from, const QString &to)
{
    InquiryPrint p;
    p.reportFile = QStringLiteral("C:\\voz\\RPT\\일자별정비현황.rpt");
    p.dataFile0 = kBaseFile;
    p.dataFile1 = kMaintenanceFile;
    p.selection = QStringLiteral("{정비내역.정비일자} >= '") + selectionText(from)
            + QStringLiteral("' AND {정비내역.정비일자} <= '") + selectionText(to)
            + QStringLiteral("' AND {정비내역.구분} = '1'");
    // The period for the heading of the list.
    p.formulas.insert(0, QStringLiteral("XDate = '") + formulaText(from) + QLatin1Char('\''));
    p.formulas.insert(1, QStringLiteral("EDate = '") + formulaText(to) + QLatin1Char('\''));
    return p;
}

bool InquiryPrints::run(ReportRunner &runner, const InquiryPrint &print)
{
    runner.SetReportFile(print.reportFile);
    runner.SetDataFile(0, print.dataFile0);
    runner.SetDataFile(1, print.dataFile1);
    for (auto it = print.formulas.cbegin(); it != print.formulas.cend(); ++it)
        runner.SetFormula(it.key(), it.value());
    runner.SetSelection(print.selection);
    runner.SetDestination(ReportRunner::ToPreview);
    return runner.RunReport();
}

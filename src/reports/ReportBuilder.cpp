/*
 * Turns one ReportRequest into pages through a fixed series of steps: clear the previous result,
 * find and read the template, map data-file paths to a store, parse the selection and sort keys,
 * gather formula values, get rows (handed in or loaded through ReportData), then run ReportLayout.
 * Each step stops at its first failure, fills error with a kind and a message for the user, and
 * returns false. Pages and rows are reset at the start, so after a failure pages() and rows() are
 * empty, while report() changes only once a template has been read.
 */
#include "ReportBuilder.h"

#include "DataContext.h"
#include "FormulaAssignment.h"
#include "ReportData.h"
#include "ReportError.h"
#include "ReportLayout.h"
#include "ReportMeasure.h"
#include "ReportRequest.h"
#include "SelectionFormula.h"
#include "Session.h"
#include "SortField.h"
#include "TemplateLocator.h"
#include "TemplateReader.h"

#include <QDate>

ReportBuilder::ReportBuilder(DataContext &context)
    : m_context(context)
{ }

// The template name of the path is compared exactly with three names; any other name, or an empty
// path, gives "".
QString ReportBuilder::storeOfDataFile(const QString &path)
{
    const QString name = TemplateLocator::templateName(path);
    if (name == QStringLiteral("기초자료"))
        return QStringLiteral("base");
    if (name == QStringLiteral("정비내역"))
        return QStringLiteral("maintenance");
    if (name == QStringLiteral("우편번호"))
        return QStringLiteral("postal");
    return QString();
}

// Fields of 사용자등록 are exempt because the layout gets that record separately through setShop. Every
// other field must be a column of the handed rows; otherwise nothing is taken and m_rows stays as
// it was.
bool ReportBuilder::takeRows(const ReportRows &rows, ReportError &error)
{
    // The shop's record comes from the store as always; everything else from the rows.
    for (const ReportField &f : m_report.fields()) {
        if (f.table.compare(QStringLiteral("사용자등록"), Qt::CaseInsensitive) != 0
            && rows.columnIndex(f) < 0) {
            error.set(ReportError::Data,
                      QStringLiteral("보고서 양식의 %1 이(가) 넘겨받은 자료에 없습니다.")
                              .arg(f.display()));
            return false;
        }
    }
    m_rows = rows;
    return true;
}

// Later inserts replace earlier ones under the same lower-case name, so the template's own values
// come first, then the request's formula texts, then request.values, which win. Blank texts are
// skipped and one malformed text fails the build. Names the template does not define are dropped.
// Example: a template formula Title = 'A' and the request text "title = 'B'" leave "title" -> "B".
bool ReportBuilder::readFormulas(const ReportRequest &request, QHash<QString, QString> &formulas,
                                 ReportError &error) const
{
    for (const ReportTemplate::Formula &f : m_report.formulas)
        formulas.insert(f.name.toLower(), f.value);
    for (auto it = request.formulas.begin(); it != request.formulas.end(); ++it) {
        if (it.value().trimmed().isEmpty())
            continue;
        QString why;
        const auto a = FormulaAssignment::parse(it.value(), &why);
        if (!a) {
            error.set(ReportError::Formula, why);
            return false;
        }
        // A name the template does not show is of no use to it, and no error.
        if (m_report.formula(a->name))
            formulas.insert(a->name.toLower(), a->value);
    }
    for (auto it = request.values.begin(); it != request.values.end(); ++it) {
        if (m_report.formula(it.key()))
            formulas.insert(it.key().toLower(), it.value().toString());
    }
    return true;
}

bool ReportBuilder::build(const ReportRequest &request, ReportError &error)
{
    // Reset first, so a failed build never leaves the last report's pages or rows visible.
    error.clear();
    m_pages = PageModel();
    m_rows = ReportRows();

    const TemplateLocator locator(m_context.session.paths.reportDir);
    // A non-empty template name takes precedence over the report file.
    const bool named = !request.templateName.isEmpty();
    const QString path
            = named ? locator.findName(request.templateName) : locator.find(request.reportFile);
    if (path.isEmpty()) {
        const QString wanted = named ? request.templateName : request.reportFile;
        error.set(ReportError::TemplateNotFound,
                  QStringLiteral("보고서 양식을 찾을 수 없습니다: %1\n(찾아본 곳: %2)")
                          .arg(wanted.isEmpty() ? QStringLiteral("(이름 없음)") : wanted,
                               locator.searchDirs().join(QStringLiteral(", "))));
        return false;
    }
    QString why;
    const auto report = TemplateReader::readFile(path, &why);
    if (!report) {
        error.set(ReportError::TemplateInvalid, why);
        return false;
    }
    m_report = *report;

    // The request's store holds unless a data file names the maintenance store; blank entries are
    // skipped because the check below requires non-blank text.
    ReportStore store = request.store;
    for (const QString &file : request.dataFiles) {
        const QString named = storeOfDataFile(file);
        if (!file.trimmed().isEmpty() && named.isEmpty()) {
            error.set(ReportError::DataFile,
                      QStringLiteral("알 수 없는 자료 화일입니다: %1").arg(file));
            return false;
        }
        if (named == QLatin1String("maintenance"))
            store = ReportStore::Maintenance;
    }

    const SelectionFormula selection = SelectionFormula::parse(request.selection);
    if (!selection.isValid()) {
        // The formula follows the reason, its beginning only when it is long (a pasted
        // search word can make it as long as a book): the message must fit the screen.
        const qsizetype kShown = 500;
        QString shown = request.selection;
        // The cut is at 500 UTF-16 units, or at 499 when the 500th is a high surrogate, so a
        // surrogate pair is never split. Example: an 800-unit formula is shown as its first 500
        // units and "…".
        if (shown.size() > kShown)
            shown = shown.left(kShown - (shown.at(kShown - 1).isHighSurrogate() ? 1 : 0))
                    + QStringLiteral("…");
        error.set(ReportError::Selection,
                  QStringLiteral("선택 조건을 읽을 수 없습니다: %1\n%2")
                          .arg(selection.error(), shown));
        return false;
    }
    QList<SortField> sort;
    // Parsed sort texts come first, then request.sort; the template's sort is used only when both
    // give nothing.
    for (const QString &text : request.sortFields) {
        if (text.trimmed().isEmpty())
            continue;
        const auto s = SortField::parse(text, &why);
        if (!s) {
            error.set(ReportError::Sort, why);
            return false;
        }
        sort << *s;
    }
    sort << request.sort;
    if (sort.isEmpty())
        sort = m_report.sort;

    QHash<QString, QString> formulas;
    if (!readFormulas(request, formulas, error))
        return false;

    // Built even when rows are handed in, because the shop record for the layout is read through
    // it.
    ReportData data(m_context.stores, m_context.prompter);
    // Three cases: rows handed in are checked and taken; a template that needs handed rows but got
    // none is an error; otherwise the records are read from the store.
    if (request.rows) {
        if (!takeRows(*request.rows, error))
            return false;
    } else if (m_report.givenRows) {
        error.set(ReportError::Data,
                  QStringLiteral("보고서 양식 %1 의 자료는 화면이 넘겨 주어야 합니다.")
                          .arg(m_report.from));
        return false;
    } else if (!data.load(m_report, store, selection, request.conditions, sort, m_rows, error)) {
        return false;
    }

    const ReportMeasure measure;
    ReportLayout layout(m_report, m_rows, measure);
    layout.setFormulas(formulas);
    layout.setShop(data.shopRecord());
    // The fixed date from setToday, otherwise today's date as yyyy.MM.dd.
    layout.setToday(m_today.isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"))
                                      : m_today);
    layout.setWorkDate(m_context.session.workDate);
    m_pages = layout.run();
    return true;
}

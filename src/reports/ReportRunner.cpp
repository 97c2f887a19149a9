/*
 * Collects a screen's report settings into one ReportRequest, and RunReport turns them into pages
 * with ReportBuilder before sending the pages to the preview window, the default printer or a PDF
 * file. Each setter only changes m_request or an output field, so settings last across runs until
 * set again. The destination and copy count fall back to the template's own values while the
 * screen has not set them. Every failure, from building or from output, goes through fail, which
 * keeps the error for lastError and shows it at most once.
 */
#include "ReportRunner.h"

#include "DataContext.h"
#include "Prompter.h"
#include "ReportBuilder.h"
#include "ReportOutput.h"
#include "ReportPreview.h"
#include "WaitCursor.h"

#include <QApplication>

ReportRunner::ReportRunner(DataContext &context, QWidget *parent)
    : m_context(context)
    , m_parent(parent)
{ }

void ReportRunner::setTemplate(const QString &name)
{
    // Naming a template forgets any template path, so whichever of setTemplate and SetReportFile
    // was called last decides the template.
    m_request.templateName = name;
    m_request.reportFile.clear();
}

void ReportRunner::setStore(ReportStore store)
{
    m_request.store = store;
}

void ReportRunner::setConditions(const QList<ReportCondition> &conditions)
{
    m_request.conditions = conditions;
}

void ReportRunner::setValue(const QString &name, const QVariant &value)
{
    // An invalid QVariant removes the entry, so the formula field shows the template's own value
    // again instead of a stale one.
    if (value.isValid())
        m_request.values.insert(name, value);
    else
        m_request.values.remove(name);
}

void ReportRunner::setSort(const QList<SortField> &keys)
{
    m_request.sort = keys;
}

void ReportRunner::SetReportFile(const QString &path)
{
    // Mirror of setTemplate: a path clears the typed name, so only one of the two ever stands.
    m_request.reportFile = path;
    m_request.templateName.clear();
}

void ReportRunner::SetDataFile(int index, const QString &path)
{
    m_request.dataFiles.insert(index, path);
}

void ReportRunner::SetFormula(int index, const QString &text)
{
    m_request.formulas.insert(index, text);
}

void ReportRunner::SetSortField(int index, const QString &text)
{
    m_request.sortFields.insert(index, text);
}

void ReportRunner::setRows(std::optional<ReportRows> rows)
{
    m_request.rows = std::move(rows);
}

void ReportRunner::SetSelection(const QString &text)
{
    m_request.selection = text;
}

void ReportRunner::SetDestination(int destination)
{
    m_destination = destination;
}

void ReportRunner::SetCopies(int copies)
{
    m_copies = copies;
}

void ReportRunner::SetPdfFile(const QString &path)
{
    m_pdfFile = path;
}

// Always returns false, so callers can write `return fail(...)`; the shown flag keeps an error
// that was already displayed from being shown a second time.
bool ReportRunner::fail(const ReportError &error)
{
    m_error = error;
    if (m_showErrors && !error.shown) {
        m_context.prompter.message(error.text, QStringLiteral("출력 오류"), MsgIcon::Warning);
        m_error.shown = true;
    }
    return false;
}

bool ReportRunner::RunReport()
{
    m_error.clear();
    // The cursor stays busy through building and output; each path that returns control to the
    // user releases it first, so a message box or the preview does not open under a busy cursor.
    WaitCursor wait;
    ReportBuilder builder(m_context);
    builder.setToday(m_today);
    ReportError error;
    if (!builder.build(m_request, error)) {
        wait.release();
        return fail(error);
    }
    // Pages are kept before output, so lastPages holds what was built even when printing or
    // writing the PDF then fails.
    m_pages = builder.pages();
    // m_destination is -1 until SetDestination is called, so the template decides; after
    // SetDestination(2) the report always goes to the PDF file.
    const int destination = m_destination >= 0 ? m_destination : builder.report().destination;
    // Any copy count of 0 or below falls back to the template's copies.
    const int copies = m_copies > 0 ? m_copies : builder.report().copies;

    QString why;
    switch (destination) {
    case ToPreview: {
        wait.release();
        // m_preview is a QPointer, so preview() turns null once the window deletes itself on
        // close.
        auto *preview = new ReportPreview(m_pages, m_context.prompter, copies, m_parent);
        m_preview = preview;
        preview->show();
        preview->raise();
        preview->activateWindow();
        return true;
    }
    case ToPrinter:
        if (ReportOutput::printToDefault(m_pages, copies, &why))
            return true;
        break;
    case ToPdf:
        // An empty PDF path fails with a message without trying to write anything.
        if (m_pdfFile.isEmpty())
            why = QStringLiteral("PDF 화일 이름이 없습니다.");
        else if (ReportOutput::writePdf(m_pages, m_pdfFile, &why))
            return true;
        break;
    default:
        // Any other number, for example 3, ends here and names itself in the message.
        why = QStringLiteral("알 수 없는 출력 대상입니다: %1").arg(destination);
        break;
    }
    wait.release();
    ReportError outputError;
    // Output failures are recorded with the Output kind, so a screen can tell them apart from
    // build failures in lastError.
    outputError.set(ReportError::Output, why);
    return fail(outputError);
}

/*
 * Records texts instead of printing them, counts pages and ended documents, and imitates two
 * failures: a text index from failAtText and a document number from refuseDocument. Either one
 * drops the current document's texts and sets m_failed. After that, pages, documents and texts are
 * ignored until clear().
 */
#include "RecordingPrintSurface.h"

void RecordingPrintSurface::newPage()
{
    if (!m_failed)
        ++m_page;
}

void RecordingPrintSurface::endDoc()
{
    if (m_failed)
        return;
    if (m_documents == m_refuse) {
        fail();
        return;
    }
    ++m_documents;
    m_page = 0;
}

void RecordingPrintSurface::clear()
{
    m_texts.clear();
    m_page = 0;
    m_documents = 0;
    m_drawn = 0;
    m_failAt = -1;
    m_refuse = -1;
    m_reason.clear();
    m_failed = false;
}

void RecordingPrintSurface::fail()
{
    m_failed = true;
    // A job the printer gave up on prints none of its pages.
    m_texts.removeIf([this](const Text &t) { return t.document == m_documents; });
}

void RecordingPrintSurface::drawText(double x, double y, const QString &text)
{
    if (m_failed)
        return;
    // m_drawn counts every drawText call, so index 3 fails the fourth text.
    if (m_drawn++ == m_failAt) {
        fail();
        return;
    }
    m_texts << Text {m_page, m_documents, x, y, text, fontFamily(), fontSize(), bold(), color()};
}

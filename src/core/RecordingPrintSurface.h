#pragma once

#include "PrintSurface.h"

#include <QList>

// Keeps what would have been printed, for tests and for checking a layout.
class RecordingPrintSurface : public PrintSurface
{
public:
    struct Text
    {
        int page = 0; // 0-based page within the current document
        int document = 0; // 0-based count of ended documents before this text
        double x = 0;
        double y = 0;
        QString text;
        QString family;
        double size = 0;
        bool bold = false;
        QColor color;
    };

    void newPage() override;
    void endDoc() override;
    bool hasError() const override { return m_failed; }
    QString errorText() const override { return m_failed ? m_reason : QString(); }

    // The printer gives up at the text of this index (0-based, over the whole recording):
    // that text and the rest of its unfinished document never reach the paper, and nothing
    // more is printed. A negative index never fails.
    void failAtText(int index) { m_failAt = index; }
    // The system does not take document n (0-based) when it ends, giving reason: none of its
    // pages reach the paper, and nothing more is printed.
    void refuseDocument(int document, const QString &reason)
    {
        m_refuse = document;
        m_reason = reason;
    }

    const QList<Text> &texts() const { return m_texts; }
    int pageCount() const { return m_page + 1; }
    int endedDocuments() const { return m_documents; }
    void clear();

protected:
    void drawText(double x, double y, const QString &text) override;

private:
    void fail();

    QList<Text> m_texts;
    int m_page = 0;
    int m_documents = 0;
    int m_drawn = 0;
    int m_failAt = -1;
    int m_refuse = -1;
    QString m_reason;
    bool m_failed = false;
};

#pragma once

#include "ChangeRow.h"

#include <QList>
#include <QString>

class PrintSurface;

// The change record's print-out on A4 paper: a title with the period and the choices, then
// each change with its time, PC, user, action, kind of record and key, and under it what each
// column was before and after. Pages break between changes where a change fits on one page.
class ChangeRecordSheet
{
public:
    explicit ChangeRecordSheet(PrintSurface &surface);

    // heading: the period and the choices, as the screen shows them. False when the surface
    // failed.
    bool print(const QString &heading, const QList<ChangeRow> &rows);

private:
    void startPage(const QString &heading, int page);
    void line(const QString &text, double indent = 0);

    PrintSurface &m_surface;
};

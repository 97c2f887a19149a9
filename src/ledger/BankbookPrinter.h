#pragma once

#include "BankbookCover.h"
#include "BankbookLine.h"

#include <QString>

class PrintSurface;

// The bankbook's page and where its texts go.
//
// A page has the line positions 0 to 32; 15, 16 and 17 lie in the fold of the book and are
// never printed, which leaves 30 lines a page. Line position n is printed
// (top margin + n + 3.2) / 6 inch below the top of the printable area, 240 twips a line.
// Across, the columns are half-width characters of the fixed-width font (column k starts
// k - 1 characters from the left edge), moved right by the left margin's columns.
class BankbookPrinter
{
public:
    static constexpr int kLastPosition = 32;
    static constexpr int kFoldFirst = 15;
    static constexpr int kFoldLast = 17;

    // Where the next line goes after one printed at position: 18 after 14 (over the fold),
    // 0 on a new page after the last position, the next position otherwise.
    static int nextPosition(int position);
    static bool isLastOnPage(int position) { return position >= kLastPosition; }
    // A stored position as a printable one: in the fold the first line below it, off the
    // page the top of a page.
    static int printablePosition(int stored);
    // The cover's name: every character followed by one space.
    static QString spacedName(const QString &name);

    explicit BankbookPrinter(PrintSurface &surface);

    void setMargins(int left, int top);
    int leftMargin() const { return m_left; }
    int topMargin() const { return m_top; }

    // The printer's base set-up, then the lines' font: 굴림체, 10 point, not bold, black.
    void setUp();
    // 통장줄인쇄: date, text, the amount when amounts is set, and the mileage.
    void 통장줄인쇄(int position, const BankbookLine &line, bool amounts);
    // 교환시기인쇄: the red line with the mileage of the next engine-oil change.
    void 교환시기인쇄(int position, const QString &date, qint64 mileage);
    // 표지인쇄: the customer's name, vehicle and the shop on the cover page.
    void 표지인쇄(const BankbookCover &cover);

private:
    double lineY(int position);
    void printAt(int column, double y, const QString &text);
    void printAtInches(int column, double inches, const QString &text);

    PrintSurface &m_surface;
    int m_left = 0;
    int m_top = 0;
};

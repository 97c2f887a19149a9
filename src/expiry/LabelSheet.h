#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class PrintSurface;

// What one address label shows.
struct AddressLabel
{
    QString postalCode;
    QString address;
    QString name;
};

// The sheet of address labels the expiry inquiry prints directly on the printer: two labels
// across and seven rows down, fourteen a page, with the cut lines between them.
//
// Positions are twips from the printable area's top-left corner, moved right and down by
// the direct-mail margins (character columns of 100 twips, lines of 1/6 inch). On label row
// r (0 to 6) of a page, the postal code is at y (8r + 2) x 225, the address at (8r + 4) x 225
// and the name followed by "  귀하" at (8r + 6) x 225; the left label's texts start at x 100
// (the name at 3600), the right label's at 5600 (the name at 9000). The cut lines are 64
// lines of 200 twips from the top: a dashed line, then seven times eight divider lines and a
// dashed line, so that every dashed line falls between two label rows (1800 twips apart).
class LabelSheet
{
public:
    static constexpr int kRowsPerPage = 7;
    static constexpr int kLabelsPerPage = 2 * kRowsPerPage;
    static constexpr double kStep = 225;
    static constexpr double kCutLineHeight = 200;
    static constexpr double kColumnTwips = 100; // a half-width character of the 10-point font
    static constexpr double kMarginLineTwips = 240; // 1/6 inch
    // An address longer than this many bytes (a Hangul syllable counts two) is broken into
    // two lines, the second one step lower, so that it stays on its own label.
    static constexpr int kAddressBytes = 46;

    explicit LabelSheet(PrintSurface &surface);

    // The direct-mail margins: left in character columns, top in lines of 1/6 inch.
    void setMargins(int leftColumns, int topLines);

    // The 64 texts of a page's cut lines, top to bottom.
    static QStringList cutLines();
    // An address as the label prints it: one line, or two broken at a blank.
    static QStringList addressLines(const QString &address);

    // NewPage: the cut lines of the current page, then the label font ("굴림", 10 point,
    // bold).
    void NewPage();
    // 라벨인쇄: every label in order, left then right, seven rows a page; a new page only
    // when labels remain. Ends the document. False when the printer refused it.
    bool 라벨인쇄(const QList<AddressLabel> &labels);

private:
    void printLabel(const AddressLabel &label, bool right, int row);
    void printAt(double x, double y, const QString &text);

    PrintSurface &m_surface;
    double m_left = 0;
    double m_top = 0;
};

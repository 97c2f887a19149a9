#pragma once

#include <QString>

// Korean telephone numbers written one way, whether they came with dashes, spaces, dots or
// brackets or as bare digits: "02-123-4567", "031-123-4567", "010-1234-5678", "1588-1234".
// A number a spreadsheet kept as a number, and so without its leading 0, gets it back.
// Text that is more than a number ("내선 12", "010-1234-5678 (부인)") stays as written.
class PhoneNumber
{
public:
    static QString normalise(const QString &text);
};

#pragma once

#include <QList>

class Prompter;
class QLineEdit;

// The date boxes a search or a print reads. Whatever starts the search (Enter, a button, its
// Alt key while the keyboard is still in a box), the boxes are read as leaving them with Enter
// leaves them: rewritten by NormDate. A box that holds no date stops the search with the usual
// message, so that nothing runs on a date the user did not mean.
namespace DateBoxes {

enum class Empty {
    Refused, // a period: an empty box is no date either
    Allowed, // a date that may be left open (a registration date not known)
};

// True with every box holding "yyyy.mm.dd" (or nothing, where allowed). False after the
// message, with the keyboard in the first box that holds no date and its text as typed,
// selected to be typed over.
bool take(Prompter &prompter, const QList<QLineEdit *> &boxes, Empty empty = Empty::Refused);

// The box selects its whole text each time it gets the keyboard, whatever moved it there (a
// click, Tab, a screen setting the focus after a look-up closed): a typed date replaces the
// date shown instead of being refused by the full box.
void selectOnFocus(QLineEdit *box);

// Leaving the box rewrites its text by NormDate ("" for what is no date), as a period's boxes
// do; a message box or another window coming to the front is no leaving.
void normalizeOnLeave(QLineEdit *box);

// "잘못된 날짜 형식입니다." over "정확한 날짜 형식을 입력하세요.", with the usual beep.
void showBadDate(Prompter &prompter);

} // namespace DateBoxes

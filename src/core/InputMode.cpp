/*
 * Switches a widget's text input between native-script and Latin entry: it sets or clears the
 * ImhPreferLatin hint, and on Windows also sets the native conversion bit of the window's IME.
 */
#include "InputMode.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWidget>

#ifdef Q_OS_WIN
#include <imm.h>
#include <qt_windows.h>
#endif

void SetHangulMode(QWidget *control, bool on)
{
    if (!control)
        return;
    Qt::InputMethodHints hints = control->inputMethodHints();
    if (on)
        hints &= ~Qt::ImhPreferLatin;
    else
        hints |= Qt::ImhPreferLatin;
    control->setInputMethodHints(hints);
    // The input method follows the focused widget, so only then must it reread the hints.
    if (control->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImHints);

#ifdef Q_OS_WIN
    const HWND window = reinterpret_cast<HWND>(control->window()->winId());
    if (HIMC context = ImmGetContext(window)) {
        DWORD conversion = 0;
        DWORD sentence = 0;
        // Reading the status first keeps every other conversion bit and the sentence mode
        // unchanged.
        ImmGetConversionStatus(context, &conversion, &sentence);
        if (on)
            conversion |= IME_CMODE_NATIVE;
        else
            conversion &= ~IME_CMODE_NATIVE;
        ImmSetConversionStatus(context, conversion, sentence);
        // Each ImmGetContext is paired with this release.
        ImmReleaseContext(window, context);
    }
#endif
}

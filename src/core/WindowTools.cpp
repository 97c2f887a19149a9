/*
 * These helpers act on the program's windows: closing every window but a named one, opening a path
 * or address with the desktop, taking away a window's close box, and running modal dialogs so the
 * keyboard returns where it was. ExecModal records the window and focus widget it handed back to
 * in two file-level QPointers. ModalOwner and the next ExecModal fall back on them while no window
 * is active yet. Because they are QPointers, a deleted widget reads as null instead of dangling.
 */
#include "WindowTools.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace {

// Where the last modal window gave the keyboard back to. Between two boxes the window manager
// may not have made that window active yet; the second box then belongs there as well.
QPointer<QWidget> g_returnWindow;
// The widget inside g_returnWindow that had the keyboard; it is only given focus again while it
// still belongs to that window.
QPointer<QWidget> g_returnFocus;

// Names compare without letter case, so "frmMain" matches "FRMMAIN".
bool sameName(const QWidget *w, const QString &name)
{
    return w->objectName().compare(name, Qt::CaseInsensitive) == 0;
}

// True when w itself, any window or MDI subwindow anywhere below it (findChildren searches
// recursively), or the content of such a subwindow carries the name. This is how the main window
// holding the kept screen survives.
bool holdsWindowNamed(const QWidget *w, const QString &name)
{
    if (sameName(w, name))
        return true;
    const auto children = w->findChildren<QWidget *>();
    for (const QWidget *child : children) {
        // Ordinary child widgets are not counted even when their name matches; only windows and
        // subwindows are.
        if (child->isWindow() || qobject_cast<const QMdiSubWindow *>(child)) {
            if (sameName(child, name))
                return true;
        }
        // The screen's own widget inside a subwindow may carry the name instead of the subwindow
        // frame, so both are checked.
        if (auto *sub = qobject_cast<const QMdiSubWindow *>(child);
            sub && sub->widget() && sameName(sub->widget(), name)) {
            return true;
        }
    }
    return false;
}

} // namespace

void UnloadAllBut(const QString &windowName)
{
    // An empty name closes nothing.
    if (windowName.isEmpty())
        return;
    // Windows are gathered first and closed afterwards, so the lists being walked do not change
    // under the loops. A widget deleted by an earlier close reads as null and is skipped.
    QList<QPointer<QWidget>> toClose;
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget *top : tops) {
        if (!top->isVisible())
            continue;
        const auto areas = top->findChildren<QMdiArea *>();
        for (QMdiArea *area : areas) {
            const auto subs = area->subWindowList();
            for (QMdiSubWindow *sub : subs) {
                const QWidget *content = sub->widget();
                // A subwindow is closed only when neither its frame nor its content has the name.
                if (!sameName(sub, windowName) && !(content && sameName(content, windowName)))
                    toClose << sub;
            }
        }
        // The top-level window closes unless it or something in it has the name.
        if (!holdsWindowNamed(top, windowName))
            toClose << top;
    }
    for (const QPointer<QWidget> &w : toClose) {
        if (w)
            w->close();
    }
}

void OpenByShell(QWidget *window, const QString &target)
{
    Q_UNUSED(window);
    // An existing path opens as a local file; anything else goes through fromUserInput, which
    // turns a bare host name into a web address.
    const QUrl url
            = QFileInfo::exists(target) ? QUrl::fromLocalFile(target) : QUrl::fromUserInput(target);
    QDesktopServices::openUrl(url);
}

void RemoveCloseMenu(QWidget *window)
{
    if (!window)
        return;
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowCloseButtonHint, false);
    // Shown again only if it was visible before, so a window not yet shown stays hidden.
    if (visible)
        window->show(); // changing the flags hides a window
}

QWidget *ModalOwner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    // The remembered window counts only while it still exists and is visible.
    if (g_returnWindow && g_returnWindow->isVisible())
        return g_returnWindow;
    return nullptr;
}

int ExecModal(QDialog &dialog)
{
    // Taken before exec(), because while the dialog runs the active window and focus widget are
    // the dialog's own.
    QPointer<QWidget> window = QApplication::activeWindow();
    QPointer<QWidget> focus = QApplication::focusWidget();
    // Between two boxes no window may be active yet, so the second box falls back to the pair the
    // first one restored.
    if (!window && g_returnWindow && g_returnWindow->isVisible()) {
        window = g_returnWindow;
        focus = g_returnFocus;
    }
    // The dialog is never returned to itself.
    if (window == &dialog)
        window = nullptr;
    const int result = dialog.exec();
    if (window && window->isVisible()) {
        window->activateWindow();
        window->raise();
        if (focus && focus->isVisible() && focus->window() == window)
            focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    // Stored even when null, so a modal with nowhere to return to clears the memory.
    g_returnWindow = window;
    g_returnFocus = focus;
    return result;
}

#pragma once

#include <QString>

class QDialog;
class QWidget;

// Closes every open window (top-level or child window of the main window's work area)
// whose name differs, ignoring letter case, from the given one. The window that holds the
// kept one stays open with it.
void UnloadAllBut(const QString &windowName);
// Opens a file or web address with the system's default program; the result is not
// examined.
void OpenByShell(QWidget *window, const QString &target);
// Leaves the window without a working close box; the program's own menu closes it.
void RemoveCloseMenu(QWidget *window);

// Runs a modal window and gives the window that was active before it, and the field or cell
// that had the keyboard, the keyboard again, so the user types on where they were, whether
// or not a window manager does that. A box that follows another box at once (before the
// window manager has made the window active again) belongs to the same window and field.
int ExecModal(QDialog &dialog);
// The window a message box or notice opens over: the active modal window, else the active
// window, else the window the last modal window gave the keyboard back to.
QWidget *ModalOwner();

#pragma once

#include "Prompter.h"

#include <functional>

class QDialog;
class QWidget;

// The application's prompter: real message boxes over the active window.
class QtPrompter : public Prompter
{
public:
    void beep() override;
    void message(const QString &text, const QString &title, MsgIcon icon) override;
    bool question(const QString &text, const QString &title, bool defaultYes) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &initial) override;
    std::optional<QString> inputPassword(const QString &prompt, const QString &title) override;
    void notice(const QString &text) override;

    // The shell installs its own notice window; until then a plain one is used.
    void setNoticeHandler(std::function<void(const QString &)> handler);

    // The title a box shows: the one asked for, or where none (or only the program's Latin
    // name) was given, the title of the screen the box opens over.
    static QString titleFor(const QString &asked, const QString &applicationTitle,
                            const QWidget *owner);
    // Widens a box so that the window manager does not cut its title.
    static void fitTitle(QDialog &box);

private:
    static QWidget *parentWindow();
    QString titleOf(const QString &asked) const;
    std::function<void(const QString &)> m_noticeHandler;
};

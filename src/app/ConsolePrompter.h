#pragma once

#include "Prompter.h"

// The prompter of a start without a user (--smoke): every text goes to the error output,
// nothing is ever answered yes, and anything but a piece of information marks the start as
// failed.
class ConsolePrompter : public Prompter
{
public:
    void beep() override { }
    void message(const QString &text, const QString &title, MsgIcon icon) override;
    bool question(const QString &text, const QString &title, bool defaultYes) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &initial) override;
    void notice(const QString &text) override;

    bool failed() const { return m_failed; }

private:
    void write(const QString &text) const;

    bool m_failed = false;
};

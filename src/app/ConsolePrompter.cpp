#include "ConsolePrompter.h"

#include <QTextStream>

void ConsolePrompter::message(const QString &text, const QString &title, MsgIcon icon)
{
    // Errors come as plain boxes too; only a piece of information lets the start go on.
    if (icon != MsgIcon::Information)
        m_failed = true;
    write(text);
}

bool ConsolePrompter::question(const QString &text, const QString &title, bool defaultYes)
{
    // Nobody is there to answer: whatever asked would have stopped a real start.
    m_failed = true;
    write(text);
    return false;
}

std::optional<QString> ConsolePrompter::input(const QString &prompt, const QString &title,
                                              const QString &initial)
{
    m_failed = true;
    write(prompt);
    return std::nullopt;
}

void ConsolePrompter::notice(const QString &text)
{
    write(text);
}

void ConsolePrompter::write(const QString &text) const
{
    QTextStream(stderr) << text << Qt::endl;
}

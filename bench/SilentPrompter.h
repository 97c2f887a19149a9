/*
 * Every Prompter call does nothing: question always answers false and input gives no value. A
 * benchmark therefore never waits for a user.
 */
#pragma once

#include "Prompter.h"

// Benchmarks answer nothing and show nothing.
class SilentPrompter : public Prompter
{
public:
    void beep() override { }
    void message(const QString &, const QString &, MsgIcon) override { }
    bool question(const QString &, const QString &, bool) override { return false; }
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    void notice(const QString &) override { }
};

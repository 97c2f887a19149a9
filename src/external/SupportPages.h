#pragma once

#include <QString>

#include <functional>

class Prompter;

// The maker's customer-support and remote-support web pages, opened in the default browser
// after a question.
class SupportPages
{
public:
    // Hands an address to the default browser; false when none took it.
    using Opener = std::function<bool(const QString &address)>;

    // opener empty: the system's default program for web addresses.
    explicit SupportPages(Prompter &prompter, Opener opener = {});

    static QString supportAddress();
    static QString remoteSupportAddress();

    // Both answer whether the page was handed to the browser.
    bool OpenSupportPage();
    bool OpenRemoteSupport();

private:
    bool open(const QString &question, const QString &address);

    Prompter &m_prompter;
    Opener m_opener;
};

#pragma once

#include "ServerSettings.h"

#include <QString>

// Whether the shop's server answers with the given settings, and if not, why, in a sentence
// a shop's staff can act on: the server not found, the login refused, no such database.
// The reasons are found by trying (the address, then the server's own database), not from
// the server's words, which come in whatever language the server speaks.
class ServerCheck
{
public:
    enum class Result { Reached, NotFound, LoginRefused, NoDatabase, Other };

    struct Outcome
    {
        Result result = Result::Other;
        QString message; // Korean; empty when reached
        QString detail; // the driver's own words, for the support staff
        bool reached() const { return result == Result::Reached; }
    };

    static Outcome check(const ServerSettings &server);
    static QString message(Result result, const ServerSettings &server);
};

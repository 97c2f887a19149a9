#pragma once

#include "CustomerImport.h"
#include "ServerSettings.h"

#include <QString>

#include <optional>

class QTextStream;
class Settings;
struct DataPaths;

// torvik --import-customers FILE [--mapping LIST] [--duplicates CHOICE]: imports a customer
// list into the shop without any window, printing what it does. The columns are assigned by
// the list given (ImportMapping::parse), else as the last import assigned them, else as
// their headers say. Answers the exit code: 0 imported, 1 nothing imported (the shop is as
// it was), 2 a wrong option.
class CustomerImportCommand
{
public:
    struct Request
    {
        QString file;
        QString mapping; // empty: remembered or guessed
        QString duplicates; // empty: skip
        std::optional<ServerSettings> server;
    };

    static int run(const Request &request, const DataPaths &paths, Settings &settings,
                   QTextStream &out, QTextStream &err);
    // "건너뛰기"/"skip", "채우기"/"fill", "추가"/"add"; nullopt for anything else.
    static std::optional<DuplicateChoice> choice(const QString &text);
};

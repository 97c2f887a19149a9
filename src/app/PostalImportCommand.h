#pragma once

#include "ServerSettings.h"

#include <optional>

class Prompter;
class QTextStream;
struct DataPaths;

// torvik --import-postal PATH [--server ADDRESS]: loads the national postcode files of PATH
// (a folder, a zip or a text file) into the postal store of the data folder, or of the
// server, printing the progress and the summary. Answers the exit code: 0 imported, 1 not
// (the previous addresses are kept), 2 a wrong address.
class PostalImportCommand
{
public:
    static int run(const QString &path, const std::optional<ServerSettings> &server,
                   const DataPaths &paths, Prompter &prompter, QTextStream &out, QTextStream &err);
};

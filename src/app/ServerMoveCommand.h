#pragma once

#include "ShopMove.h"

#include <QString>

class QTextStream;
class Settings;
struct DataPaths;

// torvik --move-to-server ADDRESS [--replace]: moves the shop of the data folder to the
// server (ShopMove), printing where it is, and sets this PC to the server only when every
// row was copied and compared. The data folder is held meanwhile, so that no program writes
// the files while they are copied. A shop on the server is replaced only with --replace and
// after beforeReplace backed it up. Answers the exit code: 0 moved, 1 not moved, 2 a wrong
// address.
class ServerMoveCommand
{
public:
    static int run(const QString &address, bool replace, const DataPaths &paths, Settings &settings,
                   const ShopMove::BeforeReplace &beforeReplace, QTextStream &out,
                   QTextStream &err);
};

#pragma once

#include "ShopMove.h"

#include <QString>

class Settings;

// Before the move to the server replaces a shop already there, the backup tool backs that
// server's database up into this shop's backup folder: the same verified archive as any
// server backup, so the replaced shop can be restored. The move waits for it and does not
// replace anything when the backup fails.
class ReplaceBackup
{
public:
    // The tool beside the program, writing into folder.
    static ShopMove::BeforeReplace hook(const QString &toolPath, const QString &folder);
    // The same for the program that is running: its tool and the shop's backup folder as
    // the tool's settings give it for the data folder dbsDir.
    static ShopMove::BeforeReplace forProgram(Settings &settings, const QString &dbsDir);
};

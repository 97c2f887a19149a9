#pragma once

#include "PrintQueue.h"

// The print queues of CUPS (the system's printing on Linux). Every call into libcups is here.
class CupsPrintQueue : public PrintQueue
{
public:
    Readiness readiness(const QString &printer) override;
    bool takesFiles() const override { return true; }
    Outcome submit(const QPrinter &printer, const QString &file) override;
};

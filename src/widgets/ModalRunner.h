#pragma once

#include "WindowTools.h"

#include <QDialog>

#include <functional>

// How the application's modal windows are run. The application runs them with exec();
// tests of the real windows hand in a runner that drives each window instead, so that no
// test waits in a modal loop.
using ModalRunner = std::function<int(QDialog &dialog)>;

inline ModalRunner execModal()
{
    return [](QDialog &dialog) {
        return ExecModal(dialog);
    };
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

// The one Qt application of the benchmark program, on the offscreen platform
// unless QT_QPA_PLATFORM says otherwise: made by the first benchmark of the
// windows or the picture that runs, ended by main when every benchmark has
// run (a QApplication left to the program's exit crashes in Qt's own
// clean-up, which has already gone by then).

#include <QApplication>

#include <memory>

namespace jaderna::bench {

inline std::unique_ptr<QApplication>& QtAplikaceDrzak()
{
    static std::unique_ptr<QApplication> app;
    return app;
}

inline QApplication& QtAplikace()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nazev[] = "jaderna-bench";
    static char* argv[] = {nazev, nullptr};
    auto& app = QtAplikaceDrzak();
    if (!app)
        app = std::make_unique<QApplication>(argc, argv);
    return *app;
}

inline void UkonciQtAplikaci() { QtAplikaceDrzak().reset(); }

} // namespace jaderna::bench

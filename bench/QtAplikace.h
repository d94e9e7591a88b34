#pragma once

// The one Qt application of the benchmark program, on the offscreen platform
// unless QT_QPA_PLATFORM says otherwise: made by the first benchmark of the
// windows or the picture that runs, kept until the program ends.

#include <QApplication>

namespace jaderna::bench {

inline QApplication& QtAplikace()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nazev[] = "jaderna-bench";
    static char* argv[] = {nazev, nullptr};
    static QApplication app(argc, argv);
    return app;
}

} // namespace jaderna::bench

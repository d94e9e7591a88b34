// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace jaderna {

// Moves a window that lives inside the console (a child widget) when its
// handle, a title strip, is dragged with the left button: the window
// follows the pointer, kept within its parent, and comes to the front at the
// press when `raise` is set. Made as a child of the window; installs itself
// on the handle.
class TPresunOkna : public QObject {
public:
    TPresunOkna(QWidget& okno, QWidget& drzadlo, bool raise = true);

    // Off: presses on the handle pass on untouched (a window of its own is
    // moved by the window system).
    void SetEnabled(bool enabled) { enabled_ = enabled; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& okno_;
    QPoint dragOffset_;
    bool dragging_ = false;
    bool enabled_ = true;
    bool raise_ = true;
};

} // namespace jaderna

// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/widgets/Presun.h"

#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace jaderna {

// Owned by the window, so the filter is deleted together with it.
TPresunOkna::TPresunOkna(QWidget& okno, QWidget& drzadlo, bool raise)
    : QObject(&okno), okno_(okno), raise_(raise)
{
    drzadlo.installEventFilter(this);
}

bool TPresunOkna::eventFilter(QObject* watched, QEvent* event)
{
    // While turned off, every event, releases included, goes on untouched and dragging_ keeps its
    // value.
    if (!enabled_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() != Qt::LeftButton)
            break;
        dragging_ = true;
        // A global pointer position minus the window's position in its parent. The offset stays
        // fixed for the drag: a window at (100, 50) pressed at global (130, 60) keeps (30, 10).
        dragOffset_ = m->globalPosition().toPoint() - okno_.pos();
        if (raise_)
            okno_.raise();
        // The press is consumed, so the handle itself never sees it.
        return true;
    }
    case QEvent::MouseMove:
        if (dragging_) {
            auto* m = static_cast<QMouseEvent*>(event);
            QPoint to = m->globalPosition().toPoint() - dragOffset_;
            if (QWidget* p = okno_.parentWidget()) {
                // max(0, ...) keeps the upper bound of std::clamp no lower than 0, so a window
                // larger than its parent sticks at 0 instead of giving clamp reversed bounds.
                to.setX(std::clamp(to.x(), 0, std::max(0, p->width() - okno_.width())));
                to.setY(std::clamp(to.y(), 0, std::max(0, p->height() - okno_.height())));
            }
            okno_.move(to);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // Any button's release ends the drag and still passes on.
        dragging_ = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace jaderna

// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/widgets/FitText.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace jaderna {

namespace {

// The room the label gives its text: inside its frame and margin, less its
// indent at the side it is aligned to, and a few pixels off the other edge.
QRect Room(const QLabel& label)
{
    constexpr int kOdOkraje = 3;
    const int indent = std::max(label.indent(), 0);
    QRect r = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    if (label.alignment() & Qt::AlignRight)
        r.adjust(kOdOkraje, 0, -indent, 0);
    else
        r.adjust(indent, 0, -kOdOkraje, 0);
    return r;
}

} // namespace

bool FitText(QLabel& label, const QString& text, const TextSizes& sizes)
{
    const QRect room = Room(label);
    QFont font = label.font();
    const auto use = [&](int px, bool wrap, const QString& shown) {
        font.setPixelSize(px);
        label.setFont(font);
        label.setWordWrap(wrap);
        label.setText(shown);
    };
    for (int px = sizes.largest; px >= sizes.smallestOneLine; --px) {
        font.setPixelSize(px);
        if (QFontMetrics(font).horizontalAdvance(text) <= room.width()) {
            use(px, false, text);
            return true;
        }
    }
    for (int px = sizes.smallestOneLine - 1; px >= sizes.smallest; --px) {
        font.setPixelSize(px);
        const QRect need = QFontMetrics(font).boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft, text);
        if (need.height() <= room.height() && need.width() <= room.width()) {
            use(px, true, text);
            return true;
        }
    }
    font.setPixelSize(sizes.smallestOneLine);
    use(sizes.smallestOneLine, false, QFontMetrics(font).elidedText(text, Qt::ElideRight, room.width()));
    return false;
}

} // namespace jaderna

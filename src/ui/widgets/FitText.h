// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QString>

class QLabel;

namespace jaderna {

// The sizes a label's text may take, in pixels of its font.
struct TextSizes {
    int largest;         // on one line, when it fits
    int smallestOneLine; // the smallest on one line before it wraps
    int smallest;        // the smallest wrapped; below it the text is cut short
};

// Sets `text` into the label in the largest size at which it fits whole
// (the label's font otherwise): on one line if it can, else wrapped at
// blanks within the label's height. A text that fits in no size is cut
// short with "…" on one line. Returns whether it shows whole.
bool FitText(QLabel& label, const QString& text, const TextSizes& sizes);

} // namespace jaderna

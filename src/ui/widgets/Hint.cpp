// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/widgets/Hint.h"

#include "console/Hinty.h"

namespace jaderna {

QString TextHintu(const std::string& text)
{
    // The wrapping rule breaks with CR LF; a tool tip breaks at LF.
    QString hint = QString::fromStdString(ZalomHint(text));
    hint.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return hint;
}

} // namespace jaderna

// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "app/Napovedy.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QToolTip>

namespace jaderna {

namespace {

constexpr int kProdlevaNapovedy = 750; // ms the pointer rests before a hint shows

// The platform's style with our hint delay.
class StylNapoved : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return kProdlevaNapovedy;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void NastavNapovedy(QApplication& app)
{
    app.setStyle(new StylNapoved); // the application takes ownership
    QPalette napoveda = QToolTip::palette();
    napoveda.setColor(QPalette::ToolTipBase, QColor(255, 255, 0));
    napoveda.setColor(QPalette::ToolTipText, QColor(0, 0, 0));
    QToolTip::setPalette(napoveda);
}

} // namespace jaderna

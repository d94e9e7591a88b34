// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "app/Napovedy.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

namespace jaderna {

namespace {

// The platform's style with our hint delays. Qt waits the wake-up delay
// before a hint, except within the "fall asleep" time after one was shown,
// when it waits a fixed 20 ms; with no fall-asleep time it always asks for
// the wake-up delay, which is short while a hint is still up (the pointer
// moved on to a neighbour).
class StylNapoved : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return QToolTip::isVisible() ? kProdlevaSouseda : kProdlevaNapovedy;
        if (hint == SH_ToolTip_FallAsleepDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Gives every widget that is about to show its hint the program's hint
// duration, unless it has one of its own.
class TrvaniNapoved : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->toolTipDuration() < 0)
                w->setToolTipDuration(kTrvaniNapovedy);
        }
        return false;
    }
};

} // namespace

void NastavNapovedy(QApplication& app)
{
    app.setStyle(new StylNapoved); // the application takes ownership
    app.installEventFilter(new TrvaniNapoved(&app));
    QPalette napoveda = QToolTip::palette();
    napoveda.setColor(QPalette::ToolTipBase, QColor(255, 255, 0));
    napoveda.setColor(QPalette::ToolTipText, QColor(0, 0, 0));
    QToolTip::setPalette(napoveda);
}

} // namespace jaderna

/*
 * Draws LEDs as small filled circles. BarvaLed chooses the fill: grey whenever the widget is
 * disabled, lit or not; otherwise a bright or dark shade of the colour. KresliLed draws that fill
 * as an 11 x 11 ellipse with a black outline. TLED keeps a fixed size and repaints at once on a
 * real change before it calls OnChange. TLEDLabel lifts the fixed size and places the LED and its
 * caption according to the alignment.
 */
#include "ui/LED.h"

#include <QPainter>

namespace jaderna {

namespace {

QColor BarvaLed(LedColor c, bool lit, bool enabled)
{
    if (!enabled)
        return QColor(128, 128, 128);
    switch (c) {
    case LedColor::lcRed: return lit ? QColor(255, 40, 40) : QColor(96, 0, 0);
    case LedColor::lcGreen: return lit ? QColor(40, 255, 40) : QColor(0, 80, 0);
    case LedColor::lcYellow: return lit ? QColor(255, 240, 40) : QColor(96, 88, 0);
    }
    // Reached only for a value outside the three enumerators.
    return Qt::black;
}

void KresliLed(QPainter& p, QPoint at, LedColor c, bool lit, bool enabled)
{
    p.setPen(Qt::black);
    p.setBrush(BarvaLed(c, lit, enabled));
    p.drawEllipse(QRect(at, QSize(11, 11)));
}

} // namespace

TLED::TLED(QWidget* parent, LedColor color) : QWidget(parent), color_(color)
{
    setFixedSize(12, 13);
}

void TLED::SetLit(bool lit)
{
    // An unchanged value returns early, so OnChange fires only on a real change.
    if (lit == lit_)
        return;
    lit_ = lit;
    // repaint paints at once instead of queuing, so the new state is already on screen when
    // OnChange runs.
    repaint();
    if (OnChange)
        OnChange();
}

void TLED::SetColor(LedColor color)
{
    if (color == color_)
        return;
    color_ = color;
    repaint();
    if (OnChange)
        OnChange();
}

void TLED::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    KresliLed(p, QPoint(0, 1), color_, lit_, isEnabled());
}

TLEDLabel::TLEDLabel(QWidget* parent, LedColor color) : TLED(parent, color)
{
    // Lifts the fixed 12 x 13 size that the TLED constructor set, so the label can be sized
    // freely; it starts at 97 x 17.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(97, 17);
}

void TLEDLabel::SetCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void TLEDLabel::SetAlignment(LedAlignment alignment)
{
    alignment_ = alignment;
    update();
}

void TLEDLabel::SetTransparent(bool transparent)
{
    transparent_ = transparent;
    update();
}

void TLEDLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int w = width();
    const int h = height();
    QPoint led;
    QRect text;
    int flags = Qt::AlignLeft | Qt::AlignVCenter;
    switch (alignment_) {
    // For caLeft the caption is on the left and the LED at the right edge, with a 3-pixel gap. At
    // 97 x 17 the LED sits at (85, 2) and the text fills x 0..81.
    case LedAlignment::caLeft: led = {w - 12, (h - 13) / 2}; text = QRect(0, 0, w - 15, h); break;
    case LedAlignment::caRight: led = {0, (h - 13) / 2}; text = QRect(15, 0, w - 15, h); break;
    // For caTop the caption sits above the LED, bottom-aligned in the area above it; the LED is
    // centred at the bottom.
    case LedAlignment::caTop:
        led = {(w - 12) / 2, h - 13};
        text = QRect(0, 0, w, h - 16);
        flags = Qt::AlignHCenter | Qt::AlignBottom;
        break;
    case LedAlignment::caBottom:
        led = {(w - 12) / 2, 0};
        text = QRect(0, 16, w, h - 16);
        flags = Qt::AlignHCenter | Qt::AlignTop;
        break;
    }
    // The extra pixel down matches TLED's own drawing offset.
    KresliLed(p, led + QPoint(0, 1), Color(), Lit(), isEnabled());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(text, flags, caption_);
}

} // namespace jaderna

/*
 * Draws a button as a filled ellipse, with a black outline unless it is flat, and its text centred
 * on it. hitButton limits presses to the inscribed ellipse. The enter and leave handlers run the
 * base class first and then emit their signals.
 */
#include "ui/OvalBtn.h"

#include <QPainter>

namespace jaderna {

TOvalButton::TOvalButton(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void TOvalButton::SetColor(const QColor& color)
{
    color_ = color;
    update();
}

void TOvalButton::SetFlat(bool flat)
{
    flat_ = flat;
    update();
}

void TOvalButton::SetGlyph(const QPixmap& glyph)
{
    glyph_ = glyph;
    update();
}

void TOvalButton::SetCaptionColor(const QColor& color)
{
    captionColor_ = color;
    update();
}

bool TOvalButton::hitButton(const QPoint& pos) const
{
    // Inside the ellipse inscribed in the bounds.
    const double a = width() / 2.0;
    const double b = height() / 2.0;
    // The pixel centre is tested. At 100 x 40, pixel (0, 20) gives about 0.98, which is inside,
    // while pixel (0, 0) gives about 1.93, which is outside.
    const double dx = (pos.x() + 0.5 - a) / a;
    const double dy = (pos.y() + 0.5 - b) / b;
    return dx * dx + dy * dy <= 1.0;
}

void TOvalButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(flat_ ? Qt::NoPen : QPen(Qt::black));
    p.setBrush(color_);
    // Shrinking the rectangle by one pixel keeps the right and bottom of the outline inside the
    // widget.
    p.drawEllipse(rect().adjusted(0, 0, -1, -1));
    p.setPen(captionColor_);
    p.drawText(rect(), Qt::AlignCenter, text());
}

void TOvalButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    emit mouseEntered();
}

void TOvalButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    emit mouseLeft();
}

} // namespace jaderna

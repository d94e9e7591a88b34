// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/widgets/OvalBtn.h"

#include <QBitmap>
#include <QPainter>

#include <algorithm>

namespace jaderna {

namespace {

// Cells of a glyph with several pictures.
constexpr int kBunkaZakazana = 1;
// Index 2, the third cell, is used while the button is held down, but only when the glyph has at
// least three cells; kBunkaZakazana (index 1) serves a disabled button instead.
constexpr int kBunkaStisknuta = 2;

// The edge colours, laid over any face colour.
const QColor kSvetlaHrana(255, 255, 255, 200);
// Both edge colours are partly transparent, so the same two arcs tint any face colour: light upper
// left and dark lower right when raised, the two swapped while held down.
const QColor kTmavaHrana(0, 0, 0, 130);

} // namespace

// The cursor and the non-checkable state are set once here; the setters below each only store
// their value and schedule a repaint.
TOvalButton::TOvalButton(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Not checkable, so every click springs back, in line with GroupIndex() always returning 0.
    setCheckable(false);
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

void TOvalButton::SetTransparent(bool transparent)
{
    transparent_ = transparent;
    update();
}

void TOvalButton::SetGlyph(const QPixmap& glyph, int numGlyphs)
{
    glyph_ = glyph;
    // Clamped to at least 1 because Bunka and Rozvrzeni divide the glyph's width by it: 0 or -3
    // cells both count as one.
    numGlyphs_ = std::max(1, numGlyphs);
    const QImage img = glyph_.toImage();
    // A null glyph yields an invalid colour, which SetTransparentColor takes as "no mask". Any
    // colour set earlier is replaced here, so SetTransparentColor has to be called after SetGlyph
    // to take effect.
    transparentColor_ = img.isNull() ? QColor() : img.pixelColor(0, img.height() - 1);
    SetTransparentColor(transparentColor_);
}

void TOvalButton::SetTransparentColor(const QColor& color)
{
    transparentColor_ = color;
    // The mask is built again from the unmasked glyph_ each time, so a new colour replaces the old
    // mask instead of adding to it.
    maskedGlyph_ = glyph_;
    // A fully transparent colour is left out already.
    if (!maskedGlyph_.isNull() && color.isValid() && color.alpha() == 255)
        maskedGlyph_.setMask(maskedGlyph_.createMaskFromColor(color, Qt::MaskInColor));
    update();
}

void TOvalButton::SetLayout(ButtonLayout layout)
{
    layout_ = layout;
    update();
}

void TOvalButton::SetMargin(int margin)
{
    margin_ = margin;
    update();
}

void TOvalButton::SetSpacing(int spacing)
{
    spacing_ = spacing;
    update();
}

void TOvalButton::SetCaptionColor(const QColor& color)
{
    captionColor_ = color;
    update();
}

QPixmap TOvalButton::Bunka() const
{
    if (maskedGlyph_.isNull())
        return {};
    // Integer cell width: a 64-pixel strip of 4 cells gives 16 each, and any leftover columns on
    // the right are never shown.
    const int w = maskedGlyph_.width() / numGlyphs_;
    int n = 0;
    // Disabled is checked before held down, and a cell the strip lacks falls back to cell 0: a
    // 2-cell glyph held down still shows cell 0.
    if (!isEnabled() && numGlyphs_ > kBunkaZakazana)
        n = kBunkaZakazana;
    else if (isDown() && numGlyphs_ > kBunkaStisknuta)
        n = kBunkaStisknuta;
    return maskedGlyph_.copy(n * w, 0, w, maskedGlyph_.height());
}

// Glyph and caption as on a picture button: laid along the axis of Layout,
// Margin from the edge (or centred together when -1), Spacing between them
// (or spread evenly when -1), centred across that axis.
void TOvalButton::Rozvrzeni(QRect& glyph, QRect& caption) const
{
    // Only one cell counts for the layout, not the whole strip.
    const QSize g = maskedGlyph_.isNull()
                        ? QSize(0, 0)
                        : QSize(maskedGlyph_.width() / numGlyphs_, maskedGlyph_.height());
    const QFontMetrics fm(font());
    // An empty caption measures 0 x 0, which also cancels the spacing below.
    const QSize t = text().isEmpty() ? QSize(0, 0) : QSize(fm.horizontalAdvance(text()), fm.height());
    // Left and right lay the parts along the width; top and bottom lay them along the height, and
    // the other axis only centres.
    const bool vodorovne = layout_ == ButtonLayout::blGlyphLeft || layout_ == ButtonLayout::blGlyphRight;
    const int rozsah = vodorovne ? width() : height();
    const int gd = vodorovne ? g.width() : g.height();
    const int td = vodorovne ? t.width() : t.height();

    int spacing = spacing_;
    int margin = margin_;
    // With only a glyph or only a caption there is nothing to space, so the spacing is 0 even when
    // it is -1, and a lone part centres through the margin formula.
    if (g.isEmpty() || t.isEmpty())
        spacing = 0;
    if (margin == -1) {
        if (spacing == -1) {
            // Both -1: three equal gaps. Width 80, glyph 16 and caption 30 give (80-16-30)/3 = 11,
            // so the glyph starts at 11 and the caption at 38.
            spacing = (rozsah - gd - td) / 3;
            margin = spacing;
        } else {
            // Centred together: 80 wide, glyph 16, spacing 4 and caption 30 give (80-50+1)/2 = 15;
            // the +1 rounds an odd remainder up.
            margin = (rozsah - (gd + spacing + td) + 1) / 2;
        }
    } else if (spacing == -1) {
        // The space left after margin, glyph and caption is split between the spacing and the far
        // edge.
        spacing = (rozsah - (margin + gd) - td) / 2;
    }

    int gPos = 0;
    int tPos = 0;
    switch (layout_) {
    case ButtonLayout::blGlyphLeft:
    case ButtonLayout::blGlyphTop:
        gPos = margin;
        tPos = gPos + gd + spacing;
        break;
    case ButtonLayout::blGlyphRight:
    case ButtonLayout::blGlyphBottom:
        // Right and bottom are measured from the far edge: width 80, margin 15 and glyph 16 put
        // the glyph at 49, and spacing 4 with caption 30 puts the caption at 15.
        gPos = rozsah - margin - gd;
        tPos = gPos - spacing - td;
        break;
    }
    if (vodorovne) {
        // Both parts are centred across the axis. These are unpressed positions; paintEvent adds
        // the one-pixel press offset itself.
        glyph = QRect(QPoint(gPos, (height() - g.height()) / 2), g);
        caption = QRect(QPoint(tPos, (height() - t.height()) / 2), t);
    } else {
        glyph = QRect(QPoint((width() - g.width()) / 2, gPos), g);
        caption = QRect(QPoint((width() - t.width()) / 2, tPos), t);
    }
}

// Each call runs the whole layout again from the current size, font, glyph and text.
QRect TOvalButton::GlyphRect() const
{
    QRect g, t;
    Rozvrzeni(g, t);
    return g;
}

QRect TOvalButton::CaptionRect() const
{
    QRect g, t;
    Rozvrzeni(g, t);
    return t;
}

QSize TOvalButton::sizeHint() const
{
    // A fixed hint that does not depend on glyph or caption.
    return {80, 80};
}

bool TOvalButton::hitButton(const QPoint& pos) const
{
    // Inside the ellipse inscribed in the bounds (pixel centres).
    const double a = width() / 2.0;
    const double b = height() / 2.0;
    // The pixel centre, scaled so that the ellipse becomes the unit circle. On 80 x 80, pixel (0,
    // 0) gives dx = dy = -0.9875, a sum of about 1.95, so the corner misses.
    const double dx = (pos.x() + 0.5 - a) / a;
    const double dy = (pos.y() + 0.5 - b) / b;
    // A point exactly on the ellipse still counts as a hit.
    return dx * dx + dy * dy <= 1.0;
}

void TOvalButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so that the 1-pixel outline lies inside the widget.
    const QRectF elipsa = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    // Flat drops the outline and transparent drops the fill; the two are independent.
    p.setPen(flat_ ? QPen(Qt::NoPen) : QPen(Qt::black, 1));
    p.setBrush(transparent_ ? QBrush(Qt::NoBrush) : QBrush(color_));
    p.drawEllipse(elipsa);

    // The 3-D edge: raised, sunken while held down; a flat button shows it
    // only under the mouse.
    const bool stisknuto = isDown();
    // A flat button shows the edge only under the mouse or while it is held down, which is why
    // enter and leave repaint.
    if (!flat_ || underMouse() || stisknuto) {
        // The edge width grows with the smaller side, at least 2: 80 x 80 gives 80/24 = 3, and 40
        // x 40 gives 1, raised to 2.
        const qreal sirka = std::max(2, std::min(width(), height()) / 24);
        // The inset is half the pen width plus one, so the arc stays inside the outline: for width
        // 3 it is 2.5 on every side.
        const QRectF oblouk = elipsa.adjusted(sirka / 2 + 1, sirka / 2 + 1, -sirka / 2 - 1, -sirka / 2 - 1);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(stisknuto ? kTmavaHrana : kSvetlaHrana, sirka, Qt::SolidLine, Qt::FlatCap));
        // Qt counts arc angles in sixteenths of a degree: from 45 degrees, 180 degrees
        // counter-clockwise covers the upper left half.
        p.drawArc(oblouk, 45 * 16, 180 * 16); // upper left
        p.setPen(QPen(stisknuto ? kSvetlaHrana : kTmavaHrana, sirka, Qt::SolidLine, Qt::FlatCap));
        p.drawArc(oblouk, 225 * 16, 180 * 16); // lower right
    }

    QRect g, t;
    Rozvrzeni(g, t);
    // While held down, glyph and caption move one pixel down and right; GlyphRect and CaptionRect
    // do not include this shift.
    const QPoint posun = stisknuto ? QPoint(1, 1) : QPoint(0, 0);
    const QPixmap bunka = Bunka();
    if (!bunka.isNull()) {
        // Faded to 40 % only when the strip has no disabled cell; otherwise Bunka has already
        // chosen that cell.
        if (!isEnabled() && numGlyphs_ <= kBunkaZakazana)
            p.setOpacity(0.4);
        p.drawPixmap(g.topLeft() + posun, bunka);
        // Opacity is reset so that the caption is not faded with the glyph.
        p.setOpacity(1.0);
    }
    if (!text().isEmpty()) {
        p.setFont(font());
        p.setPen(isEnabled() ? captionColor_ : palette().color(QPalette::Disabled, QPalette::WindowText));
        // The caption rectangle is exactly the text's size, so AlignCenter only matters where the
        // metrics round.
        p.drawText(t.translated(posun), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
}

void TOvalButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    // The repaint is needed because a flat button's edge depends on underMouse().
    update();
    emit mouseEntered();
}

void TOvalButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    // As on entering: the flat edge has to disappear once the mouse has left.
    update();
    emit mouseLeft();
}

} // namespace jaderna

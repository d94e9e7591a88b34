// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

namespace jaderna {

// Where the glyph stands relative to the caption (as on a picture button).
enum class ButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// A push button in the shape of the ellipse inscribed in its bounds: a press
// counts only inside the ellipse. The face is filled with Color and outlined
// in black (not when flat); a 3-D edge of two arcs shows it raised, or sunken
// while it is held down. Glyph and caption are placed as on a picture button
// (Layout, Margin, Spacing). Every oval button springs back after the click
// (GroupIndex 0).
class TOvalButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TOvalButton(QWidget* parent = nullptr);

    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    // Not filled (the parent shows through the face).
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

    // The picture: `numGlyphs` cells side by side (up, disabled, clicked,
    // down); pixels of TransparentColor are left out.
    void SetGlyph(const QPixmap& glyph, int numGlyphs = 1);
    QPixmap Glyph() const { return glyph_; }
    int NumGlyphs() const { return numGlyphs_; }
    // By default the colour of the glyph's bottom-left pixel.
    void SetTransparentColor(const QColor& color);
    QColor TransparentColor() const { return transparentColor_; }

    ButtonLayout Layout() const { return layout_; }
    void SetLayout(ButtonLayout layout);
    // Distance of the glyph from the edge it is laid against; -1 centres
    // glyph and caption together.
    int Margin() const { return margin_; }
    void SetMargin(int margin);
    // Pixels between glyph and caption; -1 spreads them evenly.
    int Spacing() const { return spacing_; }
    void SetSpacing(int spacing);

    void SetCaptionColor(const QColor& color);
    QColor CaptionColor() const { return captionColor_; }
    int GroupIndex() const { return 0; }

    // Where glyph and caption are drawn (in widget coordinates, unpressed).
    QRect GlyphRect() const;
    QRect CaptionRect() const;

    QSize sizeHint() const override;

signals:
    void mouseEntered();
    void mouseLeft();

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Rozvrzeni(QRect& glyph, QRect& caption) const;
    QPixmap Bunka() const;

    QColor color_ = QColor(0, 160, 0);
    QColor captionColor_ = Qt::black;
    QPixmap glyph_;
    QPixmap maskedGlyph_;
    int numGlyphs_ = 1;
    QColor transparentColor_;
    ButtonLayout layout_ = ButtonLayout::blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
    bool flat_ = false;
    bool transparent_ = false;
};

} // namespace jaderna

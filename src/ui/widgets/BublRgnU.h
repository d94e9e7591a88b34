// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace jaderna {

// The speech bubble in which a run message is shown while it is spoken: a
// rounded rectangle with a tail pointing down to the left, 410 x 410, shaped
// by its mask (the rectangle and the tail only), placed by its owner (the
// console puts it at 246, 144). An information or a warning icon stands left
// of the word-wrapped text.
class TformBuble : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStrana = 410;

    explicit TformBuble(QWidget* parent = nullptr);

    // The text and the colour code of a run message, with the preset of the
    // code: 8 pale-green fill, grey border, black text, information icon;
    // 5 the same with the warning icon; anything else yellow fill, grey
    // border, black text, information icon.
    void SetMessage(const QString& text, int colourCode);

    void SetText(const QString& text);
    QString Text() const;
    void SetColours(const QColor& fill, const QColor& border, const QColor& text);
    QColor FillColour() const { return fill_; }
    QColor BorderColour() const { return border_; }
    QColor TextColour() const { return textColour_; }
    // The warning icon instead of the information icon.
    void SetWarning(bool warning);
    bool Warning() const;

    // The pictures "ICO_INFO" and "ICO_WARNING", 48 x 48.
    static QPixmap IcoInfo();
    static QPixmap IcoWarning();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* text_ = nullptr;
    QLabel* icoInfo_ = nullptr;
    QLabel* icoWarning_ = nullptr;
    QColor fill_ = Qt::yellow;
    QColor border_ = QColor(0, 0, 128);
    QColor textColour_ = QColor(0, 0, 128);
};

} // namespace jaderna

// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QImage;

namespace jaderna {

enum class LedColor : std::uint8_t { lcRed = 0, lcGreen = 1, lcYellow = 2 };

// A light-emitting diode: lit or not, red, green or yellow, grey when
// disabled. Fixed size 12 x 13: any other size is reset to it. Every LED
// draws from one shared sprite sheet ("LED_PICS", cells of 12 x 13: columns
// unlit and lit, rows red, green, yellow and disabled), made when the first
// LED is created and released with the last one. Where the sheet is
// transparent the parent shows through.
class TLED : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSirka = 12;
    static constexpr int kVyska = 13;

    explicit TLED(QWidget* parent = nullptr, LedColor color = LedColor::lcRed);
    ~TLED() override;

    bool Lit() const { return lit_; }
    // Setting a different value repaints at once and then notifies; the same
    // value does nothing.
    void SetLit(bool lit);

    // Traffic: a lit LED goes dark for kBlinkOffMs and then shows Lit()
    // again by itself. Under steady traffic the blinks do not run together
    // into darkness: after a blink the LED stays lit for at least
    // kBlinkLitMs, and a blink asked for meanwhile starts when that time is
    // up (several frames make one blink). An unlit LED ignores it.
    void Blink();
    static constexpr int kBlinkOffMs = 100;
    static constexpr int kBlinkLitMs = 300;
    // What the LED shows now: Lit() unless a blink darkens it.
    bool ShowsLit() const { return lit_ && !dark_; }
    LedColor Color() const { return color_; }
    void SetColor(LedColor color);
    // Called after Lit or Color changed.
    std::function<void()> OnChange;

    // The shared sprite sheet while any LED exists (for tests: null
    // otherwise).
    static std::shared_ptr<const QImage> LedPics();

protected:
    void paintEvent(QPaintEvent* event) override;
    // Draws this LED's cell at `at` (the disabled cell when the widget is
    // disabled), the sheet's transparent pixels leaving the background.
    void KresliLed(QPainter& p, QPoint at) const;
    // The parent's background colour.
    QColor BarvaPozadi() const;

private:
    void BlinkOff();
    void BlinkOn();

    std::shared_ptr<const QImage> pics_;
    bool lit_ = false;
    LedColor color_ = LedColor::lcRed;
    bool dark_ = false;          // within a blink
    QTimer blinkTimer_;          // ends the dark part, or starts a blink that waited
    QElapsedTimer litSince_;     // since the end of the last blink
};

enum class LedAlignment : std::uint8_t { caLeft = 0, caRight = 1, caTop = 2, caBottom = 3 };

// An LED with a one-line caption beside, above or below it. Default size
// 97 x 17, caption to the right of the LED. A disabled label draws its
// caption engraved (highlight offset by one pixel, then shadow).
class TLEDLabel : public TLED {
    Q_OBJECT
public:
    explicit TLEDLabel(QWidget* parent = nullptr, LedColor color = LedColor::lcRed);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    LedAlignment Alignment() const { return alignment_; }
    void SetAlignment(LedAlignment alignment);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Rozvrzeni();

    QString caption_;
    LedAlignment alignment_ = LedAlignment::caRight;
    bool transparent_ = false;
    QPoint ledPos_;
    QRect captionRect_;
    int captionFlags_ = 0;
};

} // namespace jaderna

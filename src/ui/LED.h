#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

namespace jaderna {

enum class LedColor : std::uint8_t { lcRed = 0, lcGreen = 1, lcYellow = 2 };

// A light-emitting diode: lit or not, red, green or yellow, grey when
// disabled. Fixed size 12 x 13.
class TLED : public QWidget {
    Q_OBJECT
public:
    explicit TLED(QWidget* parent = nullptr, LedColor color = LedColor::lcRed);

    bool Lit() const { return lit_; }
    // Setting a different value repaints at once and then notifies.
    void SetLit(bool lit);
    LedColor Color() const { return color_; }
    void SetColor(LedColor color);
    // Called after Lit or Color changed.
    std::function<void()> OnChange;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool lit_ = false;
    LedColor color_ = LedColor::lcRed;
};

enum class LedAlignment : std::uint8_t { caLeft = 0, caRight = 1, caTop = 2, caBottom = 3 };

// An LED with a one-line caption beside, above or below it.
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

private:
    QString caption_;
    LedAlignment alignment_ = LedAlignment::caRight;
    bool transparent_ = false;
};

} // namespace jaderna

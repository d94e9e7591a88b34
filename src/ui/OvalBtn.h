#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

namespace jaderna {

// A push button in the shape of the ellipse inscribed in its bounds: a press
// counts only inside the ellipse. It springs back after the click.
class TOvalButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TOvalButton(QWidget* parent = nullptr);

    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    // A picture shown with the caption (below it by default).
    void SetGlyph(const QPixmap& glyph);
    void SetCaptionColor(const QColor& color);

signals:
    void mouseEntered();
    void mouseLeft();

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor color_ = QColor(0, 160, 0);
    QColor captionColor_ = Qt::black;
    QPixmap glyph_;
    bool flat_ = false;
};

} // namespace jaderna

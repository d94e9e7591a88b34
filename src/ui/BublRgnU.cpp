/*
 * Builds a hidden 410 x 410 bubble with a word-wrapped label placed inside its rounded rectangle.
 * SetMessage picks the fill and schedules a repaint, and paintEvent draws the outlined rectangle
 * in that fill.
 */
#include "ui/BublRgnU.h"

#include "ui/Barvy.h"

#include <QLabel>
#include <QPainter>

namespace jaderna {

TformBuble::TformBuble(QWidget* parent) : QWidget(parent)
{
    resize(410, 410);
    text_ = new QLabel(this);
    text_->setGeometry(112, 72, 265, 121);
    text_->setWordWrap(true);
    hide();
}

void TformBuble::SetMessage(const QString& text, int colourCode)
{
    // Codes 8 and 5 share system colour 8. Every other code, including negative ones, gives
    // yellow.
    fill_ = (colourCode == 8 || colourCode == 5) ? SystemovaBarva(8) : QColor(Qt::yellow);
    text_->setText(text);
    update();
}

QString TformBuble::Text() const
{
    return text_->text();
}

void TformBuble::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setBrush(fill_);
    p.setPen(QPen(QColor(128, 128, 128), 8));
    p.drawRoundedRect(QRect(14, 14, 392, 192), 56, 36);
}

} // namespace jaderna

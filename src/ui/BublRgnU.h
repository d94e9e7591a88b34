#pragma once

#include <QWidget>

class QLabel;

namespace jaderna {

// The speech bubble in which a run message is shown while it is spoken: a
// rounded rectangle with a tail pointing down to the left, 410 x 410, placed
// by its owner (the console puts it at 246, 144).
class TformBuble : public QWidget {
    Q_OBJECT
public:
    explicit TformBuble(QWidget* parent = nullptr);

    // The text and the colour code of a run message: 8 pale green with the
    // information icon, 5 the same with the warning icon, anything else yellow.
    void SetMessage(const QString& text, int colourCode);
    QString Text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* text_ = nullptr;
    QColor fill_ = Qt::yellow;
};

} // namespace jaderna

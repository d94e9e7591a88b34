/*
 * Widget for the scheme picture: view_ holds the visible 800-px window converted to RGB32. It is
 * refreshed after every scroll change and animation tick, then painted as is. The LED keeps its
 * picture position and is moved to that position minus the scroll.
 */
#include "ui/fposoto.h"

#include "core/Simulator.h"
#include "ui/LED.h"

#include <QDir>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace jaderna {

TformPOSOTO::TformPOSOTO(Simulator& sim, QWidget* parent)
    : QWidget(parent), sim_(sim), obraz_(std::make_unique<TSchemaObraz>())
{
    setGeometry(0, 0, 800, 600);
    setAttribute(Qt::WA_OpaquePaintEvent);
    activeLed_ = new TLED(this);
    PlaceActiveLed(ledLeft_, ledTop_);
    obraz_->Prezentuj(scroll_, view_);
    hide();
}

TformPOSOTO::~TformPOSOTO() = default;

void TformPOSOTO::RefreshPrimary() {}
void TformPOSOTO::RefreshSecondary() {}
void TformPOSOTO::RefreshTurbineAndCooling() {}

void TformPOSOTO::SetScrollPosition(int position)
{
    // Clamped to 0..1860, so the copied window never leaves the 2660-px picture.
    scroll_ = std::clamp(position, 0, kScrollMax);
    PlaceActiveLed(ledLeft_, ledTop_);
    obraz_->Prezentuj(scroll_, view_);
    update();
}

void TformPOSOTO::AnimateScheme()
{
    if (obraz_->Animuj(sim_, sprej_))
        activeLed_->SetLit(!activeLed_->Lit());
    obraz_->Prezentuj(scroll_, view_);
    update(0, 0, TSchemaObraz::kOkno, TSchemaObraz::kVyska);
}

void TformPOSOTO::PlaceActiveLed(int pictureLeft, int top)
{
    ledLeft_ = pictureLeft;
    ledTop_ = top;
    // The default 642 shows at 642 with no scroll and at 626 after one 16-px step.
    activeLed_->move(pictureLeft - scroll_, top);
}

void TformPOSOTO::ToggleARSwitch(std::uint16_t) {}

void TformPOSOTO::Retranslate() {}

QString TformPOSOTO::SavePicture()
{
    const QString path = QDir::temp().filePath("PRACBMP.BMP");
    return obraz_->CelyObraz().save(path, "BMP") ? path : QString();
}

void TformPOSOTO::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, view_);
    // Rows below the 583-px picture get the window colour, since the widget paints opaquely.
    p.fillRect(0, TSchemaObraz::kVyska, width(), height() - TSchemaObraz::kVyska, palette().window());
}

void TformPOSOTO::mousePressEvent(QMouseEvent* event)
{
    emit backgroundPressed();
    QWidget::mousePressEvent(event);
}

} // namespace jaderna

// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/scheme/fposoto.h"

#include "core/Simulator.h"
#include "ui/widgets/Barvy.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/LED.h"
#include "ui/scheme/SchemaPrvky.h"
#include "ui/scheme/fposoto_data.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace jaderna {

using namespace schema;

namespace {

constexpr int kVyskaScrollBaru = 17;

QFont Pismo(int pixelu, bool tucne)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixelu);
    f.setBold(tucne);
    return f;
}

constexpr int kPismoPopisku = 13;      // px, bold
constexpr int kNejmensiPismoPopisku = 9;

// A caption of fixed size keeps its box: when its text (wrapped at blanks)
// does not fit, the font gets smaller until it does.
void VejdiSe(QLabel* l)
{
    QFont f = Pismo(kPismoPopisku, true);
    const QRect obsah = l->contentsRect();
    for (int px = kPismoPopisku; px >= kNejmensiPismoPopisku; --px) {
        f.setPixelSize(px);
        const QRect potreba = QFontMetrics(f).boundingRect(QRect(0, 0, obsah.width(), 1000),
                                                           Qt::AlignCenter | Qt::TextWordWrap, l->text());
        if (potreba.width() <= obsah.width() && potreba.height() <= obsah.height())
            break;
    }
    l->setFont(f);
}

// A caption sized to its text (one line), with its frame and margins.
void PodleTextu(QLabel* l)
{
    const QSize okraj = l->size() - l->contentsRect().size();
    const QRect text = l->fontMetrics().boundingRect(QRect(0, 0, 10000, 1000), Qt::AlignCenter, l->text());
    l->resize(text.size() + okraj);
}

} // namespace

// The canvas: as wide as the picture, holding every field, caption and
// control at its picture coordinates; it paints the visible part of the
// picture.
class TPlochaSchematu : public QWidget {
public:
    TPlochaSchematu(TformPOSOTO& form, QWidget* parent) : QWidget(parent), form_(form)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(0, 0, TSchemaObraz::kSirka, TSchemaObraz::kVyska);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        form_.PaintPlocha(p, event->rect());
    }

    // The background dragged with the left button pans the scheme (the
    // picture follows the pointer).
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton) {
            event->ignore(); // the form takes it
            return;
        }
        form_.StiskPozadi();
        tahOd_ = event->globalPosition().x();
        tahScroll_ = form_.ScrollPosition();
        tazeni_ = true;
        setCursor(Qt::ClosedHandCursor);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!tazeni_)
            return;
        const int posun = qRound(event->globalPosition().x() - tahOd_);
        form_.Roluj(tahScroll_ - posun);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || !tazeni_)
            return;
        tazeni_ = false;
        unsetCursor();
    }

    void wheelEvent(QWheelEvent* event) override
    {
        form_.Kolecko(event);
    }

private:
    TformPOSOTO& form_;
    bool tazeni_ = false;
    qreal tahOd_ = 0;  // global x of the press
    int tahScroll_ = 0; // scroll position at the press
};

TformPOSOTO::TformPOSOTO(Simulator& sim, QWidget* parent)
    : QWidget(parent), sim_(sim), obraz_(std::make_unique<TSchemaObraz>())
{
    setGeometry(0, 0, 800, 600);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);

    plocha_ = new TPlochaSchematu(*this, this);
    // The scheme's own scroll bar at its bottom edge (under the control panel).
    scrollBar_ = new QScrollBar(Qt::Horizontal, this);
    scrollBar_->setGeometry(0, TSchemaObraz::kVyska, 800, kVyskaScrollBaru);
    scrollBar_->setRange(0, kScrollMax);
    scrollBar_->setSingleStep(kScrollKrok);
    scrollBar_->setPageStep(TSchemaObraz::kOkno);
    connect(scrollBar_, &QScrollBar::valueChanged, this, &TformPOSOTO::SetScrollPosition);

    VytvorPole();
    VytvorPopisky();
    gridHRK_ = new TMrizkaHRK(plocha_);
    gridHRK_->setObjectName(QStringLiteral("GridHRK"));
    gridHRK_->setGeometry(84, 80, 68, 89);
    VytvorOvladace();
    activeLed_ = new TLED(plocha_);
    activeLed_->setObjectName(QStringLiteral("ActiveLed"));
    PlaceActiveLed(ledLeft_, ledTop_);
    activeLed_->raise();

    Retranslate();
    hide();
}

TformPOSOTO::~TformPOSOTO() = default;

void TformPOSOTO::VytvorPole()
{
    const QFont pismo = Pismo(11, false);
    QPalette barvy;
    barvy.setColor(QPalette::Window, SystemovaBarva(8));
    barvy.setColor(QPalette::WindowText, SystemovaBarva(0));
    for (std::size_t i = 0; i < kPole.size(); ++i) {
        const PoleHodnoty& p = kPole[i];
        auto* l = new QLabel(plocha_);
        l->setObjectName(QString::fromLatin1(p.jmeno.data(), static_cast<qsizetype>(p.jmeno.size())));
        l->setGeometry(p.left, p.top, p.width, kVyskaPole);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setLineWidth(1);
        l->setAutoFillBackground(true);
        l->setPalette(barvy);
        l->setFont(pismo);
        pole_[i] = l;
    }
}

void TformPOSOTO::VytvorPopisky()
{
    const QFont pismo = Pismo(kPismoPopisku, true);
    QPalette barvy;
    barvy.setColor(QPalette::Window, SystemovaBarva(11));
    barvy.setColor(QPalette::WindowText, SystemovaBarva(10));
    for (std::size_t i = 0; i < kPopisky.size(); ++i) {
        const Popisek& p = kPopisky[i];
        auto* l = new TSchemaPopisek(p.id, plocha_);
        l->setObjectName(QStringLiteral("Popisek_%1").arg(p.id));
        l->setGeometry(p.left, p.top, p.width, p.height);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setLineWidth(1);
        l->setContentsMargins(3, 1, 3, 1);
        l->setWordWrap(p.pevny);
        l->setAutoFillBackground(true);
        l->setPalette(barvy);
        l->setFont(pismo);
        l->OnKlik = [this](int id) { emit helpTopicRequested(id); };
        popisky_[i] = l;
    }
}

void TformPOSOTO::Retranslate()
{
    jazykTextu_ = sim_.Jazyk;
    auto text = [this](int id) { return QString::fromStdString(sim_.LangStr(id)); };
    auto hint = [this](int id) { return TextHintu(sim_.LangStr(id)); };
    for (std::size_t i = 0; i < kPopisky.size(); ++i) {
        TSchemaPopisek* l = popisky_[i];
        l->setText(text(kPopisky[i].id));
        l->setToolTip(hint(kPopisky[i].id + kHintPopisku));
        if (kPopisky[i].pevny)
            VejdiSe(l);
        else
            PodleTextu(l);
    }
    for (std::size_t i = 0; i < kPole.size(); ++i) {
        pole_[i]->setToolTip(hint(kPole[i].hint));
        // A value shown is written again with the language's decimal separator.
        if (!pole_[i]->text().isEmpty())
            ZobrazPole(static_cast<int>(i));
    }
    for (std::size_t i = 0; i < kOvladace.size(); ++i)
        ovladace_[i]->setToolTip(hint(kOvladace[i].hint));
    gridHRK_->setToolTip(hint(kHintGridHRK));
    activeLed_->setToolTip(hint(kHintActiveLed));
    oblastPlatna_ = false;
}

void TformPOSOTO::SetScrollPosition(int position)
{
    position = std::clamp(position, 0, kScrollMax);
    if (position == scroll_)
        return;
    scroll_ = position;
    viewDirty_ = true;
    oblastPlatna_ = false;
    plocha_->move(-scroll_, 0);
    const QSignalBlocker ticho(scrollBar_);
    scrollBar_->setValue(scroll_);
}

void TformPOSOTO::Roluj(int position)
{
    const int predtim = scroll_;
    SetScrollPosition(position);
    if (scroll_ != predtim)
        emit scrolled(scroll_);
}

void TformPOSOTO::Kolecko(QWheelEvent* event)
{
    // The wheel turned (or tilted, or turned with Shift) moves the scheme
    // sideways: one notch of 120 moves as many scroll increments as the
    // desktop's lines per notch, towards the right when turned down.
    const QPoint uhel = event->angleDelta();
    zbytekKolecka_ += uhel.y() != 0 ? uhel.y() : uhel.x();
    const int zarezu = zbytekKolecka_ / kZarez;
    if (zarezu == 0)
        return;
    zbytekKolecka_ -= zarezu * kZarez;
    Roluj(scroll_ - zarezu * QApplication::wheelScrollLines() * kScrollKrok);
}

void TformPOSOTO::StiskPozadi()
{
    emit backgroundPressed();
}

void TformPOSOTO::PlaceActiveLed(int pictureLeft, int top)
{
    ledLeft_ = pictureLeft;
    ledTop_ = top;
    activeLed_->move(pictureLeft, top);
}

void TformPOSOTO::PrepocitejOblastAnimace()
{
    // The visible picture less the opaque widgets over it: an animation tick
    // repaints the picture, not the fields and controls.
    QRegion oblast(scroll_, 0, TSchemaObraz::kOkno, TSchemaObraz::kVyska);
    for (QLabel* l : pole_)
        oblast -= l->geometry();
    for (QLabel* l : popisky_)
        oblast -= l->geometry();
    for (std::size_t i = 0; i < kOvladace.size(); ++i)
        if (kOvladace[i].druh != Druh::TlacitkoLS) // the oval buttons show the picture at their corners
            oblast -= ovladace_[i]->geometry();
    oblast -= gridHRK_->geometry();
    oblastAnimace_ = oblast;
    oblastPlatna_ = true;
}

void TformPOSOTO::AnimateScheme()
{
    if (obraz_->Animuj(sim_, stav_.sprej))
        activeLed_->SetLit(!activeLed_->Lit());
    if (!isVisible()) {
        viewDirty_ = true;
        return;
    }
    obraz_->Prezentuj(scroll_, view_);
    viewDirty_ = false;
    if (!oblastPlatna_)
        PrepocitejOblastAnimace();
    plocha_->update(oblastAnimace_);
}

void TformPOSOTO::ObnovObdelnik(const QRect& oblast)
{
    viewDirty_ = true;
    const QRect r = oblast.normalized();
    if (r.intersects(QRect(scroll_, 0, TSchemaObraz::kOkno, TSchemaObraz::kVyska)))
        plocha_->update(r);
}

void TformPOSOTO::PaintPlocha(QPainter& p, const QRect& oblast)
{
    if (jazykTextu_ != sim_.Jazyk)
        QMetaObject::invokeMethod(this, [this] { Retranslate(); }, Qt::QueuedConnection);
    if (viewDirty_) {
        obraz_->Prezentuj(scroll_, view_);
        viewDirty_ = false;
    }
    const QRect okno(scroll_, 0, TSchemaObraz::kOkno, TSchemaObraz::kVyska);
    const QRect r = oblast & okno;
    if (!r.isEmpty())
        p.drawImage(r.topLeft(), view_, r.translated(-scroll_, 0));
}

QString TformPOSOTO::SavePicture()
{
    // The picture as it stands, 8 bits per pixel with the live palette.
    QImage obraz = obraz_->IndexImage().copy();
    QList<QRgb> paleta(256);
    for (int i = 0; i < 256; ++i)
        paleta[i] = obraz_->ZivaBarva(i);
    obraz.setColorTable(paleta);
    const QString path = QDir::temp().filePath(QStringLiteral("PRACBMP.BMP"));
    return obraz.save(path, "BMP") ? path : QString();
}

void TformPOSOTO::mousePressEvent(QMouseEvent* event)
{
    emit backgroundPressed();
    QWidget::mousePressEvent(event);
}

} // namespace jaderna

/*
 * Builds the control strip along the bottom of the console and turns its buttons into Simulator
 * calls (start, stop, pause, protocol) or into signals for other windows (scheme, graph, help,
 * end). RefreshPanel runs on each display step: it shows the simulated time and asks the simulator
 * to clear its message once the message is more than 5 s old, as measured by the injectable
 * time-of-day clock. Zprava stamps that clock each time a message is set. ShowRunState makes the
 * checkable Start, Pause and Stop buttons match KonecSimulace and Pauza.
 */
#include "ui/je_tool.h"

#include "control/KodyUdalosti.h"
#include "core/FormatSimTime.h"
#include "core/Simulator.h"
#include "ui/Barvy.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTime>
#include <QToolButton>

namespace jaderna {

namespace {

// The age in milliseconds a message must pass before RefreshPanel asks for it to be cleared.
constexpr int kZpravaTrvaMs = 5000;

QToolButton* Tlacitko(QWidget* parent, int x, const QString& text, bool checkable)
{
    auto* b = new QToolButton(parent);
    // Every button is 36 x 36 at y 4 in the 70 px strip; only x differs.
    b->setGeometry(x, 4, 36, 36);
    b->setText(text);
    b->setCheckable(checkable);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

Tf_je_tool::Tf_je_tool(Simulator& sim, QWidget* parent)
    : QWidget(parent), sim_(sim), timeOfDay_([] { return QTime::currentTime().msecsSinceStartOfDay(); })
{
    setGeometry(0, 530, 800, 70);
    setAutoFillBackground(true);
    lblCasCelk_ = new QLabel("00:00:00", this);
    lblCasCelk_->setGeometry(416, 4, 46, 17);
    scrollBar_ = new QScrollBar(Qt::Horizontal, this);
    scrollBar_->setGeometry(328, 24, 138, 16);
    // The scroll range 0..1860 is the scheme's scroll position. Each value change is passed
    // straight on as scrollChanged.
    scrollBar_->setRange(0, 1860);
    scrollBar_->setSingleStep(8);
    scrollBar_->setPageStep(100);
    connect(scrollBar_, &QScrollBar::valueChanged, this, &Tf_je_tool::scrollChanged);
    auto* graph = Tlacitko(this, 472, "G", false);
    connect(graph, &QToolButton::clicked, this, [this] { btnGraph1Click(); });
    auto* log = Tlacitko(this, 512, "P", false);
    connect(log, &QToolButton::clicked, this, [this] { btnLogClick(); });
    btnStart_ = Tlacitko(this, 573, "▶", true);
    // Clicks pass false, so the pause action reads the button's own state instead of toggling
    // Pauza.
    connect(btnStart_, &QToolButton::clicked, this, [this] { btnStartClick(false); });
    btnPause_ = Tlacitko(this, 613, "II", true);
    connect(btnPause_, &QToolButton::clicked, this, [this] { btnPauseClick(false); });
    btnStop_ = Tlacitko(this, 653, "■", true);
    connect(btnStop_, &QToolButton::clicked, this, [this] { btnStopClick(false); });
    auto* konec = Tlacitko(this, 750, "X", false);
    connect(konec, &QToolButton::clicked, this, [this] { btnKonecClick(); });
    auto* schema = Tlacitko(this, 288, "S", false);
    connect(schema, &QToolButton::clicked, this, [this] { btnPOSOTOClick(); });
    lblMainMessage_ = new QLabel(this);
    lblMainMessage_->setGeometry(4, 46, 792, 24);
    lblMainMessage_->setAutoFillBackground(true);
    // Stamped here so that the first RefreshPanel does not treat the message as old.
    lastMessageAt_ = timeOfDay_();
    ShowRunState();
    hide();
}

void Tf_je_tool::btnStartClick(bool)
{
    sim_.Start();
}

void Tf_je_tool::btnStopClick(bool)
{
    sim_.Stop();
}

void Tf_je_tool::btnPauseClick(bool bezOdesilatele)
{
    // On a click the checkable button has already flipped, so its checked state is the new pause.
    // Without a sender, the current Pauza is inverted.
    sim_.SetPause(bezOdesilatele ? !sim_.Pauza : btnPause_->isChecked());
}

void Tf_je_tool::btnPOSOTOClick()
{
    emit schemeRequested();
}

void Tf_je_tool::btnGraph1Click()
{
    emit nextGraphRequested();
}

void Tf_je_tool::btnLogClick()
{
    sim_.PostCommand(kZobrazProtokol);
}

void Tf_je_tool::btnHelpClick()
{
    emit helpRequested();
}

void Tf_je_tool::btnKonecClick()
{
    emit endRequested();
}

void Tf_je_tool::RefreshPanel()
{
    lblCasCelk_->setText(QString::fromStdString(FormatSimTime(sim_.CasSimulace, false)));
    // Set at 10000 ms and checked at 15001 ms: 15001 - 10000 = 5001 > 5000, so the clear is asked
    // for; at exactly 5000 it is not.
    if (timeOfDay_() - lastMessageAt_ > kZpravaTrvaMs)
        sim_.SmazZpravu();
}

void Tf_je_tool::ShowRunState()
{
    // Start and Stop are set from the same flag, so exactly one of them is checked.
    btnStart_->setChecked(!sim_.KonecSimulace);
    btnStop_->setChecked(sim_.KonecSimulace);
    btnPause_->setChecked(sim_.Pauza);
}

void Tf_je_tool::Zprava(const QString& text, int colourCode)
{
    QPalette p = lblMainMessage_->palette();
    // The colour code is turned into a background colour by SystemovaBarva; the label fills its
    // background, so the colour shows.
    p.setColor(QPalette::Window, SystemovaBarva(colourCode));
    lblMainMessage_->setPalette(p);
    lblMainMessage_->setText(text);
    lastMessageAt_ = timeOfDay_();
}

QString Tf_je_tool::MessageText() const
{
    return lblMainMessage_->text();
}

int Tf_je_tool::ScrollPosition() const
{
    return scrollBar_->value();
}

void Tf_je_tool::SetScrollPosition(int position)
{
    scrollBar_->setValue(position);
}

void Tf_je_tool::Retranslate() {}

void Tf_je_tool::SetTimeOfDay(std::function<int()> msSinceMidnight)
{
    timeOfDay_ = std::move(msSinceMidnight);
    // Restamped from the new clock so that the age is never measured across two different clocks.
    lastMessageAt_ = timeOfDay_();
}

void Tf_je_tool::mousePressEvent(QMouseEvent* event)
{
    // The signal goes out first, then the base class handles the press as usual.
    emit backgroundPressed();
    QWidget::mousePressEvent(event);
}

} // namespace jaderna

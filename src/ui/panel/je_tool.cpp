// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/panel/je_tool.h"

#include "control/KodyUdalosti.h"
#include "core/FormatSimTime.h"
#include "core/Simulator.h"
#include "ui/widgets/Barvy.h"
#include "ui/widgets/FitText.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/LED.h"
#include "ui/lessons/LessonPicker.h"
#include "ui/panel/PanelIkony.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QToolButton>

namespace jaderna {

namespace {

constexpr int kMsZaDen = 86400000;
constexpr int kKontrolaZpravyMs = 250; // how often a message's age is looked at between display steps

// Places of the elements (left, top, width, height).
constexpr std::array<int, 4> kLevaLS{8, 40, 72, 104};
constexpr int kHorniLS = 9;
constexpr QSize kVelikostLS(32, 33);
constexpr QPoint kLEDMasterCom(184, 9);
constexpr QPoint kLEDSlaveCom(216, 9);
constexpr QRect kLblComm(193, 24, 28, 17);
constexpr QRect kImgSound(240, 7, 36, 36);
// The clocks stand labelled in the message row, left of the speed and run
// state; the scroll bar has the place between the scheme and graph buttons.
constexpr QRect kLblSimCaption(456, 47, 54, 21);
constexpr QRect kLblCasCelk(512, 47, 52, 21);
constexpr QRect kLblRealCaption(566, 47, 42, 21);
constexpr QRect kLblRealTime(610, 47, 52, 21);
constexpr QRect kScrollBar(328, 14, 138, 16);
constexpr int kIdPopisekSim = 1023;
constexpr int kIdPopisekReal = 1024;
constexpr int kTlacitkoHorni = 4;
constexpr int kTlacitko = 36; // every button is square
constexpr int kIkona = 28;
constexpr int kBtnPOSOTO = 288;
constexpr int kBtnGraph1 = 472;
constexpr int kBtnLog = 512;
constexpr int kBtnStart = 573;
constexpr int kBtnPause = 613;
constexpr int kBtnStop = 653;
constexpr int kBtnHelp = 707;
constexpr int kBtnKonec = 750;
constexpr int kZpravaLeva = 4;
constexpr int kZpravaSirka = 450; // up to the clocks
constexpr int kZpravaHorni = 46;
constexpr int kZpravaVyska = 24;

// The scroll bar moves the 800-px window over the scheme's 2660 pixels; a
// click in its track moves a page: the visible width less one step.
constexpr int kScrollMax = 1860;
constexpr int kScrollKrok = 8;
constexpr int kScrollStrana = 800 - kScrollKrok;

// Colour codes of the text fields (system palette).
constexpr int kKodPozadi = 8;
constexpr int kKodText = 0;

constexpr int kPismoPolePx = 11;  // the time fields and the COM caption
constexpr int kPismoZpravaPx = 16;
// A message too long for one line at 16 px: smaller, down to 12 px on one
// line, then on two lines down to 9 px.
constexpr TextSizes kVelikostiZpravy{kPismoZpravaPx, 12, 9};

// The hint of each element: the element and the text's id.
struct Hint {
    const char* prvek;
    int id;
};
constexpr std::array<Hint, 18> kHinty{{
    {"lblCasCelk", 820},   {"lblrealTime", 821}, {"lblMainMessage", 823}, {"btnPOSOTO", 824},
    {"btnGraph1", 825},    {"ScrollBar1", 826},  {"LEDLSa", 827},         {"LEDLSb", 828},
    {"LEDLSc", 829},       {"LEDLSd", 830},      {"btnStart", 831},       {"btnPause", 832},
    {"btnStop", 833},      {"btnKonec", 834},    {"btnLog", 838},         {"btnHelp", 835},
    {"LEDMasterCom", 836}, {"LEDSlaveCom", 837},
}};
constexpr Hint kHintComm{"lblComm", 839};

// A picture button of the panel: a raised bevel, sunken while pressed or
// while it stays down, the picture moved by a pixel when sunken.
class TlacitkoPanelu : public QToolButton {
public:
    explicit TlacitkoPanelu(QWidget* parent) : QToolButton(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect r = rect();
        const QColor tvar = palette().color(QPalette::Button);
        const bool dole = isDown() || isChecked();
        QColor plocha = tvar;
        if (dole)
            plocha = tvar.darker(isChecked() ? 114 : 108);
        else if (underMouse() && isEnabled())
            plocha = tvar.lighter(106);
        p.fillRect(r, plocha);

        const QColor svetla = Qt::white;
        const QColor stin(128, 128, 128);
        const QColor tma(64, 64, 64);
        // Outer and inner line of the bevel: light top-left and dark
        // bottom-right when raised, the other way round when sunken.
        auto hrana = [&](const QRect& o, const QColor& hore, const QColor& dolu) {
            p.setPen(hore);
            p.drawLine(o.topLeft(), o.topRight() - QPoint(1, 0));
            p.drawLine(o.topLeft(), o.bottomLeft() - QPoint(0, 1));
            p.setPen(dolu);
            p.drawLine(o.bottomLeft(), o.bottomRight());
            p.drawLine(o.topRight(), o.bottomRight());
        };
        if (dole) {
            hrana(r, stin, svetla);
            hrana(r.adjusted(1, 1, -1, -1), tma, tvar);
        } else {
            hrana(r, svetla, tma);
            hrana(r.adjusted(1, 1, -1, -1), tvar, stin);
        }

        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        QRect obraz(QPoint(0, 0), iconSize());
        obraz.moveCenter(r.center());
        if (dole)
            obraz.translate(1, 1);
        icon().paint(&p, obraz, Qt::AlignCenter, mode);
    }

    void enterEvent(QEnterEvent* event) override
    {
        QToolButton::enterEvent(event);
        update();
    }
    void leaveEvent(QEvent* event) override
    {
        QToolButton::leaveEvent(event);
        update();
    }
};

QString HintPrvku(const Simulator& sim, int id)
{
    return TextHintu(sim.LangStr(id));
}

} // namespace

Tf_je_tool::Tf_je_tool(Simulator& sim, QWidget* parent)
    : QWidget(parent), sim_(sim), timeOfDay_([] { return QTime::currentTime().msecsSinceStartOfDay(); })
{
    setObjectName(QStringLiteral("f_je_tool"));
    setGeometry(0, parent ? parent->height() - kVyska : 0, parent ? parent->width() : 800, kVyska);
    setBackgroundRole(QPalette::Button);
    setAttribute(Qt::WA_OpaquePaintEvent);

    // The limit-system levels A to D.
    const char* jmenaLS[] = {"LEDLSa", "LEDLSb", "LEDLSc", "LEDLSd"};
    const char* popisyLS[] = {"LSa", "LSb", "LSc", "LSd"};
    QFont malePismo(QStringLiteral("Arial"));
    malePismo.setPixelSize(kPismoPolePx);
    for (std::size_t i = 0; i < LEDLS_.size(); ++i) {
        auto* led = new TLEDLabel(this, LedColor::lcRed);
        led->setObjectName(QLatin1String(jmenaLS[i]));
        led->SetAlignment(LedAlignment::caBottom);
        led->setGeometry(QRect(QPoint(kLevaLS[i], kHorniLS), kVelikostLS));
        led->setFont(malePismo);
        led->SetCaption(QLatin1String(popisyLS[i]));
        LEDLS_[i] = led;
    }

    // The link to the slave computer.
    LEDMasterCom_ = new TLED(this, LedColor::lcGreen);
    LEDMasterCom_->setObjectName(QStringLiteral("LEDMasterCom"));
    LEDMasterCom_->move(kLEDMasterCom);
    Pole("lblComm", kLblComm, QStringLiteral("COM"));
    LEDSlaveCom_ = new TLED(this, LedColor::lcGreen);
    LEDSlaveCom_->setObjectName(QStringLiteral("LEDSlaveCom"));
    LEDSlaveCom_->move(kLEDSlaveCom);

    ImgSound_ = new QLabel(this);
    ImgSound_->setObjectName(QStringLiteral("ImgSound"));
    ImgSound_->setGeometry(kImgSound);
    ImgSound_->setAlignment(Qt::AlignCenter);
    ImgSound_->setPixmap(IkonaReproduktor().pixmap(kImgSound.size(), devicePixelRatioF()));

    auto* schema = Tlacitko("btnPOSOTO", kBtnPOSOTO, IkonaSchema(), false);
    connect(schema, &QToolButton::clicked, this, [this] { btnPOSOTOClick(); });

    // The scroll bar; the simulated and the real time with their captions.
    lblrealTime_ = Pole("lblrealTime", kLblRealTime, QStringLiteral("00:00:00"));
    scrollBar_ = new QScrollBar(Qt::Horizontal, this);
    scrollBar_->setObjectName(QStringLiteral("ScrollBar1"));
    scrollBar_->setGeometry(kScrollBar);
    scrollBar_->setRange(0, kScrollMax);
    scrollBar_->setSingleStep(kScrollKrok);
    scrollBar_->setPageStep(kScrollStrana);
    scrollBar_->setCursor(Qt::PointingHandCursor);
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    connect(scrollBar_, &QScrollBar::valueChanged, this, &Tf_je_tool::scrollChanged);
    lblCasCelk_ = Pole("lblCasCelk", kLblCasCelk, QStringLiteral("00:00:00"));
    for (QLabel** popisek : {&lblSimCaption_, &lblRealCaption_}) {
        const bool simulovany = popisek == &lblSimCaption_;
        *popisek = new QLabel(this);
        (*popisek)->setObjectName(simulovany ? QStringLiteral("lblSimCaption") : QStringLiteral("lblRealCaption"));
        (*popisek)->setGeometry(simulovany ? kLblSimCaption : kLblRealCaption);
        (*popisek)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*popisek)->setFont(malePismo);
    }

    auto* graf = Tlacitko("btnGraph1", kBtnGraph1, IkonaGraf(), false);
    connect(graf, &QToolButton::clicked, this, [this] { btnGraph1Click(); });
    auto* log = Tlacitko("btnLog", kBtnLog, IkonaProtokol(), false);
    connect(log, &QToolButton::clicked, this, [this] { btnLogClick(); });

    // Start and Stop stay down (pressing one releases the other); Pause
    // toggles by itself.
    QStyle* st = style();
    btnStart_ = Tlacitko("btnStart", kBtnStart, st->standardIcon(QStyle::SP_MediaPlay), true);
    connect(btnStart_, &QToolButton::clicked, this, [this] { btnStartClick(false); });
    btnPause_ = Tlacitko("btnPause", kBtnPause, st->standardIcon(QStyle::SP_MediaPause), true);
    connect(btnPause_, &QToolButton::clicked, this, [this] { btnPauseClick(false); });
    btnStop_ = Tlacitko("btnStop", kBtnStop, st->standardIcon(QStyle::SP_MediaStop), true);
    connect(btnStop_, &QToolButton::clicked, this, [this] { btnStopClick(false); });

    auto* help = Tlacitko("btnHelp", kBtnHelp, st->standardIcon(QStyle::SP_TitleBarContextHelpButton), false);
    connect(help, &QToolButton::clicked, this, [this] { btnHelpClick(); });
    auto* konec = Tlacitko("btnKonec", kBtnKonec, IkonaKonec(), false);
    connect(konec, &QToolButton::clicked, this, [this] { btnKonecClick(); });

    // The message line: as the other fields, but left-aligned and larger.
    lblMainMessage_ = Pole("lblMainMessage",
                           QRect(kZpravaLeva, kZpravaHorni, kZpravaSirka, kZpravaVyska),
                           QString());
    lblMainMessage_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblMainMessage_->setIndent(6);
    QFont zpravaPismo(QStringLiteral("Arial"));
    zpravaPismo.setPixelSize(kPismoZpravaPx);
    lblMainMessage_->setFont(zpravaPismo);
    lesson_ = new TLessonBadge(sim_, this, lblMainMessage_);

    messageTimer_ = new QTimer(this);
    messageTimer_->setInterval(kKontrolaZpravyMs);
    connect(messageTimer_, &QTimer::timeout, this, &Tf_je_tool::ClearOldMessage);

    lastMessageAt_ = timeOfDay_();
    Retranslate();
    ShowRunState();
    hide();
}

QToolButton* Tf_je_tool::Tlacitko(const char* jmeno, int x, const QIcon& ikona, bool checkable)
{
    auto* b = new TlacitkoPanelu(this);
    b->setObjectName(QLatin1String(jmeno));
    b->setGeometry(x, kTlacitkoHorni, kTlacitko, kTlacitko);
    b->setIcon(ikona);
    b->setIconSize(QSize(kIkona, kIkona));
    b->setCheckable(checkable);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A text field: centred, fixed size, sunken, pale green with black text,
// plain font.
QLabel* Tf_je_tool::Pole(const char* jmeno, const QRect& misto, const QString& text)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(jmeno));
    l->setGeometry(misto);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setLineWidth(1);
    l->setTextFormat(Qt::PlainText);
    l->setAutoFillBackground(true);
    l->setBackgroundRole(QPalette::Window); // not the panel's button face
    QPalette p = l->palette();
    p.setColor(QPalette::Window, SystemovaBarva(kKodPozadi));
    p.setColor(QPalette::WindowText, SystemovaBarva(kKodText));
    p.setColor(QPalette::Dark, QColor(128, 128, 128)); // the sunken border
    p.setColor(QPalette::Light, Qt::white);
    l->setPalette(p);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(kPismoPolePx);
    l->setFont(f);
    return l;
}

void Tf_je_tool::btnStartClick(bool bezOdesilatele)
{
    if (bezOdesilatele)
        btnStart_->setChecked(true);
    btnStop_->setChecked(false);
    // Starts a run when none goes; the buttons follow the run's state.
    if (StartRun)
        StartRun();
    else
        sim_.Start();
    ShowRunState();
}

void Tf_je_tool::btnStopClick(bool bezOdesilatele)
{
    if (bezOdesilatele)
        btnStop_->setChecked(true);
    btnStart_->setChecked(false);
    sim_.Stop();
    ShowRunState();
}

void Tf_je_tool::btnPauseClick(bool bezOdesilatele)
{
    if (bezOdesilatele)
        btnPause_->toggle();
    sim_.SetPause(btnPause_->isChecked());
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
    if (sim_.RunActive())
        sim_.PostCommand(kZobrazProtokol, kPrioritaOperator);
    else
        sim_.ShowProtocol(); // the last run's lines, until the next run starts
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
    LEDMasterCom_->SetLit(sim_.PortOtevren);
    LEDSlaveCom_->SetLit(sim_.SlaveAktivni);
    for (std::size_t i = 0; i < LEDLS_.size(); ++i)
        LEDLS_[i]->SetLit(sim_.LimitSystem.Pusobi[i]);
    lblCasCelk_->setText(QString::fromStdString(FormatSimTime(sim_.CasSimulace, false)));
    lblrealTime_->setText(QString::fromStdString(FormatRealTime(sim_.CasRealny)));
    ClearOldMessage();
    UkazReproduktor();
}

void Tf_je_tool::ClearOldMessage()
{
    // Milliseconds since the last message, also across midnight.
    const int uplynulo = ((timeOfDay_() - lastMessageAt_) % kMsZaDen + kMsZaDen) % kMsZaDen;
    if (uplynulo > kZpravaTrvaMs)
        sim_.SmazZpravu();
}

void Tf_je_tool::ComFrameSent()
{
    LEDMasterCom_->Blink();
}

void Tf_je_tool::ComFrameRead()
{
    LEDSlaveCom_->Blink();
}

void Tf_je_tool::ShowRunState()
{
    btnStart_->setChecked(!sim_.KonecSimulace);
    btnStop_->setChecked(sim_.KonecSimulace);
    btnPause_->setChecked(sim_.Pauza);
}

void Tf_je_tool::ShowMessage(const QString& text, int colourCode)
{
    QPalette p = lblMainMessage_->palette();
    p.setColor(QPalette::Window, SystemovaBarva(colourCode));
    lblMainMessage_->setPalette(p);
    message_ = text;
    UkazZpravu();
    lastMessageAt_ = timeOfDay_();
    if (text.isEmpty())
        messageTimer_->stop();
    else
        messageTimer_->start();
}

void Tf_je_tool::UkazZpravu()
{
    // The line leaves room for the clocks and a lesson's title: a message
    // longer than it is set smaller, on two lines if need be, so that
    // nothing of it is cut. One that still does not fit takes the title's
    // room too while it shows.
    lesson_->Retranslate(); // the line as wide as the title leaves it
    if (FitText(*lblMainMessage_, message_, kVelikostiZpravy) || LessonTitle().isEmpty())
        return;
    lblMainMessage_->resize(kZpravaSirka, lblMainMessage_->height());
    lblMainMessage_->raise();
    FitText(*lblMainMessage_, message_, kVelikostiZpravy);
}

QString Tf_je_tool::MessageText() const
{
    return message_;
}

QColor Tf_je_tool::MessageColour() const
{
    return lblMainMessage_->palette().color(QPalette::Window);
}

void Tf_je_tool::ShowLesson(const QString& title)
{
    lesson_->ShowLesson(title);
    UkazZpravu(); // in the room the title leaves it
}

QString Tf_je_tool::LessonTitle() const
{
    return lesson_->Title();
}

int Tf_je_tool::ScrollPosition() const
{
    return scrollBar_->value();
}

void Tf_je_tool::SetScrollPosition(int position)
{
    scrollBar_->setValue(position);
}

void Tf_je_tool::Retranslate()
{
    lblSimCaption_->setText(QString::fromStdString(sim_.LangStr(kIdPopisekSim)));
    lblRealCaption_->setText(QString::fromStdString(sim_.LangStr(kIdPopisekReal)));
    lesson_->Retranslate();
    NastavHinty();
    UkazReproduktor();
}

void Tf_je_tool::NastavHinty()
{
    for (const Hint& h : kHinty)
        if (auto* w = findChild<QWidget*>(QLatin1String(h.prvek)))
            w->setToolTip(HintPrvku(sim_, h.id));
    findChild<QWidget*>(QLatin1String(kHintComm.prvek))->setToolTip(HintPrvku(sim_, kHintComm.id));
    hintsJazyk_ = sim_.Jazyk;
}

void Tf_je_tool::UkazReproduktor()
{
    if (ImgSound_->isHidden() == sim_.ZvukZapnut)
        ImgSound_->setVisible(sim_.ZvukZapnut);
}

void Tf_je_tool::SetTimeOfDay(std::function<int()> msSinceMidnight)
{
    timeOfDay_ = std::move(msSinceMidnight);
    lastMessageAt_ = timeOfDay_();
}

void Tf_je_tool::paintEvent(QPaintEvent*)
{
    // After a language change the hints follow on the next paint.
    if (sim_.Jazyk != sim_.JazykPredchozi && hintsJazyk_ != sim_.Jazyk)
        NastavHinty();
    // The loudspeaker follows ZvukZapnut (shown or hidden after this paint).
    if (ImgSound_->isHidden() == sim_.ZvukZapnut)
        QMetaObject::invokeMethod(this, &Tf_je_tool::UkazReproduktor, Qt::QueuedConnection);

    // Button face, framed by a raised bevel.
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

void Tf_je_tool::showEvent(QShowEvent* event)
{
    UkazReproduktor();
    QWidget::showEvent(event);
}

void Tf_je_tool::mousePressEvent(QMouseEvent* event)
{
    // Only the bare background counts, not the fields and indicators on it.
    if (!childAt(event->position().toPoint()))
        emit backgroundPressed();
    QWidget::mousePressEvent(event);
}

} // namespace jaderna

// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/start/je_start.h"

#include "console/MluveneZpravy.h"
#include "core/Simulator.h"
#include "core/jestring.h"
#include "ui/widgets/OvalBtn.h"
#include "ui/start/StartObrazky.h"

#include <QButtonGroup>
#include <QCursor>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace jaderna {

namespace {

constexpr int kSirka = 800;
constexpr int kVyska = 600;

constexpr int kIdNazev = 7;       // "Jaderná elektrárna"
constexpr int kIdKonec = 1;       // "Konec", the Close button
constexpr int kIdJazyky = 6;      // the three languages, hint of the arrows
constexpr int kIdPodtitul = 14;   // the subtitle of the title picture
constexpr int kIdSpojeni = 15;    // hint of the link button
constexpr int kIdZeSituace = 1036; // "continue from a situation"
constexpr int kIdLekce = 1120;    // "Lessons…", the lessons button
// Right of START, one above the other: a run from a saved situation, and
// the lessons.
constexpr QRect kTlacitkoSituace{470, 600 - 96, 240, 30};
// Both buttons sit at x 470, right of START (x 360..440); situation at top 504 and lessons at 542,
// each 30 high, leaving 8 px between them.
constexpr QRect kTlacitkoLekci{470, 600 - 58, 240, 30};

// The flag buttons from left to right.
struct Vlajka {
    std::uint8_t jazyk;
    int left;
    int idNazvu; // the language's name, the button's hint
    const char* jmeno;
};
// The array index is also the button-group id and the index into btnLang_, while jazyk is the
// Simulator's language code, so the two differ (German is index 1 but code 2); the arrows step by
// index.
constexpr std::array<Vlajka, 3> kVlajky{{
    {0, 40, 3, "btnLangCzech"},
    {2, 84, 5, "btnLangGerman"},
    {1, 128, 4, "btnLangEnglish"},
}};
constexpr QSize kVelikostVlajky{30, 20};

// The flag and arrow buttons: the flag that is down stands out clearly.
const char* const kVzhledTlacitek =
    "QToolButton { border: 1px solid #9aa3ad; border-radius: 3px;"
    "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fdfdfd, stop:1 #e2e5e9); }"
    "QToolButton:hover { border-color: #4f7fbf; }"
    "QToolButton:pressed, QToolButton:checked { border: 2px solid #2a5fa8;"
    "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #c9daf0, stop:1 #e4eefa); }";

// The help file's name by Jazyk: 0 Czech, 1 English, 2 German.
constexpr std::array<const char*, 3> kHelpSoubory{"JeHelp", "JeHelpA", "JeHelpD"};

// LangStr's std::string is read as UTF-8, and surrounding whitespace is cut so the texts fit
// buttons and tips.
QString Text(const Simulator& sim, int id)
{
    return QString::fromStdString(sim.LangStr(id)).trimmed();
}

} // namespace

HelpSada HelpProJazyk(std::uint8_t jazyk)
{
    // A code past the three files falls back to the Czech file, e.g. jazyk 5 gives "JeHelp"; the
    // folder part gets the raw code from KodJazyka.
    return {kHelpSoubory[jazyk < kHelpSoubory.size() ? jazyk : 0], KodJazyka(jazyk)};
}

HelpSada TStartForm::HelpFile() const
{
    return HelpProJazyk(sim_.Jazyk);
}

TStartForm::TStartForm(Simulator& sim, QWidget* parent)
    : QWidget(parent), sim_(sim)
{
    setObjectName(QStringLiteral("StartForm"));
    setGeometry(0, 0, kSirka, kVyska);
    setFocusPolicy(Qt::StrongFocus);
    // The intervals are set here but only the foreground timer is connected and started by this
    // class (through SetKiosk); the other two are reached through TimerAnim and TimerActivity, and
    // RestartActivity starts the 600000 ms (10 minutes) inactivity timer.
    timerAnim_.setInterval(100);
    timerActivity_.setInterval(600000);
    timerForeground_.setInterval(10000);
    connect(&timerForeground_, &QTimer::timeout, this, &TStartForm::KeepInFront);

    // The pictures are drawn for the ratio at construction; UpdatePictures redraws them when the
    // ratio later differs.
    const qreal dpr = devicePixelRatioF();
    const int h = height();

    btnStart_ = new TOvalButton(this);
    btnStart_->setObjectName(QStringLiteral("btnStart"));
    // Centred from the sizes set just above: x = (800 - 80) / 2 = 360, top = 600 - 80 - 20 = 500,
    // so START spans 500..580.
    btnStart_->setGeometry((width() - 80) / 2, h - 80 - 20, 80, 80);
    btnStart_->SetColor(QColor(0, 128, 0));
    btnStart_->SetCaptionColor(QColor(255, 255, 0));
    QFont caption = btnStart_->font();
    caption.setFamily(QStringLiteral("Arial"));
    caption.setPixelSize(13);
    caption.setBold(true);
    btnStart_->setFont(caption);
    btnStart_->setText(QStringLiteral("START"));
    btnStart_->SetLayout(ButtonLayout::blGlyphBottom);
    btnStart_->SetGlyph(ObrazekStartu(dpr));
    connect(btnStart_, &TOvalButton::clicked, this, [this] { btnStartClick(); });

    // Beside START: a run from a saved situation.
    btnSituation_ = new QPushButton(this);
    btnSituation_->setObjectName(QStringLiteral("btnSituation"));
    btnSituation_->setGeometry(kTlacitkoSituace);
    btnSituation_->setFocusPolicy(Qt::NoFocus);
    btnSituation_->setCursor(Qt::PointingHandCursor);
    connect(btnSituation_, &QPushButton::clicked, this, &TStartForm::situationRequested);

    btnClose_ = new QPushButton(this);
    btnClose_->setObjectName(QStringLiteral("btnClose"));
    // At x = 75 + 400 = 475, top 550; hidden, yet HandleKey still reaches btnCloseClick through
    // Ctrl+C.
    btnClose_->setGeometry(75 + width() / 2, h - 50, 75, 25);
    btnClose_->hide();
    connect(btnClose_, &QPushButton::clicked, this, [this] { btnCloseClick(); });

    langGroup_ = new QButtonGroup(this);
    // Exclusive, so checking one flag unchecks the others and checkedId names at most one index;
    // it is -1 when no flag is down, e.g. when sim_.Jazyk matches none of the three codes.
    langGroup_->setExclusive(true);
    for (std::size_t i = 0; i < kVlajky.size(); ++i) {
        const Vlajka& v = kVlajky[i];
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(v.jmeno));
        b->setGeometry(v.left, h - 64, 40, 32);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setIconSize(kVelikostVlajky);
        b->setIcon(QIcon(ObrazekVlajky(v.jazyk, kVelikostVlajky, dpr)));
        // setChecked emits no click, so building the buttons does not run VolbaJazyka.
        b->setChecked(v.jazyk == sim_.Jazyk);
        b->setStyleSheet(QLatin1String(kVzhledTlacitek));
        langGroup_->addButton(b, static_cast<int>(i));
        btnLang_[i] = b;
    }
    // idClicked fires only on a user's click; ChooseLanguage and the arrows check a flag in code
    // and therefore call VolbaJazyka themselves.
    connect(langGroup_, &QButtonGroup::idClicked, this, [this] { VolbaJazyka(); });

    // Arrows sit 24 px above the flags (top 512); the icon has a separate pixmap for the Disabled
    // mode, so a disabled arrow shows that variant.
    auto sipka = [&](bool vlevo, int left, const char* jmeno) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(jmeno));
        b->setGeometry(left, h - 64 - 24, 23, 22);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        QIcon icon;
        icon.addPixmap(ObrazekSipky(vlevo, true, dpr), QIcon::Normal);
        icon.addPixmap(ObrazekSipky(vlevo, false, dpr), QIcon::Disabled);
        b->setIcon(icon);
        b->setIconSize(QSize(12, 12));
        b->setStyleSheet(QLatin1String(kVzhledTlacitek));
        return b;
    };
    btnLangLeft_ = sipka(true, kVlajky[0].left, "btnLangLeft");
    // The right arrow starts at 145 so it ends at 168 = 128 + 40, the right edge of the last flag,
    // as the left arrow starts at the first flag's left edge.
    btnLangRight_ = sipka(false, 145, "btnLangRight");
    connect(btnLangLeft_, &QToolButton::clicked, this, [this] { btnLangLeftClick(); });
    connect(btnLangRight_, &QToolButton::clicked, this, [this] { btnLangRightClick(); });

    btnLink_ = new QToolButton(this);
    btnLink_->setObjectName(QStringLiteral("btnLink"));
    // x = 128 + 40 + 10 = 178; top 539 centres the 26-px button on the 32-px flags (both centres
    // at 552).
    btnLink_->setGeometry(kVlajky[2].left + 40 + 10, h - 64 + 3, 26, 26);
    btnLink_->setAutoRaise(true);
    btnLink_->setFocusPolicy(Qt::NoFocus);
    btnLink_->setCursor(Qt::PointingHandCursor);
    btnLink_->setIcon(QIcon(ObrazekSpojeni(dpr)));
    btnLink_->setIconSize(QSize(22, 16));
    connect(btnLink_, &QToolButton::clicked, this, &TStartForm::linkWindowRequested);

    btnLessons_ = new QPushButton(this);
    btnLessons_->setObjectName(QStringLiteral("btnLessons"));
    btnLessons_->setGeometry(kTlacitkoLekci);
    btnLessons_->setFocusPolicy(Qt::NoFocus);
    btnLessons_->setCursor(Qt::PointingHandCursor);
    connect(btnLessons_, &QPushButton::clicked, this, &TStartForm::lessonsRequested);

    // The language the program starts in decides the sound as a choice would.
    ZvukJazyka();
    // The child buttons are created without texts; this fills every text and tip for the starting
    // language.
    Retranslate();
}

void TStartForm::ZvukJazyka()
{
    sim_.ZvukZapnut = NahravkyJazyka(sim_.Jazyk, sim_.SoundDirectory());
}

void TStartForm::RestartActivity()
{
    // QTimer::start on a running timer stops and restarts it, so each call gives a full 10 minutes
    // again.
    timerActivity_.start();
}

void TStartForm::SetKiosk(bool kiosk)
{
    kiosk_ = kiosk;
    if (kiosk_)
        timerForeground_.start();
    else
        timerForeground_.stop();
}

void TStartForm::KeepInFront()
{
    QWidget* okno = window();
    // Acts only while the form is shown and its top-level window has lost activation.
    if (!isVisible() || okno->isActiveWindow())
        return;
    okno->raise();
    okno->activateWindow();
}

bool TStartForm::HandleKey(QKeyEvent* event)
{
    // Every other key falls through, and true is still returned, so the caller treats each key as
    // consumed.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        btnStartClick();
    else if (event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier))
        btnCloseClick();
    return true;
}

void TStartForm::btnStartClick()
{
    emit startRequested();
}

void TStartForm::btnCloseClick()
{
    // Pauza is cleared before the signal, so directly connected receivers already see it false.
    sim_.Pauza = false;
    emit closeRequested();
}

void TStartForm::ChooseLanguage(std::uint8_t jazyk)
{
    // An unknown code checks nothing; the flag already down stays, and VolbaJazyka takes its
    // language.
    for (std::size_t i = 0; i < kVlajky.size(); ++i)
        if (kVlajky[i].jazyk == jazyk)
            btnLang_[i]->setChecked(true);
    VolbaJazyka();
}

void TStartForm::btnLangLeftClick()
{
    const int i = langGroup_->checkedId();
    const int n = static_cast<int>(kVlajky.size());
    // Adding n keeps the operand non-negative, since % keeps the sign in C++: index 0 gives (0 + 3
    // - 1) % 3 = 2, wrapping Czech to English; with no flag down (-1) it gives 1.
    btnLang_[static_cast<std::size_t>((i + n - 1) % n)]->setChecked(true);
    VolbaJazyka();
}

void TStartForm::btnLangRightClick()
{
    const int i = langGroup_->checkedId();
    const int n = static_cast<int>(kVlajky.size());
    // Index 2 gives (2 + 1) % 3 = 0, wrapping English to Czech.
    btnLang_[static_cast<std::size_t>((i + 1) % n)]->setChecked(true);
    VolbaJazyka();
}

void TStartForm::VolbaJazyka()
{
    // Overwritten on every call, even when nothing changes, so after such a call JazykPredchozi
    // equals Jazyk.
    sim_.JazykPredchozi = sim_.Jazyk;
    const int i = langGroup_->checkedId();
    // With no flag down the language becomes code 1.
    sim_.Jazyk = i >= 0 ? kVlajky[static_cast<std::size_t>(i)].jazyk : 1;
    // Clicking the flag already down ends here: no sound check and no languageChanged.
    if (sim_.Jazyk == sim_.JazykPredchozi)
        return;
    // The sound follows first (the help set follows Jazyk), so that every
    // window repaints with it in place (the panel's loudspeaker shows
    // ZvukZapnut).
    ZvukJazyka();
    // The title picture follows at the next paint through UpdatePictures; this form's button texts
    // change only when Retranslate is called.
    emit languageChanged();
}

void TStartForm::Retranslate()
{
    btnClose_->setText(Text(sim_, kIdKonec));
    btnSituation_->setText(Text(sim_, kIdZeSituace));
    for (std::size_t i = 0; i < kVlajky.size(); ++i)
        btnLang_[i]->setToolTip(Text(sim_, kVlajky[i].idNazvu));
    btnLangLeft_->setToolTip(Text(sim_, kIdJazyky));
    btnLangRight_->setToolTip(Text(sim_, kIdJazyky));
    btnLink_->setToolTip(Text(sim_, kIdSpojeni));
    btnLessons_->setText(Text(sim_, kIdLekce));
    // The repaint runs UpdatePictures, which redraws the title picture when Jazyk differs from the
    // one it was drawn for.
    update();
}

void TStartForm::UpdatePictures()
{
    const qreal dpr = devicePixelRatioF();
    // dprObrazku_ starts at 0 and jazykObrazku_ at 255, so the first paint draws all three
    // pictures.
    if (dpr != dprObrazku_) {
        titulD_ = ObrazekTitulD(dpr);
        logoOrb_ = ObrazekLogoOrb(kVelikostLogoOrb.width(), dpr);
        btnStart_->SetGlyph(ObrazekStartu(dpr));
    }
    // The title picture carries translated texts, so it also depends on the language.
    if (dpr != dprObrazku_ || sim_.Jazyk != jazykObrazku_)
        titulH_ = ObrazekTitulH(Text(sim_, kIdNazev), Text(sim_, kIdPodtitul), dpr);
    dprObrazku_ = dpr;
    jazykObrazku_ = sim_.Jazyk;
}

void TStartForm::paintEvent(QPaintEvent*)
{
    // Pictures are refreshed lazily at paint time, since devicePixelRatioF changes when the window
    // moves to a screen with other scaling.
    UpdatePictures();
    QPainter p(this);
    // The button face, lit a little from above.
    const QColor face = palette().color(QPalette::Button);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0.0, face.lighter(106));
    g.setColorAt(1.0, face.darker(106));
    p.fillRect(rect(), g);

    auto kresli = [&](const QPixmap& obrazek, int top) {
        // deviceIndependentSize divides the pixel size by the ratio, so centring is in logical
        // pixels: 400 px at ratio 2 is 200 wide, giving x = 300.
        const QSizeF size = obrazek.deviceIndependentSize();
        p.drawPixmap(QPointF((width() - size.width()) / 2, top), obrazek);
    };
    kresli(titulH_, 20);
    kresli(titulD_, 140);
    kresli(logoOrb_, 320);
}

void TStartForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Focus is taken on each show so that keys reach the form.
    setFocus();
    if (!kiosk_)
        return;
    // screen() may be null; the pointer then stays where it is.
    if (QScreen* s = screen())
        QCursor::setPos(s, s->geometry().bottomRight());
    window()->raise();
    window()->activateWindow();
}

} // namespace jaderna

// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/graphs/Graf_f.h"

#include "console/FormatHodnot.h"
#include "console/GrafExport.h"
#include "core/Simulator.h"
#include "ui/widgets/Barvy.h"
#include "ui/widgets/Hint.h"

#include "ui/widgets/SaveFileQuestion.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSaveFile>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>

namespace jaderna {

namespace {


constexpr int kBila = 15;
constexpr int kCerna = 0;
// Pens of slots 1..6 (palette entries: red, blue, olive, black, green, fuchsia).
constexpr std::array<int, TGrafForm::kSlotu> kBarvyStop{9, 12, 3, 0, 2, 13};
// Backgrounds of the six value labels: colour codes of the system palette,
// the same colours as the pens (red, blue, olive, black, green, fuchsia).
constexpr std::array<int, TGrafForm::kSlotu> kPozadiPopisku{13, 16, 3, 0, 2, 17};

// ---- presets of the windows 1..5
constexpr std::array<std::array<std::uint8_t, TGrafForm::kSlotu>, TGrafy::kOken> kPredvolby{{
    {2, 3, 5, 7, 8, 9},       // 1: PRet pPO TCRe2 hKO QPO RoCelk
    {4, 10, 11, 12, 16, 18},  // 2: pSO hPG hNN hKond QVt QPSK
    {1, 2, 3, 4, 5, 6},       // 3: PRe PRet pPO pSO TCRe2 TCRe1
    {13, 16, 17, 18, 19, 21}, // 4: QPG QVt QNt QPSK nTG WElGen
    {2, 3, 5, 7, 8, 9},       // 5: as 1
}};

// ---- geometry of the drawing surface (pixels)
constexpr int kPlochaVlevo = 150, kPlochaNahore = 7, kPlochaVpravo = 569, kPlochaDole = 367;
constexpr int kRadekOsyCasu = 368;
constexpr int kOsaCasuOd = 69, kOsaCasuDo = 650;
constexpr std::array<int, TGrafForm::kSlotu> kOsy{69, 109, 149, 570, 610, 650};
constexpr int kSirkaPasu = 39;          // the strip beside each axis
constexpr int kPasOd = 8, kPasDo = 366; // its rows
constexpr int kPosunX = 148;            // column of sample t is t + 148 ... t + 149

// ---- the window's layout
constexpr QPoint kPolohaKresby{40, 104};
constexpr QRect kPanelPopisku{40, 8, TGrafForm::kSirkaKresby, 88};
constexpr int kVyskaPopisku = 24;
constexpr int kRozestupPopisku = 28;
constexpr int kOkrajPopisku = 16;

// Ids of the texts.
constexpr int kIdNazvu = 100;          // long names 100 + id
constexpr int kIdZkratky = 2100;       // short names 2100 + id
constexpr int kIdUlozObrazek = 950;
constexpr int kIdUlozData = 951;
constexpr int kIdChybaUlozeni = 952;
constexpr int kIdTitulek = 981;        // "%s. graf", the window's caption
constexpr int kIdPosledni = 1110;      // "Last 420 s"
constexpr int kIdCelyBeh = 1111;       // "Whole run"
constexpr int kIdObrazekBehu = 1112;   // "Save picture of the whole run (PNG)…"
constexpr int kIdDataBehu = 1113;      // "Save data of the whole run (CSV)…"
constexpr int kIdNazevSouboru = 1107;  // "graph%s", the file name proposed
constexpr int kIdOvladani = 1114;      // how to move through the run

constexpr int kKrokKolecka = 60;        // seconds one notch of the wheel moves
constexpr double kMezeraVzorku = 2.5;   // seconds between samples that still join
constexpr int kRozestupZnacek = 60;     // columns between two arrows of one excursion

const QFont& PismoArial()
{
    static const QFont f = [] {
        QFont arial;
        arial.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
        arial.setStyleHint(QFont::SansSerif);
        arial.setPixelSize(12); // Arial 9 at 96 dpi
        return arial;
    }();
    return f;
}

const QFont& PismoStupnice()
{
    static const QFont f = [] {
        QFont sans;
        sans.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                          QStringLiteral("Liberation Sans")});
        sans.setStyleHint(QFont::SansSerif);
        sans.setPixelSize(10); // as narrow as MS Sans Serif 8 at 96 dpi
        return sans;
    }();
    return f;
}

// Text with its top-left corner at (x, y), as the drawing coordinates give it.
void Text(QPainter& p, int x, int y, const QString& text)
{
    p.drawText(QPoint(x, y + p.fontMetrics().ascent()), text);
}

// A value label's text in bold: on one line, in a smaller size where a long
// name would not fit; on two lines where even that is too wide; shortened
// only where two lines are too little. The whole name is its tool tip as well.
void NastavPopisek(QLabel& l, const QString& text)
{
    constexpr int kNejvetsi = 13, kNejmensi = 9; // pixel sizes of the font
    QFont f = l.font();
    f.setBold(true);
    const QRect misto(0, 0, l.width() - 8, l.height());
    auto vejdeSe = [&](int px, int flags) {
        f.setPixelSize(px);
        const QRect r = QFontMetrics(f).boundingRect(misto, flags, text);
        return r.width() <= misto.width() && r.height() <= misto.height();
    };
    for (const int flags : {int(Qt::AlignCenter), int(Qt::AlignCenter | Qt::TextWordWrap)}) {
        for (int px = kNejvetsi; px >= kNejmensi; --px) {
            if (vejdeSe(px, flags)) {
                l.setFont(f);
                l.setWordWrap(flags & Qt::TextWordWrap);
                l.setText(text);
                l.setToolTip(text);
                return;
            }
        }
    }
    l.setFont(f);
    l.setWordWrap(false);
    l.setText(QFontMetrics(f).elidedText(text, Qt::ElideMiddle, misto.width()));
    l.setToolTip(text);
}

QString Qs(const std::string& text)
{
    return QString::fromStdString(text);
}

QPen Pero(int paleta, int sirka)
{
    return QPen(BarvaSchematu(paleta), sirka, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

// ---------------------------------------------------------------- TGrafForm

TGrafForm::TGrafForm(const Simulator& sim, const TGrafData& store, int n, QWidget* parent)
    : QWidget(parent), sim_(sim), data_(store), cislo_(n), kresba_(kSirkaKresby, kVyskaKresby, QImage::Format_RGB32)
{
    setGeometry(0, 0, 800, 600);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);

    if (n >= 1 && n <= TGrafy::kOken)
        promenne_ = kPredvolby[static_cast<std::size_t>(n - 1)];

    panelPopisku_ = new QWidget(this);
    panelPopisku_->setGeometry(kPanelPopisku);
    const int sirka = kPanelPopisku.width() / 2 - 2 * kOkrajPopisku;
    for (int i = 0; i < kSlotu; ++i) {
        auto* l = new QLabel(panelPopisku_);
        const int sloupec = i < 3 ? kOkrajPopisku : kPanelPopisku.width() / 2 + kOkrajPopisku;
        l->setGeometry(sloupec, 4 + (i % 3) * kRozestupPopisku, sirka, kVyskaPopisku);
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, SystemovaBarva(kPozadiPopisku[static_cast<std::size_t>(i)]));
        pal.setColor(QPalette::WindowText, BarvaSchematu(kBila));
        l->setPalette(pal);
        popisky_[static_cast<std::size_t>(i)] = l;
    }
    // What the window shows, under the drawing at its left.
    auto volba = [this](const char* jmeno, int x) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(jmeno));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setGeometry(x, kPolohaKresby.y() + kVyskaKresby + 1, 130, 17); // above the panel
        return b;
    };
    btnPosledni_ = volba("btnLast420", kPolohaKresby.x());
    btnCelyBeh_ = volba("btnWholeRun", kPolohaKresby.x() + 134);
    connect(btnPosledni_, &QToolButton::clicked, this, [this] { UkazPosledni(); });
    connect(btnCelyBeh_, &QToolButton::clicked, this, [this] { UkazCelyBeh(); });
    UkazTlacitka();
    JazykGrafu();
    kresba_.fill(BarvaSchematu(kBila));
    hide();
}

std::uint8_t TGrafForm::Promenna(int slot) const
{
    return (slot >= 1 && slot <= kSlotu) ? promenne_[static_cast<std::size_t>(slot - 1)] : 0;
}

void TGrafForm::SetPromenna(int slot, std::uint8_t id)
{
    if (slot < 1 || slot > kSlotu || id > TGrafData::kPocetPromennych)
        return;
    promenne_[static_cast<std::size_t>(slot - 1)] = id;
    JazykGrafu();
}

QPoint TGrafForm::PolohaKresby() const
{
    return kPolohaKresby;
}

QString TGrafForm::Popisek(int slot) const
{
    return (slot >= 1 && slot <= kSlotu) ? popisky_[static_cast<std::size_t>(slot - 1)]->toolTip() : QString();
}

void TGrafForm::JazykGrafu()
{
    setWindowTitle(Qs(sim_.LangStr(kIdTitulek)).replace(QStringLiteral("%s"), QString::number(cislo_)));
    btnPosledni_->setText(Qs(sim_.LangStr(kIdPosledni)));
    btnCelyBeh_->setText(Qs(sim_.LangStr(kIdCelyBeh)));
    const QString ovladani = TextHintu(sim_.LangStr(kIdOvladani));
    btnPosledni_->setToolTip(ovladani);
    btnCelyBeh_->setToolTip(ovladani);
    for (std::size_t i = 0; i < popisky_.size(); ++i)
        NastavPopisek(*popisky_[i], Qs(sim_.LangStr(kIdNazvu + promenne_[i])));
    // The scales carry short names and numbers of the language they were
    // drawn in.
    if (jazykKresby_ >= 0 && jazykKresby_ != sim_.Jazyk)
        StartGrafu();
    update();
}

void TGrafForm::StartGrafu()
{
    jazykKresby_ = sim_.Jazyk;
    QPainter p(&kresba_);
    p.fillRect(kresba_.rect(), BarvaSchematu(kBila));

    // 1. The plot area.
    p.fillRect(QRect(QPoint(kPlochaVlevo, kPlochaNahore), QPoint(kPlochaVpravo, kPlochaDole)),
               BarvaSchematu(kBila));

    // 2. The time axis, and 3. 4. the dotted grid.
    const Osa osa = AktualniOsa();
    KresliOsuCasu(p, osa);
    p.setPen(QPen(BarvaSchematu(kCerna), 1, Qt::DotLine));
    for (int y = 67; y <= 307; y += 60)
        p.drawLine(kPlochaVlevo, y, kPlochaVpravo, y);
    p.drawLine(kPlochaVlevo, 37, kPlochaVpravo, 37);

    // 5. The six scales; 6. the six traces so far.
    for (int slot = 1; slot <= kSlotu; ++slot)
        KresliStupnici(p, slot);
    posledniZnacka_.fill(-kRozestupZnacek);
    for (int slot = 1; slot <= kSlotu; ++slot) {
        if (pohled_ == Pohled::Posledni)
            KresliStopu(p, slot);
        else
            KresliStopuCasem(p, slot, osa);
    }
    p.end();
    update();
}

TGrafForm::Osa TGrafForm::AktualniOsa() const
{
    const TGrafData& store = data_;
    switch (pohled_) {
    case Pohled::Posledni:
        return {store.PocatekPeriody(), 1.0};
    case Pohled::Zpet:
        return {konec_ - kSirkaPlochy, 1.0};
    case Pohled::CelyBeh:
        break;
    }
    if (store.PocetVzorkuBehu() == 0)
        return {0, 1.0};
    const double od = std::floor(store.CasVzorku(0));
    const double doba = store.CasVzorku(store.PocetVzorkuBehu() - 1) - od;
    return {od, std::max(doba, double(kSirkaPlochy)) / kSirkaPlochy};
}

double TGrafForm::CasVlevo() const
{
    return AktualniOsa().t0;
}

double TGrafForm::CasVpravo() const
{
    const Osa osa = AktualniOsa();
    return osa.t0 + kSirkaPlochy * osa.sekundNaPixel;
}

// The time axis: a tick at every third of a label step (every 20 s when a
// column is a second), a label in the run's simulated time at every step,
// and a dotted grid line above each label.
void TGrafForm::KresliOsuCasu(QPainter& p, const Osa& osa)
{
    p.setPen(Pero(kCerna, 2));
    p.drawLine(kOsaCasuOd, kRadekOsyCasu, kOsaCasuDo, kRadekOsyCasu);
    p.setFont(PismoArial());
    const int krok = KrokPopiskuCasu(osa.sekundNaPixel, 60);
    const int drobny = krok % 3 == 0 ? krok / 3 : krok / 2;
    const double konec = osa.t0 + kSirkaPlochy * osa.sekundNaPixel;
    const bool hodiny = konec >= 3600;
    auto sloupec = [&](double t) { return kPlochaVlevo - 1 + static_cast<int>(std::lround((t - osa.t0) / osa.sekundNaPixel)); };
    for (double t = std::ceil(osa.t0 / drobny) * drobny; t <= konec + 1e-9; t += drobny) {
        const int x = sloupec(t);
        if (x < kPlochaVlevo - 1 || x > kPlochaVpravo)
            continue;
        p.setPen(Pero(kCerna, 1));
        p.drawLine(x, kRadekOsyCasu, x, 373);
        if (std::fmod(t, krok) != 0)
            continue;
        const QString text = Qs(TextCasuGrafu(t, hodiny));
        const int w = p.fontMetrics().horizontalAdvance(text);
        Text(p, std::clamp(x - w / 2, 0, kSirkaKresby - w), 376, text);
        if (x > kPlochaVlevo && x < kPlochaVpravo) {
            p.setPen(QPen(BarvaSchematu(kCerna), 1, Qt::DotLine));
            p.drawLine(x, kPlochaDole, x, 37);
        }
    }
    p.setPen(Pero(kCerna, 1));
    Text(p, 589, 373, hodiny ? QStringLiteral("t [h:m:s]") : QStringLiteral("t [m:s]"));
}

void TGrafForm::KresliStupnici(QPainter& p, int slot)
{
    const auto i = static_cast<std::size_t>(slot - 1);
    const int osa = kOsy[i];
    const bool vlevo = slot <= 3;
    // The strip beside the axis, outwards, is cleared even without a variable.
    const int pasOd = vlevo ? osa - kSirkaPasu : osa + 1;
    p.fillRect(pasOd, kPasOd, kSirkaPasu, kPasDo - kPasOd + 1, BarvaSchematu(kBila));

    const int id = promenne_[i];
    if (id == 0)
        return;
    const PromennaGrafu& promenna = PromennaGrafuId(id);
    p.setFont(PismoStupnice());
    p.setPen(Pero(kBarvyStop[i], 2));
    p.drawLine(osa, 38, osa, kPlochaDole);
    p.setPen(Pero(kBarvyStop[i], 1));
    for (int y = 37; y <= 337; y += 30)
        p.drawLine(vlevo ? osa - 5 : osa, y, vlevo ? osa : osa + 5, y);
    const char tecka = DesetinnyOddelovac(sim_.Jazyk);
    for (int k = 0; k < 10; ++k) {
        const int y = 337 - 30 * k;
        Text(p, vlevo ? osa - 30 : osa + 10, y - 7, Qs(TextPopisku(HodnotaPopisku(id, k), tecka)));
    }
    const int x = vlevo ? osa - 35 : osa + 2;
    Text(p, x, 10, Qs(sim_.LangStr(kIdZkratky + id)));
    Text(p, x, 23, QString::fromUtf8(promenna.jednotka));
}

void TGrafForm::KresliStopu(QPainter& p, int slot)
{
    const auto i = static_cast<std::size_t>(slot - 1);
    const int id = promenne_[i];
    if (id == 0)
        return;
    const TGrafData& store = data_;
    std::array<QLine, TGrafData::kPocetVzorku> usecky;
    std::size_t pocet = 0;
    int predchozi = store.Vzorek(id, 1);
    for (int t = 2; t <= TGrafData::kPocetVzorku; ++t) {
        const int vzorek = store.Vzorek(id, t);
        if (predchozi != TGrafData::kBezVzorku && vzorek != TGrafData::kBezVzorku)
            usecky[pocet++] = QLine(t + kPosunX, predchozi, t + kPosunX + 1, vzorek);
        predchozi = vzorek;
    }
    p.setPen(Pero(kBarvyStop[i], 2));
    p.drawLines(usecky.data(), static_cast<int>(pocet));
    int surovy = TGrafData::kBezVzorku;
    for (int t = 1; t <= TGrafData::kPocetVzorku; ++t) {
        const int r = store.SurovyVzorek(id, t);
        if (r != TGrafData::kBezVzorku && (r < kRadekNahore || r > kRadekDole)) {
            const bool nahore = r < kRadekNahore;
            const bool novy = surovy == TGrafData::kBezVzorku || (surovy < kRadekNahore) != nahore ||
                              (surovy >= kRadekNahore && surovy <= kRadekDole);
            if (novy || t + kPosunX + 1 - posledniZnacka_[i] >= kRozestupZnacek)
                Znacka(p, slot, t + kPosunX + 1, nahore);
        }
        surovy = r;
    }
}

// The trace between two simulated times, from the whole run: a segment
// between each two samples where a column is a second, the range of the
// samples of each column where the whole run is squeezed into the plot.
void TGrafForm::KresliStopuCasem(QPainter& p, int slot, const Osa& osa)
{
    const auto i = static_cast<std::size_t>(slot - 1);
    const int id = promenne_[i];
    if (id == 0)
        return;
    const TGrafData& store = data_;
    const double konec = osa.t0 + kSirkaPlochy * osa.sekundNaPixel;
    const std::size_t od = store.PrvniOd(osa.t0);
    const std::size_t po = store.PrvniOd(std::nextafter(konec, konec + 1));
    auto x = [&](double t) { return kPlochaVlevo - 1 + (t - osa.t0) / osa.sekundNaPixel; };
    auto radek = [](int r) { return std::clamp(r, kRadekNahore, kRadekDole); };
    p.setPen(Pero(kBarvyStop[i], 2));

    // Per column: the lowest and highest row, the first and the last.
    struct Sloupec {
        int min = 0, max = 0, prvni = 0, posledni = 0;
        bool ma = false;
    };
    std::array<Sloupec, kSirkaPlochy + 2> sloupce{};
    for (std::size_t k = od; k < po; ++k) {
        const int r = store.RadekVzorku(k, id);
        if (r == TGrafData::kBezVzorku)
            continue;
        const int c = std::clamp(static_cast<int>(std::lround(x(store.CasVzorku(k)))) - (kPlochaVlevo - 1), 0,
                                 kSirkaPlochy + 1);
        Sloupec& s = sloupce[static_cast<std::size_t>(c)];
        if (!s.ma)
            s = {r, r, r, r, true};
        s.min = std::min(s.min, r);
        s.max = std::max(s.max, r);
        s.posledni = r;
    }
    if (osa.sekundNaPixel <= 1.0) {
        // A column per second: the samples joined as they were taken.
        for (std::size_t k = od + 1; k < po; ++k) {
            const int a = store.RadekVzorku(k - 1, id);
            const int b = store.RadekVzorku(k, id);
            const double ta = store.CasVzorku(k - 1), tb = store.CasVzorku(k);
            if (a == TGrafData::kBezVzorku || b == TGrafData::kBezVzorku || tb - ta > kMezeraVzorku)
                continue;
            p.drawLine(QLineF(x(ta), radek(a), x(tb), radek(b)));
        }
    } else {
        const Sloupec* predchozi = nullptr;
        for (int c = 0; c <= kSirkaPlochy + 1; ++c) {
            const Sloupec& s = sloupce[static_cast<std::size_t>(c)];
            if (!s.ma) {
                predchozi = nullptr;
                continue;
            }
            const int sx = kPlochaVlevo - 1 + c;
            if (predchozi)
                p.drawLine(sx - 1, radek(predchozi->posledni), sx, radek(s.prvni));
            p.drawLine(sx, radek(s.min), sx, radek(s.max));
            predchozi = &s;
        }
    }
    // The arrows of a trace off its scale.
    int strana = 0; // -1 above, 1 below, 0 on the scale or none
    for (int c = 0; c <= kSirkaPlochy + 1; ++c) {
        const Sloupec& s = sloupce[static_cast<std::size_t>(c)];
        const int ted = !s.ma ? 0 : s.min < kRadekNahore ? -1 : s.max > kRadekDole ? 1 : 0;
        const int sx = kPlochaVlevo - 1 + c;
        if (ted != 0 && (ted != strana || sx - posledniZnacka_[i] >= kRozestupZnacek))
            Znacka(p, slot, sx, ted < 0);
        strana = ted;
    }
}

void TGrafForm::Znacka(QPainter& p, int slot, int x, bool nahore)
{
    const auto i = static_cast<std::size_t>(slot - 1);
    posledniZnacka_[i] = x;
    const int cx = std::clamp(x, kPlochaVlevo + 4, kPlochaVpravo - 4);
    // A small arrow inside the plot, pointing off the scale.
    const int hrot = nahore ? kRadekNahore + 1 : kRadekDole - 1;
    const int zaklad = nahore ? hrot + 7 : hrot - 7;
    const QPoint body[] = {{cx, hrot}, {cx - 4, zaklad}, {cx + 4, zaklad}};
    p.save();
    p.setPen(Pero(kBarvyStop[i], 1));
    p.setBrush(BarvaSchematu(kBarvyStop[i]));
    p.drawPolygon(body, 3);
    p.restore();
}

void TGrafForm::KresliPosledni()
{
    if (pohled_ == Pohled::CelyBeh) {
        if (isVisible())
            StartGrafu(); // the whole run grows: drawn again while in sight
        return;
    }
    if (pohled_ == Pohled::Zpet)
        return; // nothing new in the past shown
    const TGrafData& store = data_;
    const int index = store.IndexGrafu();
    if (index < 2)
        return;
    QPainter p(&kresba_);
    for (std::size_t i = 0; i < promenne_.size(); ++i) {
        const int id = promenne_[i];
        if (id == 0)
            continue;
        const int a = store.Vzorek(id, index - 1);
        const int b = store.Vzorek(id, index);
        if (a == TGrafData::kBezVzorku || b == TGrafData::kBezVzorku)
            continue;
        p.setPen(Pero(kBarvyStop[i], 2));
        p.drawLine(index + kPosunX, a, index + kPosunX + 1, b);
        const int r = store.SurovyVzorek(id, index);
        const int q = store.SurovyVzorek(id, index - 1);
        if (r < kRadekNahore || r > kRadekDole) {
            const bool nahore = r < kRadekNahore;
            const bool novy = (q >= kRadekNahore && q <= kRadekDole) || (q < kRadekNahore) != nahore;
            if (novy || index + kPosunX + 1 - posledniZnacka_[i] >= kRozestupZnacek)
                Znacka(p, static_cast<int>(i) + 1, index + kPosunX + 1, nahore);
        }
    }
    p.end();
    update(QRect(kPolohaKresby + QPoint(index + kPosunX - 3, 0), QSize(8, kVyskaKresby)));
}

bool TGrafForm::UlozObrazek(const QString& path, bool celyBeh)
{
    if (!celyBeh || pohled_ == Pohled::CelyBeh)
        return grab().save(path, "PNG");
    // The whole run for the picture only; the view comes back afterwards.
    const Pohled byl = pohled_;
    const double konec = konec_;
    Nastav(Pohled::CelyBeh, konec);
    const bool ok = grab().save(path, "PNG");
    Nastav(byl, konec);
    return ok;
}

std::vector<std::size_t> TGrafForm::ZobrazeneVzorky() const
{
    const TGrafData& store = data_;
    if (pohled_ == Pohled::Posledni)
        return store.VzorkyPeriody();
    std::vector<std::size_t> out;
    const double vpravo = CasVpravo();
    for (std::size_t k = store.PrvniOd(CasVlevo()); k < store.PocetVzorkuBehu() && store.CasVzorku(k) <= vpravo; ++k)
        out.push_back(k);
    return out;
}

bool TGrafForm::UlozData(const QString& path, bool celyBeh) const
{
    const std::vector<std::size_t> vzorky = celyBeh ? VsechnyVzorky(data_) : ZobrazeneVzorky();
    const std::string csv = CsvGrafu(data_, vzorky, promenne_,
                                     [this](int id) { return sim_.LangStr(kIdNazvu + id); },
                                     DesetinnyOddelovac(sim_.Jazyk));
    QSaveFile soubor(path); // the old file stays whole if writing fails
    if (!soubor.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bom("\xEF\xBB\xBF"); // spreadsheets then read the UTF-8 names and units
    if (soubor.write(bom) != bom.size() ||
        soubor.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size()))
        return false;
    return soubor.commit();
}

void TGrafForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(kPolohaKresby, kresba_);
    // A sunken edge around the drawing, and the window's caption under it.
    const QRect kresba(kPolohaKresby, kresba_.size());
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(kresba.topLeft() - QPoint(1, 1), kresba.topRight() + QPoint(1, -1));
    p.drawLine(kresba.topLeft() - QPoint(1, 1), kresba.bottomLeft() + QPoint(-1, 1));
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(kresba.bottomLeft() + QPoint(-1, 1), kresba.bottomRight() + QPoint(1, 1));
    p.drawLine(kresba.topRight() + QPoint(1, -1), kresba.bottomRight() + QPoint(1, 1));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(kresba.left(), kresba.bottom() + 2, kresba.width(), 16), Qt::AlignRight | Qt::AlignVCenter,
               windowTitle());
}

void TGrafForm::mousePressEvent(QMouseEvent* event)
{
    emit pressed();
    if (event->button() == Qt::LeftButton && QRect(kPolohaKresby, kresba_.size()).contains(event->position().toPoint()) &&
        pohled_ != Pohled::CelyBeh) {
        tazeni_ = true;
        tazeniX_ = event->position().toPoint().x();
        tazeniKonec_ = CasVpravo();
    }
    QWidget::mousePressEvent(event);
}

void TGrafForm::mouseMoveEvent(QMouseEvent* event)
{
    if (tazeni_) {
        // The plot follows the pointer: dragging to the right shows earlier
        // seconds (a column is a second).
        const int dx = event->position().toPoint().x() - tazeniX_;
        if (dx != 0) {
            const double konec = tazeniKonec_ - dx;
            if (std::abs(konec - CasVpravo()) >= 1)
                UkazZpet(konec);
        }
    }
    QWidget::mouseMoveEvent(event);
}

void TGrafForm::mouseReleaseEvent(QMouseEvent* event)
{
    tazeni_ = false;
    QWidget::mouseReleaseEvent(event);
}

void TGrafForm::wheelEvent(QWheelEvent* event)
{
    const int zuby = event->angleDelta().y() / 120;
    if (zuby == 0) {
        event->ignore();
        return;
    }
    if (pohled_ == Pohled::CelyBeh) {
        // From the whole run to the 420 s around the second pointed at.
        const Osa osa = AktualniOsa();
        const double t = osa.t0 + (event->position().x() - kPolohaKresby.x() - (kPlochaVlevo - 1)) * osa.sekundNaPixel;
        UkazZpet(t + kSirkaPlochy / 2.0);
    } else {
        Posun(-zuby * kKrokKolecka); // away from the user: back in time
    }
    event->accept();
}

bool TGrafForm::HandleKey(QKeyEvent* event)
{
    if (event->modifiers() & Qt::KeypadModifier)
        return false; // the keypad's Home and End are the dispatcher's
    if (event->key() == Qt::Key_Home) {
        UkazZacatek();
        return true;
    }
    if (event->key() == Qt::Key_End) {
        UkazPosledni();
        return true;
    }
    return false;
}

void TGrafForm::Nastav(Pohled pohled, double konec)
{
    pohled_ = pohled;
    konec_ = konec;
    UkazTlacitka();
    StartGrafu();
}

void TGrafForm::UkazTlacitka()
{
    btnPosledni_->setChecked(pohled_ == Pohled::Posledni);
    btnCelyBeh_->setChecked(pohled_ == Pohled::CelyBeh);
}

void TGrafForm::UkazPosledni()
{
    Nastav(Pohled::Posledni, 0);
}

void TGrafForm::UkazCelyBeh()
{
    Nastav(Pohled::CelyBeh, 0);
}

void TGrafForm::UkazZpet(double konec)
{
    const TGrafData& store = data_;
    if (store.PocetVzorkuBehu() == 0) {
        UkazPosledni();
        return;
    }
    const double prvni = std::floor(store.CasVzorku(0));
    const double posledni = store.CasVzorku(store.PocetVzorkuBehu() - 1);
    // Not before the run's first 420 s; at the newest second it is the last
    // 420 s again.
    konec = std::max(std::round(konec), prvni + kSirkaPlochy);
    if (konec >= posledni) {
        UkazPosledni();
        return;
    }
    Nastav(Pohled::Zpet, konec);
}

void TGrafForm::UkazZacatek()
{
    const TGrafData& store = data_;
    const double prvni = store.PocetVzorkuBehu() ? std::floor(store.CasVzorku(0)) : 0;
    UkazZpet(prvni + kSirkaPlochy);
}

void TGrafForm::Posun(double sekund)
{
    UkazZpet(CasVpravo() + sekund);
}

void TGrafForm::showEvent(QShowEvent* event)
{
    // Keys go to the keyboard dispatcher through the window in front.
    setFocus();
    QWidget::showEvent(event);
}

void TGrafForm::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(Qs(sim_.LangStr(kIdUlozObrazek)), this, [this] { NabidniObrazek(false); });
    menu->addAction(Qs(sim_.LangStr(kIdUlozData)), this, [this] { NabidniData(false); });
    menu->addSeparator();
    menu->addAction(Qs(sim_.LangStr(kIdObrazekBehu)), this, [this] { NabidniObrazek(true); });
    menu->addAction(Qs(sim_.LangStr(kIdDataBehu)), this, [this] { NabidniData(true); });
    menu->popup(event->globalPos()); // without a loop of its own
}

namespace {

QString BezTecek(QString text)
{
    text.remove(QStringLiteral("…"));
    return text.trimmed();
}

} // namespace

QString TGrafForm::NazevSouboru() const
{
    return Qs(sim_.LangStr(kIdNazevSouboru)).replace(QStringLiteral("%s"), QString::number(cislo_));
}

void TGrafForm::NabidniObrazek(bool celyBeh)
{
    const QString titulek = BezTecek(Qs(sim_.LangStr(celyBeh ? kIdObrazekBehu : kIdUlozObrazek)));
    AskSaveFile(this, titulek, NazevSouboru() + QStringLiteral(".png"), QStringLiteral(".png"),
                QStringLiteral("PNG (*.png)"), [this, titulek, celyBeh](const QString& path) {
                    if (!UlozObrazek(path, celyBeh))
                        ShowWarning(this, titulek, Qs(sim_.LangStr(kIdChybaUlozeni)).replace("%s", path));
                });
}

void TGrafForm::NabidniData(bool celyBeh)
{
    const QString titulek = BezTecek(Qs(sim_.LangStr(celyBeh ? kIdDataBehu : kIdUlozData)));
    AskSaveFile(this, titulek, NazevSouboru() + QStringLiteral(".csv"), QStringLiteral(".csv"),
                QStringLiteral("CSV (*.csv)"), [this, titulek, celyBeh](const QString& path) {
                    if (!UlozData(path, celyBeh))
                        ShowWarning(this, titulek, Qs(sim_.LangStr(kIdChybaUlozeni)).replace("%s", path));
                });
}

// ------------------------------------------------------------------- TGrafy

TGrafy::TGrafy(const Simulator& sim, const TGrafData& data, QWidget* console)
    : sim_(sim), data_(data), console_(console)
{
}

void TGrafy::NovyGraf()
{
    for (std::size_t i = 0; i < okna_.size(); ++i) {
        if (!okna_[i]) {
            auto* okno = new TGrafForm(sim_, data_, static_cast<int>(i) + 1, console_);
            QObject::connect(okno, &TGrafForm::pressed, okno, [this] {
                if (PriStisku)
                    PriStisku();
            });
            okna_[i] = okno;
            okno->StartGrafu();
            return;
        }
    }
}

TGrafForm* TGrafy::Okno(int n) const
{
    return (n >= 1 && n <= kOken) ? okna_[static_cast<std::size_t>(n - 1)] : nullptr;
}

int TGrafy::Dalsi(int aktivni) const
{
    for (int i = 0; i < kOken; ++i) {
        aktivni = aktivni % kOken + 1;
        if (Okno(aktivni))
            return aktivni;
    }
    return 0;
}

void TGrafy::StartVse()
{
    for (TGrafForm* o : okna_)
        if (o)
            o->StartGrafu();
}

void TGrafy::KresliPosledniVse()
{
    for (TGrafForm* o : okna_)
        if (o)
            o->KresliPosledni();
}

void TGrafy::JazykGrafu()
{
    for (TGrafForm* o : okna_)
        if (o)
            o->JazykGrafu();
}

TGrafForm* TGrafy::OknoS(const QObject* widget) const
{
    for (TGrafForm* o : okna_) {
        const auto* w = qobject_cast<const QWidget*>(widget);
        if (o && w && (w == o || o->isAncestorOf(w)))
            return o;
    }
    return nullptr;
}

void TGrafy::SkryjVse()
{
    for (TGrafForm* o : okna_)
        if (o)
            o->hide();
}

} // namespace jaderna

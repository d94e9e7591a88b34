// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/Graf_f.h"

#include "core/FormatHodnot.h"
#include "core/GrafExport.h"
#include "core/Simulator.h"
#include "ui/Barvy.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>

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

TGrafForm::TGrafForm(const Simulator& sim, int n, QWidget* parent)
    : QWidget(parent), sim_(sim), cislo_(n), kresba_(kSirkaKresby, kVyskaKresby, QImage::Format_RGB32)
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

    // 2. The time axis with a tick and a label every 20 s.
    p.setPen(Pero(kCerna, 2));
    p.drawLine(kOsaCasuOd, kRadekOsyCasu, kOsaCasuDo, kRadekOsyCasu);
    p.setFont(PismoArial());
    for (int x = kPlochaVlevo - 1, s = 0; x <= kPlochaVpravo; x += 20, s += 20) {
        p.setPen(Pero(kCerna, 1));
        p.drawLine(x, kRadekOsyCasu, x, 373);
        p.save();
        p.translate(x - 6, 393);
        p.rotate(-90); // reads upwards
        Text(p, 0, 0, QString::number(s));
        p.restore();
    }
    Text(p, 589, 373, QStringLiteral("t [s]"));

    // 3. and 4. Dotted grid, every 60 s and every 60 rows.
    p.setPen(QPen(BarvaSchematu(kCerna), 1, Qt::DotLine));
    for (int x = 209; x <= 509; x += 60)
        p.drawLine(x, kPlochaDole, x, 37);
    for (int y = 67; y <= 307; y += 60)
        p.drawLine(kPlochaVlevo, y, kPlochaVpravo, y);
    p.drawLine(kPlochaVlevo, 37, kPlochaVpravo, 37);

    // 5. The six scales; 6. the six traces so far.
    for (int slot = 1; slot <= kSlotu; ++slot)
        KresliStupnici(p, slot);
    for (int slot = 1; slot <= kSlotu; ++slot)
        KresliStopu(p, slot);
    p.end();
    update();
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
    const TGrafData& data = sim_.GrafData;
    std::array<QLine, TGrafData::kPocetVzorku> usecky;
    std::size_t pocet = 0;
    int predchozi = data.Vzorek(id, 1);
    for (int t = 2; t <= TGrafData::kPocetVzorku; ++t) {
        const int vzorek = data.Vzorek(id, t);
        if (predchozi != TGrafData::kBezVzorku && vzorek != TGrafData::kBezVzorku)
            usecky[pocet++] = QLine(t + kPosunX, predchozi, t + kPosunX + 1, vzorek);
        predchozi = vzorek;
    }
    p.setPen(Pero(kBarvyStop[i], 2));
    p.drawLines(usecky.data(), static_cast<int>(pocet));
}

void TGrafForm::KresliPosledni()
{
    const TGrafData& data = sim_.GrafData;
    const int index = data.IndexGrafu();
    if (index < 2)
        return;
    QPainter p(&kresba_);
    for (std::size_t i = 0; i < promenne_.size(); ++i) {
        const int id = promenne_[i];
        if (id == 0)
            continue;
        const int a = data.Vzorek(id, index - 1);
        const int b = data.Vzorek(id, index);
        if (a == TGrafData::kBezVzorku || b == TGrafData::kBezVzorku)
            continue;
        p.setPen(Pero(kBarvyStop[i], 2));
        p.drawLine(index + kPosunX, a, index + kPosunX + 1, b);
    }
    p.end();
    update(QRect(kPolohaKresby + QPoint(index + kPosunX - 3, 0), QSize(8, kVyskaKresby)));
}

bool TGrafForm::UlozObrazek(const QString& path)
{
    return grab().save(path, "PNG");
}

bool TGrafForm::UlozData(const QString& path) const
{
    const std::string csv = CsvGrafu(sim_.GrafData, promenne_,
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
    QWidget::mousePressEvent(event);
}

void TGrafForm::showEvent(QShowEvent* event)
{
    // Keys go to the keyboard dispatcher through the window in front.
    setFocus();
    QWidget::showEvent(event);
}

void TGrafForm::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(Qs(sim_.LangStr(kIdUlozObrazek)), this, [this] { NabidniObrazek(); });
    menu.addAction(Qs(sim_.LangStr(kIdUlozData)), this, [this] { NabidniData(); });
    menu.exec(event->globalPos());
}

namespace {

// Asks for the file to write (suffix added when missing); empty when cancelled.
QString ZeptejSe(QWidget* parent, const QString& titulek, const QString& jmeno, const QString& pripona,
                 const QString& filtr)
{
    const QString slozka = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = QFileDialog::getSaveFileName(parent, titulek, QDir(slozka).filePath(jmeno), filtr);
    if (!path.isEmpty() && !path.endsWith(pripona, Qt::CaseInsensitive))
        path += pripona;
    return path;
}

QString BezTecek(QString text)
{
    text.remove(QStringLiteral("…"));
    return text.trimmed();
}

} // namespace

void TGrafForm::NabidniObrazek()
{
    const QString titulek = BezTecek(Qs(sim_.LangStr(kIdUlozObrazek)));
    const QString path = ZeptejSe(this, titulek, QStringLiteral("graf%1.png").arg(cislo_),
                                  QStringLiteral(".png"), QStringLiteral("PNG (*.png)"));
    if (!path.isEmpty() && !UlozObrazek(path))
        QMessageBox::warning(this, titulek, Qs(sim_.LangStr(kIdChybaUlozeni)).replace("%s", path));
}

void TGrafForm::NabidniData()
{
    const QString titulek = BezTecek(Qs(sim_.LangStr(kIdUlozData)));
    const QString path = ZeptejSe(this, titulek, QStringLiteral("graf%1.csv").arg(cislo_),
                                  QStringLiteral(".csv"), QStringLiteral("CSV (*.csv)"));
    if (!path.isEmpty() && !UlozData(path))
        QMessageBox::warning(this, titulek, Qs(sim_.LangStr(kIdChybaUlozeni)).replace("%s", path));
}

// ------------------------------------------------------------------- TGrafy

TGrafy::TGrafy(const Simulator& sim, QWidget* console) : sim_(sim), console_(console) {}

void TGrafy::NovyGraf()
{
    for (std::size_t i = 0; i < okna_.size(); ++i) {
        if (!okna_[i]) {
            auto* okno = new TGrafForm(sim_, static_cast<int>(i) + 1, console_);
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

void TGrafy::SkryjVse()
{
    for (TGrafForm* o : okna_)
        if (o)
            o->hide();
}

} // namespace jaderna

#include "ui/Graf_f.h"

#include "core/Simulator.h"

namespace jaderna {

TGrafForm::TGrafForm(const Simulator& sim, int n, QWidget* parent) : QWidget(parent), sim_(sim), cislo_(n)
{
    setGeometry(0, 0, 800, 600);
    setAutoFillBackground(true);
    hide();
}

std::uint8_t TGrafForm::Promenna(int slot) const
{
    return (slot >= 1 && slot <= kSlotu) ? promenne_[static_cast<std::size_t>(slot - 1)] : 0;
}

void TGrafForm::SetPromenna(int slot, std::uint8_t id)
{
    if (slot >= 1 && slot <= kSlotu)
        promenne_[static_cast<std::size_t>(slot - 1)] = id;
}

void TGrafForm::StartGrafu() { update(); }
void TGrafForm::KresliPosledni() { update(); }
void TGrafForm::JazykGrafu() {}

TGrafy::TGrafy(const Simulator& sim, QWidget* console) : sim_(sim), console_(console) {}

void TGrafy::NovyGraf()
{
    for (std::size_t i = 0; i < okna_.size(); ++i) {
        if (!okna_[i]) {
            okna_[i] = new TGrafForm(sim_, static_cast<int>(i) + 1, console_);
            okna_[i]->StartGrafu();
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

// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The scheme's controls: every button, switch and arrow pair posts its event
// into the calendar; none changes the plant itself.

#include "ui/scheme/fposoto.h"

#include "core/Simulator.h"
#include "ui/widgets/OvalBtn.h"
#include "ui/scheme/SchemaPrvky.h"
#include "ui/scheme/fposoto_data.h"

#include <QButtonGroup>

namespace jaderna {

using namespace schema;

// Builds one widget per kOvladace entry, in table order, so ovladace_[i] always belongs to
// kOvladace[i]; ToggleARSwitch relies on this when it casts by index. Every widget only posts its
// event through Posli; the picture of modes and switches is later set from the plant state by the
// refresh routines.
void TformPOSOTO::VytvorOvladace()
{
    // Group 6: one turbine mode always down, "P" at creation.
    auto* skupinaTG = new QButtonGroup(this);
    // An exclusive Qt group keeps at most one button checked and does not let a click uncheck the
    // checked one.
    skupinaTG->setExclusive(true);
    int iR = 0, iTG = 0;
    ovladace_.reserve(kOvladace.size());
    for (const Ovladac& o : kOvladace) {
        const QRect geometrie(o.x, o.y, o.width, o.height);
        const QString jmeno = QString::fromLatin1(o.jmeno.data(), static_cast<qsizetype>(o.jmeno.size()));
        QWidget* w = nullptr;
        switch (o.druh) {
        case Druh::RezimR: {
            // Group 1: a click on an up button sets it down and the others
            // up; a click on the down button sets it up (all may be up).
            auto* b = new TSchemaTlacitko(plocha_);
            b->setCheckable(true);
            // The mode buttons take indices in table order, and ZobrazRezimyR compares these same
            // indices with GetRezimR, so the table order fixes which button means which mode.
            const int i = iR++;
            rezimR_[static_cast<std::size_t>(i)] = b;
            // The slot gets the state after Qt has already toggled the button: when it went down,
            // the other mode buttons are released by hand because they are in no exclusive group.
            connect(b, &QAbstractButton::clicked, this, [this, i, kod = o.kod1, pri = o.priorita](bool dole) {
                if (dole)
                    for (std::size_t j = 0; j < rezimR_.size(); ++j)
                        if (static_cast<int>(j) != i)
                            rezimR_[j]->setChecked(false);
                // The event is posted whether the button went down or up.
                Posli(kod, pri);
            });
            w = b;
            break;
        }
        case Druh::RezimTG: {
            auto* b = new TSchemaTlacitko(plocha_);
            b->setCheckable(true);
            skupinaTG->addButton(b);
            rezimTG_[static_cast<std::size_t>(iTG++)] = b;
            connect(b, &QAbstractButton::clicked, this, [this, kod = o.kod1, pri = o.priorita] { Posli(kod, pri); });
            w = b;
            break;
        }
        case Druh::PrepinacAR: {
            auto* b = new TSchemaTlacitko(plocha_);
            b->setCheckable(true); // a click toggles it by itself
            connect(b, &QAbstractButton::clicked, this,
                    [this, b, a = o.kod1, r = o.kod2] { PrepinacAR(b, a, r); });
            w = b;
            break;
        }
        case Druh::Tlacitko: {
            auto* b = new TSchemaTlacitko(plocha_);
            connect(b, &QAbstractButton::clicked, this, [this, kod = o.kod1, pri = o.priorita] { Posli(kod, pri); });
            w = b;
            break;
        }
        case Druh::TlacitkoLS: {
            auto* b = new TOvalButton(plocha_);
            b->SetColor(QColor(255, 0, 0));
            b->SetCaptionColor(QColor(255, 255, 0));
            QFont f(QStringLiteral("Liberation Sans"));
            f.setPixelSize(11);
            f.setBold(true);
            b->setFont(f);
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QAbstractButton::clicked, this, [this, kod = o.kod1, pri = o.priorita] { Posli(kod, pri); });
            w = b;
            break;
        }
        case Druh::Sipky: {
            auto* s = new TSipky(geometrie, plocha_);
            // The arrow pair posts kod1 for up and kod2 for down, both with the entry's priority.
            s->OnStisk = [this, nahoru = o.kod1, dolu = o.kod2, pri = o.priorita](bool up) {
                Posli(up ? nahoru : dolu, pri);
            };
            w = s;
            break;
        }
        }
        // Only widgets that are QAbstractButtons get the caption.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(QString::fromUtf8(o.popis));
        w->setObjectName(jmeno);
        w->setGeometry(geometrie);
        w->setCursor(Qt::PointingHandCursor);
        ovladace_.push_back(w);
    }
    // Checking the third turbine-mode button directly emits no clicked signal, so no event is
    // posted at creation; this needs at least three RezimTG entries.
    rezimTG_[2]->setChecked(true);
}

void TformPOSOTO::Posli(std::uint16_t code, std::uint8_t priority)
{
    sim_.PostCommand(code, priority);
}

void TformPOSOTO::PrepinacAR(QAbstractButton* b, std::uint16_t autoCode, std::uint16_t manualCode)
{
    // Checked means manual ("R"), the same convention as NastavPrepinac, which checks the button
    // when automat is false.
    if (b->isChecked()) {
        b->setText(QStringLiteral("R"));
        Posli(manualCode, kPrioritaOperator);
    } else {
        b->setText(QStringLiteral("A"));
        Posli(autoCode, kPrioritaOperator);
    }
}

// Finds the switch by its auto code; if no PrepinacAR entry has that code, nothing happens.
void TformPOSOTO::ToggleARSwitch(std::uint16_t autoCode)
{
    for (std::size_t i = 0; i < kOvladace.size(); ++i) {
        const Ovladac& o = kOvladace[i];
        if (o.druh == Druh::PrepinacAR && o.kod1 == autoCode) {
            auto* b = static_cast<QAbstractButton*>(ovladace_[i]);
            b->setChecked(!b->isChecked()); // without a sender: toggle first
            PrepinacAR(b, o.kod1, o.kod2);
            return;
        }
    }
}

// Posts the event of the first push or mode button whose kod1 matches, without touching its check
// state; an unknown code does nothing.
void TformPOSOTO::PressButton(std::uint16_t code)
{
    for (const Ovladac& o : kOvladace) {
        const bool tlacitko = o.druh == Druh::RezimR || o.druh == Druh::RezimTG || o.druh == Druh::Tlacitko ||
                              o.druh == Druh::TlacitkoLS;
        if (tlacitko && o.kod1 == code) {
            Posli(o.kod1, o.priorita);
            return;
        }
    }
}

// The arrow pair is found by its up code; down posts its kod2.
void TformPOSOTO::PressArrow(std::uint16_t upCode, bool up)
{
    for (const Ovladac& o : kOvladace)
        if (o.druh == Druh::Sipky && o.kod1 == upCode) {
            Posli(up ? o.kod1 : o.kod2, o.priorita);
            return;
        }
}

} // namespace jaderna

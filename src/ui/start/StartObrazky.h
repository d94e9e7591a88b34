// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

#include <cstdint>

class QPainter;

namespace jaderna {

// The pictures of the start screen and the splash, drawn by code at any
// device pixel ratio (so they stay sharp when the console is scaled):
//  - "TITUL_H": the title, the unit's name over a one-line subtitle;
//  - "TITUL_D": the plant in its landscape (containment with the ventilation
//    stack, turbine hall, two cooling towers with their plumes, the line out);
//  - "LOGO_ORB": the orbit logo (three electron orbits round a nucleus);
// and the small pictures of the start screen's buttons: the flags of the
// three languages, the two arrows, the START button's play mark and the
// link window's sign. Everything here is our own drawing.

inline constexpr QSize kVelikostTitulH{700, 100};
inline constexpr QSize kVelikostTitulD{600, 170};
inline constexpr QSize kVelikostLogoOrb{150, 150};

// Each returns a pixmap of the given logical size at `dpr` device pixels per
// logical pixel.
QPixmap ObrazekTitulH(const QString& titul, const QString& podtitul, qreal dpr);
QPixmap ObrazekTitulD(qreal dpr);
QPixmap ObrazekLogoOrb(int strana, qreal dpr);

// The flag of a language (0 Czech, 1 English: the Union Flag, 2 German), with
// a thin dark edge.
QPixmap ObrazekVlajky(std::uint8_t jazyk, QSize velikost, qreal dpr);
// A small arrow pointing left or right; `aktivni` false gives the greyed one.
QPixmap ObrazekSipky(bool vlevo, bool aktivni, qreal dpr);
// The mark under the START caption.
QPixmap ObrazekStartu(qreal dpr);
// Two computers joined by a line: the link to the slave.
QPixmap ObrazekSpojeni(qreal dpr);

// The orbit logo painted into a square (the window icon and the splash use it
// as well); `zare` adds the soft light halo behind it.
void KresliLogoOrb(QPainter& p, const QRectF& ctverec, bool zare = true);

} // namespace jaderna

// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QIcon>

namespace jaderna {

// The control panel's own pictures, drawn as vectors (crisp at any size):
// the loudspeaker shown while sound is on, and the buttons for the scheme,
// the graphs, the protocol and the end of the work, and the instructor's menu.
QIcon IkonaReproduktor();
QIcon IkonaSchema();
QIcon IkonaGraf();
QIcon IkonaProtokol();
QIcon IkonaKonec();
// The instructor's menu: a stopwatch with an arrow going back.
QIcon IkonaInstruktor();

} // namespace jaderna

#pragma once

namespace jaderna {

struct Blok;

// The start state of every run, in this order: reactor, primary circuit and
// pressurizer; secondary circuit (So_vyp); times, set-points, regulators,
// pumps, event calendar and protections.
void IniCyklPO(Blok& b);
void IniCyklRizeni(Blok& b);

} // namespace jaderna

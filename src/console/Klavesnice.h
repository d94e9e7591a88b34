// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once
// Keyboard control: the whole simulator without the mouse. Keys go by their
// virtual key code, that is by their position on a US keyboard. A letter key
// selects a control group of the scheme (marked by the blinking LED); the
// keypad's "+", "-" and "/" then act on the selected group. Other keys run
// the control panel's actions or post a command straight away.

#include "control/EventCalendar.h"
#include "core/ConsoleState.h"

#include <array>
#include <cstdint>
#include <span>

namespace jaderna {

// What a key of the key table does.
enum class AkceKlavesy : std::uint8_t {
    Nic,          // nothing, and no group selection either
    Prikaz,       // post the command `kod` with `priorita`
    Konec,        // the panel's End
    Start,        // the panel's Start
    Pauza,        // the panel's Pause
    Stop,         // the panel's Stop
    DalsiGraf,    // the panel's graph button
    Schema,       // the panel's scheme button
    Protokol,     // the panel's log button
    Plus,         // keypad "+" of the selected group
    Minus,        // keypad "-" of the selected group
    Prepinac,     // keypad "/": the A/R switch of the selected group
    RolujVlevo,   // scroll the scheme left by one increment
    RolujVpravo,  // scroll the scheme right by one increment
    ZpravaSlave,  // link message 5 with parameter `kod`
};

struct RadekKlavesy {
    std::uint16_t klavesa; // virtual key code
    AkceKlavesy akce;
    std::uint16_t kod = 0;
    std::uint8_t priorita = kPrioritaOperator;
};

// A control group of the scheme: its selecting key, its area in picture
// coordinates, and what the keypad does on it (event codes; a group without
// an A/R switch has prepinacAuto 0).
struct SkupinaOvladani {
    std::uint16_t klavesa; // 0: record 0, which no key selects
    int left, top, width, height;
    std::uint16_t prepinacAuto; // automatic code of the group's A/R switch
    std::uint16_t plus;         // keypad "+"
    std::uint16_t minus;        // keypad "-"
};

inline constexpr int kPocetSkupin = 20;            // groups 1..20
inline constexpr int kKrokRolovani = 16;           // scheme scroll increment of F9/F10
inline constexpr int kRozsahRolovani = 2660;       // the scheme picture's width

// The key table and the group table (records 0..20).
std::span<const RadekKlavesy> TabulkaKlaves();
std::span<const SkupinaOvladani, kPocetSkupin + 1> SkupinyOvladani();

// What the dispatcher acts on: the control panel, the scheme, the simulator
// and the link, reached through the console in the program and through a
// recorder in the tests.
class CilKlavesnice {
public:
    virtual ~CilKlavesnice() = default;
    // The start screen's inactivity timeout counts anew.
    virtual void RestartInactivity() = 0;
    // The control panel's actions, called without a sender.
    virtual void Start() = 0;
    virtual void Pauza() = 0;
    virtual void Stop() = 0;
    virtual void DalsiGraf() = 0;
    virtual void Schema() = 0;
    virtual void Protokol() = 0;
    virtual void Konec() = 0;
    // An operator command into the event calendar.
    virtual void PostCommand(std::uint16_t code, std::uint8_t priority) = 0;
    // The scheme's A/R switch whose automatic code is `autoCode` toggles and
    // posts the code of its new state.
    virtual void ToggleARSwitch(std::uint16_t autoCode) = 0;
    // The scheme's horizontal position; setting it moves the panel's scroll
    // bar to the scheme's position as well.
    virtual int ScrollPosition() const = 0;
    virtual void ScrollScheme(int position) = 0;
    // A short message to the slave computer.
    virtual void SendCommMessage(std::int32_t type, std::uint16_t parameter) = 0;
    // The scheme's LED at a position of the picture.
    virtual void PlaceActiveLed(int left, int top) = 0;
};

// One key, by its virtual key code: restarts the inactivity timeout, acts by
// the key table or selects a control group, and moves the LED to a newly
// selected group. `s` holds AktivniSkupina and PredchoziSkupina.
void DispatchKey(std::uint16_t key, ConsoleState& s, CilKlavesnice& cil);

} // namespace jaderna

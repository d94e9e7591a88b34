// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "control/IncrementalPid.h"
#include "plant/Real.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace jaderna {

struct Blok;

// One control-rod group: 0 fully inserted, 350 fully withdrawn.
struct SkupinaTyci {
    std::uint8_t Cislo = 0;
    std::int32_t Min = 0;
    std::int32_t Max = 350;
    std::int32_t Poloha = 0;

    bool operator==(const SkupinaTyci&) const = default;
    template <class Self, class V>
    static void Fields(Self& self, V& v)
    {
        v("Cislo", self.Cislo);
        v("Min", self.Min);
        v("Max", self.Max);
        v("Poloha", self.Poloha);
    }
};

// Reactor regulator acting on the control-rod groups.
class TRegulator_R {
public:
    static constexpr std::int32_t kKrok = 2; // position units per move

    void CreateGroups(int n);
    void SetGroupPosition(int number, std::int32_t position);
    std::int32_t GroupPosition(int number) const; // 0 when no such group
    void SetWorkingGroup(std::uint8_t number) { WorkingGroup = number; }
    std::uint8_t GetWorkingGroup() const { return WorkingGroup; }
    // Also clears the PID memory: gain 1, Ti 10, Td 1/6.
    void InitSetPoints(Real power, Real pressure, Real temperature, Real tempDeadBand);
    void SetPowerSetPoint(Real p) { PowerSetPoint = p; }

    // Withdraws the first group (1 -> 5) that can still go 2 units out;
    // blocked within 10 s of the limit system's last action.
    void MoveOut(const Blok& b);
    // Inserts the last group (5 -> 1) that can still go 2 units in.
    void MoveIn();
    // Limit system C: inserts until the working group is in. Stops early when
    // no group can move any more (a group left at an odd position never
    // reaches 0), so it always ends.
    void InsertWorkingGroup();
    // Limit system D: inserts working groups until group 1 is in; stops early
    // in the same way when nothing can move.
    void InsertAll();
    void ManualOut(const Blok& b);
    void ManualIn(const Blok& b);
    void RegulatePower(const Blok& b, Real x);
    // The PID of the pressure mode: an increment above +20000 withdraws, below
    // -20000 inserts. Outside pressure mode neither moves nor remembers.
    void RegulatePressure(const Blok& b, Real x);
    void RegulateTemperature(const Blok& b, Real x);

    std::vector<SkupinaTyci> Groups;
    std::uint8_t WorkingGroup = 0;
    Real PowerSetPoint = 0;
    Real PressureSetPoint = 0;
    Real TempSetPoint = 0;
    Real TempDeadBand = 0.5L;
    IncrementalPid Pid; // of the pressure mode

    bool operator==(const TRegulator_R&) const = default;
    // Every member by name, for a visitor `v` (the situation files):
    // v(name, member) for a value, v.Object(name, object), v.List(name, list, ...).
    template <class Self, class V>
    static void Fields(Self& self, V& v)
    {
        v.List("Group", self.Groups, 0, kNejviceSkupin);
        v("WorkingGroup", self.WorkingGroup);
        v("PowerSetPoint", self.PowerSetPoint);
        v("PressureSetPoint", self.PressureSetPoint);
        v("TempSetPoint", self.TempSetPoint);
        v("TempDeadBand", self.TempDeadBand);
        v.Object("Pid", self.Pid);
    }
    static constexpr std::size_t kNejviceSkupin = 16; // groups a unit may have

private:
    SkupinaTyci* Group(int number);
    bool MoveInOnce();             // true when a group moved
    bool InsertWorkingGroupOnce(); // true when any group moved
};

} // namespace jaderna

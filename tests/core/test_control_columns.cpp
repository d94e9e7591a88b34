// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "FakeOutside.h"

#include "control/KodyUdalosti.h"
#include "core/IniCykl.h"
#include "core/ControlColumns.h"
#include "model/So_vyp.h"

#include "control/Blok.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace jaderna;

namespace {

// A missing column adds a failure and returns -12345, so the comparison that follows fails as well
// and the test goes on to the next name.
long double Value(const Blok& b, std::string_view name)
{
    const std::optional<Column> s = FindColumn(name);
    if (!s) {
        ADD_FAILURE() << "no column " << name;
        return -12345;
    }
    return s->Value(b);
}

// A unit in its run-start state.
std::unique_ptr<Blok> StartBloku()
{
    auto b = std::make_unique<Blok>();
    IniCyklPO(*b);
    IniCyklSO(*b);
    IniCyklRizeni(*b);
    return b;
}

} // namespace

TEST(ControlColumns, NamesAreUniqueAcrossPlantAndControl)
{
    // insert returns false as its second value for a name already present, which catches a name
    // shared between plant and control columns.
    std::set<std::string_view> names;
    for (const Column& s : AllColumns())
        EXPECT_TRUE(names.insert(s.Name()).second) << "twice: " << s.Name();
}

TEST(ControlColumns, FullSetIsThePlantVariablesInTheirOrderThenTheControlColumns)
{
    // The full list must hold the plant variables in their own order, followed by the control
    // columns, with nothing else.
    const std::vector<Column> all = AllColumns();
    const auto plant = PromenneStavu();
    const auto control = ControlColumns();
    ASSERT_EQ(all.size(), plant.size() + control.size());
    for (std::size_t i = 0; i < plant.size(); ++i)
        EXPECT_EQ(all[i].Name(), plant[i].name) << i;
    for (std::size_t i = 0; i < control.size(); ++i)
        EXPECT_EQ(all[plant.size() + i].Name(), control[i].name) << i;
}

TEST(ControlColumns, LookupFindsBothKindsAndReadsTheUnit)
{
    Blok b;
    b.PRe = 2.5e9L;
    // A true flag reads as 1 through its column.
    b.RZVTG = true;
    b.RegQNN.Position = 42.5L;
    EXPECT_EQ(Value(b, "PRe"), 2.5e9L);
    EXPECT_EQ(Value(b, "RZVTG"), 1);
    EXPECT_EQ(Value(b, "RegQNN.Position"), 42.5L);
    EXPECT_EQ(FindColumn("PRe")->Name(), "PRe");
    EXPECT_EQ(FindColumn("RegQNN.Position")->Name(), "RegQNN.Position");
}

TEST(ControlColumns, UnknownNamesAreNotFoundAndLetterCaseGivesTheHint)
{
    struct Pripad {
        std::string_view name;
        std::string_view hint; // empty: no hint
    };
    // Only a difference in letter case gives a hint. A bare object, a trailing dot, a sixth rod
    // group, the empty name and a trailing space find nothing.
    const Pripad pripady[] = {
        {"Pre", "PRe"},
        {"regqnn.position", "RegQNN.Position"},
        {"LIMITSYSTEM.C", "LimitSystem.C"},
        {"RegQNN", ""},
        {"RegQNN.", ""},
        {"RegulatorR.Group6", ""},
        {"", ""},
        {"RegQNN.Position ", ""},
    };
    for (const Pripad& p : pripady) {
        EXPECT_FALSE(FindColumn(p.name)) << p.name;
        const std::optional<Column> hint = SimilarColumn(p.name);
        if (p.hint.empty())
            EXPECT_FALSE(hint) << p.name;
        else
            EXPECT_EQ(hint ? hint->Name() : "-", p.hint) << p.name;
    }
}

// Every valve column reads its own regulator (a swapped wiring shows as a
// wrong position or mode).
TEST(ControlColumns, EachValveColumnReadsItsOwnRegulator)
{
    Blok b;
    const std::vector<std::pair<std::string, TRegulator*>> ventily = {
        {"RegDoplnPO", &b.RegDoplnPO}, {"RegOdpustPO", &b.RegOdpustPO}, {"RegQNN", &b.RegQNN},
        {"RegQKond", &b.RegQKond},     {"RegDoplnSO", &b.RegDoplnSO},   {"RegOdpustSO", &b.RegOdpustSO},
        {"RegCB0", &b.RegCB0},         {"RegCB15", &b.RegCB15},         {"RegVykonTG", &b.RegVykonTG},
        {"RegNTO", &b.RegNTO},         {"RegVTO", &b.RegVTO},           {"RegTUV", &b.RegTUV},
        {"RegPSA", &b.RegPSA},         {"RegPSK", &b.RegPSK},           {"RegTlakTG", &b.RegTlakTG},
    };
    for (std::size_t i = 0; i < ventily.size(); ++i) {
        // Positions 10, 15.5, 21 and so on, with Auto alternating, differ for each regulator, so
        // two regulators wired to each other's column show up as a mismatch.
        ventily[i].second->SetPosition(10 + 5.5L * i);
        ventily[i].second->Auto = i % 2 == 1;
    }
    for (std::size_t i = 0; i < ventily.size(); ++i) {
        const std::string& name = ventily[i].first;
        EXPECT_EQ(Value(b, name + ".Position"), 10 + 5.5L * i) << name;
        // Auto reads as 0 or 1, which matches i % 2.
        EXPECT_EQ(Value(b, name + ".Auto"), i % 2) << name;
    }
}

TEST(ControlColumns, RodGroupsStagesPumpsModesAndFlags)
{
    Blok b;
    // Five groups are created before positions are set. The positions are all distinct, so a group
    // read from the wrong index fails.
    b.RegulatorR.CreateGroups(5);
    const std::int32_t polohy[] = {350, 348, 200, 2, 0};
    for (int g = 1; g <= 5; ++g)
        b.RegulatorR.SetGroupPosition(g, polohy[g - 1]);
    b.RegulatorR.SetWorkingGroup(4);
    b.StepSprch.Init(3, 3, 1);
    b.StepSprch.SetManual();
    b.StepEOKO.Init(4, 5, 1);
    b.CerpadlaNC.Init(2, 2, 3, 0);
    b.CerpadlaNC.Zapni(10); // a starting pump counts as on
    b.CerpadlaKC.Init(3, 3, 4, 0);
    b.CerpadlaKC.Vypni(false, 10); // a pump running down does not
    // A mode column reads the enum's value: 3 for TeplotaR and 1 for VykonTG.
    b.RegulatorBloku.RezimR = TRegulatorBloku::TeplotaR;
    b.RegulatorBloku.RezimTG = TRegulatorBloku::VykonTG;
    // The four flags are read by the columns LimitSystem.A to LimitSystem.D, in that order.
    b.LimitSystem.Pusobi = {true, false, true, false};
    b.LimitSystem.CasPusobeni = 31.5L;
    b.OchranyTG.Pusobi = true;

    const std::pair<std::string_view, long double> ocekavane[] = {
        {"RegulatorR.Group1", 350}, {"RegulatorR.Group2", 348}, {"RegulatorR.Group3", 200},
        {"RegulatorR.Group4", 2},   {"RegulatorR.Group5", 0},   {"RegulatorR.WorkingGroup", 4},
        {"StepSprch.Position", 3},  {"StepSprch.Auto", 0},      {"StepEOKO.Position", 4},
        {"StepEOKO.Auto", 1},       {"CerpadlaNC.Running", 3},  {"CerpadlaKC.Running", 2},
        {"RegulatorBloku.RezimR", 3}, {"RegulatorBloku.RezimTG", 1},
        {"LimitSystem.A", 1},       {"LimitSystem.B", 0},       {"LimitSystem.C", 1},
        {"LimitSystem.D", 0},       {"LimitSystem.CasPusobeni", 31.5L},
        {"OchranyTG.Pusobi", 1},
    };
    for (const auto& [name, value] : ocekavane)
        EXPECT_EQ(Value(b, name), value) << name;
}

// The run-start state read through the columns: the units are the objects'
// own (per cent, rod position units, stages, pump counts, W, Pa, s).
TEST(ControlColumns, RunStartStateInTheObjectsUnits)
{
    const auto b = StartBloku();
    const std::pair<std::string_view, long double> ocekavane[] = {
        {"RegulatorBloku.RezimR", 1}, // power
        {"RegulatorBloku.RezimTG", 2}, // pressure
        {"RegulatorR.Group1", 350}, {"RegulatorR.Group2", 350}, {"RegulatorR.Group3", 350},
        {"RegulatorR.Group4", 350}, {"RegulatorR.Group5", 250}, {"RegulatorR.WorkingGroup", 5},
        {"RegulatorR.PowerSetPoint", 3e9L}, {"RegulatorR.PressureSetPoint", 6.3e6L},
        {"RegDoplnPO.Position", 0}, {"RegDoplnPO.Auto", 1},
        {"RegQNN.Position", 50},    {"RegQNN.Auto", 1},
        {"RegQKond.Position", 80},  {"RegNTO.Position", 100}, {"RegNTO.Auto", 0},
        {"RegVykonTG.Position", 80}, {"RegTlakTG.Position", 50}, {"RegPSK.Position", 0},
        {"StepSprch.Position", 1},  {"StepSprch.Auto", 1},
        {"StepEOKO.Position", 1},   {"StepEOKO.Auto", 1},
        {"CerpadlaHCC.Running", 4}, {"CerpadlaNC.Running", 2},
        {"CerpadlaKC.Running", 3},  {"CerpadlaCHC.Running", 2},
        {"LimitSystem.A", 0}, {"LimitSystem.B", 0}, {"LimitSystem.C", 0}, {"LimitSystem.D", 0},
        {"LimitSystem.CasPusobeni", -999}, {"OchranyTG.Pusobi", 0},
    };
    for (const auto& [name, value] : ocekavane)
        EXPECT_EQ(Value(*b, name), value) << name;
    // The temperature set point is compared with the unit's own TCRe rather than a constant.
    EXPECT_EQ(Value(*b, "RegulatorR.TempSetPoint"), b->TCRe);
}

// Every run start sets the control objects afresh: a run after a turbine trip
// (rods in, turbine in manual, limit system acting) ends 30 s later exactly
// where the first run of a new simulator does, in every column.
TEST(ControlColumns, ARunAfterATripStartsTheControlObjectsAfresh)
{
    // The first run posts kRZVTGMinus once, at the first control step at 30 s or later. The
    // assertion that group 5 has reached 0 confirms that the trip took effect before the second
    // run.
    auto tripped = std::make_unique<Simulator>();
    test::FakeOutside outside(*tripped);
    bool posted = false;
    outside.onControlStep = [&] {
        if (!posted && tripped->CasSimulace >= 30) {
            tripped->EventCalendar.Add(kRZVTGMinus, 128, tripped->CasSimulace);
            posted = true;
        }
    };
    outside.RunUntil(60);
    ASSERT_TRUE(posted);
    ASSERT_EQ(Value(*tripped, "RegulatorR.Group5"), 0);
    // The hook is cleared so the second run, like the fresh one, has no operator input.
    outside.onControlStep = nullptr;
    outside.RunUntil(30);

    auto fresh = std::make_unique<Simulator>();
    test::FakeOutside freshOutside(*fresh);
    freshOutside.RunUntil(30);
    // Every column is compared, plant and control alike, and the values must be exactly equal, not
    // merely near.
    for (const Column& s : AllColumns())
        EXPECT_EQ(s.Value(*tripped), s.Value(*fresh)) << s.Name();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "FakeOutside.h"
#include "support/OutputRecorder.h"

#include "control/Prepinani.h"
#include "core/IniCykl.h"
#include "model/So_vyp.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace jaderna;
using jaderna::test::FakeOutside;

namespace {

// Real values are turned into double before they reach gtest, so EXPECT_NEAR works on them and
// exact checks compare against plain double literals; for example, a long double 0.1 rounds to the
// same double as 0.1.
double d(Real x) { return static_cast<double>(x); }

// One plant variable watched over the hour. `member` picks the field out of any PlantState. When
// `level` is set, `tolerance` is an absolute distance; otherwise it bounds the end-to-start ratio
// around 1.
struct Sledovana {
    const char* name;
    Real PlantState::*member;
    double tolerance; // relative for flows, powers, pressures, temperatures; metres for levels
    bool level;
};

// What an earlier run may leave in the control objects: other positions,
// modes, step sizes and set-points, PID memory, pumps, protections that acted,
// a pending event, the clocks.
void StopyBehu(Simulator& b)
{
    // The start configuration gives RegQNN a step and dead band of 1, and RegTlakTG 1, so these
    // values make both differ.
    b.RegQNN.SetStepDeadBand(2, 2);
    b.RegTlakTG.SetStepDeadBand(0.5L, 0.5L);
    b.RegPSK.Pid.E1 = b.RegTlakTG.Pid.E1 = 1e5L;
    b.RegulatorR.Pid.DeltaPrev = 3e4L;
    // The start table puts each of these four regulators in automatic, so switching them to manual
    // is a leftover the start must undo.
    for (TRegulator* r : {&b.RegDoplnPO, &b.RegQNN, &b.RegPSA, &b.RegVykonTG})
        r->SetManual();
    b.StepEOKO.SetManual();
    // The start expects StepEOKO at position 1 and in automatic.
    b.StepEOKO.Position = 4;
    // Both modes are set away from the start's VykonR and TlakTG.
    b.RegulatorBloku.RezimR = TRegulatorBloku::TeplotaR;
    b.RegulatorBloku.RezimTG = TRegulatorBloku::RucniTG;
    b.CerpadlaNC.Init(0, 2, 3, 27);
    b.LimitSystem.Pusobi = {true, true, true, true};
    b.LimitSystem.CasPusobeni = 55;
    b.LimitSystem.Priciny[2].Aktivni = true;
    b.LimitSystem.Priciny[2].CasStart = 40;
    b.OchranyTG.Pusobi = true;
    b.OchranyTG.Priciny[6].CasStart = 40;
    // This pending event, and the one added at the end, must be gone after the start, because the
    // calendar is expected to be empty.
    b.EventCalendar.Add(1052, kPrioritaOperator, 12);
    // All four clocks are set to 77; the start must bring each back to 0.
    b.CasSimulace = b.CasRegul = b.CasZobraz = b.CasGraf = 77;

    // The loop runs over every slot, so any slot the start does not set keeps these values. That
    // is why the comparison test skips the unused slots.
    for (TRegulator& r : b.Regulator) { // the unused slots too
        r.Position = 33;
        r.Input = 1;
        r.InputHigh = 2;
        r.InputLow = 3;
        // The direction is flipped rather than set to a fixed value, so the start must write
        // Direct whatever it was before.
        r.Direct = !r.Direct;
    }
    for (TRegulatorSO_P* r : {&b.RegPSK, &b.RegTlakTG}) {
        r->SetManual();
        r->Position = 70;
        r->SetPoint = 1;
        // Every PID field is nonzero and differs from the start's 0, 0, 0, 1, 10, 1/6, so each
        // field's reset is seen. This also replaces the E1 written above for both regulators.
        r->Pid = {.DeltaPrev = 1, .E1 = 2, .E2 = 3, .Gain = 4, .Ti = 5, .Td = 6};
    }
    b.StepSprch.SetManual();
    b.StepSprch.Position = 3;
    // The start expects PositionMax 3, so 4 shows whether the limit is reset and not only the
    // position.
    b.StepSprch.PositionMax = 4;
    b.RegulatorR.Pid = {.DeltaPrev = 1, .E1 = 2, .E2 = 3, .Gain = 4, .Ti = 5, .Td = 6};
    b.RegulatorR.InitSetPoints(1, 2, 3, 4);
    // Three groups with working group 2 at 17, against the start's five groups with group 5
    // working, so the start must rebuild the group list and not just move rods.
    b.RegulatorR.CreateGroups(3);
    b.RegulatorR.SetGroupPosition(2, 17);
    b.RegulatorR.SetWorkingGroup(2);
    b.CerpadlaHCC.Vypni(false, 60);
    b.CerpadlaKC.Zapni(60);
    b.CerpadlaCHC.Vypni(true, 60);
    // Every cause of both protections is marked active from 50 s; the start must clear each one to
    // inactive with CasStart 0.
    for (auto& p : b.LimitSystem.Priciny) {
        p.Aktivni = true;
        p.CasStart = 50;
    }
    for (auto& p : b.OchranyTG.Priciny) {
        p.Aktivni = true;
        p.CasStart = 50;
    }
    b.EventCalendar.Add(2111, kPrioritaOperator, 60);
    // All three power set-points at 1, far from the 3e9 and 2.97e9 the start is expected to give.
    b.PReZad = b.PReZadR = b.PReZadRamp = 1;
    b.WTGZad = 1;
}

// The control start of a run, as the loop runs it.
void StartBehu(Blok& b)
{
    // The order primary, secondary, control is the order the loop uses. Both tests that compare
    // states go through this one function so they share that order.
    IniCyklPO(b);
    IniCyklSO(b);
    IniCyklRizeni(b);
}

// Each field is compared separately, with the object's name in the failure, so one report shows
// which regulator and which field differs. SetPoint and the PID memory are not part of this
// overload.
void OcekavejStejne(const TRegulator& a, const TRegulator& b, const std::string& nazev)
{
    EXPECT_EQ(a.Input, b.Input) << nazev;
    EXPECT_EQ(a.InputHigh, b.InputHigh) << nazev;
    EXPECT_EQ(a.InputLow, b.InputLow) << nazev;
    EXPECT_EQ(a.Position, b.Position) << nazev;
    EXPECT_EQ(a.PositionMax, b.PositionMax) << nazev;
    EXPECT_EQ(a.PositionMin, b.PositionMin) << nazev;
    EXPECT_EQ(a.Step, b.Step) << nazev;
    EXPECT_EQ(a.Auto, b.Auto) << nazev;
    EXPECT_EQ(a.DeadBand, b.DeadBand) << nazev;
    EXPECT_EQ(a.Direct, b.Direct) << nazev;
}

void OcekavejStejne(const IncrementalPid& a, const IncrementalPid& b, const std::string& nazev)
{
    EXPECT_EQ(a.DeltaPrev, b.DeltaPrev) << nazev;
    EXPECT_EQ(a.E1, b.E1) << nazev;
    EXPECT_EQ(a.E2, b.E2) << nazev;
    EXPECT_EQ(a.Gain, b.Gain) << nazev;
    EXPECT_EQ(a.Ti, b.Ti) << nazev;
    EXPECT_EQ(a.Td, b.Td) << nazev;
}

void OcekavejStejne(const TStepControl& a, const TStepControl& b, const std::string& nazev)
{
    EXPECT_EQ(a.Position, b.Position) << nazev;
    EXPECT_EQ(a.PositionMax, b.PositionMax) << nazev;
    EXPECT_EQ(a.PositionMin, b.PositionMin) << nazev;
    EXPECT_EQ(a.Auto, b.Auto) << nazev;
}

// The ASSERT on the pump count returns from this function before the loop, so a shorter group is
// never indexed past its end.
void OcekavejStejne(const TCerpadla& a, const TCerpadla& b, const std::string& nazev)
{
    EXPECT_EQ(a.PocetBezicich(), b.PocetBezicich()) << nazev;
    EXPECT_EQ(a.PocetNominal(), b.PocetNominal()) << nazev;
    ASSERT_EQ(a.PocetCerpadel(), b.PocetCerpadel()) << nazev;
    EXPECT_EQ(a.CasNabehu(), b.CasNabehu()) << nazev;
    for (std::size_t i = 0; i < a.PocetCerpadel(); ++i) {
        EXPECT_EQ(a.Pump(i).Stav, b.Pump(i).Stav) << nazev << " pump " << i + 1;
        EXPECT_EQ(a.Pump(i).CasZmeny, b.Pump(i).CasZmeny) << nazev << " pump " << i + 1;
    }
}

// Works for any cause list whose items have Aktivni and CasStart; it is used for both the
// limit-system and turbine-protection causes. The size ASSERT guards the indexing below.
template <class P>
void OcekavejStejne(const std::vector<P>& a, const std::vector<P>& b, const std::string& nazev)
{
    ASSERT_EQ(a.size(), b.size()) << nazev;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].Aktivni, b[i].Aktivni) << nazev << " " << i;
        EXPECT_EQ(a[i].CasStart, b[i].CasStart) << nazev << " " << i;
    }
}

} // namespace

// An hour at full power with no operator action: the unit stays where it
// started, and neither the limit system nor the protections act.
TEST(UstalenyStav, AnHourAtFullPowerStaysAtFullPower)
{
    auto sim = std::make_unique<Simulator>();
    FakeOutside outside(*sim);
    PlantState start;
    // The hook runs at every control step, but only the first one copies the state, so `start`
    // holds the values as the hour begins.
    outside.onControlStep = [&] {
        if (outside.controlSteps == 1)
            start = *sim; // the generator's net power exists from the first step on
    };
    outside.RunUntil(3600);
    // The hour must end as a normal stop; any other RunEnd fails here before the values are
    // judged.
    ASSERT_EQ(sim->LastRunEnd(), Simulator::RunEnd::Stopped);
    EXPECT_GE(sim->CasSimulace, 3600);

    const Sledovana vars[] = {
        {"PRe", &PlantState::PRe, 0.02, false},     {"pPO", &PlantState::pPO, 0.02, false},
        {"pSO", &PlantState::pSO, 0.02, false},     {"TCRe1", &PlantState::TCRe1, 0.02, false},
        {"TCRe2", &PlantState::TCRe2, 0.02, false}, {"QPG", &PlantState::QPG, 0.02, false},
        {"QNv", &PlantState::QNv, 0.02, false},     {"WTG", &PlantState::WTG, 0.02, false},
        {"WElGen", &PlantState::WElGen, 0.02, false}, {"nTG", &PlantState::nTG, 0.02, false},
        {"hKO", &PlantState::hKO, 0.1, true},       {"hPG", &PlantState::hPG, 0.1, true},
        {"hNN", &PlantState::hNN, 0.1, true},       {"hKond", &PlantState::hKond, 0.1, true},
    };
    for (const Sledovana& v : vars) {
        // Levels are compared in metres: a start of 2.00 m and an end of 2.08 m passes with 0.1.
        // Other variables are compared as a ratio: a PRe of 3.00e9 going to 3.05e9 gives 1.0167,
        // inside 1 ± 0.02.
        if (v.level)
            EXPECT_NEAR(d((*sim).*v.member), d(start.*v.member), v.tolerance) << v.name;
        else
            EXPECT_NEAR(d((*sim).*v.member / start.*v.member), 1, v.tolerance) << v.name;
    }
    // The markers are searched anywhere in each line, so any limit-system or turbine-protection
    // line in the protocol fails the test.
    for (const std::string& line : outside.lines) {
        EXPECT_EQ(line.find("LS: "), std::string::npos) << line;
        EXPECT_EQ(line.find("OTG: "), std::string::npos) << line;
    }
    EXPECT_FALSE(sim->LimitSystem.Pusobi[0] || sim->LimitSystem.Pusobi[1] ||
                 sim->LimitSystem.Pusobi[2] || sim->LimitSystem.Pusobi[3]);
    // The hour must also pass without a single warning reaching the outside.
    EXPECT_TRUE(outside.warnings.empty());
}

// The control start of a run puts every regulator, mode, pump group and
// protection into its start configuration, whatever the previous run left.
TEST(UstalenyStav, RunStartSetsTheStartParametersOfTheControlObjects)
{
    auto sim = std::make_unique<Simulator>();
    Simulator& b = *sim;
    StopyBehu(b);
    StartBehu(b);

    // dt and the clocks are converted to double before the exact comparison, so a long double 0.1
    // matches the double literal.
    EXPECT_EQ(d(b.dt), 0.1);
    for (Real cas : {b.CasSimulace, b.CasGraf, b.CasZobraz, b.CasRegul})
        EXPECT_EQ(d(cas), 0);

    // Set-points. Selecting reactor power mode records a demand 1 % below the
    // power; the set-point handed to the reactor regulator is the power itself.
    EXPECT_EQ(d(b.PReZadR), 3e9);
    // The demand is worked out as 0.99 × 3e9 = 2.97e9 in Real before conversion, so it rounds the
    // same way as the expected value.
    EXPECT_EQ(d(b.PReZad), d(0.99L * 3e9L));
    EXPECT_EQ(d(b.PReZadRamp), d(0.99L * 3e9L));
    // WTG must be positive first; otherwise the next check could pass as 0 equal to 0.
    ASSERT_GT(d(b.WTG), 0);
    EXPECT_EQ(d(b.WTGZad), d(b.WTG));
    EXPECT_EQ(d(b.pSOZad), 6.3e6);
    EXPECT_EQ(d(b.dpPSK), 3e5);
    EXPECT_EQ(d(b.dpPSA), 7e5);

    struct Start {
        const char* nazev;
        const TRegulator& reg;
        bool direct, automat;
        Real input, inputHigh, inputLow, position, step, deadBand;
    };
    // RegVykonTG's band follows the turbine set-point: W = 1000 gives a high of 1020 and a low of
    // 980.
    const Real W = b.WTGZad;
    // Columns in order: direction, automatic, input, high and low limits, position, step, dead
    // band. For example, RegDoplnPO has limits 8.57 and 8.77, each 0.1 from its 8.67.
    const Start tabulka[] = {
        {"RegDoplnPO", b.RegDoplnPO, false, true, 8.67L, 8.77L, 8.57L, 0, 5, 5},
        {"RegOdpustPO", b.RegOdpustPO, true, true, 8.87L, 8.97L, 8.77L, 0, 5, 5},
        {"RegQNN", b.RegQNN, false, true, 2.55L, 2.65L, 2.45L, 50, 1, 1},
        {"RegQKond", b.RegQKond, false, true, 2.55L, 2.65L, 2.45L, 80, 1, 1},
        {"RegDoplnSO", b.RegDoplnSO, false, true, 0.8L, 0.8L, 0.7L, 0, 5, 5},
        {"RegOdpustSO", b.RegOdpustSO, true, true, 0.8L, 0.9L, 0.8L, 0, 5, 5},
        {"RegCB0", b.RegCB0, true, false, 0, 0, 0, 99, 1, 1},
        {"RegCB15", b.RegCB15, true, false, 0, 0, 0, 31, 1, 1},
        {"RegVykonTG", b.RegVykonTG, false, true, W, 1.02L * W, 0.98L * W, 80, 0.5L, 0.5L},
        {"RegNTO", b.RegNTO, true, false, 0, 0, 0, 100, 5, 5},
        {"RegVTO", b.RegVTO, true, false, 0, 0, 0, 100, 5, 5},
        {"RegTUV", b.RegTUV, true, false, 0, 0, 0, 100, 5, 5},
        {"RegPSA", b.RegPSA, true, true, 7.0e6L, 7.1e6L, 6.9e6L, 0, 5, 5},
    };
    for (const Start& s : tabulka) {
        EXPECT_EQ(s.reg.Direct, s.direct) << s.nazev;
        EXPECT_EQ(s.reg.IsAuto(), s.automat) << s.nazev;
        // The tolerance is 1e-9 of the expected value. For an expected 0, as with the manual
        // regulators, it is zero and the value must match exactly.
        EXPECT_NEAR(d(s.reg.Input), d(s.input), 1e-9 * std::abs(d(s.input))) << s.nazev;
        EXPECT_NEAR(d(s.reg.InputHigh), d(s.inputHigh), 1e-9 * std::abs(d(s.inputHigh))) << s.nazev;
        EXPECT_NEAR(d(s.reg.InputLow), d(s.inputLow), 1e-9 * std::abs(d(s.inputLow))) << s.nazev;
        // The position is read through GetPosition() and must lie within 1e-9 of the table value.
        EXPECT_NEAR(d(s.reg.GetPosition()), d(s.position), 1e-9) << s.nazev;
        EXPECT_EQ(d(s.reg.PositionMax), 100) << s.nazev;
        EXPECT_EQ(d(s.reg.PositionMin), 0) << s.nazev;
        EXPECT_EQ(d(s.reg.Step), d(s.step)) << s.nazev;
        EXPECT_EQ(d(s.reg.DeadBand), d(s.deadBand)) << s.nazev;
    }

    // The two pressure regulators: condenser dump at 6.6 MPa, turbine valve at
    // 6.3 MPa, both automatic with a cleared PID memory.
    struct StartPID {
        const char* nazev;
        const TRegulatorSO_P& reg;
        Real position, setPoint;
    };
    // RegPSK starts closed at 6.6e6 Pa; RegTlakTG starts half open at 6.3e6 Pa.
    const StartPID pid[] = {{"RegPSK", b.RegPSK, 0, 6.6e6L}, {"RegTlakTG", b.RegTlakTG, 50, 6.3e6L}};
    for (const StartPID& s : pid) {
        EXPECT_TRUE(s.reg.Direct) << s.nazev;
        EXPECT_TRUE(s.reg.IsAuto()) << s.nazev;
        EXPECT_EQ(d(s.reg.GetPosition()), d(s.position)) << s.nazev;
        EXPECT_EQ(d(s.reg.Step), 1) << s.nazev;
        EXPECT_EQ(d(s.reg.SetPoint), d(s.setPoint)) << s.nazev;
        EXPECT_EQ(d(s.reg.Pid.DeltaPrev), 0) << s.nazev;
        EXPECT_EQ(d(s.reg.Pid.E1), 0) << s.nazev;
        EXPECT_EQ(d(s.reg.Pid.E2), 0) << s.nazev;
        EXPECT_EQ(d(s.reg.Pid.Gain), 1) << s.nazev;
        EXPECT_EQ(d(s.reg.Pid.Ti), 10) << s.nazev;
        EXPECT_EQ(d(s.reg.Pid.Td), d(1.0L / 6)) << s.nazev;
    }

    // The reactor regulator and its rods.
    const TRegulator_R& r = b.RegulatorR;
    EXPECT_EQ(d(r.PowerSetPoint), 3e9);
    EXPECT_EQ(d(r.PressureSetPoint), 6.3e6);
    // The temperature set-point is taken from the current TCRe, not from a fixed number.
    EXPECT_EQ(d(r.TempSetPoint), d(b.TCRe));
    EXPECT_EQ(d(r.TempDeadBand), 0.5);
    EXPECT_EQ(d(r.Pid.DeltaPrev), 0);
    EXPECT_EQ(d(r.Pid.E1), 0);
    EXPECT_EQ(d(r.Pid.E2), 0);
    EXPECT_EQ(d(r.Pid.Gain), 1);
    EXPECT_EQ(d(r.Pid.Ti), 10);
    EXPECT_EQ(d(r.Pid.Td), d(1.0L / 6));
    // Group 5 works; groups are numbered from 1, so groups 1 to 4 stand at 350 and group 5 at 250.
    EXPECT_EQ(r.GetWorkingGroup(), 5);
    for (int g = 1; g <= 5; ++g)
        EXPECT_EQ(r.GroupPosition(g), g < 5 ? 350 : 250) << "group " << g;

    // Pressurizer stages and the regulation modes.
    EXPECT_EQ(b.StepSprch.GetPosition(), 1);
    EXPECT_EQ(b.StepSprch.PositionMin, 1);
    EXPECT_EQ(b.StepSprch.PositionMax, 3);
    EXPECT_TRUE(b.StepSprch.IsAuto());
    EXPECT_EQ(b.StepEOKO.GetPosition(), 1);
    EXPECT_EQ(b.StepEOKO.PositionMin, 1);
    EXPECT_EQ(b.StepEOKO.PositionMax, 5);
    EXPECT_TRUE(b.StepEOKO.IsAuto());
    EXPECT_EQ(b.RegulatorBloku.GetRezimR(), TRegulatorBloku::VykonR);
    EXPECT_EQ(b.RegulatorBloku.GetRezimTG(), TRegulatorBloku::TlakTG);

    // Pump groups: the first pumps run, the rest stand.
    struct Skupina {
        const char* nazev;
        const TCerpadla& skupina;
        int bezi, nominal, pocet;
    };
    // Columns are running, nominal and total pumps: NC, for example, has 2 of its 3 pumps running.
    const Skupina skupiny[] = {
        {"HCC", b.CerpadlaHCC, 4, 4, 4},
        {"NC", b.CerpadlaNC, 2, 2, 3},
        {"KC", b.CerpadlaKC, 3, 3, 4},
        {"CHC", b.CerpadlaCHC, 2, 2, 2},
    };
    for (const Skupina& s : skupiny) {
        EXPECT_EQ(s.skupina.PocetBezicich(), s.bezi) << s.nazev;
        EXPECT_EQ(s.skupina.PocetNominal(), s.nominal) << s.nazev;
        EXPECT_EQ(s.skupina.PocetCerpadel(), s.pocet) << s.nazev;
        EXPECT_EQ(d(s.skupina.CasNabehu()), 27) << s.nazev;
        // The first `bezi` pumps must run and the rest stand: in KC, pumps 1 to 3 run and pump 4
        // stands.
        for (int i = 0; i < s.pocet; ++i)
            EXPECT_EQ(s.skupina.Pump(i).Stav, i < s.bezi ? TCerpadla::Bezi : TCerpadla::Stoji)
                << s.nazev << " pump " << i + 1;
    }

    // The calendar is empty, the protections are reset.
    EXPECT_EQ(b.EventCalendar.Size(), 0u);
    // A value-initialised std::array<bool, 4> is all false, so none of the four limit-system flags
    // may stay set.
    EXPECT_EQ(b.LimitSystem.Pusobi, (std::array<bool, 4>{}));
    EXPECT_EQ(d(b.LimitSystem.CasPusobeni), -999);
    for (const auto& p : b.LimitSystem.Priciny) {
        EXPECT_FALSE(p.Aktivni) << "LS " << p.Kod;
        EXPECT_EQ(d(p.CasStart), 0) << "LS " << p.Kod;
    }
    EXPECT_FALSE(b.OchranyTG.Pusobi);
    for (const auto& p : b.OchranyTG.Priciny) {
        EXPECT_FALSE(p.Aktivni) << "OTG " << p.Kod;
        EXPECT_EQ(d(p.CasStart), 0) << "OTG " << p.Kod;
    }
}

// Whatever an earlier run left, the run start leaves every control object
// exactly as it leaves those of a simulator that never ran.
TEST(UstalenyStav, RunStartLeavesNoTraceOfAnEarlierRun)
{
    // Both simulators go through the same start. Only the used one gets the leftovers first, and
    // it must get them before its start, or there would be nothing for the start to clear.
    auto cerstvy = std::make_unique<Simulator>();
    auto pouzity = std::make_unique<Simulator>();
    StopyBehu(*pouzity);
    StartBehu(*cerstvy);
    StartBehu(*pouzity);
    const Simulator& a = *cerstvy;
    const Simulator& b = *pouzity;

    for (std::size_t i : {0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15}) // slots 8..10 are not used
        OcekavejStejne(a.Regulator[i], b.Regulator[i], "Regulator[" + std::to_string(i) + "]");
    // The two pressure regulators are passed to the TRegulator overload, so their SetPoint and PID
    // memory are checked separately below.
    OcekavejStejne(a.RegPSK, b.RegPSK, "RegPSK");
    OcekavejStejne(a.RegTlakTG, b.RegTlakTG, "RegTlakTG");
    EXPECT_EQ(a.RegPSK.SetPoint, b.RegPSK.SetPoint);
    EXPECT_EQ(a.RegTlakTG.SetPoint, b.RegTlakTG.SetPoint);
    OcekavejStejne(a.RegPSK.Pid, b.RegPSK.Pid, "RegPSK");
    OcekavejStejne(a.RegTlakTG.Pid, b.RegTlakTG.Pid, "RegTlakTG");
    OcekavejStejne(a.StepSprch, b.StepSprch, "StepSprch");
    OcekavejStejne(a.StepEOKO, b.StepEOKO, "StepEOKO");

    const TRegulator_R& ra = a.RegulatorR;
    const TRegulator_R& rb = b.RegulatorR;
    ASSERT_EQ(ra.Groups.size(), rb.Groups.size());
    for (std::size_t i = 0; i < ra.Groups.size(); ++i) {
        EXPECT_EQ(ra.Groups[i].Cislo, rb.Groups[i].Cislo) << "group " << i + 1;
        EXPECT_EQ(ra.Groups[i].Min, rb.Groups[i].Min) << "group " << i + 1;
        EXPECT_EQ(ra.Groups[i].Max, rb.Groups[i].Max) << "group " << i + 1;
        EXPECT_EQ(ra.Groups[i].Poloha, rb.Groups[i].Poloha) << "group " << i + 1;
    }
    EXPECT_EQ(ra.WorkingGroup, rb.WorkingGroup);
    EXPECT_EQ(ra.PowerSetPoint, rb.PowerSetPoint);
    EXPECT_EQ(ra.PressureSetPoint, rb.PressureSetPoint);
    EXPECT_EQ(ra.TempSetPoint, rb.TempSetPoint);
    EXPECT_EQ(ra.TempDeadBand, rb.TempDeadBand);
    OcekavejStejne(ra.Pid, rb.Pid, "RegulatorR");

    EXPECT_EQ(a.RegulatorBloku.RezimR, b.RegulatorBloku.RezimR);
    EXPECT_EQ(a.RegulatorBloku.RezimTG, b.RegulatorBloku.RezimTG);
    OcekavejStejne(a.CerpadlaHCC, b.CerpadlaHCC, "HCC");
    OcekavejStejne(a.CerpadlaNC, b.CerpadlaNC, "NC");
    OcekavejStejne(a.CerpadlaKC, b.CerpadlaKC, "KC");
    OcekavejStejne(a.CerpadlaCHC, b.CerpadlaCHC, "CHC");

    EXPECT_EQ(a.LimitSystem.Pusobi, b.LimitSystem.Pusobi);
    EXPECT_EQ(a.LimitSystem.CasPusobeni, b.LimitSystem.CasPusobeni);
    OcekavejStejne(a.LimitSystem.Priciny, b.LimitSystem.Priciny, "LS");
    EXPECT_EQ(a.OchranyTG.Pusobi, b.OchranyTG.Pusobi);
    OcekavejStejne(a.OchranyTG.Priciny, b.OchranyTG.Priciny, "OTG");
    // Only the calendar's size is compared. StopyBehu added two events, so a start that left them
    // in place would give a different size from the fresh simulator's.
    EXPECT_EQ(b.EventCalendar.Size(), a.EventCalendar.Size());

    // Each member pointer picks the same field out of both simulators, and the values must be
    // equal to the last bit, not just near.
    for (Real PlantState::*v : {&PlantState::PReZad, &PlantState::PReZadR, &PlantState::PReZadRamp,
                                &PlantState::WTGZad, &PlantState::pSOZad, &PlantState::dpPSK,
                                &PlantState::dpPSA, &PlantState::dt, &PlantState::CasSimulace,
                                &PlantState::CasRegul, &PlantState::CasZobraz, &PlantState::CasGraf})
        EXPECT_EQ(a.*v, b.*v);
}

// The run start is a state the automatic switching leaves alone: every value
// it watches is inside its band, every object it switches is in automatic and
// the pumps on suit full power. Its first step says nothing and changes
// nothing but the turbine valve's step and dead band, fine at 6.3 MPa.
TEST(UstalenyStav, RunStartGivesTheAutomaticSwitchingNothingToDo)
{
    // A Blok is used here with its outlets routed to a recorder, so every message id and protocol
    // line the switching produces is captured.
    auto b = std::make_unique<Blok>();
    test::OutputRecorder out;
    IgnoreFaults faults;
    b->SetOutlets(out, faults);
    StartBehu(*b);
    // The expected state is the whole situation right after the start, so any change other than
    // the one allowed below fails the final comparison.
    Situation expected = b->GetSituation();
    expected.RegTlakTG.SetStepDeadBand(0.5L, 0.5L);

    AutomatickePrepinani(*b);
    // An empty id list and no protocol lines mean the first switching step reported nothing.
    EXPECT_EQ(out.Id(), std::vector<std::uint16_t>{});
    EXPECT_EQ(out.radky, std::vector<std::string>{});
    EXPECT_TRUE(b->GetSituation() == expected);
}

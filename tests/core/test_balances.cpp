// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The plant advances by the time its clock advances: over ten minutes of
// transients (a main circulation pump trips, the primary make-up valve sticks
// shut in manual while the let-down is opened, the turbine trips) every mass
// moves by the integral of the flows the model reports for it, taken over the
// simulated time that passed; and off the grid the turbine runs down with
// the 80 s time constant of its speed equation. One run serves every check.

#include "FakeOutside.h"

#include "model/Po_vyp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace jaderna;
using jaderna::test::FakeOutside;

namespace {

double d(Real x) { return static_cast<double>(x); }

// The loop asks the host before every pass whether the application is ending;
// the state is then the one the previous pass left (its model step, and its
// control and display steps where they were due).
class EveryPass : public FakeOutside {
public:
    using FakeOutside::FakeOutside;
    bool Terminating() const override
    {
        if (onPass)
            onPass();
        return FakeOutside::Terminating();
    }
    std::function<void()> onPass;
};

// A mass of the plant and the net flow into it, as the model reports both.
struct Balance {
    const char* name;
    Real (*mass)(const PlantState&);
    Real (*netFlow)(const PlantState&);
};

const Balance kBalances[] = {
    {"primary inventory MPO", [](const PlantState& p) { return p.MPO; },
     [](const PlantState& p) { return p.QDopln - p.QOdpust - kOdtokPO; }},
    {"steam generator mPG", [](const PlantState& p) { return p.mPG; },
     [](const PlantState& p) { return p.QNv - p.QPG; }},
    {"condenser mKond", [](const PlantState& p) { return p.mKond; },
     [](const PlantState& p) { return p.QNt + p.QPSK + p.QDoplnSO - p.QKond; }},
    {"feedwater tank mNN", [](const PlantState& p) { return p.mNN; },
     [](const PlantState& p) { return p.QKondNN + p.QTuv - p.QNC; }},
    {"boric acid MBor", [](const PlantState& p) { return p.MBor; },
     [](const PlantState& p) { return p.QDopln * p.CBDopln - (p.QOdpust + kOdtokPO) * p.CB; }},
};

constexpr Real kTurbineTrip = 300; // s

// The operator's commands of the transient, by simulated time.
struct Command {
    Real at;
    std::uint16_t code;
};
std::vector<Command> Commands()
{
    std::vector<Command> c{{30, 1021}, {60, 1051}}; // a pump trips; make-up to manual
    for (int i = 1; i <= 20; ++i)
        c.push_back({60 + Real(i), 1053}); // and shut step by step, from wherever it was
    c.push_back({75, 1061}); // let-down to manual
    for (int i = 1; i <= 20; ++i)
        c.push_back({75 + Real(i), 1062}); // and opened fully
    c.push_back({kTurbineTrip, 2111});
    std::stable_sort(c.begin(), c.end(), [](const Command& a, const Command& b) { return a.at < b.at; });
    return c;
}

struct Sample {
    Real t, nTG, QVt, QNt;
    bool GenVyp;
};

// The one run: per pass, each balance's mass and the integral of its flow
// over the clock's advance; per control step, the turbine.
struct Transient {
    std::vector<Real> start, integral, moved, end; // moved: the integral of |net flow|
    std::vector<Sample> turbine;
    std::vector<std::string> lines;
    bool failed = false;

    Transient()
    {
        auto sim = std::make_unique<Simulator>();
        EveryPass outside(*sim);
        const std::vector<Command> commands = Commands();
        std::size_t next = 0;
        Real tPrev = 0;
        bool first = true;
        outside.onPass = [&] {
            const PlantState& p = *sim;
            if (first) {
                for (const Balance& b : kBalances) {
                    start.push_back(b.mass(p));
                    integral.push_back(0);
                    moved.push_back(0);
                }
                first = false;
            }
            const Real step = p.CasSimulace - tPrev;
            for (std::size_t i = 0; i < std::size(kBalances); ++i) {
                integral[i] += kBalances[i].netFlow(p) * step;
                moved[i] += std::abs(kBalances[i].netFlow(p)) * step;
            }
            tPrev = p.CasSimulace;
        };
        outside.onControlStep = [&] {
            while (next < commands.size() && sim->CasSimulace >= commands[next].at)
                sim->PostCommand(commands[next++].code);
            turbine.push_back({sim->CasSimulace, sim->nTG, sim->QVt, sim->QNt, sim->GenVyp});
        };
        outside.RunUntil(600);
        outside.onPass(); // the last pass: the loop ended without asking again
        for (const Balance& b : kBalances)
            end.push_back(b.mass(*sim));
        lines = outside.lines;
        failed = sim->LastRunEnd() != Simulator::RunEnd::Stopped || !outside.warnings.empty();
    }
};

// The protocol tells the transient: limit system A takes the power below what
// three pumps carry (B 9 acts once while the regulator brings the power back
// up to a demand taken above it); the turbine trips at 5 min; the falling
// pressurizer level puts the stuck make-up and the open let-down back to
// automatic.
void ExpectTheLinesOfItsFaults(const Transient& run)
{
    std::vector<std::string> lines;
    for (const std::string& line : run.lines)
        if (line.find("běhu simulace") == std::string::npos && line.find("====") == std::string::npos)
            lines.push_back(line.substr(13));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "LS: A 3 Výpadek jednoho hlavního cirkulačního čerpadla ze čtyř",
                         "LS: B 9 Vysoký výkon reaktoru",
                         "OTG:  3 Tlačítko ochrany turbogenerátoru",
                         "Byl vypnut generátorový vypínač - příčinou je ochrana turbíny",
                         "LS: A 18 Zavření rychlozávěrných ventilů turbogenerátoru",
                         "LS: A 20 Vypnutí generátorového vypínače",
                         "LS: B 24 Vysoký tlak v parogenerátoru",
                         "Vypnutí kondenzátního čerpadla při dosažení meze výkonu reaktoru",
                         "LS: A 18 Zavření rychlozávěrných ventilů turbogenerátoru",
                         "LS: A 20 Vypnutí generátorového vypínače",
                         "Hladina v KO < 6.77 m - doplňování primárního okruhu do AUT.",
                         "Hladina v KO < 6.77 m - odpouštění z primárního okruhu do AUT.",
                     }));
}

// Each mass changes by the integral of its net flow within 0.5 %; and each
// flow moves tonnes (kilograms of boric acid) in and out on the way, so the
// check has something to measure.
void ExpectTheBalancesToClose(const Transient& run)
{
    for (std::size_t i = 0; i < std::size(kBalances); ++i) {
        const Real change = run.end[i] - run.start[i];
        const Real integral = run.integral[i];
        EXPECT_NEAR(d(change), d(integral), 0.005 * std::abs(d(integral)))
            << kBalances[i].name << ": change " << d(change) << ", integrated flow " << d(integral)
            << ", ratio " << d(change / integral);
        EXPECT_GT(d(run.moved[i]), 1000) << kBalances[i].name;
    }
}

// Off the grid, with no steam, the speed decays as exp(-t / 80 s): measured
// between 10 s and 250 s after the breaker opened.
void ExpectTheTurbineToRunDownWithItsTimeConstant(const Transient& run)
{
    const Sample* from = nullptr;
    const Sample* to = nullptr;
    Real open = -1;
    for (const Sample& s : run.turbine) {
        if (s.t < kTurbineTrip)
            continue;
        if (open < 0 && !s.GenVyp)
            open = s.t;
        if (open < 0)
            continue;
        EXPECT_FALSE(s.GenVyp) << d(s.t);
        EXPECT_EQ(s.QVt + s.QNt, 0) << d(s.t);
        if (!from && s.t >= open + 10)
            from = &s;
        if (s.t <= open + 250)
            to = &s;
    }
    ASSERT_GE(open, kTurbineTrip);
    ASSERT_TRUE(from && to && to->t > from->t + 200);
    const Real tau = (to->t - from->t) / std::log(from->nTG / to->nTG);
    EXPECT_NEAR(d(tau), 80, 80 * 0.02);
}

} // namespace

// One run of ten minutes serves every check (the run is the costly part).
TEST(Transient, TenMinutesOfFaultsCloseEveryMassBalanceAndTheTurbineRunsDownWithItsTimeConstant)
{
    const Transient run;
    EXPECT_FALSE(run.failed);
    ASSERT_FALSE(run.turbine.empty());
    EXPECT_GE(run.turbine.back().t, 600);
    ExpectTheLinesOfItsFaults(run);
    ExpectTheBalancesToClose(run);
    ExpectTheTurbineToRunDownWithItsTimeConstant(run);
}

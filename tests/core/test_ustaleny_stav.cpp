#include "FakeOutside.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace jaderna;
using jaderna::test::FakeOutside;

namespace {

double d(Real x) { return static_cast<double>(x); }

struct Sledovana {
    const char* name;
    Real PlantState::*member;
    double tolerance; // relative for flows, powers, pressures, temperatures; metres for levels
    bool level;
};

} // namespace

// An hour at full power with no operator action: the unit stays where it
// started, and neither the limit system nor the protections act.
TEST(UstalenyStav, AnHourAtFullPowerStaysAtFullPower)
{
    auto sim = std::make_unique<Simulator>();
    FakeOutside outside(*sim);
    PlantState start;
    outside.onControlStep = [&] {
        if (outside.controlSteps == 1)
            start = *sim; // the generator's net power exists from the first step on
    };
    outside.RunUntil(3600);
    ASSERT_EQ(sim->KonecBehu(), Simulator::Konec::Zastaven);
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
        if (v.level)
            EXPECT_NEAR(d((*sim).*v.member), d(start.*v.member), v.tolerance) << v.name;
        else
            EXPECT_NEAR(d((*sim).*v.member / start.*v.member), 1, v.tolerance) << v.name;
    }
    for (const std::string& line : outside.lines) {
        EXPECT_EQ(line.find("LS: "), std::string::npos) << line;
        EXPECT_EQ(line.find("OTG: "), std::string::npos) << line;
    }
    EXPECT_FALSE(sim->LimitSystem.Pusobi[0] || sim->LimitSystem.Pusobi[1] ||
                 sim->LimitSystem.Pusobi[2] || sim->LimitSystem.Pusobi[3]);
    EXPECT_TRUE(outside.warnings.empty());
}

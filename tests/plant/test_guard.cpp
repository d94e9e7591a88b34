// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "support/FaultRecorder.h"

#include "plant/Guard.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace jaderna;
using jaderna::test::FaultRecorder;
using jaderna::test::Hlaseni;

namespace {

struct Fault {
    const char* name;
    std::function<void()> step;
    const char* text; // the report's text
};

class GuardedSteps : public ::testing::TestWithParam<Fault> {
protected:
    void SetUp() override { std::feclearexcept(FE_ALL_EXCEPT); }
    void TearDown() override { std::feclearexcept(FE_ALL_EXCEPT); }
    FaultRecorder sink;
};

const Fault kFaults[] = {
    {"DivisionByZero", [] { std::feraiseexcept(FE_DIVBYZERO); }, kDivByZeroText},
    {"InvalidOperation", [] { std::feraiseexcept(FE_INVALID); }, kInvalidOpText},
    {"Overflow", [] { std::feraiseexcept(FE_OVERFLOW); }, kOverflowText},
    {"DivisionByZeroBeforeInvalid", [] { std::feraiseexcept(FE_INVALID | FE_DIVBYZERO); },
     kDivByZeroText},
    {"NonFiniteResult", [] { RequireFinite({1, std::numeric_limits<Real>::infinity()}); },
     kInvalidOpText},
    {"ErrorThrown", [] { throw std::runtime_error("some error"); }, "some error"},
};

} // namespace

// A chain of steps as the model step runs them: the first clears what was
// raised before it, each later one starts where the previous one left the
// flags. A fault is reported by the step that raised it and by no other.
TEST_P(GuardedSteps, AFaultIsReportedOnceByTheStepThatRaisedIt)
{
    for (int faulty = 0; faulty < 3; ++faulty) {
        sink.hlaseni.clear();
        std::feraiseexcept(FE_DIVBYZERO); // left by unguarded code before the chain
        auto step = [&](int i) {
            return [&, i] {
                if (i == faulty)
                    GetParam().step();
            };
        };
        const bool ok0 = Guarded(sink, "first", step(0));
        const bool ok1 = GuardedFromClear(sink, "second", step(1));
        const bool ok2 = GuardedFromClear(sink, "third", step(2));
        const char* names[] = {"first", "second", "third"};
        EXPECT_EQ(sink.hlaseni, (std::vector<Hlaseni>{{GetParam().text, names[faulty]}}));
        EXPECT_EQ((std::vector<bool>{ok0, ok1, ok2}),
                  (std::vector<bool>{faulty != 0, faulty != 1, faulty != 2}));
        EXPECT_FALSE(ArithmeticFlagsRaised()) << "the chain leaves the flags clear";
    }
}

// A sink that raises a flag while it reports (a window, a file) does not make
// the next step fail.
TEST_P(GuardedSteps, FlagsRaisedWhileReportingAreNotTakenForTheNextStep)
{
    sink.raiseWhileReporting = true;
    EXPECT_FALSE(Guarded(sink, "first", GetParam().step));
    EXPECT_TRUE(GuardedFromClear(sink, "second", [] {}));
    EXPECT_EQ(sink.hlaseni, (std::vector<Hlaseni>{{GetParam().text, "first"}}));
}

INSTANTIATE_TEST_SUITE_P(Tabulka, GuardedSteps, ::testing::ValuesIn(kFaults),
                         [](const auto& p) { return std::string(p.param.name); });

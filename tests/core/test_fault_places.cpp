// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// Where a fault of the model step is reported: a non-finite value forced
// into the state between two passes of the real loop must be named in
// MASTER.ERR by the guarded step (or property lookup) that meets it, with
// every step that the fault reaches after it in the same pass, in order.

#include "FakeOutside.h"

#include "core/fjelog.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

using namespace jaderna;
using jaderna::test::FakeOutside;

namespace fs = std::filesystem;

namespace {

constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();
constexpr const char* kInvalid = "Invalid floating point operation";

// One entry of the error protocol: the fault's text and the step that failed.
struct Entry {
    std::string zprava;
    std::string misto;
    bool operator==(const Entry&) const = default;
    friend void PrintTo(const Entry& e, std::ostream* os)
    {
        *os << "{\"" << e.zprava << "\" in " << e.misto << "}";
    }
};

// The entries of MASTER.ERR: "<date time> Exception: <text>\r\n<step>\r\n\r\n" each.
std::vector<Entry> ReadErrors(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string prefix = "12.12.2026 10:00:00 Exception: ";
    std::vector<Entry> entries;
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = all.find("\r\n\r\n", at);
        const std::string entry = all.substr(at, end - at);
        at = end == std::string::npos ? all.size() : end + 4;
        const std::size_t split = entry.find("\r\n");
        if (entry.rfind(prefix, 0) != 0 || split == std::string::npos) {
            entries.push_back({entry, "?"});
            continue;
        }
        entries.push_back({entry.substr(prefix.size(), split - prefix.size()), entry.substr(split + 2)});
    }
    return entries;
}

// A warning window that fails the first `failures` times it is shown.
class FailingWarnings : public FakeOutside {
public:
    using FakeOutside::FakeOutside;
    void WarningBox(const std::string& text) override
    {
        FakeOutside::WarningBox(text);
        if (failures > 0) {
            --failures;
            throw std::runtime_error("warning window failed");
        }
    }
    int failures = 0;
};

struct Case {
    const char* place;                // the step or lookup that must be named first
    void (*force)(Simulator&);        // makes the state faulty between two passes
    int failingWarnings;              // warning windows that fail while reporting
    std::vector<Entry> expected;      // the whole error protocol of the run
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.place; }

const Case kCases[] = {
    {"Reaktivita", [](Simulator& s) { s.MBor = kNaN; }, 0,
     {{kInvalid, "Reaktivita"}, {kInvalid, "VykonTauRungeKutt"}}},
    {"VykonTauRungeKutt", [](Simulator& s) { s.CRe = kNaN; }, 0,
     {{kInvalid, "VykonTauRungeKutt"}}},
    {"PrutokPO", [](Simulator& s) { s.RoCRe = kNaN; }, 0,
     {{kInvalid, "PrutokPO"},
      {kInvalid, "C1Syt"},
      {kInvalid, "C1Syt"},
      {kInvalid, "RO1Syt"},
      {kInvalid, "RO1Syt"},
      {kInvalid, "TeplotniCyklus"},
      {kInvalid, "PSyt"},
      {kInvalid, "Kompenzator"},
      {kInvalid, "RO1Syt"},
      {kInvalid, "SO_Vypocet"}}},
    {"TeplotniCyklus", [](Simulator& s) { s.TPG1 = kNaN; }, 0,
     {{kInvalid, "C1Syt"},
      {kInvalid, "RO1Syt"},
      {kInvalid, "TeplotniCyklus"},
      {kInvalid, "RO1Syt"},
      {kInvalid, "SO_Vypocet"}}},
    // The pressurizer looks up all its properties at its own temperature.
    {"Kompenzator", [](Simulator& s) { s.TKO = kNaN; }, 0,
     {{kInvalid, "RO1Syt"},
      {kInvalid, "RO2Syt"},
      {kInvalid, "C1Syt"},
      {kInvalid, "C2Syt"},
      {kInvalid, "RSyt"},
      {kInvalid, "PSyt"},
      {kInvalid, "Kompenzator"}}},
    {"SO_Vypocet", [](Simulator& s) { s.TAtm = kNaN; }, 0, {{kInvalid, "SO_Vypocet"}}},
    {"H1Syt", [](Simulator& s) { s.TKond = kNaN; }, 0,
     {{kInvalid, "PSyt"}, {kInvalid, "H1Syt"}, {kInvalid, "RO1Syt"}, {kInvalid, "SO_Vypocet"}}},
    // The steam generator's temperature reaches the primary's heat transfer
    // first, then every lookup of the secondary step at that temperature.
    {"H2Syt, S2Syt", [](Simulator& s) { s.TPG = kNaN; }, 0,
     {{kInvalid, "C1Syt"},
      {kInvalid, "RO1Syt"},
      {kInvalid, "TeplotniCyklus"},
      {kInvalid, "PSyt"},
      {kInvalid, "RSyt"},
      {kInvalid, "H2Syt"},
      {kInvalid, "S2Syt"},
      {kInvalid, "S2Syt"},
      {kInvalid, "RO1Syt"},
      {kInvalid, "SO_Vypocet"}}},
    // A report that fails is reported by the step around it: the lookup's by
    // the pressurizer step, the pressurizer step's by the primary step.
    {"PO_Vypocet", [](Simulator& s) { s.TKO = kNaN; }, 2,
     {{kInvalid, "RO1Syt"},
      {"warning window failed", "Kompenzator"},
      {"warning window failed", "PO_Vypocet"}}},
};

class FaultPlaces : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("jaderna-fault-places-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        ASSERT_TRUE(fs::create_directories(dir));
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

} // namespace

TEST_P(FaultPlaces, NamedInTheErrorProtocolByTheStepThatMeetsIt)
{
    const Case& c = GetParam();
    TJeLog files(dir);
    auto sim = std::make_unique<Simulator>();
    FailingWarnings outside(*sim);
    sim->SetProtocolFiles(files);
    outside.onControlStep = [&] {
        if (outside.controlSteps == 3) {
            c.force(*sim);
            outside.failures = c.failingWarnings;
        }
    };
    outside.RunUntil(20);

    EXPECT_EQ(ReadErrors(files.ErrorFile()), c.expected);
    EXPECT_EQ(sim->LastRunEnd(), Simulator::RunEnd::Failure);
    EXPECT_EQ(outside.controlSteps, 3); // the run ends after the failed pass
}

INSTANTIATE_TEST_SUITE_P(Tabulka, FaultPlaces, ::testing::ValuesIn(kCases),
                         [](const auto& p) {
                             std::string name;
                             for (char ch : std::string(p.param.place))
                                 if (std::isalnum(static_cast<unsigned char>(ch)))
                                     name += ch;
                             return name;
                         });

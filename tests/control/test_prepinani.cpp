// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "control/Blok.h"
#include "control/Prepinani.h"
#include "plant/Guard.h"

#include "support/OutputRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

using namespace jaderna;
using jaderna::test::OutputRecorder;

namespace {

// English texts of the messages of the automatic switching.
const std::map<int, std::string> kTexty{
    {500, "Pressure in the primary circuit > %s - pressurizer el. heaters (PEH) to AUT."},
    {501, "Pressure in the primary circuit < %s - PEH to AUT."},
    {502, "Pressure in the primary circuit > %s - sprinkler system to AUT."},
    {503, "Pressure in the primary circuit < %s - sprinkler system to AUT. "},
    {504, "Level in the pressurizer < %s - switch off of PEH in AUT."},
    {505, "Level in the pressurizer > %s - discharge from pressurizer to AUT. "},
    {506, "Level in the pressurizer > %s - make up to pressurizer to AUT."},
    {507, "Level in the pressurizer < %s - make up of primary circuit to AUT. "},
    {508, "Level in the pressurizer < %s - discharge from primary circuit to AUT."},
    {509, "Level in the steam generator (%4.2f m) outside of the allowed limit - make up to AUT. "},
    {510, "Level in the feedwater tank (%4.2f m)outside of the allowed limit - make up to AUT. "},
    {511, "Level in the main condenser (%4.2f m)outside of the allowed limit - make up to AUT."},
    {512, "Level in the main condenser (%4.2f m) outside of the allowed limit - discharge to AUT."},
    {513, "Pressure in MSC (%4.2f MPa)outside of the allowed limit - CSD to AUT."},
    {514, "Pressure in MSC (%4.2f MPa) outside of the allowed limit - SDA to AUT. "},
    {515, "Switch-on of condensate pump at reactor output limit"},
    {516, "Switch-off of condensate pump at reactor output limit"},
    {517, "Switch-on of feedwater pump at reactor output limit"},
    {518, "Switch-off of feedwater pump at reactor output limit "},
    {519, "Switch-on of cooling pump at reactor output limit"},
    {520, "Switch-off of cooling pump at reactor output limit "},
    {521, "Low level in the feedwater tank (%4.2f m) - switch-off of feedwater pumps"},
    {522, "Low level in the main condenser (%4.2f m)- switch off of condensate pumps"},
};

// A regulator or stage switch that the supervision puts back into automatic,
// read and switched through its own interface.
class Switched {
public:
    // Switched holds a non-owning pointer to a TRegulator or a TStepControl, so the object must
    // outlive it. std::visit forwards IsAuto, SetAuto and SetManual to whichever type is held,
    // which lets one case table mix both kinds.
    Switched(TRegulator& r) : object_(&r) {}
    Switched(TStepControl& s) : object_(&s) {}

    bool IsAuto() const { return std::visit([](auto* o) { return o->IsAuto(); }, object_); }
    void SetAuto() const { std::visit([](auto* o) { o->SetAuto(); }, object_); }
    void SetManual() const { std::visit([](auto* o) { o->SetManual(); }, object_); }

private:
    std::variant<TRegulator*, TStepControl*> object_;
};

// A unit at full power with every value the rules look at inside its band and
// every object the rules switch in automatic, so that a case fires only the
// rule of the object it puts into manual.
class AutomatickePrepinaniTest : public ::testing::Test {
protected:
    // Texts are installed and outlets attached once. Start then sets the plant state, and the
    // tables call Start again before each case.
    AutomatickePrepinaniTest()
    {
        out.texty = kTexty;
        b.SetOutlets(out, faults);
        Start();
    }

    // Also puts a case of a table back to that state.
    void Start()
    {
        // The recorded lines and messages are cleared, so each case sees only its own output.
        out.Smaz();

        // Starting at stage 1 keeps the low-level heater rule quiet, since that rule fires only
        // above stage 1.
        b.StepEOKO.Init(1, 5, 1); // heaters at stage 1 of 1..5
        // Each of the ten supervised objects is put back into automatic, which undoes the
        // SetManual of a previous case.
        for (const Switched& s : {Switched(b.StepEOKO), Switched(b.StepSprch), Switched(b.RegDoplnPO),
                                  Switched(b.RegOdpustPO), Switched(b.RegQNN), Switched(b.RegQKond),
                                  Switched(b.RegDoplnSO), Switched(b.RegOdpustSO), Switched(b.RegPSK),
                                  Switched(b.RegPSA)})
            s.SetAuto();

        // The heater steam valves open, in manual, moving 5 % a step.
        for (TRegulator* r : {&b.RegNTO, &b.RegVTO, &b.RegTUV})
            r->Init({.autoMode = false, .position = 100, .step = 5});

        // Pumps on at full power: 3 of 4 condensate, 2 of 3 feedwater, 2 of 2
        // cooling pumps.
        b.CerpadlaKC.Init(3, 3, 4, 27);
        // The running counts fit the power table at 3 GW, so a nominal step starts and stops no
        // pump.
        b.CerpadlaNC.Init(2, 2, 3, 27);
        b.CerpadlaCHC.Init(2, 2, 2, 27);

        // With CasSimulace at 100, the pump cases can stop pumps at 95 s so that they are still
        // running down during the step.
        b.CasSimulace = 100;
        // Each value lies inside its rule's band: pPO 14.7 to 16.7 MPa, hKO 6.77 to 10.77 m, hPG
        // 2.35 to 2.75 m, hNN 2.45 to 2.65 m, hKond 0.7 to 0.9 m and pSO 6.2 to 6.8 MPa.
        b.pPO = 15.74e6L;
        b.hKO = 8.77L;
        b.hPG = 2.5L;
        b.hNN = 2.5L;
        b.hKond = 0.8L;
        b.pSO = 6.3e6L;
        b.PRe = 3e9L;
        // Positive QKond and QNC, together with pSO above 6.1 MPa, keep the heater steam valves
        // open.
        b.QKond = 900;
        b.QNC = 1600;
    }

    // One step is a single direct call of AutomatickePrepinani on the block, not run under the
    // fault guard.
    void Krok() { AutomatickePrepinani(b); }

    // The one message of the step: its id, colour 8, and the same text as the
    // protocol line.
    void OcekavejJedinouZpravu(std::uint16_t id, const std::string& text)
    {
        // This ASSERT returns from the helper only; the calling test goes on with its next case.
        ASSERT_EQ(out.zpravy.size(), 1u) << "id " << id;
        EXPECT_EQ(out.zpravy[0].id, id);
        EXPECT_EQ(out.zpravy[0].barva, kBarvaZprava);
        EXPECT_EQ(out.zpravy[0].text, text);
        EXPECT_EQ(out.radky, std::vector<std::string>{text});
    }

    // b is declared before out and faults but receives them only through SetOutlets in the
    // constructor body, after all three have been constructed.
    Blok b;
    OutputRecorder out;
    IgnoreFaults faults;
};

using Nastav = std::function<void(Blok&)>;

// D turns a Real into a double, both for equality checks against double literals and for trace
// output.
double D(Real x) { return static_cast<double>(x); }

} // namespace

// With every value inside its band and every object in automatic, a step writes nothing and leaves
// pump counts and heater valve positions as Start set them.
TEST_F(AutomatickePrepinaniTest, NominalPlantIsLeftAlone)
{
    Krok();
    EXPECT_TRUE(out.zpravy.empty());
    EXPECT_TRUE(out.radky.empty());
    EXPECT_EQ(b.CerpadlaKC.PocetBezicich(), 3);
    EXPECT_EQ(b.CerpadlaNC.PocetBezicich(), 2);
    EXPECT_EQ(b.CerpadlaCHC.PocetBezicich(), 2);
    EXPECT_EQ(D(b.RegNTO.Position), 100);
    EXPECT_EQ(D(b.RegVTO.Position), 100);
    EXPECT_EQ(D(b.RegTUV.Position), 100);
}

// --- supervision rules ------------------------------------------------------------

TEST_F(AutomatickePrepinaniTest, FeedwaterValveLeftInManualOutsideItsBandGoesBackOnce)
{
    // hPG 2.30 m lies below the 2.35 m bound; the message prints it with %4.2f as 2.30.
    b.RegQNN.SetManual();
    b.hPG = 2.30L;
    Krok();
    EXPECT_TRUE(b.RegQNN.IsAuto());
    OcekavejJedinouZpravu(
        509, "Level in the steam generator (2.30 m) outside of the allowed limit - make up to AUT. ");

    out.Smaz();
    Krok(); // still outside, but automatic now: nothing more to say
    EXPECT_TRUE(out.zpravy.empty());
    EXPECT_TRUE(out.radky.empty());
}

// Each case puts one object into manual at exactly the edge of its band. Edges count as inside, so
// the object stays manual and nothing is reported.
TEST_F(AutomatickePrepinaniTest, BandBoundsAreInside)
{
    struct Pripad {
        const char* nazev;
        Switched rucne;
        Nastav nastav;
    };
    const std::vector<Pripad> pripady{
        {"pPO 16.7 MPa, heaters", b.StepEOKO, [](Blok& blok) { blok.pPO = 16.7e6L; }},
        {"pPO 16.7 MPa, spray", b.StepSprch, [](Blok& blok) { blok.pPO = 16.7e6L; }},
        {"pPO 14.7 MPa, heaters", b.StepEOKO, [](Blok& blok) { blok.pPO = 14.7e6L; }},
        {"pPO 14.7 MPa, spray", b.StepSprch, [](Blok& blok) { blok.pPO = 14.7e6L; }},
        {"hKO 4.77 m, heaters at stage 3",
         b.StepEOKO, [](Blok& blok) { blok.hKO = 4.77L; blok.StepEOKO.Position = 3; }},
        {"hKO 10.77 m, let-down", b.RegOdpustPO, [](Blok& blok) { blok.hKO = 10.77L; }},
        {"hKO 10.77 m, make-up", b.RegDoplnPO, [](Blok& blok) { blok.hKO = 10.77L; }},
        {"hKO 6.77 m, make-up", b.RegDoplnPO, [](Blok& blok) { blok.hKO = 6.77L; }},
        {"hKO 6.77 m, let-down", b.RegOdpustPO, [](Blok& blok) { blok.hKO = 6.77L; }},
        {"hPG 2.35 m", b.RegQNN, [](Blok& blok) { blok.hPG = 2.35L; }},
        {"hPG 2.75 m", b.RegQNN, [](Blok& blok) { blok.hPG = 2.75L; }},
        {"hNN 2.45 m", b.RegQKond, [](Blok& blok) { blok.hNN = 2.45L; }},
        {"hNN 2.65 m", b.RegQKond, [](Blok& blok) { blok.hNN = 2.65L; }},
        {"hKond 0.7 m, make-up", b.RegDoplnSO, [](Blok& blok) { blok.hKond = 0.7L; }},
        {"hKond 0.9 m, make-up", b.RegDoplnSO, [](Blok& blok) { blok.hKond = 0.9L; }},
        {"hKond 0.7 m, let-down", b.RegOdpustSO, [](Blok& blok) { blok.hKond = 0.7L; }},
        {"hKond 0.9 m, let-down", b.RegOdpustSO, [](Blok& blok) { blok.hKond = 0.9L; }},
        {"pSO 6.2 MPa, PSK", b.RegPSK, [](Blok& blok) { blok.pSO = 6.2e6L; }},
        {"pSO 6.8 MPa, PSK", b.RegPSK, [](Blok& blok) { blok.pSO = 6.8e6L; }},
        {"pSO 6.2 MPa, PSA", b.RegPSA, [](Blok& blok) { blok.pSO = 6.2e6L; }},
        {"pSO 7.2 MPa, PSA", b.RegPSA, [](Blok& blok) { blok.pSO = 7.2e6L; }},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        // Start runs before each case, so the previous case's manual object and changed value are
        // undone.
        Start();
        p.rucne.SetManual();
        p.nastav(b);
        Krok();
        EXPECT_FALSE(p.rucne.IsAuto());
        EXPECT_TRUE(out.zpravy.empty());
    }
}

// Both pressure rules share the 16.7 MPa bound, and both treat that value as inside.
TEST_F(AutomatickePrepinaniTest, PrimaryPressureExactlyAtTheUpperLimitSwitchesNeitherHeatersNorSpray)
{
    b.StepEOKO.SetManual();
    b.StepSprch.SetManual();
    b.pPO = 16.7e6L;
    Krok();
    EXPECT_FALSE(b.StepEOKO.IsAuto());
    EXPECT_FALSE(b.StepSprch.IsAuto());
    EXPECT_TRUE(out.zpravy.empty());
}

TEST_F(AutomatickePrepinaniTest, EachRuleSwitchesItsObjectAndSaysWhy)
{
    struct Pripad {
        Switched objekt;
        Nastav nastav;
        std::uint16_t id;
        std::string text;
    };
    // Each value lies just outside its band. Texts with %s show the fixed bound, so pPO 16.8 MPa
    // still prints 16.7 MPa. Texts with %4.2f show the measured value, so hPG 2.8 becomes 2.80.
    // The 504 case raises the heater stage to 3, because that rule does not fire at stage 1.
    const std::vector<Pripad> pripady{
        {b.StepEOKO, [](Blok& blok) { blok.pPO = 16.8e6L; }, 500,
         "Pressure in the primary circuit > 16.7 MPa - pressurizer el. heaters (PEH) to AUT."},
        {b.StepEOKO, [](Blok& blok) { blok.pPO = 14.6e6L; }, 501,
         "Pressure in the primary circuit < 14.7 MPa - PEH to AUT."},
        {b.StepSprch, [](Blok& blok) { blok.pPO = 16.8e6L; }, 502,
         "Pressure in the primary circuit > 16.7 MPa - sprinkler system to AUT."},
        {b.StepSprch, [](Blok& blok) { blok.pPO = 14.6e6L; }, 503,
         "Pressure in the primary circuit < 14.7 MPa - sprinkler system to AUT. "},
        {b.StepEOKO, [](Blok& blok) { blok.hKO = 4.5L; blok.StepEOKO.Position = 3; }, 504,
         "Level in the pressurizer < 4.77 m - switch off of PEH in AUT."},
        {b.RegOdpustPO, [](Blok& blok) { blok.hKO = 11.0L; }, 505,
         "Level in the pressurizer > 10.77 m - discharge from pressurizer to AUT. "},
        {b.RegDoplnPO, [](Blok& blok) { blok.hKO = 11.0L; }, 506,
         "Level in the pressurizer > 10.77 m - make up to pressurizer to AUT."},
        {b.RegDoplnPO, [](Blok& blok) { blok.hKO = 6.5L; }, 507,
         "Level in the pressurizer < 6.77 m - make up of primary circuit to AUT. "},
        {b.RegOdpustPO, [](Blok& blok) { blok.hKO = 6.5L; }, 508,
         "Level in the pressurizer < 6.77 m - discharge from primary circuit to AUT."},
        {b.RegQNN, [](Blok& blok) { blok.hPG = 2.8L; }, 509,
         "Level in the steam generator (2.80 m) outside of the allowed limit - make up to AUT. "},
        {b.RegQKond, [](Blok& blok) { blok.hNN = 2.4L; }, 510,
         "Level in the feedwater tank (2.40 m)outside of the allowed limit - make up to AUT. "},
        {b.RegDoplnSO, [](Blok& blok) { blok.hKond = 0.95L; }, 511,
         "Level in the main condenser (0.95 m)outside of the allowed limit - make up to AUT."},
        {b.RegOdpustSO, [](Blok& blok) { blok.hKond = 0.65L; }, 512,
         "Level in the main condenser (0.65 m) outside of the allowed limit - discharge to AUT."},
        {b.RegPSK, [](Blok& blok) { blok.pSO = 6.87e6L; }, 513,
         "Pressure in MSC (6.87 MPa)outside of the allowed limit - CSD to AUT."},
        {b.RegPSA, [](Blok& blok) { blok.pSO = 7.25e6L; }, 514,
         "Pressure in MSC (7.25 MPa) outside of the allowed limit - SDA to AUT. "},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.id);
        Start();
        p.objekt.SetManual();
        p.nastav(b);
        Krok();
        EXPECT_TRUE(p.objekt.IsAuto());
        OcekavejJedinouZpravu(p.id, p.text);
    }
}

TEST_F(AutomatickePrepinaniTest, RulesAreCheckedInTheirOrder)
{
    // 505 and 506 watch the same level; 510 to 512 follow in table order.
    b.RegOdpustPO.SetManual();
    b.RegDoplnPO.SetManual();
    b.RegQKond.SetManual();
    b.RegDoplnSO.SetManual();
    b.RegOdpustSO.SetManual();
    b.hKO = 11.0L;
    b.hNN = 2.7L;
    // hKond 0.6 m is below the 0.7 to 0.9 m band, yet it fires both condenser rules, the make-up
    // and the let-down one.
    b.hKond = 0.6L;
    Krok();
    EXPECT_EQ(out.Id(), (std::vector<std::uint16_t>{505, 506, 510, 511, 512}));
}

// The rule switches StepEOKO to automatic in every step where hKO is below 4.77 m and the stage is
// above 1, so it fires again after each Down.
TEST_F(AutomatickePrepinaniTest, HeaterLowLevelMessageRepeatsUntilStageOne)
{
    b.StepEOKO.Position = 4;
    b.StepEOKO.SetManual();
    b.hKO = 4.5L;
    std::vector<std::size_t> zpravyZaKrok;
    for (int krok = 0; krok < 5; ++krok) {
        out.Smaz();
        Krok();
        for (const auto& z : out.zpravy)
            EXPECT_EQ(z.id, 504);
        zpravyZaKrok.push_back(out.zpravy.size());
        EXPECT_TRUE(b.StepEOKO.IsAuto());
        // the heater automatic of the regulator drive takes one stage off
        b.StepEOKO.Down();
    }
    // stages 4, 3, 2 are told; at stage 1 the heaters are as low as they go
    EXPECT_EQ(zpravyZaKrok, (std::vector<std::size_t>{1, 1, 1, 0, 0}));
}

// --- dry tanks ---------------------------------------------------------------------

TEST_F(AutomatickePrepinaniTest, DryFeedwaterTankStopsTheFeedwaterPumpsInEveryStep)
{
    // hNN 0.05 m stops every running feedwater pump in each step and reports 521 with the level.
    b.hNN = 0.05L;
    Krok();
    EXPECT_EQ(b.CerpadlaNC.PocetBezicich(), 0);
    OcekavejJedinouZpravu(521, "Low level in the feedwater tank (0.05 m) - switch-off of feedwater pumps");

    // With no pump on, the power table starts the standing reserve pump, and the
    // dry tank stops it again in the same step.
    out.Smaz();
    Krok();
    EXPECT_EQ(out.Id(), (std::vector<std::uint16_t>{517, 521}));
    EXPECT_EQ(b.CerpadlaNC.PocetBezicich(), 0);

    // Now all three run down and none stands: only the low level is told.
    out.Smaz();
    Krok();
    EXPECT_EQ(out.Id(), (std::vector<std::uint16_t>{521}));
}

TEST_F(AutomatickePrepinaniTest, DryCondenserStopsTheCondensatePumps)
{
    // hKond 0.05 m acts on the condensate group alone, so the feedwater count stays at 2.
    b.hKond = 0.05L;
    Krok();
    EXPECT_EQ(b.CerpadlaKC.PocetBezicich(), 0);
    OcekavejJedinouZpravu(522, "Low level in the main condenser (0.05 m)- switch off of condensate pumps");
    EXPECT_EQ(b.CerpadlaNC.PocetBezicich(), 2);
}

// --- pumps by reactor power -------------------------------------------------------

TEST_F(AutomatickePrepinaniTest, PumpsFollowReactorPower)
{
    // Thresholds from the table, where the boundary value itself changes nothing. Condensate pumps
    // start above 90, 900 and 1800 MW with 0, 1 and 2 on, and stop below 450, 1200 and 2700 MW
    // with 2, 3 and 4 on. Feedwater pumps start above 90 and 1200 MW and stop below 750 and 2700
    // MW. Cooling pumps start above 90 and 1200 MW and stop below 750 MW.
    enum Skupina { KC, NC, CHC };
    struct Pripad {
        Skupina skupina;
        std::uint8_t cerpadel;  // pumps in the group
        std::uint8_t zapnuto;   // on at the start of the step...
        std::uint8_t zastaveno; // ...after this many of them were stopped (running down)
        Real PRe;               // W
        std::uint8_t potom;     // on after the step
        std::uint16_t id;       // the group's message, 0 none
    };
    const std::vector<Pripad> pripady{
        {KC, 4, 0, 0, 90e6L, 0, 0},
        {KC, 4, 0, 0, 91e6L, 1, 515},
        {KC, 4, 0, 0, 3e9L, 1, 515}, // one start per step only
        {KC, 4, 1, 0, 900e6L, 1, 0},
        {KC, 4, 1, 0, 901e6L, 2, 515},
        {KC, 4, 2, 0, 450e6L, 2, 0},
        {KC, 4, 2, 0, 1000e6L, 2, 0},
        {KC, 4, 2, 0, 1800e6L, 2, 0},
        {KC, 4, 2, 0, 1801e6L, 3, 515},
        {KC, 4, 2, 0, 449e6L, 1, 516},
        {KC, 4, 3, 0, 1200e6L, 3, 0},
        {KC, 4, 3, 0, 1199e6L, 2, 516},
        {KC, 4, 4, 0, 2700e6L, 4, 0},
        {KC, 4, 4, 0, 2699e6L, 3, 516},
        {KC, 4, 4, 2, 2e9L, 2, 0},  // start wanted, but pumps 1 and 2 still run down
        {KC, 6, 5, 0, 0, 5, 0},     // five or more on: left alone
        {NC, 3, 0, 0, 91e6L, 1, 517},
        {NC, 3, 1, 0, 1200e6L, 1, 0},
        {NC, 3, 1, 0, 1201e6L, 2, 517},
        {NC, 3, 2, 0, 750e6L, 2, 0},
        {NC, 3, 2, 0, 749e6L, 1, 518},
        {NC, 3, 2, 0, 3e9L, 2, 0},
        {NC, 3, 3, 0, 2700e6L, 3, 0},
        {NC, 3, 3, 0, 2699e6L, 2, 518},
        {NC, 3, 3, 2, 1201e6L, 1, 0}, // one on, none standing
        {CHC, 2, 0, 0, 90e6L, 0, 0},
        {CHC, 2, 0, 0, 91e6L, 1, 519},
        {CHC, 2, 1, 0, 1201e6L, 2, 519},
        {CHC, 2, 2, 0, 750e6L, 2, 0},
        {CHC, 2, 2, 0, 749e6L, 1, 520},
        {CHC, 2, 2, 1, 1300e6L, 1, 0}, // one on, the other runs down
    };
    // These are the start messages of the groups; each group's stop message is the next id.
    const std::uint16_t prvniId[] = {515, 517, 519};
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(::testing::Message() << "group " << p.skupina << ", " << int(p.zapnuto)
                                          << " on, " << int(p.zastaveno) << " stopped, PRe "
                                          << D(p.PRe));
        Start();
        TCerpadla* skupiny[] = {&b.CerpadlaKC, &b.CerpadlaNC, &b.CerpadlaCHC};
        TCerpadla& g = *skupiny[p.skupina];
        g.Init(p.zapnuto, 2, p.cerpadel, 27);
        for (int i = 0; i < p.zastaveno; ++i)
            g.Vypni(false, b.CasSimulace - 5);
        b.PRe = p.PRe;
        out.Smaz();
        Krok();
        EXPECT_EQ(g.PocetBezicich(), p.potom);
        // the other groups may act at this power too; only this group's messages count
        std::vector<std::uint16_t> zpravy;
        for (std::uint16_t id : out.Id())
            if (id == prvniId[p.skupina] || id == prvniId[p.skupina] + 1)
                zpravy.push_back(id);
        EXPECT_EQ(zpravy, p.id ? std::vector<std::uint16_t>{p.id} : std::vector<std::uint16_t>{});
    }
}

TEST_F(AutomatickePrepinaniTest, PumpMessagesComeInGroupOrderWithoutArgument)
{
    b.PRe = 500e6L; // below every stop threshold of the nominal counts
    Krok();
    EXPECT_EQ(b.CerpadlaKC.PocetBezicich(), 2);
    EXPECT_EQ(b.CerpadlaNC.PocetBezicich(), 1);
    EXPECT_EQ(b.CerpadlaCHC.PocetBezicich(), 1);
    // Stops come in group order: condensate, feedwater, cooling. These texts take no argument and
    // keep the trailing space they have in kTexty.
    ASSERT_EQ(out.Id(), (std::vector<std::uint16_t>{516, 518, 520}));
    EXPECT_EQ(out.zpravy[1].text, "Switch-off of feedwater pump at reactor output limit ");
    EXPECT_EQ(out.radky[2], "Switch-off of cooling pump at reactor output limit ");
}

// --- valve speeds -------------------------------------------------------------------

TEST_F(AutomatickePrepinaniTest, FeedwaterValveSpeedFollowsLevelAndPower)
{
    struct Pripad {
        Real hPG;
        Real PRe;
        double krok;
    };
    // Step and DeadBand both follow these rules. They are 0.5 inside 2.35 to 2.75 m at up to 1.5
    // GW, 1.0 inside the band above 1.5 GW, and 2.0 outside the band at any power. The band edges
    // count as inside.
    const Pripad pripady[] = {
        {2.5L, 1.5e9L, 0.5},    {2.5L, 1.5e9L + 1, 1.0}, {2.35L, 3e9L, 1.0},
        {2.75L, 1e9L, 0.5},     {2.34L, 1e9L, 2.0},      {2.76L, 3e9L, 2.0},
    };
    // The fixture is not restarted between cases, since each step sets Step and DeadBand afresh.
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(::testing::Message() << "hPG " << D(p.hPG) << ", PRe " << D(p.PRe));
        b.hPG = p.hPG;
        b.PRe = p.PRe;
        Krok();
        EXPECT_EQ(D(b.RegQNN.Step), p.krok);
        EXPECT_EQ(D(b.RegQNN.DeadBand), p.krok);
    }
}

TEST_F(AutomatickePrepinaniTest, TurbineValveSpeedFollowsSteamPressure)
{
    struct Pripad {
        Real pSO;
        double krok;
    };
    // Step is 0.5 while pSO lies within 6.1 to 6.5 MPa, edges included, and 1.0 outside, for
    // example at 6.09 or 6.51 MPa.
    const Pripad pripady[] = {
        {6.3e6L, 0.5}, {6.1e6L, 0.5}, {6.5e6L, 0.5}, {6.09e6L, 1.0}, {6.51e6L, 1.0},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(D(p.pSO));
        b.pSO = p.pSO;
        Krok();
        EXPECT_EQ(D(b.RegTlakTG.Step), p.krok);
        EXPECT_EQ(D(b.RegTlakTG.DeadBand), p.krok);
    }
}

// --- heater steam valves ---------------------------------------------------------

TEST_F(AutomatickePrepinaniTest, LowPressureHeaterSteamClosesStepByStepWithoutCondensate)
{
    // Without condensate flow, RegNTO closes by its 5 % step each Krok even in manual. From 100 it
    // reaches 0 after 20 of the 26 steps and stays there.
    b.QKond = 0;
    Krok();
    EXPECT_EQ(D(b.RegNTO.Position), 95);
    EXPECT_EQ(D(b.RegVTO.Position), 100); // feedwater still flows
    for (int i = 0; i < 25; ++i)
        Krok();
    EXPECT_EQ(D(b.RegNTO.Position), 0);

    b.RegNTO.SetPosition(2); // less than a step open: closes to the limit
    Krok();
    EXPECT_EQ(D(b.RegNTO.Position), 0);
    EXPECT_TRUE(out.zpravy.empty());
}

TEST_F(AutomatickePrepinaniTest, HighPressureHeaterSteamClosesByOneStepWithoutFeedwater)
{
    // A negative QNC counts as no feedwater. RegVTO closes by one 5 % step, while RegNTO and
    // RegTUV stay at 100.
    b.QNC = -1;
    b.RegVTO.SetAuto(); // acts in either mode
    Krok();
    EXPECT_EQ(D(b.RegVTO.Position), 95);
    EXPECT_EQ(D(b.RegNTO.Position), 100);
    EXPECT_EQ(D(b.RegTUV.Position), 100);
}

TEST_F(AutomatickePrepinaniTest, LowSteamPressureShutsHeaterAndTankSteamAtOnce)
{
    // The low steam pressure rule is run with RegVTO and RegTUV both in manual and both in
    // automatic, and must act the same either way.
    for (const bool automat : {false, true}) {
        SCOPED_TRACE(automat);
        Start();
        for (const Switched& r : {Switched(b.RegVTO), Switched(b.RegTUV)}) {
            if (automat)
                r.SetAuto();
            else
                r.SetManual();
        }
        b.RegVTO.SetPosition(100);
        b.RegTUV.SetPosition(100);

        b.pSO = 6.1e6L; // at the limit: still steam enough
        Krok();
        EXPECT_EQ(D(b.RegVTO.Position), 100);
        EXPECT_EQ(D(b.RegTUV.Position), 100);

        // 1 Pa below 6.1 MPa closes both valves fully in one step, while RegNTO stays at 100.
        b.pSO = 6.1e6L - 1;
        Krok();
        EXPECT_EQ(D(b.RegVTO.Position), 0);
        EXPECT_EQ(D(b.RegTUV.Position), 0);
        EXPECT_EQ(D(b.RegNTO.Position), 100);

        b.RegTUV.SetPosition(40); // the operator cannot keep it open
        Krok();
        EXPECT_EQ(D(b.RegTUV.Position), 0);
    }
}

// --- message texts -------------------------------------------------------------------

TEST_F(AutomatickePrepinaniTest, MessageTextWithoutItsOnePlaceholderIsShownAsItStands)
{
    // A template is filled only when it holds exactly one %4.2f and otherwise only %% escapes,
    // which then print as %. Any other template is shown unchanged, %% included. That covers %d,
    // %s, two placeholders and a lone %.
    struct Pripad {
        std::string sablona;
        std::string text;
    };
    const std::vector<Pripad> pripady{
        {"100%% of (%4.2f m)", "100% of (2.30 m)"},
        {"%4.2f m", "2.30 m"},
        {"level %d (%4.2f m)", "level %d (%4.2f m)"}, // foreign conversion
        {"level (%s)", "level (%s)"},                 // placeholder of the other kind
        {"%4.2f and %4.2f", "%4.2f and %4.2f"},       // two placeholders
        {"level low", "level low"},                   // none
        {"level 100%", "level 100%"},                 // a lone percent sign
        {"", ""},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.sablona);
        Start();
        out.texty[509] = p.sablona;
        b.RegQNN.SetManual();
        b.hPG = 2.3L;
        Krok();
        EXPECT_TRUE(b.RegQNN.IsAuto());
        OcekavejJedinouZpravu(509, p.text);
    }
}

TEST_F(AutomatickePrepinaniTest, FixedArgumentIsInsertedVerbatim)
{
    // The %s templates of the fixed-argument messages follow the same rule. Two %s leave the text
    // unchanged. One %s takes the fixed bound 16.7 MPa, not the measured 17 MPa, and %% then
    // prints as %.
    out.texty[500] = "%s|%%|%s";
    b.StepEOKO.SetManual();
    b.pPO = 17e6L;
    Krok();
    OcekavejJedinouZpravu(500, "%s|%%|%s"); // two placeholders: not filled

    Start();
    out.texty[500] = "[%s] 50%%";
    b.StepEOKO.SetManual();
    b.pPO = 17e6L;
    Krok();
    OcekavejJedinouZpravu(500, "[16.7 MPa] 50%");
}

TEST_F(AutomatickePrepinaniTest, ReportingRaisesNoArithmeticFault)
{
    // The control step runs under the fault guard: formatting the values of a
    // busy step must leave the floating-point flags clean.
    for (auto* r : {&b.RegQNN, &b.RegQKond, &b.RegDoplnSO, &b.RegPSA})
        r->SetManual();
    b.RegPSK.SetManual();
    // The 0.05 m levels and PRe of 1 MW fire the level, dry-tank and pump-stop rules in one step.
    // pSO 1e30 Pa is 1e24 MPa, which %4.2f prints as a 25-digit number.
    b.hPG = 0.05L;
    b.hNN = 0.05L;
    b.hKond = 0.05L;
    b.pSO = 1e30L;
    b.PRe = 1e6L;
    EXPECT_TRUE(Guarded(faults, "AutomatickePrepinani", [&] { Krok(); }));
    // Ids follow rule order: the supervision messages 509 to 514, then the pump stops 516, 518 and
    // 520, then the dry-tank messages 521 and 522. 512 is absent because RegOdpustSO stays in
    // automatic.
    EXPECT_EQ(out.Id(), (std::vector<std::uint16_t>{509, 510, 511, 513, 514, 516, 518, 520, 521, 522}));
    EXPECT_EQ(out.zpravy[3].text.find("Pressure in MSC (1000000000000000000000000.00 MPa)"), 0u);
}

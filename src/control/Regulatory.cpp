#include "control/Regulatory.h"

#include "control/Blok.h"
#include "plant/Konstanty.h"

#include <array>
#include <cstddef>
#include <cmath>
#include <optional>

namespace jaderna {

namespace {

// Increment thresholds of the velocity-form PID loops. A positive increment
// means the pressure is below its set-point.
constexpr Real kPrahPID_SO = 5000;  // steam dump and turbine valve
constexpr Real kPrahPID_R = 20000;  // reactor in pressure mode

constexpr Real kBlokovaniVysunuti = 10; // s, no withdrawal after a limit-system action

constexpr int kTextRezim0 = 908;    // texts: names of the modes 0..3 follow

// Increment of the velocity-form PID for control error e (set-point minus
// measured value) given the errors of the two previous steps.
Real PrirustekPID(Real e, Real E1, Real E2, Real DeltaPrev, Real Gain, Real Ti, Real Td)
{
    return Gain * (e / Ti + (e - E1) + Td * (e - 2 * E1 + E2)) + DeltaPrev / 8;
}

// --- pressurizer stage switching -------------------------------------------

// Pressures at which a stage switch moves one stage up or one stage down from
// the stage of the row (row 0 = stage 1); no value where the stage cannot move
// that way. (No NaN sentinel: an ordered comparison with NaN raises the
// invalid-operation flag that the fault guard watches.)
struct PrahyStupne {
    std::optional<Real> Nahoru; // Pa, switch one stage up
    std::optional<Real> Dolu;   // Pa, switch one stage down
};

// Heaters switch on with falling pressure and off with rising pressure.
constexpr std::array<PrahyStupne, 5> kEOKO{{
    {15.54e6L, std::nullopt},
    {15.40e6L, 15.80e6L},
    {15.30e6L, 15.60e6L},
    {15.20e6L, 15.50e6L},
    {std::nullopt, 15.50e6L},
}};

// Spray goes up with rising pressure and down with falling pressure.
constexpr std::array<PrahyStupne, 3> kSprch{{
    {16.1e6L, std::nullopt},
    {16.3e6L, 16.0e6L},
    {std::nullopt, 16.2e6L},
}};

// Every stage below the highest has an up threshold, every stage above the
// lowest a down threshold: the stepping below reads them under just these
// conditions.
template <std::size_t N>
constexpr bool Uplne(const std::array<PrahyStupne, N>& tabulka)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (i + 1 < N && !tabulka[i].Nahoru)
            return false;
        if (i > 0 && !tabulka[i].Dolu)
            return false;
    }
    return true;
}
static_assert(Uplne(kEOKO) && Uplne(kSprch));

// m: heaters are switched on only above this pressurizer level and stepped
// down below it.
constexpr Real kHladinaEOKO = 4.77L;

template <std::size_t N>
const PrahyStupne* Prahy(const std::array<PrahyStupne, N>& tabulka, std::uint16_t stupen)
{
    if (stupen < 1 || stupen > N)
        return nullptr;
    return &tabulka[stupen - 1];
}

void KrokujEOKO(Blok& b)
{
    TStepControl& eoko = b.StepEOKO;
    if (!eoko.IsAuto())
        return;
    const std::uint16_t stupen = eoko.GetPosition();
    const PrahyStupne* prahy = Prahy(kEOKO, stupen);
    if (prahy == nullptr)
        return;
    if (b.hKO > kHladinaEOKO && stupen < kEOKO.size() && b.pPO < *prahy->Nahoru)
        eoko.Up();
    else if (stupen > 1 && b.pPO > *prahy->Dolu)
        eoko.Down();
    else if (b.hKO < kHladinaEOKO)
        eoko.Down();
}

void KrokujSprch(Blok& b)
{
    TStepControl& sprch = b.StepSprch;
    if (!sprch.IsAuto())
        return;
    const std::uint16_t stupen = sprch.GetPosition();
    const PrahyStupne* prahy = Prahy(kSprch, stupen);
    if (prahy == nullptr)
        return;
    if (stupen < kSprch.size() && b.pPO > *prahy->Nahoru)
        sprch.Up();
    else if (stupen > 1 && b.pPO < *prahy->Dolu)
        sprch.Down();
}

constexpr Real kPasmoTlakuTG = 0.2e6L; // Pa, turbine power mode acts only this close to pSOZad

} // namespace

// --- TRegulator ---------------------------------------------------------------

void TRegulator::Init(bool direct, bool autoMode, Real input, Real inputHigh, Real inputLow,
                      Real position, Real positionMax, Real positionMin, Real step, Real deadBand)
{
    Direct = direct;
    Auto = autoMode;
    Input = input;
    InputHigh = inputHigh;
    InputLow = inputLow;
    Position = position;
    PositionMax = positionMax;
    PositionMin = positionMin;
    Step = step;
    DeadBand = deadBand;
}

void TRegulator::Regulate(Real x)
{
    Input = x;
    if (!Auto)
        return;
    if (InputHigh == InputLow)
        return; // no proportional band, no target
    const Real d = (PositionMax - PositionMin) * (x - InputLow) / (InputHigh - InputLow);
    const Real target = Direct ? PositionMin + d : PositionMax - d;
    if (std::abs(target - Position) > DeadBand) {
        if (Position >= target)
            MoveDown();
        else
            MoveUp();
    }
}

void TRegulator::StepUp()
{
    if (!Auto)
        MoveUp();
}

void TRegulator::StepDown()
{
    if (!Auto)
        MoveDown();
}

void TRegulator::SetStepDeadBand(Real step, Real deadBand)
{
    Step = step;
    DeadBand = deadBand;
}

void TRegulator::MoveUp()
{
    if (Position + Step <= PositionMax)
        Position += Step;
}

void TRegulator::MoveDown()
{
    if (Position - Step >= PositionMin)
        Position -= Step;
}

// --- TRegulatorSO_P -------------------------------------------------------------

void TRegulatorSO_P::InitPID(Real setPoint)
{
    SetPoint = setPoint;
    DeltaPrev = 0;
    E1 = 0;
    E2 = 0;
    Gain = 1.0L;
    Ti = 10.0L;
    Td = 1.0L / 6;
}

void TRegulatorSO_P::RegulatePID(Real x)
{
    const Real e = SetPoint - x;
    const Real delta = PrirustekPID(e, E1, E2, DeltaPrev, Gain, Ti, Td);
    if (delta > kPrahPID_SO)
        MoveDown(); // pressure too low: close
    else if (delta < -kPrahPID_SO)
        MoveUp();   // pressure too high: open
    E2 = E1;
    E1 = e;
    DeltaPrev = delta;
}

// --- TStepControl ---------------------------------------------------------------

void TStepControl::Init(std::uint16_t position, std::uint16_t positionMax, std::uint16_t positionMin)
{
    Position = position;
    PositionMax = positionMax;
    PositionMin = positionMin;
    Auto = true;
}

void TStepControl::Up()
{
    if (Position < PositionMax)
        ++Position;
}

void TStepControl::Down()
{
    if (Position > PositionMin)
        --Position;
}

void TStepControl::StepUp()
{
    if (!Auto)
        Up();
}

void TStepControl::StepDown()
{
    if (!Auto)
        Down();
}

// --- TRegulator_R ---------------------------------------------------------------

void TRegulator_R::CreateGroups(int n)
{
    Groups.clear();
    for (int i = 1; i <= n; ++i) {
        auto g = std::make_unique<SkupinaTyci>();
        g->Cislo = static_cast<std::uint8_t>(i);
        g->Min = 0;
        g->Max = 350;
        g->Poloha = 0;
        Groups.push_back(std::move(g));
    }
}

SkupinaTyci* TRegulator_R::Group(int number)
{
    for (auto& g : Groups)
        if (g->Cislo == number)
            return g.get();
    return nullptr;
}

void TRegulator_R::SetGroupPosition(int number, std::int32_t position)
{
    if (SkupinaTyci* g = Group(number))
        g->Poloha = position;
}

std::int32_t TRegulator_R::GroupPosition(int number) const
{
    for (const auto& g : Groups)
        if (g->Cislo == number)
            return g->Poloha;
    return 0;
}

void TRegulator_R::InitSetPoints(Real power, Real pressure, Real temperature, Real tempDeadBand)
{
    PowerSetPoint = power;
    PressureSetPoint = pressure;
    TempSetPoint = temperature;
    TempDeadBand = tempDeadBand;
    DeltaPrev = 0;
    E1 = 0;
    E2 = 0;
    Gain = 1.0L;
    Ti = 10.0L;
    Td = 1.0L / 6;
}

void TRegulator_R::MoveOut(const Blok& b)
{
    if (b.CasSimulace < b.LimitSystem.CasPusobeni + kBlokovaniVysunuti)
        return;
    for (auto& g : Groups) {
        if (g->Poloha <= g->Max - kKrok) {
            g->Poloha += kKrok;
            WorkingGroup = g->Cislo;
            return;
        }
    }
}

bool TRegulator_R::MoveInOnce()
{
    for (auto it = Groups.rbegin(); it != Groups.rend(); ++it) {
        SkupinaTyci& g = **it;
        if (g.Poloha >= g.Min + kKrok) {
            g.Poloha -= kKrok;
            // Once a group is fully in, the next one down the list is the one
            // that will move next.
            WorkingGroup = (g.Poloha > 0 || g.Cislo == 1) ? g.Cislo
                                                           : static_cast<std::uint8_t>(g.Cislo - 1);
            return true;
        }
    }
    return false;
}

void TRegulator_R::MoveIn()
{
    MoveInOnce();
}

bool TRegulator_R::InsertWorkingGroupOnce()
{
    const std::uint8_t g = WorkingGroup;
    bool pohyb = false;
    bool posunuto = false;
    do {
        posunuto = MoveInOnce();
        pohyb = pohyb || posunuto;
    } while (posunuto && GroupPosition(g) != 0);
    return pohyb;
}

void TRegulator_R::InsertWorkingGroup()
{
    InsertWorkingGroupOnce();
}

void TRegulator_R::InsertAll()
{
    bool posunuto = false;
    do {
        posunuto = InsertWorkingGroupOnce();
    } while (posunuto && GroupPosition(1) != 0);
}

void TRegulator_R::ManualOut(const Blok& b)
{
    if (b.RegulatorBloku.GetRezimR() == TRegulatorBloku::RucniR)
        MoveOut(b);
}

void TRegulator_R::ManualIn(const Blok& b)
{
    if (b.RegulatorBloku.GetRezimR() == TRegulatorBloku::RucniR)
        MoveIn();
}

void TRegulator_R::RegulatePower(const Blok& b, Real x)
{
    if (b.RegulatorBloku.GetRezimR() != TRegulatorBloku::VykonR)
        return;
    if (x > 1.01L * PowerSetPoint)
        MoveIn();
    else if (x < 0.99L * PowerSetPoint && b.PRe < b.PReHCC)
        MoveOut(b);
}

void TRegulator_R::RegulatePressure(const Blok& b, Real x)
{
    if (b.RegulatorBloku.GetRezimR() != TRegulatorBloku::TlakR)
        return;
    const Real e = PressureSetPoint - x;
    const Real delta = PrirustekPID(e, E1, E2, DeltaPrev, Gain, Ti, Td);
    if (delta > kPrahPID_R)
        MoveOut(b); // steam pressure too low: more power
    else if (delta < -kPrahPID_R)
        MoveIn();   // steam pressure too high: less power
    E2 = E1;
    E1 = e;
    DeltaPrev = delta;
}

void TRegulator_R::RegulateTemperature(const Blok& b, Real x)
{
    if (b.RegulatorBloku.GetRezimR() != TRegulatorBloku::TeplotaR)
        return;
    if (x > TempSetPoint + TempDeadBand && b.dTCRe > 0)
        MoveIn();
    else if (x < TempSetPoint - TempDeadBand && b.PRe < kPNom && b.dTCRe < 0)
        MoveOut(b);
}

// --- TRegulatorBloku ------------------------------------------------------------

std::string TRegulatorBloku::RezimText(const Blok& b, std::uint8_t mode)
{
    return b.Out().LangStr(kTextRezim0 + mode);
}

bool TRegulatorBloku::SetRezimR(Blok& b, std::uint8_t mode)
{
    if (mode > TeplotaR)
        return false;
    if (mode == RucniR) {
        for (bool pusobi : b.LimitSystem.Pusobi)
            if (pusobi)
                return false; // the reactor stays under automatic while the limit system acts
    }

    const bool prijato = RezimTG != TlakTG || mode == RucniR || mode == VykonR;
    if (prijato) {
        RezimR = mode;
    } else {
        b.Out().Zprava(b.Out().LangStr(kTextKombinace) + " (" + RezimText(b, mode) + " / "
                           + RezimText(b, RezimTG) + ")",
                       kBarvaZprava, kTextKombinace);
    }

    if (RezimR == VykonR) {
        b.PReZad = 0.99L * b.PRe;
        b.PReZadRamp = b.PReZad;
    }
    return prijato;
}

bool TRegulatorBloku::SetRezimTG(Blok& b, std::uint8_t mode)
{
    if (mode > TlakTG)
        return false;

    const bool prijato = RezimR == RucniR || RezimR == VykonR || mode == RucniTG || mode == VykonTG;
    if (prijato) {
        RezimTG = mode;
    } else {
        b.Out().Zprava(b.Out().LangStr(kTextKombinace) + " (" + RezimText(b, RezimR) + " / "
                           + RezimText(b, mode) + ")",
                       kBarvaZprava, kTextKombinace);
    }

    switch (RezimTG) {
    case RucniTG:
        b.RegTlakTG.SetManual();
        b.RegVykonTG.SetManual();
        break;
    case VykonTG:
        b.WTGZad = b.WTG;
        b.RegVykonTG.Init(false, true, b.WTGZad, 1.025L * b.WTGZad, 0.975L * b.WTGZad,
                          b.RegVykonTG.GetPosition(), 100, 0, 1.0L, 0.5L);
        break;
    case TlakTG:
        b.RegTlakTG.SetAuto();
        break;
    default:
        break;
    }
    return prijato;
}

void TRegulatorBloku::SetRezimy(Blok& b, std::uint8_t reactorMode, std::uint8_t turbineMode)
{
    SetRezimR(b, reactorMode);
    SetRezimTG(b, turbineMode);
}

// --- regulator drive ------------------------------------------------------------

void RegulacePO(Blok& b)
{
    b.RegDoplnPO.Regulate(b.hKO);
    b.RegOdpustPO.Regulate(b.hKO);

    b.RegulatorR.RegulatePressure(b, b.pSO);
    b.RegulatorR.RegulatePower(b, b.PRe);
    b.RegulatorR.RegulateTemperature(b, b.TCRe);

    KrokujEOKO(b);
    KrokujSprch(b);
}

void RegulaceSO(Blok& b)
{
    b.RegQNN.Regulate(b.hPG);
    b.RegQKond.Regulate(b.hNN);
    b.RegDoplnSO.Regulate(b.hKond);
    b.RegOdpustSO.Regulate(b.hKond);
    b.RegPSA.Regulate(b.pSO);

    if (b.RegPSK.IsAuto())
        b.RegPSK.RegulatePID(b.pSO);

    switch (b.RegulatorBloku.GetRezimTG()) {
    case TRegulatorBloku::VykonTG:
        // Power mode holds the turbine power only while the steam pressure is
        // near its set-point; outside the band the valve is left where it is.
        if (b.pSOZad - kPasmoTlakuTG <= b.pSO && b.pSO <= b.pSOZad + kPasmoTlakuTG) {
            b.RegVykonTG.Regulate(b.WTG);
            b.RegTlakTG.SetPosition(b.RegVykonTG.GetPosition());
        }
        break;
    case TRegulatorBloku::TlakTG:
        b.RegTlakTG.RegulatePID(b.pSO);
        b.RegVykonTG.SetPosition(b.RegTlakTG.GetPosition());
        break;
    default:
        break;
    }
}

} // namespace jaderna

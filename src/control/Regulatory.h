#pragma once

#include "plant/Real.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace jaderna {

struct Blok;

// Proportional stepping regulator of one valve. Positions are per cent; the
// plant model reads the relative opening Position / Range().
class TRegulator {
public:
    void Init(bool direct, bool autoMode, Real input, Real inputHigh, Real inputLow,
              Real position, Real positionMax, Real positionMin, Real step, Real deadBand);

    // Stores x as the input and, in automatic, moves at most one step toward
    // the proportional target. The target is not clamped to the position range.
    // An empty input range (InputHigh == InputLow, e.g. the turbine power
    // regulator initialised at zero turbine power) has no target: the input is
    // stored and no step is taken.
    void Regulate(Real x);

    void StepUp();   // manual step, ignored in automatic
    void StepDown(); // manual step, ignored in automatic

    void SetAuto() { Auto = true; }
    void SetManual() { Auto = false; }
    bool IsAuto() const { return Auto; }
    Real GetPosition() const { return Position; }
    void SetPosition(Real p) { Position = p; }
    Real Range() const { return PositionMax - PositionMin; }
    void SetStepDeadBand(Real step, Real deadBand);

    Real Input = 0;
    Real InputHigh = 0;
    Real InputLow = 0;
    Real Position = 0;
    Real PositionMax = 100;
    Real PositionMin = 0;
    Real Step = 1;
    bool Auto = false;
    Real DeadBand = 0;
    bool Direct = true;

protected:
    // One step up or down; a step that would pass a limit is not taken.
    void MoveUp();
    void MoveDown();
};

// Incremental (velocity form) PID regulator of steam pressure. Of the base only
// the position, its limits, the step and the automatic flag are used.
class TRegulatorSO_P : public TRegulator {
public:
    // Sets the set-point (Pa), clears the PID memory, gain 1, Ti 10, Td 1/6.
    void InitPID(Real setPoint);
    // One PID pass on pressure x (Pa), whatever Auto says: an increment above
    // +5000 closes one step, below -5000 opens one step.
    void RegulatePID(Real x);

    Real SetPoint = 0;
    Real DeltaPrev = 0;
    Real E1 = 0;
    Real E2 = 0;
    Real Gain = 1.0L;
    Real Ti = 10.0L;
    Real Td = 1.0L / 6;
};

// Stage switch with a small integer position (pressurizer spray and heaters).
class TStepControl {
public:
    void Init(std::uint16_t position, std::uint16_t positionMax, std::uint16_t positionMin);
    void Up();       // automatic move, bounded
    void Down();     // automatic move, bounded
    void StepUp();   // manual move, ignored in automatic
    void StepDown(); // manual move, ignored in automatic
    void SetAuto() { Auto = true; }
    void SetManual() { Auto = false; }
    bool IsAuto() const { return Auto; }
    std::uint16_t GetPosition() const { return Position; }

    std::uint16_t Position = 1;
    std::uint16_t PositionMax = 1;
    std::uint16_t PositionMin = 1;
    bool Auto = true;
};

// One control-rod group: 0 fully inserted, 350 fully withdrawn.
struct SkupinaTyci {
    std::uint8_t Cislo = 0;
    std::int32_t Min = 0;
    std::int32_t Max = 350;
    std::int32_t Poloha = 0;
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
    void RegulatePressure(const Blok& b, Real x);
    void RegulateTemperature(const Blok& b, Real x);

    std::vector<std::unique_ptr<SkupinaTyci>> Groups;
    std::uint8_t WorkingGroup = 0;
    Real PowerSetPoint = 0;
    Real PressureSetPoint = 0;
    Real TempSetPoint = 0;
    Real TempDeadBand = 0.5L;
    Real DeltaPrev = 0;
    Real E1 = 0;
    Real E2 = 0;
    Real Gain = 1.0L;
    Real Ti = 10.0L;
    Real Td = 1.0L / 6;

private:
    SkupinaTyci* Group(int number);
    bool MoveInOnce();             // true when a group moved
    bool InsertWorkingGroupOnce(); // true when any group moved
};

// Unit regulation modes of the reactor and the turbine.
class TRegulatorBloku {
public:
    enum RezimReaktoru : std::uint8_t { RucniR = 0, VykonR = 1, TlakR = 2, TeplotaR = 3 };
    enum RezimTurbiny : std::uint8_t { RucniTG = 0, VykonTG = 1, TlakTG = 2 };
    // Text and run message of a refused combination of modes.
    static constexpr std::uint16_t kTextKombinace = 907;

    // Both return whether the mode was accepted. A refused combination (turbine
    // pressure mode with reactor pressure or mean-temperature mode) is reported
    // as run message 907; the reactor is refused manual mode silently while any
    // limit-system level acts. A mode number outside the enums is refused
    // silently and changes nothing.
    bool SetRezimR(Blok& b, std::uint8_t mode);
    bool SetRezimTG(Blok& b, std::uint8_t mode);
    void SetRezimy(Blok& b, std::uint8_t reactorMode, std::uint8_t turbineMode);
    std::uint8_t GetRezimR() const { return RezimR; }
    std::uint8_t GetRezimTG() const { return RezimTG; }
    // Name of a mode in the current language (the turbine uses modes 0..2).
    static std::string RezimText(const Blok& b, std::uint8_t mode);

    std::uint8_t RezimR = 0;
    std::uint8_t RezimTG = 0;
};

// Regulator drive, once per control step at the end of the control chain:
// feeds the measured plant values to the regulators in automatic and steps the
// pressurizer heaters and spray. RegulacePO first, then RegulaceSO.
void RegulacePO(Blok& b);
void RegulaceSO(Blok& b);

} // namespace jaderna

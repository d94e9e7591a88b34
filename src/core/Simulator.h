// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "control/Blok.h"
#include "control/EventCalendar.h"
#include "core/ConsoleState.h"
#include "core/RewindRing.h"
#include "core/Rozhrani.h"
#include "core/Speed.h"
#include "core/fjelog.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace jaderna {

// Reactor period over a control interval of `casRegul` seconds; 99999 s while
// the power is unchanged.
Real PeriodaReaktoru(Real PRe, Real PRePrev, Real casRegul);

// The simulator: the unit (plant state and control objects) together with the
// run loop and the outlets through which a run reaches the outside. The GUI
// holds one; tests make a fresh one per case.
class Simulator : public Blok, public ConsoleState, private RunOutput, private FaultSink {
public:
    // The run flags: a stop request of the run loop, true while no run goes;
    // and the pause request, while which the loop waits.
    bool KonecSimulace = true;
    bool Pauza = false;

    Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Attach the outside. The objects must outlive the simulator's use of them.
    void SetHost(Host& host);
    void SetDisplay(Display& display) { display_ = &display; }
    void SetLink(LinkPort& link) { link_ = &link; }
    void SetProtocolView(ProtocolView& view) { protocolView_ = &view; }
    void SetMessageView(MessageView& view) { messageView_ = &view; }
    // The time graphs' store, cleared at a run's start and sampled at every
    // display step; none by default.
    void SetGraphStore(GraphStore& store) { graphs_ = &store; }
    // Where the console plays the spoken messages from (JINGLE.WAV, CZnnnnn.WAV, ENnnnnn.WAV,
    // DEnnnnn.WAV); by default the program's WAV folder (NajdiDataProgramu).
    void SetSoundDirectory(std::string directory) { soundDirectory_ = std::move(directory); }
    // The folder the spoken messages are played from.
    std::filesystem::path SoundDirectory() const;
    // The protocol files (MASTER.LOG, MASTER.ERR); none by default.
    void SetProtocolFiles(TJeLog& files) { files_ = &files; }

    // ---- Run control: the one path for the panel's buttons, the keys, the
    // start screen, the inactivity timeout and the driver. Each tells the
    // host when KonecSimulace or Pauza changed (Host::RunStateChanged).

    // The state of the run control, read from the run flags and whether a run
    // is between its start and its end steps.
    enum class RunState {
        Stopped,  // no run goes (KonecSimulace; its end steps are done)
        Running,  // a run goes
        Paused,   // a run goes, paused (Pauza)
        Stopping, // a run was told to stop; its end steps are still to come
    };
    RunState GetRunState() const;

    // Start: only while stopped (any other state: nothing). Runs the start
    // steps of a run from the built-in start state; then, with a driver, the
    // run goes on from the driver's calls of Advance; without one, the whole
    // run goes on inside this call, its waits served by the host.
    void Start();
    // The same from a situation: the run goes on from the situation's
    // simulated time, with the graph store started afresh.
    void StartFrom(const Situation& s);
    // Stop: the run ends at the loop's next test, also a paused one, which
    // leaves its pause wait at once.
    void Stop();
    // Pause or resume: Pauza := on, and the slave hears of it (6 pause,
    // 7 resume), also while no run goes.
    void SetPause(bool on);
    // The start screen's Start: the slave hears that the trainee entered the
    // simulator (0) and the language (5, 201 + Jazyk). No run starts.
    void EnterSimulator();
    // The panel's End: stops a run (which then ends with its end lines and
    // link message 4) and tells the slave that the trainee went back to the
    // start screen (1).
    void End();
    // An operator command (a key, a click, a scripted event). While a run
    // goes it waits until the next control step lets the window messages in;
    // there it goes into the event calendar stamped with that step's
    // CasSimulace, in the order given, and the control step carries it out.
    // Whoever posts it, at whatever moment between two control steps, it
    // thus acts at the same step with the same stamp, which is what makes a
    // command log replay exactly. While no run goes it goes into the
    // calendar at once, stamped with the current CasSimulace (the next start
    // empties the calendar).
    void PostCommand(std::uint16_t code, std::uint8_t priority = kPrioritaOperator);
    // Hears of every command posted into the calendar from the queue above;
    // nullptr for none.
    void SetCommandRecorder(CommandRecorder* recorder) { recorder_ = recorder; }
    // The simulated time of the current (or last) run's latest control step.
    Real LastControlTime() const { return lastControlTime_; }

    // ---- Speed: the wall time each control interval takes at least.
    void SetSpeed(Speed speed) { speed_ = speed; }
    Speed GetSpeed() const { return speed_; }
    // A run is between its start and its end steps.
    bool RunActive() const { return inRun_; }
    // The current (or last) run started from a situation (StartFrom).
    bool RunFromSituation() const { return fromSituation_; }
    // Before any run: the unit takes the built-in start state, and the
    // display shows it (the next Start sets it again). Nothing while a run
    // goes.
    void ShowStartState();

    // ---- The run loop, resumable. A run waits for the outside at these
    // points; Advance returns there, and calling it again goes on.
    enum class RunWait {
        Messages,        // the control step lets the window system serve its messages
        Pace,            // the pacing: go on after WaitMs() of wall time
        Acknowledgement, // the snapshot waits, at most WaitMs(), for the slave's acknowledgement
        Pause,           // paused: go on when the pause is left or the run stops
        Ended,           // the run has ended (its end steps are done)
    };
    // Carries the run on up to its next wait. Only while RunActive.
    RunWait Advance();
    // The length of the wait Advance returned last (Pace, Acknowledgement), ms.
    std::uint32_t WaitMs() const { return waitMs_; }
    // With a driver, Start returns after the start steps and the driver calls
    // Advance; it is woken whenever the run may go on at once.
    void SetDriver(RunDriver* driver) { driver_ = driver; }

    // One whole run from the built-in start state: start steps, passes while
    // KonecSimulace is false, end steps, every wait served by the host. Clear
    // KonecSimulace first (Start does); with it set the run ends after its
    // start steps, without a pass.
    void SimulacniCyklus();

    // ---- Going back. While a run goes the simulator keeps its situations
    // in the rewind ring: every 10 simulated seconds for the last half hour,
    // sparser further back (RewindRing::kTiers).
    const RewindRing& Rewind() const { return rewind_; }
    // Goes back to the newest kept situation at or before simulated time `t`
    // and goes on from there (still paused if paused); the graph store is cut
    // back to it and the protocol says so. Returns the time gone back to, or
    // nothing (no run, nothing kept that early).
    std::optional<Real> RewindTo(Real t);

    // Reports a failed calculation step and stops the run.
    void ObsluhaVyjimky(const std::string& zprava, const std::string& misto) override;

    // How the last run ended.
    enum class RunEnd { Running, Stopped, LimitD, Failure };
    RunEnd LastRunEnd() const { return runEnd_; }
    // Passes (model steps) of the current or last run.
    std::uint64_t ModelSteps() const { return modelSteps_; }

    // Texts of the current language (Jazyk).
    std::uint8_t Language() const override { return Jazyk; }
    std::string LangStr(int id) const override;
    std::string TextById(int fullId) const override;

    // The protocol and the run messages. The end of a run by limit system D
    // is run message kTextKonecLimitD.
    static constexpr std::uint16_t kTextKonecLimitD = 309;
    // The protocol line of a rewind ("... %s", the simulated time gone back to).
    static constexpr int kTextRewind = 1000;
    void Zprava(const std::string& text, int colour, std::uint16_t id) override;
    // Clears the message line (an empty text, colour 8, no sound).
    void SmazZpravu();
    void PridejRadek(const std::string& text) override;
    void ZapisChybu(const std::string& text) override;
    void Oddelovac();
    void ShowProtocol() override;
    void RestartInactivityTimer() override;

    Host& host() { return *host_; }
    LinkPort& link() { return *link_; }

private:
    // Where Advance goes on.
    enum class Phase : std::uint8_t {
        PassStart,  // the loop's test, then the model step
        Control,    // the control logic, after the window messages
        AfterPace,  // the pacing wait is over
        Display,    // the display step, when due
        PauseWait,  // the pause wait, then limit system D
    };

    // Start and StartFrom: only while stopped.
    void StartRun(const Situation* from);
    // Initial state (or the situation), graphs reset, start line.
    void StartOfRun(const Situation* from);
    void RunToEnd();   // the rest of the run, its waits served by the host
    void ModelStep();  // the primary and the secondary circuit, each guarded
    void ControlStep();
    std::uint32_t PacingSleep(); // ms to sleep so that a run keeps its speed
    void PostQueuedCommands();
    void DisplayStep();
    void EndOfRun();   // end line and separator, link message 4
    void Serve(RunWait wait); // the host serves a wait (no driver)
    void KeepForRewind();

    Host defaultHost_;
    Display defaultDisplay_;
    LinkPort defaultLink_;
    ProtocolView defaultProtocolView_;
    MessageView defaultMessageView_;
    GraphStore defaultGraphs_;
    Host* host_ = &defaultHost_;
    Display* display_ = &defaultDisplay_;
    LinkPort* link_ = &defaultLink_;
    ProtocolView* protocolView_ = &defaultProtocolView_;
    MessageView* messageView_ = &defaultMessageView_;
    GraphStore* graphs_ = &defaultGraphs_;
    TJeLog* files_ = nullptr;
    std::string soundDirectory_;

    RunDriver* driver_ = nullptr;
    CommandRecorder* recorder_ = nullptr;
    RewindRing rewind_;
    struct QueuedCommand {
        std::uint16_t code;
        std::uint8_t priority;
    };
    std::vector<QueuedCommand> queued_;
    Speed speed_ = kDefaultSpeed;
    Real lastControlTime_ = 0;

    bool inRun_ = false;
    bool fromSituation_ = false;
    Phase phase_ = Phase::PassStart;
    bool pauseAnnounced_ = false;   // the slave heard 6 for the current pause wait
    std::uint32_t waitMs_ = 0;
    std::uint32_t lastControlTick_ = 0; // tick count of the end of the previous control step
    std::uint64_t modelSteps_ = 0;
    RunEnd runEnd_ = RunEnd::Stopped;
};

} // namespace jaderna

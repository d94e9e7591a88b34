// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "control/Blok.h"
#include "control/EventCalendar.h"
#include "core/GrafData.h"
#include "core/MluveneZpravy.h"
#include "core/Rozhrani.h"
#include "core/fjelog.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace jaderna {

// Reactor period over a control interval of `casRegul` seconds; 99999 s while
// the power is unchanged.
Real PeriodaReaktoru(Real PRe, Real PRePrev, Real casRegul);

// The simulator: the unit (plant state and control objects) together with the
// run loop and the outlets through which a run reaches the outside. The GUI
// holds one; tests make a fresh one per case.
class Simulator : public Blok, private RunOutput, private FaultSink {
public:
    Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Attach the outside. The objects must outlive the simulator's use of them.
    void SetHost(Host& host);
    void SetDisplay(Display& display) { display_ = &display; }
    void SetLink(LinkPort& link) { link_ = &link; }
    void SetProtocolView(ProtocolView& view) { protocolView_ = &view; }
    void SetMessageView(MessageView& view) { messageView_ = &view; }
    // Where the spoken messages are (JINGLE.WAV, CZnnnnn.WAV, ENnnnnn.WAV,
    // DEnnnnn.WAV); by default the program's WAV folder (NajdiDataProgramu).
    void SetSoundDirectory(std::string directory) { soundDirectory_ = std::move(directory); }
    // The folder the spoken messages are played from.
    std::filesystem::path SoundDirectory() const;
    // The protocol files (MASTER.LOG, MASTER.ERR); none by default.
    void SetProtocolFiles(TJeLog& files) { files_ = &files; }

    // ---- Run control: the one path for the panel's buttons, the keys, the
    // start screen and the inactivity timeout. Each tells the host when
    // KonecSimulace or Pauza changed (Host::RunStateChanged).

    // Start: unless a run is going, runs one whole run inside this call (the
    // host's window messages are served from within) and returns when it has
    // ended. While a run goes it does nothing.
    void Start();
    // Stop: the run ends at the loop's next test (a paused run once the pause
    // is left).
    void Stop();
    // Pause or resume: Pauza := on, and the slave hears of it (6 pause,
    // 7 resume), also while no run goes.
    void SetPause(bool on);
    // The start screen's Start: the slave hears that the trainee entered the
    // simulator (0) and the language (5, 201 + Jazyk). No run starts.
    void EnterSimulator();
    // The panel's End: stops a run (which then ends with its end lines and
    // link message 4 when its loop returns) and tells the slave that the
    // trainee went back to the start screen (1).
    void End();
    // Posts an operator command into the event calendar, stamped with the
    // current CasSimulace; the next control step carries it out.
    void PostCommand(std::uint16_t code, std::uint8_t priority = kPrioritaOperator);
    bool RunActive() const { return !KonecSimulace; }

    // One whole run: start steps, passes while KonecSimulace is false, end
    // steps. Clear KonecSimulace first (Start does); with it set the run ends
    // after its start steps, without a pass.
    void SimulacniCyklus();

    // The time graphs' sample store, sampled at every display step.
    TGrafData GrafData;

    // Reports a failed calculation step and stops the run.
    void ObsluhaVyjimky(const std::string& zprava, const std::string& misto) override;

    // How the last run ended.
    enum class RunEnd { Running, Stopped, LimitD, Failure };
    RunEnd LastRunEnd() const { return runEnd_; }
    // Passes (model steps) of the current or last run.
    std::uint64_t ModelSteps() const { return modelSteps_; }

    // Texts of the current language (Jazyk).
    std::string LangStr(int id) const override;
    std::string TextById(int fullId) const override;

    // The protocol and the run messages. The end of a run by limit system D
    // is run message kTextKonecLimitD.
    static constexpr std::uint16_t kTextKonecLimitD = 309;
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
    void StartOfRun(); // initial state, graphs reset, start line
    void Pass();       // one model step, and a control step when one is due
    void ControlStep();
    void Pacing();     // sleeps so that a run goes at most about 8x real time
    void EndOfRun();   // end line and separator, link message 4

    Host defaultHost_;
    Display defaultDisplay_;
    LinkPort defaultLink_;
    ProtocolView defaultProtocolView_;
    MessageView defaultMessageView_;
    Host* host_ = &defaultHost_;
    Display* display_ = &defaultDisplay_;
    LinkPort* link_ = &defaultLink_;
    ProtocolView* protocolView_ = &defaultProtocolView_;
    MessageView* messageView_ = &defaultMessageView_;
    TJeLog* files_ = nullptr;
    std::string soundDirectory_;

    std::uint32_t lastControlTick_ = 0; // tick count of the end of the previous control step
    std::uint64_t modelSteps_ = 0;
    RunEnd runEnd_ = RunEnd::Stopped;
};

} // namespace jaderna

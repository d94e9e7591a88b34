// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "app/SkriptBehu.h"

#include "core/Simulator.h"
#include "ui/host/Console.h"
#include "ui/instructor/Instructor.h"
#include "ui/panel/je_tool.h"

#include <QTimer>

#include <chrono>
#include <cstdio>

#include <sys/resource.h>

namespace jaderna {

namespace {

// Returns the process's user plus system CPU seconds so far; Konec subtracts the value taken in
// Spust to get the run's share.
double CpuSekundy()
{
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return s(r.ru_utime) + s(r.ru_stime);
}

} // namespace

SkriptBehu::SkriptBehu(Console& console, std::vector<ScriptedEvent> udalosti, Real konec,
                       std::optional<Situation> from)
    : console_(console), gui_(console.Host()), udalosti_(std::move(udalosti)), konec_(konec),
      from_(std::move(from))
{
    if (from_) {
        start_ = from_->CasSimulace;
        // With a situation, konec_ becomes an absolute time: a situation at 100 s and konec 60
        // stop the run at the first control step at or after 160 s.
        konec_ += start_;
        // The events before the situation belong to the run before it.
        while (dalsi_ < udalosti_.size() && udalosti_[dalsi_].time < start_)
            ++dalsi_;
    }
}

void SkriptBehu::ProcessMessages()
{
    Simulator& sim = console_.Sim();
    if (sim.RunActive()) {
        // Posts every due event in list order, several in one step if their times were all passed.
        // The loop stops at the first event not yet due, and dalsi_ only grows, so no event is
        // posted twice.
        while (dalsi_ < udalosti_.size() && udalosti_[dalsi_].time <= sim.CasSimulace) {
            const ScriptedEvent& e = udalosti_[dalsi_++];
            sim.PostCommand(e.code, e.priority);
        }
        // The run is stopped through the control panel's stop handler, the same path a user's
        // click takes.
        if (sim.CasSimulace >= konec_)
            console_.Panel().btnStopClick();
    }
    // The window system still gets its messages after the events are posted.
    gui_.ProcessMessages();
}

void SkriptBehu::WaitForMessages()
{
    // These Host methods hand the call straight on to the console's host.
    gui_.WaitForMessages();
}

bool SkriptBehu::Terminating() const
{
    return gui_.Terminating();
}

std::uint32_t SkriptBehu::TickCount() const
{
    return gui_.TickCount();
}

void SkriptBehu::Sleep(std::uint32_t ms)
{
    gui_.Sleep(ms);
}

void SkriptBehu::WarningBox(const std::string& text)
{
    gui_.WarningBox(text);
}

std::string SkriptBehu::DateTimeText() const
{
    return gui_.DateTimeText();
}

void SkriptBehu::RunStateChanged()
{
    gui_.RunStateChanged();
}

void SkriptBehu::Spust(std::function<void()> ended)
{
    Simulator& sim = console_.Sim();
    ended_ = std::move(ended);
    // The simulator is entered before this object becomes its host, and runEnded is connected
    // before the run starts, so its end cannot be missed.
    console_.EnterSimulator();
    sim.SetHost(*this);
    // SingleShotConnection makes Konec run for the first runEnded only.
    QObject::connect(&console_, &Console::runEnded, &console_, [this] { Konec(); },
                     Qt::SingleShotConnection);
    cpu0_ = CpuSekundy();
    wall0_ = std::chrono::steady_clock::now();
    if (from_)
        console_.Teacher().StartFrom(*from_);
    else
        console_.Panel().btnStartClick();
}

void SkriptBehu::Konec()
{
    Simulator& sim = console_.Sim();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0_).count();
    const double cpu = CpuSekundy() - cpu0_;
    // The console's host is restored first, so no later step posts script events or stops the run
    // again.
    sim.SetHost(gui_);
    // LimitD gives 3, Failure gives 4, and every other end (including a closed program) gives 0.
    switch (sim.LastRunEnd()) {
    case Simulator::RunEnd::LimitD:
        kod_ = 3;
        break;
    case Simulator::RunEnd::Failure:
        kod_ = 4;
        break;
    default:
        kod_ = 0;
        break;
    }
    // Counted from start_: a run from a situation at 100 s that ends at 160 s reports 60 simulated
    // seconds.
    const double simulated = static_cast<double>(sim.CasSimulace - start_);
    char souhrn[256];
    std::snprintf(souhrn, sizeof souhrn,
                  "simulated %.2f s in %llu model steps, wall time %.3f s, %.1f simulated s per wall s; "
                  "CPU time %.3f s (%.1f %% of one core)",
                  simulated, static_cast<unsigned long long>(sim.ModelSteps()), wall,
                  wall > 0 ? simulated / wall : 0.0, cpu, wall > 0 ? 100.0 * cpu / wall : 0.0);
    souhrn_ = QString::fromUtf8(souhrn);
    // The rest after the run's own end steps are all done.
    QTimer::singleShot(0, &console_, [this] {
        if (ended_)
            ended_();
    });
}

} // namespace jaderna

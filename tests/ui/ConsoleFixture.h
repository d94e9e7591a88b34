// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "core/Simulator.h"
#include "ui/host/Console.h"

#include <QEventLoop>
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace jaderna::test {

// Records what the console sends to the slave computer.
class RecordingLink : public LinkPort {
public:
    void SendCommMessage(std::int32_t type, std::uint16_t parameter) override
    {
        messages.emplace_back(type, parameter);
    }
    void SendCommData() override { ++snapshots; }

    std::vector<std::pair<std::int32_t, std::uint16_t>> messages;
    int snapshots = 0;
};

// Calls `action` once a run of `sim` has reached `seconds` of simulated time
// (checked whenever Qt processes events, i.e. at every control step). The
// check lives as long as `owner`.
inline void AtSimulatedTime(QObject* owner, const Simulator& sim, Real seconds, std::function<void()> action)
{
    auto* timer = new QTimer(owner);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [&sim, timer, seconds, action] {
        if (sim.RunActive() && sim.CasSimulace >= seconds) {
            timer->stop();
            timer->deleteLater();
            action();
        }
    });
    timer->start();
}

// Serves Qt's events until the run of `sim` in `console` has ended (at once
// when none goes).
inline void WaitForRunEnd(Console& console, const Simulator& sim)
{
    if (!sim.RunActive())
        return;
    QEventLoop loop;
    QObject::connect(&console, &Console::runEnded, &loop, &QEventLoop::quit);
    loop.exec();
}

// Whether `label` shows `text` whole: that very text, laid out as the label
// lays it out (on one line, or wrapped at blanks) inside its frame, less its
// indent, without spilling over any edge.
inline bool ShowsWhole(const QLabel& label, const QString& text)
{
    QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    room.adjust(label.alignment() & Qt::AlignRight ? 0 : label.indent(), 0,
                label.alignment() & Qt::AlignRight ? -label.indent() : 0, 0);
    const int flags = (label.wordWrap() ? Qt::TextWordWrap : 0) | Qt::AlignLeft | Qt::AlignVCenter;
    const QRect need = QFontMetrics(label.font()).boundingRect(room, flags, text);
    return label.text() == text && need.width() <= room.width() && need.height() <= room.height();
}

// A fresh simulator with the whole console around it, unpaced (a run goes
// as fast as the model), and a link that records.
struct ConsoleFixture {
    ConsoleFixture()
    {
        console = std::make_unique<Console>(*sim);
        console->Driver().SetPaced(false);
        sim->SetLink(link);
    }

    // Calls `action` once the run has reached `seconds` of simulated time
    // (checked whenever Qt processes events, i.e. at every control step).
    void At(Real seconds, std::function<void()> action)
    {
        AtSimulatedTime(console.get(), *sim, seconds, std::move(action));
    }

    // Starts a run and returns when it has ended.
    void StartAndWait()
    {
        sim->Start();
        WaitForRunEnd(*console, *sim);
    }

    // Starts a run and stops it at `seconds`; returns when the run has ended.
    void RunFor(Real seconds)
    {
        At(seconds, [this] { sim->Stop(); });
        StartAndWait();
    }

    std::unique_ptr<Simulator> sim = std::make_unique<Simulator>();
    RecordingLink link;
    std::unique_ptr<Console> console;
};

} // namespace jaderna::test

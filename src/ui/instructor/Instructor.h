// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "console/CommandLog.h"
#include "core/DataPaths.h"
#include "core/PlantCsv.h"
#include "core/Rozhrani.h"
#include "core/Speed.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <filesystem>
#include <optional>

class QWidget;

namespace jaderna {

class Console;
class Simulator;

// What a teacher does with a run, beside what the trainee does: choose the
// speed, save the situation and load one, go back in the run, and keep what
// the trainee did. Every run writes its command log beside MASTER.LOG (a
// rewind or a load begins a new one, its start situation saved beside it),
// and keeps its table for the CSV export. File failures are one message on
// the panel's message line; the run goes on.
class Instructor : public QObject, private CommandRecorder {
    Q_OBJECT
public:
    explicit Instructor(Console& console);
    ~Instructor() override;

    Simulator& Sim() const { return sim_; }

    // ---- speed
    void SetSpeed(Speed speed);
    // One step down (-1) or up (+1) the list.
    void StepSpeed(int direction);
    Speed CurrentSpeed() const;
    // The speeds above 8x: not while a slave is connected (the link's pace
    // is that of 8x).
    bool FasterThan8Allowed() const;
    // The scheme and the panel are refreshed at this display step: at most
    // 25 times a wall second at the speeds that would give more (32x and up),
    // at every display step at the slower ones.
    bool RefreshDue();

    // ---- situations
    // Saves the run's present situation into the situations folder at once.
    void SaveNow();
    // The same, asking for the file (a file dialog).
    void SaveAs();
    // The open dialog (the situations folder, each file with its simulated
    // time and when it was saved); a file picked there is loaded.
    void OpenDialog();
    // Loads a situation file: a run going ends with its end lines, and a run
    // starts from the situation (entering the simulator from the start screen
    // first). A file that does not load: its one line in a message box, and
    // nothing else changes. Returns whether it loaded.
    bool Load(const QString& path);
    // Starts a run from `s` (entering the simulator from the start screen
    // first); only while no run goes.
    void StartFrom(const Situation& s);

    // ---- going back
    // 60 simulated seconds back, or to the oldest kept situation.
    void RewindMinute();
    // The timeline of the kept situations, to pick one from.
    void ShowTimeline();
    // Goes back to the kept situation at or before `t`.
    bool RewindTo(Real t);

    // ---- the run's records
    // Writes the run so far as CSV (the batch's default columns) beside the
    // command log.
    void ExportCsv();
    const CommandLog& Log() const { return log_; }
    const CsvRecord& Table() const { return table_; }

    // The keys handled before the key table (Ctrl+1, 2, 4, 8, 0, Ctrl+Minus,
    // Ctrl+Plus, Ctrl+S, Ctrl+O, Ctrl+Left, Ctrl+E), by virtual key code.
    // Returns whether the key was one of them.
    bool HandleKey(std::uint16_t key, bool ctrl);

    // Where the command logs and exports go (the protocol folder); none: no
    // command log. Where the situations are saved.
    void SetLogFolder(std::optional<std::filesystem::path> folder) { logFolder_ = std::move(folder); }
    void SetSituationsFolder(StateFolder folder) { situations_ = std::move(folder); }
    const StateFolder& SituationsFolder() const { return situations_; }

    // The console's run hooks.
    void RunStarted();
    void DisplayStep();
    void RunEnded();
    // The run state or the link changed: a slave forbids the speeds above 8x.
    void RunStateChanged();

    // Texts of a run state and of a speed in the current language.
    QString RunStateText() const;
    QString SpeedText(Speed speed) const;

signals:
    void speedChanged();

private:
    void CommandPosted(Real time, std::uint16_t code, std::uint8_t priority) override;
    void BeginLog(const Situation* from);
    void EndLog(const char* way);
    void Message(int id, const QString& argument, bool error);
    QString Text(int id) const;
    QWidget* DialogParent() const;

    Console& console_;
    Simulator& sim_;
    CommandLog log_;
    CsvRecord table_;
    std::optional<std::filesystem::path> logFolder_;
    StateFolder situations_;
    // A situation to start from once the run going has ended (a load).
    std::optional<Situation> pendingStart_;
    const char* endWay_ = nullptr; // how the current log ends, when not by the run's end
    QElapsedTimer sinceRefresh_;
    QPointer<QWidget> timeline_;
};

} // namespace jaderna

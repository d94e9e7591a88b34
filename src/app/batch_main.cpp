// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// jaderna-batch: runs the simulator's real loop without a window, for scripted
// scenarios, CSV export and benchmarks.

#include "core/ScriptedEvents.h"
#include "core/ControlColumns.h"
#include "core/InputFile.h"
#include "core/PlantCsv.h"
#include "core/DataPaths.h"
#include "core/FormatSimTime.h"
#include "core/fjelog.h"
#include "core/jestring.h"
#include "core/Simulator.h"
#include "core/SituationFile.h"
#include "link/CallQueue.h"
#include "link/je_comm.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace jaderna;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;
constexpr int kExitLimitD = 3;
constexpr int kExitFailure = 4;
constexpr int kExitCsv = 5;           // the CSV could not be written (whole)
constexpr int kExitSignal = 128;      // + the signal that ended the run

// The termination signal that arrived (0 none). A signal handler can reach
// nothing but such process-wide state; the run loop reads it as the host's
// "terminating" and ends the run the normal way.
volatile std::sig_atomic_t gSignal = 0;

extern "C" void OnTerminationSignal(int signal)
{
    gSignal = signal;
}

// SIGTERM and SIGINT end the run with its end lines; a second one ends the
// program at once.
void CatchTerminationSignals()
{
    struct sigaction sa = {};
    sa.sa_handler = OnTerminationSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART | SA_RESETHAND;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

const char* const kUsage =
    "usage: jaderna-batch [--seconds N] [--realtime] [--csv FILE|-] [--columns a,b,c]\n"
    "                     [--events FILE] [--lang cs|en|de] [--log-dir DIR] [--port DEVICE]\n"
    "                     [--load FILE] [--save FILE] [--help] [--version]\n"
    "  --seconds N     simulated seconds to run (default 60)\n"
    "  --realtime      pace the run by the wall clock (at most 8x real time)\n"
    "  --csv FILE      one row per display step (FILE '-' is standard output)\n"
    "  --columns LIST  the columns of the CSV, by name: plant variables (PRe, pPO, ...)\n"
    "                  and control objects (RegulatorR.Group5, RegQNN.Position,\n"
    "                  LimitSystem.C, ...); default: all, plant variables first\n"
    "  --events FILE   operator events: 'seconds code [priority]' per line, # comments\n"
    "  --lang L        language of the texts: cs (default), en, de\n"
    "  --log-dir DIR   where MASTER.LOG, MASTER.LO$ and MASTER.ERR go; without it: beside the\n"
    "                  program in its build tree, else the state folder ($XDG_STATE_HOME/jaderna,\n"
    "                  ~/.local/state/jaderna)\n"
    "  --port DEVICE   serve a slave computer over this serial device (or pseudo-terminal)\n"
    "  --load FILE     start from the situation in FILE; the simulated clock goes on from\n"
    "                  its time, --seconds N runs N seconds more, events before it are skipped\n"
    "  --save FILE     write the situation at the end of the run to FILE\n"
    "  --help          this text and the groups of CSV columns\n"
    "  --version       the version and the folders of the help pages, the spoken messages\n"
    "                  and the protocol\n"
    "exit status: 0 done, 2 bad arguments (or a file, port or folder that cannot be used),\n"
    "3 run ended by limit system D, 4 run ended by a calculation failure, 5 the CSV could not\n"
    "be written whole, 128+N ended by signal N (SIGINT 130, SIGTERM 143: the run ends with\n"
    "its end lines, the CSV with a whole last row)\n";

// The groups of CSV columns, for --help.
const char* const kColumns =
    "CSV columns: CasSimulace, the plant variables (SI units, temperatures in C), then\n"
    "the control objects (booleans 0/1):\n"
    "  RegulatorBloku.RezimR, .RezimTG       modes: reactor 0-3, turbine 0-2 (0 manual)\n"
    "  RegulatorR.Group1 .. .Group5          rods, 0 fully inserted .. 350 withdrawn\n"
    "  RegulatorR.WorkingGroup               the group that moved last (1-5)\n"
    "  RegulatorR.PowerSetPoint (W), .PressureSetPoint (Pa), .TempSetPoint (C)\n"
    "  <valve>.Position (%), <valve>.Auto    valves RegDoplnPO RegOdpustPO RegQNN\n"
    "                                        RegQKond RegDoplnSO RegOdpustSO RegCB0\n"
    "                                        RegCB15 RegVykonTG RegNTO RegVTO RegTUV\n"
    "                                        RegPSA RegPSK RegTlakTG\n"
    "  StepSprch.Position, .Auto             pressurizer spray stage 1-3\n"
    "  StepEOKO.Position, .Auto              pressurizer heater stage 1-5\n"
    "  CerpadlaHCC/NC/KC/CHC.Running         pumps on (running or starting up)\n"
    "  LimitSystem.A .. .D                   limit-system level acting\n"
    "  LimitSystem.CasPusobeni               s, its last action (-999 none)\n"
    "  OchranyTG.Pusobi                      turbogenerator protection acting\n";

struct Options {
    Real seconds = 60;
    bool realtime = false;
    std::string csvPath;
    std::optional<std::vector<Column>> columns; // none given: all
    std::vector<ScriptedEvent> events;
    std::uint8_t jazyk = 0;
    std::optional<std::filesystem::path> logDir;
    std::string portPath;
    std::string loadPath;
    std::string savePath;
    bool version = false;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> items;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        items.push_back(item);
    return items;
}

std::string UnknownColumn(const std::string& name)
{
    std::string text = "unknown column '" + QuoteInput(name) + "'";
    if (const std::optional<Column> s = SimilarColumn(name))
        text += " (names are case-sensitive: did you mean '" + std::string(s->Name()) + "'?)";
    return text;
}

Options ParseArguments(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw UsageError(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--seconds") {
            o.seconds = RethrowAs<UsageError>([&] { return ParseSeconds(value()); });
        } else if (arg == "--realtime") {
            o.realtime = true;
        } else if (arg == "--csv") {
            o.csvPath = value();
        } else if (arg == "--columns") {
            const std::vector<std::string> names = SplitList(value());
            if (names.empty())
                throw UsageError("--columns needs at least one name");
            o.columns.emplace();
            for (const std::string& name : names) {
                // The time is always the first column; naming it is accepted.
                if (name == "CasSimulace")
                    continue;
                const std::optional<Column> s = FindColumn(name);
                if (!s)
                    throw UsageError(UnknownColumn(name));
                o.columns->push_back(*s);
            }
        } else if (arg == "--events") {
            o.events = RethrowAs<UsageError>([&] { return ReadScriptedEvents(value(), "events file"); });
        } else if (arg == "--lang") {
            const std::string lang = value();
            const auto jazyk = JazykKodu(lang);
            if (!jazyk)
                throw UsageError("--lang must be cs, en or de, not '" + QuoteInput(lang) + "'");
            o.jazyk = *jazyk;
        } else if (arg == "--log-dir") {
            const std::string dir = value();
            std::error_code ec;
            if (dir.empty() || !std::filesystem::is_directory(dir, ec))
                throw UsageError("--log-dir '" + QuotePath(dir) + "' is not a directory");
            o.logDir = dir;
        } else if (arg == "--port") {
            o.portPath = value();
            if (o.portPath.empty())
                throw UsageError("--port needs a device path");
        } else if (arg == "--load") {
            o.loadPath = value();
            if (o.loadPath.empty())
                throw UsageError("--load needs a situation file");
        } else if (arg == "--save") {
            o.savePath = value();
            if (o.savePath.empty())
                throw UsageError("--save needs a file name");
            const std::filesystem::path folder = std::filesystem::path(o.savePath).parent_path();
            if (!folder.empty() && !std::filesystem::is_directory(folder))
                throw UsageError("--save: the folder '" + folder.string() + "' does not exist");
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage << kColumns;
            std::exit(kExitOk);
        } else if (arg == "--version") {
            o.version = true;
        } else {
            throw UsageError("unknown argument '" + QuoteInput(arg) + "'");
        }
    }
    if (!o.columns)
        o.columns = AllColumns();
    return o;
}

// Writes plant variables and control objects' states as CSV rows. The first
// write that fails (a full disk, /dev/full) is reported once on standard
// error; the run goes on, and the program's exit status tells.
class CsvWriter {
public:
    CsvWriter(std::ostream& out, std::string name, std::vector<Column> columns)
        : out_(out), name_(std::move(name)), columns_(std::move(columns)), values_(columns_.size())
    {
        out_ << CsvHeader(columns_);
        Check();
    }
    void Row(const Blok& s)
    {
        errno = 0;
        for (std::size_t i = 0; i < columns_.size(); ++i)
            values_[i] = columns_[i].Value(s);
        row_.clear();
        AppendCsvRow(row_, s.CasSimulace, values_);
        out_ << row_;
        Check();
    }
    // After the last row: everything handed over? The stream is flushed (a
    // file is closed by its owner and checked with Check).
    bool Finish()
    {
        errno = 0;
        out_.flush();
        Check();
        return !failed_;
    }
    void Check()
    {
        if (out_ || failed_)
            return;
        failed_ = true;
        const int err = errno;
        std::cerr << "jaderna-batch: writing the CSV '" << QuotePath(name_) << "' failed"
                  << (err ? std::string(": ") + std::strerror(err) : std::string()) << '\n';
    }

private:
    std::ostream& out_;
    std::string name_;
    std::vector<Column> columns_;
    std::vector<long double> values_;
    std::string row_;
    bool failed_ = false;
};

// Runs the serial port's notifications that wait for this thread, for at
// most `wait`. A failure of a port thread is reported, and the run goes on
// (the slave then simply stops hearing from us).
void RunPortCalls(CallQueue& ui, std::chrono::milliseconds wait, std::ostream& log)
{
    try {
        if (wait.count() > 0)
            ui.WaitAndRun(wait);
        else
            ui.Drain();
    } catch (const std::exception& e) {
        log << "PORT ERROR: " << e.what() << '\n';
    }
}

// The outside of a headless run: no window, the protocol on a text stream.
class BatchOutside : public Host, public Display, public ProtocolView, public MessageView {
public:
    BatchOutside(Simulator& sim, const Options& o, std::ostream& log, CsvWriter* csv)
        : sim_(sim), options_(o), log_(log), csv_(csv)
    {
    }

    // The serial port's notifications reach the link through this queue.
    void SetPortCalls(CallQueue& ui) { ui_ = &ui; }

    // The run starts at simulated time `start` (a loaded situation's) and
    // goes on for the options' seconds; the scripted events before it
    // belong to the run before the situation.
    void StartsAt(Real start)
    {
        end_ = start + options_.seconds;
        while (nextEvent_ < options_.events.size() && options_.events[nextEvent_].time < start)
            ++nextEvent_;
    }

    // Input is handled here, at every control step: what the slave sent, and
    // each scripted event, posted at the first control step at or after its
    // time as the console posts a click of that step (stamped with the step's
    // simulated time), so that a console's command log replays exactly.
    // A termination signal ends the run as the end of its time does.
    bool Terminating() const override { return gSignal != 0; }

    void ProcessMessages() override
    {
        if (ui_)
            RunPortCalls(*ui_, std::chrono::milliseconds(0), log_);
        while (nextEvent_ < options_.events.size() &&
               options_.events[nextEvent_].time <= sim_.CasSimulace) {
            const ScriptedEvent& e = options_.events[nextEvent_++];
            sim_.PostCommand(e.code, e.priority);
        }
        if (sim_.CasSimulace >= end_ && !sim_.KonecSimulace)
            sim_.Stop();
    }
    // The pacing sleep. With a slave it is spent serving the port, so that
    // its acknowledgement is in before the next snapshot.
    void Sleep(std::uint32_t ms) override
    {
        if (!options_.realtime)
            return;
        if (!ui_) {
            Host::Sleep(ms);
            return;
        }
        using namespace std::chrono;
        const auto until = steady_clock::now() + milliseconds(ms);
        for (auto now = steady_clock::now(); now < until; now = steady_clock::now())
            RunPortCalls(*ui_, duration_cast<milliseconds>(until - now) + milliseconds(1), log_);
    }
    // The wait for the slave's acknowledgement of the last snapshot.
    void WaitForLink(std::uint32_t ms) override
    {
        if (ui_)
            RunPortCalls(*ui_, std::chrono::milliseconds(ms), log_);
    }
    void WarningBox(const std::string& text) override { log_ << "WARNING: " << text << '\n'; }

    void RunStarted() override
    {
        if (csv_)
            csv_->Row(sim_);
    }
    void ZobrazeniStavu() override
    {
        if (csv_)
            csv_->Row(sim_);
    }

    void AddLine(const std::string& stamp, const std::string& text) override
    {
        log_ << stamp << text << '\n';
    }
    void Separator(const std::string& line) override { log_ << line << '\n'; }

    void ShowMessage(const std::string& text, int colour, std::uint16_t id) override
    {
        if (!text.empty())
            log_ << "MESSAGE [" << id << "/" << colour << "]: " << text << '\n';
    }

private:
    Simulator& sim_;
    const Options& options_;
    std::ostream& log_;
    CsvWriter* csv_;
    CallQueue* ui_ = nullptr;
    std::size_t nextEvent_ = 0;
    Real end_ = options_.seconds;
};

} // namespace

int main(int argc, char** argv)
{
    Options options;
    try {
        options = ParseArguments(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "jaderna-batch: " << e.what() << '\n';
        return kExitUsage;
    }
    if (options.version) {
        std::cout << TextVerze(SlozkaProtokolu(options.logDir));
        return kExitOk;
    }

    std::ofstream csvFile;
    std::ostream* csvStream = nullptr;
    if (options.csvPath == "-") {
        csvStream = &std::cout;
    } else if (!options.csvPath.empty()) {
        csvFile.open(options.csvPath, std::ios::out | std::ios::trunc);
        if (!csvFile) {
            std::cerr << "jaderna-batch: cannot write '" << QuotePath(options.csvPath) << "': "
                      << std::strerror(errno) << '\n';
            return kExitUsage;
        }
        csvStream = &csvFile;
    }
    // With the CSV on standard output the protocol goes to standard error.
    std::ostream& log = csvStream == &std::cout ? std::cerr : std::cout;

    auto sim = std::make_unique<Simulator>();
    sim->Jazyk = options.jazyk;
    std::optional<TJeLog> files;
    const std::string warning = OtevriProtokol(SlozkaProtokolu(options.logDir), files);
    if (!warning.empty())
        std::cerr << "jaderna-batch: warning: " << warning << "; running without a protocol\n";
    sim->SetProtocolFiles(*files);
    files->SetFailureReport([](const std::filesystem::path& file, const std::string& reason) {
        std::cerr << "jaderna-batch: cannot write the protocol file '" << QuotePath(file.string())
                  << "': " << reason << "; the run goes on, entries that do not fit are lost\n";
    });
    std::optional<CsvWriter> csv;
    if (csvStream)
        csv.emplace(*csvStream, options.csvPath == "-" ? "standard output" : options.csvPath, *options.columns);
    BatchOutside outside(*sim, options, log, csv ? &*csv : nullptr);
    sim->SetHost(outside);
    sim->SetDisplay(outside);
    sim->SetProtocolView(outside);
    sim->SetMessageView(outside);

    // The link to a slave: the port's notifications are handed to this
    // thread, which runs them at every control step, while a snapshot waits
    // for its acknowledgement, and during the pacing sleep.
    CallQueue portCalls;
    std::optional<TJeComm> comm;
    if (!options.portPath.empty()) {
        comm.emplace(
            *sim, portCalls,
            [&](std::chrono::milliseconds remaining) { RunPortCalls(portCalls, remaining, log); },
            [&outside] { return outside.TickCount(); });
        // A line that fails is reported once, and the run goes on without
        // the slave (which then simply stops hearing from us).
        comm->Port().OnLineError = [&options, reported = std::array<bool, 2>{}](
                                       TAfComPort&, TAfLineError error, int sysError) mutable {
            bool& once = reported[error == TAfLineError::HangUp ? 0 : 1];
            if (once)
                return;
            once = true;
            std::cerr << "jaderna-batch: the slave's line '" << QuotePath(options.portPath) << "' "
                      << (error == TAfLineError::HangUp ? std::string("hung up")
                                                        : std::string("refused output: ") + std::strerror(sysError))
                      << "; the run goes on without the slave\n";
        };
        try {
            comm->Open(options.portPath);
        } catch (const EAfComPortError& e) {
            std::cerr << "jaderna-batch: cannot open port '" << QuotePath(options.portPath) << "': " << e.what() << '\n';
            return kExitUsage;
        }
        outside.SetPortCalls(portCalls);
        sim->SetLink(*comm);
    }

    std::optional<Situation> loaded;
    if (!options.loadPath.empty()) {
        try {
            loaded = ReadSituationFile(options.loadPath, sim->GetSituation());
        } catch (const SituationFileError& e) {
            std::cerr << "jaderna-batch: " << e.what() << '\n';
            return kExitUsage;
        }
    }
    const Real startTime = loaded ? loaded->CasSimulace : 0;
    outside.StartsAt(startTime);

    CatchTerminationSignals();
    const auto start = std::chrono::steady_clock::now();
    if (loaded)
        sim->StartFrom(*loaded);
    else
        sim->Start();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (comm) {
        // Let the end-of-run message reach the slave before the port closes.
        (void)comm->Port().Flush(std::chrono::seconds(2));
        comm->Close();
    }

    bool csvWhole = !csv || csv->Finish();
    if (csvFile.is_open()) {
        csvFile.close();
        csv->Check();
        csvWhole = csvWhole && csvFile;
    }
    int exit = kExitOk;
    if (!options.savePath.empty()) {
        try {
            WriteSituationFile(options.savePath, sim->GetSituation(), outside.DateTimeText());
        } catch (const SituationFileError& e) {
            std::cerr << "jaderna-batch: cannot save the situation: " << e.what() << '\n';
            exit = kExitUsage;
        }
    }
    const double simulated = static_cast<double>(sim->CasSimulace - startTime);
    char summary[256];
    std::snprintf(summary, sizeof summary,
                  "simulated %.2f s in %llu model steps, wall time %.3f s, %.1f simulated s per wall s\n",
                  simulated, static_cast<unsigned long long>(sim->ModelSteps()), wall,
                  wall > 0 ? simulated / wall : 0.0);
    log << summary;
    log.flush();

    if (gSignal != 0)
        return kExitSignal + gSignal;
    if (!csvWhole)
        return kExitCsv;
    switch (sim->LastRunEnd()) {
    case Simulator::RunEnd::LimitD:
        return kExitLimitD;
    case Simulator::RunEnd::Failure:
        return kExitFailure;
    default:
        return exit;
    }
}

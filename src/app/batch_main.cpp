// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// jaderna-batch: runs the simulator's real loop without a window, for scripted
// scenarios, CSV export and benchmarks.

#include "app/BatchOptions.h"
#include "app/BatchOutside.h"
#include "app/CsvWriter.h"
#include "core/DataPaths.h"
#include "core/InputFile.h"
#include "core/Simulator.h"
#include "core/SituationFile.h"
#include "core/fjelog.h"
#include "core/jestring.h"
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

} // namespace

int main(int argc, char** argv)
{
    BatchOptions options;
    try {
        options = ParseBatchOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::cerr << "jaderna-batch: " << e.what() << '\n';
        return kExitUsage;
    }
    if (options.help) {
        std::cout << BatchHelp();
        return kExitOk;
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
        csv.emplace(*csvStream, options.csvPath == "-" ? "standard output" : options.csvPath, options.columns);
    BatchOutside outside(*sim, options, log, csv ? &*csv : nullptr, gSignal);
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

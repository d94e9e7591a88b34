// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "app/ConsoleOptions.h"

#include "app/HelpText.h"

#include "app/Spousteni.h"
#include "core/InputFile.h"
#include "core/jestring.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

namespace jaderna {

namespace fs = std::filesystem;

namespace {

// The whole text must be a number: "2.5x" parses 3 of 4 characters and is refused, and an
// exception from stod sets used to 0 so that it is refused too.
double ParseMeritko(const std::string& text)
{
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The negated comparison also refuses NaN ("nan" parses completely, but NaN >= anything is
    // false).
    if (used != text.size() || !(value >= kNejmensiMeritko) || value > kNejvetsiMeritko)
        throw OptionError("--scale needs a factor from 0.25 to 8, not '" + QuoteInput(text) + "'");
    return value;
}

} // namespace

// Same pattern as the batch parser: repeated options keep their last value, and the combinations
// are checked after the loop, so the order of options does not matter.
ConsoleOptions ParseConsoleOptions(const std::vector<std::string>& argumenty)
{
    ConsoleOptions o;
    // Records whether --seconds appeared at all; the check after the loop needs this, whatever
    // value was given.
    bool sekundyDany = false;
    for (std::size_t i = 0; i < argumenty.size(); ++i) {
        const std::string& arg = argumenty[i];
        // Takes the next argument as the value and moves i past it; throws if the option is the
        // last argument.
        auto value = [&]() -> std::string {
            if (i + 1 >= argumenty.size())
                throw OptionError(arg + " needs a value");
            return argumenty[++i];
        };
        if (arg == "--lang") {
            const std::string lang = value();
            const auto jazyk = JazykKodu(lang);
            if (!jazyk)
                throw OptionError("--lang must be cs, en or de, not '" + QuoteInput(lang) + "'");
            o.language = *jazyk;
        } else if (arg == "--log-dir") {
            const std::string dir = value();
            std::error_code ec;
            if (dir.empty() || !fs::is_directory(dir, ec))
                throw OptionError("--log-dir '" + QuotePath(dir) + "' is not a directory");
            // Kept as given; the directory was checked just above, and a failed lookup counts as
            // "not a directory".
            o.logDir = fs::path(dir);
        } else if (arg == "--port") {
            o.port = value();
            if (o.port.empty())
                throw OptionError("--port needs a device path");
        } else if (arg == "--kiosk") {
            o.kiosk = true;
        } else if (arg == "--scale") {
            o.scale = ParseMeritko(value());
        } else if (arg == "--script") {
            // The path is kept for the checks after the loop, and the events are read at once, so
            // a bad script fails before anything starts.
            o.script = value();
            o.events = RethrowAs<OptionError>([&] { return ReadScriptedEvents(*o.script, "script"); });
        } else if (arg == "--lesson") {
            const std::string path = value();
            // Read now, so a bad line in the lesson is refused at the command line.
            o.lesson = RethrowAs<OptionError>([&] { return ReadLesson(path); });
        } else if (arg == "--seconds") {
            o.seconds = RethrowAs<OptionError>([&] { return ParseSeconds(value()); });
            sekundyDany = true;
        } else if (arg == "--speed") {
            const std::string text = value();
            // An empty result means the name is not one of the listed speeds.
            o.speed = SpeedByName(text);
            if (!o.speed)
                throw OptionError("--speed must be 0.5, 1, 2, 4, 8, 16, 32, 64 or max, not '" + QuoteInput(text) + "'");
        } else if (arg == "--load") {
            o.situation = value();
            // An empty path is refused; only the presence of --load matters to the check after the
            // loop.
            if (o.situation->empty())
                throw OptionError("--load needs a situation file");
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else {
            throw OptionError("unknown argument '" + QuoteInput(arg) + "'");
        }
    }
    // A lesson starts its own run (from its own situation, if it names one).
    if (o.lesson && (o.script || o.situation))
        throw OptionError("--lesson does not go with --script or --load");
    // "--seconds 30" alone is refused, while "--seconds 30 --script f" passes, because this check
    // runs after the loop.
    if (sekundyDany && !o.script)
        throw OptionError("--seconds goes with --script");
    return o;
}

// Takes the protocol folder in effect, so the help can show where the logs go now.
std::string ConsoleHelp(const fs::path& slozkaProtokolu)
{
    // Built on each call rather than kept constant, because the --log-dir text includes the folder
    // passed in.
    const HelpOption options[] = {
        {"--lang L", "start language: cs (default), en, de"},
        {"--log-dir DIR", "where the protocol files MASTER.LOG, MASTER.LO$ and MASTER.ERR go; without it: "
                          "beside the program in its build tree, else the state folder "
                          "($XDG_STATE_HOME/jaderna, ~/.local/state/jaderna); here: " +
                              slozkaProtokolu.string()},
        {"--port DEVICE", "open the link to the slave computer on this serial device at start (as "
                          "'Connect Slave' does); if it cannot be opened, a warning on standard error "
                          "and the program runs without the slave"},
        {"--kiosk", "the classroom computer: full screen, on top, the start screen kept in front, the "
                    "pointer parked in the bottom right corner, ten minutes without activity end the "
                    "work, and End, Esc and closing end a run without asking (a desktop window asks "
                    "first and never times out)"},
        {"--scale F", "draw the console F times larger (default: the largest step of 0.25 at which the "
                      "window fits the screen, at least 1)"},
        {"--speed S", "the run's speed against real time: 0.5, 1, 2, 4, 8 (default), 16, 32, 64 or max "
                      "(as fast as the machine goes); nothing above 8 while a slave is connected"},
        {"--load FILE", "enter the simulator and start a run from the situation in FILE (saved with "
                        "Ctrl+S in the console, or by jaderna-batch)"},
        {"--lesson FILE", "start with this lesson chosen for the first run: an events file with a "
                          "header of titles and paragraphs (the lessons installed with the program are "
                          "in the lesson picker); a bad line is refused here"},
        {"--script FILE", "demonstration: enter the simulator, start a run, post the events of FILE "
                          "('seconds code [priority]' per line, comments after #) at those simulated times, "
                          "stop after --seconds N (default 60) and quit; with --load it runs from that "
                          "situation, with --speed at that speed; prints the summary line that "
                          "jaderna-batch prints; it runs beside a running copy, with a --log-dir of its "
                          "own"},
        {"--help", "this text"},
        {"--version", "the version and the folders of the help pages, the spoken messages and the "
                      "protocol"},
    };
    // Usage lines, then the options, then the exit statuses wrapped with no indent.
    return "usage: jaderna [--lang cs|en|de] [--log-dir DIR] [--port DEVICE] [--kiosk]\n"
           "               [--scale F] [--speed S] [--load FILE] [--lesson FILE]\n"
           "               [--script FILE [--seconds N]] [--help] [--version]\n" +
           OptionsHelp(options) +
           Wrapped("exit status: 0 done, 1 no display or the screen cannot show the console, 2 bad "
                   "arguments; with --script also 3 run ended by limit system D, 4 run ended by a "
                   "calculation failure",
                   0, 0);
}

} // namespace jaderna

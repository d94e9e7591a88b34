// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "app/BatchOptions.h"

#include "app/HelpText.h"

#include "core/InputFile.h"
#include "core/jestring.h"

#include <algorithm>
#include <sstream>
#include <string_view>
#include <system_error>

namespace jaderna {

namespace {

// The usage lines; BatchHelp puts them first.
constexpr const char* kSynopsis =
    "usage: jaderna-batch [--seconds N] [--realtime] [--csv FILE|-]\n"
    "                     [--columns a,b,c] [--events FILE] [--lang cs|en|de]\n"
    "                     [--log-dir DIR] [--port DEVICE] [--load FILE]\n"
    "                     [--save FILE] [--help] [--version]\n";

// Each entry pairs an option with its description, and OptionsHelp lays them out in this order.
const HelpOption kOptions[] = {
    {"--seconds N", "simulated seconds to run (default 60)"},
    {"--realtime", "pace the run by the wall clock (at most 8x real time)"},
    {"--csv FILE", "one row per display step (FILE '-' is standard output)"},
    {"--columns LIST", "the columns of the CSV, by name: plant variables (PRe, pPO, ...) and control "
                       "objects (RegulatorR.Group5, RegQNN.Position, LimitSystem.C, ...); default: all, "
                       "plant variables first"},
    {"--events FILE", "operator events: 'seconds code [priority]' per line, comments after #"},
    {"--lang L", "language of the texts: cs (default), en, de"},
    {"--log-dir DIR", "where MASTER.LOG, MASTER.LO$ and MASTER.ERR go; without it: beside the program "
                      "in its build tree, else the state folder ($XDG_STATE_HOME/jaderna, "
                      "~/.local/state/jaderna)"},
    {"--port DEVICE", "serve a slave computer over this serial device (or pseudo-terminal)"},
    {"--load FILE", "start from the situation in FILE; the simulated clock goes on from its time, "
                    "--seconds N runs N seconds more, events before it are skipped"},
    {"--save FILE", "write the situation at the end of the run to FILE"},
    {"--help", "this text and the groups of CSV columns"},
    {"--version", "the version and the folders of the help pages, the spoken messages and the protocol"},
};

// Placed after the options in BatchHelp's text and wrapped with no indent.
constexpr std::string_view kExitStatus =
    "exit status: 0 done, 2 bad arguments (or a file, port or folder that cannot be used), 3 run "
    "ended by limit system D, 4 run ended by a calculation failure, 5 the CSV could not be written "
    "whole, 128+N ended by signal N (SIGINT 130, SIGTERM 143: the run ends with its end lines, the "
    "CSV with a whole last row)";

// The groups of CSV columns, for --help: the names, the meaning below them.
std::string ColumnGroupsHelp()
{
    // The heading comes first; then each group of control columns adds its names and, indented
    // further, its meaning.
    std::string text = Wrapped("CSV columns: CasSimulace, the plant variables (SI units, temperatures "
                               "in °C), then the control objects (booleans 0/1):",
                               0, 0);
    for (const GroupedColumns& g : ControlColumnGroups()) {
        text += Wrapped(GroupNames(g, NameStyle::Plain), 2, 4);
        text += Wrapped(g.group->meaning, 6, 6);
    }
    return text;
}

// Splits on commas and keeps empty items: "a,,b" gives "a", "", "b", while "" gives no items at
// all; an empty item later fails as an unknown column.
std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> items;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        items.push_back(item);
    return items;
}

// Adds a hint only when SimilarColumn finds a name, which the text treats as a case mismatch.
std::string UnknownColumn(const std::string& name)
{
    std::string text = "unknown column '" + QuoteInput(name) + "'";
    if (const std::optional<Column> s = SimilarColumn(name))
        text += " (names are case-sensitive: did you mean '" + std::string(s->Name()) + "'?)";
    return text;
}

} // namespace

// One pass over the arguments; an option given twice keeps its last value, and checks that need
// other options are left to the caller.
BatchOptions ParseBatchOptions(const std::vector<std::string>& arguments)
{
    BatchOptions o;
    // Empty optional means --columns never appeared, so all columns are used; an engaged but empty
    // list stays empty.
    std::optional<std::vector<Column>> columns; // none given: all
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // Takes the next argument as this option's value and moves i past it, so the value is
        // never read as an option itself; throws if the option is the last argument.
        auto value = [&]() -> std::string {
            if (i + 1 >= arguments.size())
                throw UsageError(arg + " needs a value");
            return arguments[++i];
        };
        if (arg == "--seconds") {
            // RethrowAs<UsageError> wraps the parse so that a failure of ParseSeconds reaches the
            // caller as a UsageError.
            o.seconds = RethrowAs<UsageError>([&] { return ParseSeconds(value()); });
        } else if (arg == "--realtime") {
            o.realtime = true;
        } else if (arg == "--csv") {
            o.csvPath = value();
        } else if (arg == "--columns") {
            const std::vector<std::string> names = SplitList(value());
            // Only an empty value gets here, e.g. "--columns ''"; a value of "," gives one empty
            // name, which fails below as an unknown column.
            if (names.empty())
                throw UsageError("--columns needs at least one name");
            // emplace discards the list of any earlier --columns, so the last one wins; a list
            // naming only CasSimulace ends up empty.
            columns.emplace();
            for (const std::string& name : names) {
                // The time is always the first column; naming it is accepted.
                if (name == "CasSimulace")
                    continue;
                const std::optional<Column> s = FindColumn(name);
                if (!s)
                    throw UsageError(UnknownColumn(name));
                columns->push_back(*s);
            }
        } else if (arg == "--events") {
            // The events file is read here, during parsing, so a bad file surfaces as a
            // UsageError.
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
            // The error_code overload turns a failed lookup into "not a directory" instead of an
            // exception.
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
            // Only the folder is checked; a bare file name has an empty parent path and is
            // accepted.
            const std::filesystem::path folder = std::filesystem::path(o.savePath).parent_path();
            if (!folder.empty() && !std::filesystem::is_directory(folder))
                throw UsageError("--save: the folder '" + folder.string() + "' does not exist");
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else {
            // Any other argument, including a bare word with no leading dashes, is refused.
            throw UsageError("unknown argument '" + QuoteInput(arg) + "'");
        }
    }
    // AllColumns is taken only when --columns was never given.
    o.columns = columns ? std::move(*columns) : AllColumns();
    return o;
}

std::string BatchHelp()
{
    // Synopsis, options, exit statuses and column groups, in that order.
    return kSynopsis + OptionsHelp(kOptions) + Wrapped(kExitStatus, 0, 0) + ColumnGroupsHelp();
}

} // namespace jaderna

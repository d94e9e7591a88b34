// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "app/BatchOptions.h"

#include "core/InputFile.h"
#include "core/jestring.h"

#include <algorithm>
#include <sstream>
#include <string_view>
#include <system_error>

namespace jaderna {

namespace {

constexpr const char* kUsage =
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

// Characters as a terminal shows them: every UTF-8 sequence is one.
std::size_t Width(std::string_view text)
{
    return static_cast<std::size_t>(
        std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// `text` broken at spaces into lines of at most 79 characters, the first
// indented by `first` spaces, the others by `next`.
std::string Wrapped(std::string_view text, std::size_t first, std::size_t next)
{
    constexpr std::size_t kWidth = 79;
    std::string out(first, ' ');
    std::size_t column = first;
    bool lineEmpty = true;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t space = std::min(text.find(' ', i), text.size());
        const std::string_view word = text.substr(i, space - i);
        i = space + 1;
        if (!lineEmpty && column + 1 + Width(word) > kWidth) {
            out += "\n" + std::string(next, ' ');
            column = next;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += Width(word);
        lineEmpty = false;
    }
    return out + "\n";
}

// The groups of CSV columns, for --help: the names, the meaning below them.
std::string ColumnGroupsHelp()
{
    std::string text =
        "CSV columns: CasSimulace, the plant variables (SI units, temperatures in °C), then\n"
        "the control objects (booleans 0/1):\n";
    for (const GroupedColumns& g : ControlColumnGroups()) {
        text += Wrapped(GroupNames(g, NameStyle::Plain), 2, 4);
        text += Wrapped(g.group->meaning, 6, 6);
    }
    return text;
}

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

} // namespace

BatchOptions ParseBatchOptions(const std::vector<std::string>& arguments)
{
    BatchOptions o;
    std::optional<std::vector<Column>> columns; // none given: all
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= arguments.size())
                throw UsageError(arg + " needs a value");
            return arguments[++i];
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
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else {
            throw UsageError("unknown argument '" + QuoteInput(arg) + "'");
        }
    }
    o.columns = columns ? std::move(*columns) : AllColumns();
    return o;
}

std::string BatchHelp()
{
    return std::string(kUsage) + ColumnGroupsHelp();
}

} // namespace jaderna

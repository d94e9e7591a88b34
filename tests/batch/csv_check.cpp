// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// Reads what a scenario run of jaderna-batch left behind, its CSV and its
// protocol, and checks it as a plant engineer would.
//
//   batch_csv_check trip   RUN.csv PROTOCOL   the operator trips the turbine at 30 s
//   batch_csv_check makeup RUN.csv PROTOCOL   make-up valve to manual and one step up at 30 s
//   batch_csv_check prefix RUN.csv GOLDEN.csv each row of RUN starts with the row of GOLDEN
//   batch_csv_check lesson RUN.csv PROTOCOL EXPECTED
//                                             a lesson's run: exactly the protocol lines of
//                                             EXPECTED and the plant's moves it names
//
// Exit status 0 when every check holds; otherwise each failed check is printed.

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ReadLines(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read '" + path + "'");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> items;
    std::stringstream in(line);
    for (std::string item; std::getline(in, item, ',');)
        items.push_back(item);
    return items;
}

// The CSV: one row per display step, columns by name.
class Csv {
public:
    explicit Csv(const std::string& path)
    {
        const std::vector<std::string> lines = ReadLines(path);
        if (lines.empty())
            throw std::runtime_error("empty CSV '" + path + "'");
        const std::vector<std::string> names = Split(lines[0]);
        for (std::size_t i = 0; i < names.size(); ++i)
            index_.emplace(names[i], i);
        for (std::size_t r = 1; r < lines.size(); ++r) {
            std::vector<double> row;
            for (const std::string& v : Split(lines[r]))
                row.push_back(std::stod(v));
            if (row.size() != names.size())
                throw std::runtime_error("row " + std::to_string(r) + " has " + std::to_string(row.size()) +
                                         " values for " + std::to_string(names.size()) + " columns");
            rows_.push_back(std::move(row));
        }
        if (rows_.empty())
            throw std::runtime_error("no rows in '" + path + "'");
    }

    std::size_t Rows() const { return rows_.size(); }
    double operator()(std::size_t row, const std::string& name) const
    {
        const auto it = index_.find(name);
        if (it == index_.end())
            throw std::runtime_error("no column '" + name + "' in the CSV");
        return rows_.at(row)[it->second];
    }
    double Time(std::size_t row) const { return (*this)(row, "CasSimulace"); }
    // The first row at or after simulated time t.
    std::size_t RowAt(double t) const
    {
        for (std::size_t r = 0; r < rows_.size(); ++r)
            if (Time(r) >= t)
                return r;
        throw std::runtime_error("the run ends before " + std::to_string(t) + " s");
    }

private:
    std::map<std::string, std::size_t> index_;
    std::vector<std::vector<double>> rows_;
};

// A protection line of the protocol: "hh:mm:ss,cc  LS: C 19 text" or
// "hh:mm:ss,cc  OTG:  3 text". The stamp is the simulated time cut to
// hundredths.
struct Zasah {
    double stamp;
    std::string head; // "LS: C 19", "OTG: 3"
    char level;       // 'A'..'D' for the limit system, 0 for the TG protections
};

std::vector<Zasah> ReadProtections(const std::string& path)
{
    static const std::regex line(R"(^(\d\d):(\d\d):(\d\d),(\d\d)  (LS: ([A-D]) +(\d+)|OTG: +(\d+)) .*)");
    std::vector<Zasah> out;
    for (const std::string& text : ReadLines(path)) {
        std::smatch m;
        if (!std::regex_match(text, m, line))
            continue;
        Zasah z;
        z.stamp = std::stoi(m[1]) * 3600 + std::stoi(m[2]) * 60 + std::stoi(m[3]) + std::stoi(m[4]) / 100.0;
        if (m[6].matched) {
            z.level = m[6].str()[0];
            z.head = "LS: " + m[6].str() + " " + m[7].str();
        } else {
            z.level = 0;
            z.head = "OTG: " + m[8].str();
        }
        out.push_back(z);
    }
    return out;
}

// Whether a row at time t is the one of a protocol stamp (cut to hundredths;
// the CSV prints microseconds).
bool SameStep(double t, double stamp)
{
    return stamp - 1e-5 <= t && t < stamp + 0.01;
}

class Checks {
public:
    void operator()(bool ok, const std::string& what)
    {
        if (!ok) {
            std::cout << "FAILED: " << what << '\n';
            ++failed_;
        }
    }
    int Result() const
    {
        if (failed_ == 0)
            std::cout << "all checks hold\n";
        return failed_ == 0 ? 0 : 1;
    }

private:
    int failed_ = 0;
};

std::string At(const Csv& csv, std::size_t r) { return " (row at " + std::to_string(csv.Time(r)) + " s)"; }

const char* const kLevels[] = {"LimitSystem.A", "LimitSystem.B", "LimitSystem.C", "LimitSystem.D"};

// The operator trips the turbine (its quick-closing valve) at 30 s, at full power.
int Trip(const Csv& csv, const std::vector<Zasah>& protocol)
{
    Checks check;
    const std::size_t trip = csv.RowAt(30);
    const std::size_t last = csv.Rows() - 1;
    if (trip == 0 || trip + 1 > last)
        throw std::runtime_error("the run does not cover the trip");

    // Before the trip: full power, turbine on line, nothing acts, rods as at the start.
    for (std::size_t r = 0; r < trip; ++r) {
        check(csv(r, "RZVTG") == 1 && csv(r, "GenVyp") == 1, "turbine on line before the trip" + At(csv, r));
        check(csv(r, "OchranyTG.Pusobi") == 0, "no TG protection before the trip" + At(csv, r));
        for (const char* l : kLevels)
            check(csv(r, l) == 0, std::string(l) + " is 0 before the trip" + At(csv, r));
        check(csv(r, "LimitSystem.CasPusobeni") == -999, "no limit-system action before the trip" + At(csv, r));
        check(csv(r, "RegulatorR.WorkingGroup") == 5, "group 5 works before the trip" + At(csv, r));
        for (int g = 1; g <= 4; ++g)
            check(csv(r, "RegulatorR.Group" + std::to_string(g)) == 350, "groups 1-4 withdrawn" + At(csv, r));
        check(csv(r, "RegulatorBloku.RezimR") == 1 && csv(r, "RegulatorBloku.RezimTG") == 2,
              "reactor power mode, turbine pressure mode before the trip" + At(csv, r));
    }

    // The trip: the protection acts, the valve closes, the breaker opens.
    check(csv(trip, "OchranyTG.Pusobi") == 1, "the TG protection acts at the trip");
    for (std::size_t r = trip; r <= last; ++r)
        check(csv(r, "RZVTG") == 0 && csv(r, "GenVyp") == 0, "valve closed and breaker open" + At(csv, r));
    for (std::size_t r = trip + 1; r <= last; ++r)
        check(csv(r, "WElGen") == 0, "no electric power after the trip" + At(csv, r));

    // Limit system C: its flag is 1 exactly in the rows of its protocol lines.
    std::vector<double> cStamps;
    for (const Zasah& z : protocol)
        if (z.level == 'C')
            cStamps.push_back(z.stamp);
    check(!cStamps.empty(), "the protocol shows limit system C");
    std::vector<std::size_t> cRows;
    for (std::size_t r = 0; r <= last; ++r) {
        bool inProtocol = false;
        for (double s : cStamps)
            inProtocol = inProtocol || SameStep(csv.Time(r), s);
        check((csv(r, "LimitSystem.C") == 1) == inProtocol,
              "LimitSystem.C is 1 exactly where the protocol shows C" + At(csv, r));
        if (csv(r, "LimitSystem.C") == 1)
            cRows.push_back(r);
    }
    // Every protocol line of a level has its flag set in that row.
    for (const Zasah& z : protocol) {
        if (z.level == 0)
            continue;
        const std::size_t r = csv.RowAt(z.stamp - 1e-5);
        check(SameStep(csv.Time(r), z.stamp) && csv(r, std::string("LimitSystem.") + z.level) == 1,
              z.head + " has its flag set" + At(csv, r));
    }

    // C inserts the working group in one control step; the next group works.
    if (!cRows.empty()) {
        const std::size_t c = cRows.front();
        const int g = static_cast<int>(csv(c - 1, "RegulatorR.WorkingGroup"));
        const std::string group = "RegulatorR.Group" + std::to_string(g);
        check(g == 5, "group 5 worked before limit system C");
        check(csv(c - 1, group) > 2, "the working group was out before limit system C");
        for (std::size_t r = c; r <= last; ++r)
            check(csv(r, group) == 0, "the working group stays fully inserted" + At(csv, r));
        check(csv(c, "RegulatorR.WorkingGroup") == g - 1, "the next group works after C");
    }

    // After the trip rods only go in; every action renews the limit system's time.
    for (std::size_t r = trip + 1; r <= last; ++r) {
        for (int g = 1; g <= 5; ++g) {
            const std::string group = "RegulatorR.Group" + std::to_string(g);
            check(csv(r, group) <= csv(r - 1, group), group + " is not withdrawn after the trip" + At(csv, r));
        }
        bool acts = false;
        for (const char* l : kLevels)
            acts = acts || csv(r, l) == 1;
        if (acts)
            check(std::abs(csv(r, "LimitSystem.CasPusobeni") - csv.Time(r)) < 1e-5,
                  "an acting level renews LimitSystem.CasPusobeni" + At(csv, r));
    }

    // The plant: power falls, steam pressure rises with the turbine shut,
    // the turbine goes to manual, the reactor stays in power mode, no D.
    double pSOMax = 0;
    for (std::size_t r = trip; r <= last; ++r) {
        pSOMax = std::max(pSOMax, csv(r, "pSO"));
        check(csv(r, "LimitSystem.D") == 0, "limit system D never acts" + At(csv, r));
        check(csv(r, "RegulatorBloku.RezimR") == 1, "the reactor stays in power mode" + At(csv, r));
    }
    check(csv(last, "PRe") < 0.5 * csv(trip - 1, "PRe"), "reactor power below half at the end");
    check(pSOMax > csv(trip - 1, "pSO") + 0.5e6, "steam pressure rises by more than 0.5 MPa");
    check(csv(last, "RegulatorBloku.RezimTG") == 0, "the turbine ends in manual mode");

    // Exactly these protection lines (each kind, in any order and number).
    // The steam pressure peaks just below the 7.3 MPa of A 25.
    const std::set<std::string> expected = {"OTG: 3",   "LS: A 18", "LS: C 19", "LS: A 20",
                                            "LS: A 21", "LS: B 24", "LS: B 10"};
    std::set<std::string> seen;
    for (const Zasah& z : protocol)
        seen.insert(z.head);
    for (const std::string& h : expected)
        check(seen.count(h) == 1, "the protocol shows " + h);
    for (const std::string& h : seen)
        check(expected.count(h) == 1, "unexpected protocol line " + h);
    return check.Result();
}

// The operator switches the primary make-up valve to manual and steps it up
// once, both at 30 s.
int Makeup(const Csv& csv, const std::vector<Zasah>& protocol)
{
    Checks check;
    const std::size_t k = csv.RowAt(30);
    const std::size_t last = csv.Rows() - 1;
    if (k == 0 || k + 1 > last)
        throw std::runtime_error("the run does not cover the events");
    for (std::size_t r = 0; r < k; ++r)
        check(csv(r, "RegDoplnPO.Auto") == 1, "make-up valve in automatic before" + At(csv, r));
    const double before = csv(k - 1, "RegDoplnPO.Position");
    check(csv(k, "RegDoplnPO.Position") == before + 5, "one step of 5 % up");
    // The model step of a row runs before its control step: the flow follows
    // the valve one row later.
    check(csv(k + 1, "QDopln") > csv(k - 1, "QDopln"), "more make-up flow");
    for (std::size_t r = k; r <= last; ++r) {
        check(csv(r, "RegDoplnPO.Auto") == 0, "make-up valve in manual after" + At(csv, r));
        check(csv(r, "RegDoplnPO.Position") == before + 5, "a manual valve stays where it was put" + At(csv, r));
        check(csv(r, "RegOdpustPO.Auto") == 1, "the let-down valve stays in automatic" + At(csv, r));
        for (const char* l : kLevels)
            check(csv(r, l) == 0, std::string(l) + " stays 0" + At(csv, r));
    }
    check(protocol.empty(), "no protection acts");
    return check.Result();
}

// Each row of the run begins with the golden row: the same columns, values
// and order, anything more only after them.
int Prefix(const std::string& runPath, const std::string& goldenPath)
{
    Checks check;
    const std::vector<std::string> run = ReadLines(runPath);
    const std::vector<std::string> golden = ReadLines(goldenPath);
    check(run.size() == golden.size(), "as many rows as the golden run");
    for (std::size_t i = 0; i < std::min(run.size(), golden.size()); ++i)
        check(run[i] == golden[i] || run[i].starts_with(golden[i] + ","),
              "line " + std::to_string(i + 1) + " begins with the golden line");
    return check.Result();
}

// A protocol line of the run: its stamp in seconds and its text.
struct Radek {
    double stamp;
    std::string text;
};

double Stamp(const std::smatch& m)
{
    return std::stoi(m[1]) * 3600 + std::stoi(m[2]) * 60 + std::stoi(m[3]) + std::stoi(m[4]) / 100.0;
}

// Every line of a protocol that tells what happened in the run: stamped, and
// neither the start nor the end line of the run (they carry the date).
std::vector<Radek> RunLines(const std::vector<std::string>& lines)
{
    static const std::regex stamped(R"(^(\d\d):(\d\d):(\d\d),(\d\d)  (.*)$)");
    static const std::regex startOrEnd(R"(^\d\d[.]\d\d[.]\d{4} \d\d:\d\d:\d\d .*)");
    std::vector<Radek> out;
    for (const std::string& line : lines) {
        std::smatch m;
        if (!std::regex_match(line, m, stamped) || std::regex_match(m[5].str(), startOrEnd))
            continue;
        out.push_back({Stamp(m), m[5].str()});
    }
    return out;
}

// A lesson's run. EXPECTED holds, besides '#' comments:
//   hh:mm:ss,cc  text       the run's protocol lines, all of them, in order
//                           (each stamp within one second);
//   falls|rises COLUMN      the last row against the last row before the
//                           lesson's first event (`from SECONDS`);
//   above|below COLUMN V    some row after the first event beyond V.
int LessonRun(const Csv& csv, const std::string& protocolPath, const std::string& expectedPath)
{
    Checks check;
    std::vector<std::string> expectedLines;
    double from = -1;
    struct Move {
        std::string how, column;
        double value;
    };
    std::vector<Move> moves;
    for (const std::string& line : ReadLines(expectedPath)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "from") {
            in >> from;
        } else if (word == "falls" || word == "rises" || word == "above" || word == "below") {
            Move m{word, {}, 0};
            in >> m.column;
            if (word == "above" || word == "below")
                in >> m.value;
            moves.push_back(m);
        } else {
            expectedLines.push_back(line);
        }
    }
    if (from < 0)
        throw std::runtime_error("no 'from SECONDS' in '" + expectedPath + "'");

    const std::vector<Radek> expected = RunLines(expectedLines);
    const std::vector<Radek> seen = RunLines(ReadLines(protocolPath));
    check(expected.size() == expectedLines.size(), "every expected line is a stamped protocol line");
    for (std::size_t i = 0; i < std::max(expected.size(), seen.size()); ++i) {
        if (i >= seen.size()) {
            check(false, "missing line: " + expected[i].text);
            continue;
        }
        if (i >= expected.size()) {
            check(false, "unexpected line: " + seen[i].text);
            continue;
        }
        check(seen[i].text == expected[i].text,
              "line " + std::to_string(i + 1) + " is '" + expected[i].text + "', not '" + seen[i].text + "'");
        check(std::abs(seen[i].stamp - expected[i].stamp) <= 1.0,
              "'" + expected[i].text + "' at " + std::to_string(expected[i].stamp) + " s, not " +
                  std::to_string(seen[i].stamp) + " s");
    }

    const std::size_t first = csv.RowAt(from);
    const std::size_t last = csv.Rows() - 1;
    if (first == 0 || first >= last)
        throw std::runtime_error("the run does not cover the lesson's first event");
    for (const Move& m : moves) {
        const double before = csv(first - 1, m.column);
        const double end = csv(last, m.column);
        if (m.how == "falls")
            check(end < before, m.column + " falls: " + std::to_string(before) + " -> " + std::to_string(end));
        else if (m.how == "rises")
            check(end > before, m.column + " rises: " + std::to_string(before) + " -> " + std::to_string(end));
        else {
            bool reached = false;
            for (std::size_t r = first; r <= last; ++r)
                reached = reached || (m.how == "above" ? csv(r, m.column) > m.value : csv(r, m.column) < m.value);
            check(reached, m.column + " goes " + m.how + " " + std::to_string(m.value));
        }
    }
    return check.Result();
}

} // namespace

int main(int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "";
    if (argc != 4 && !(argc == 5 && what == "lesson")) {
        std::cerr << "usage: batch_csv_check trip|makeup RUN.csv PROTOCOL | prefix RUN.csv GOLDEN.csv"
                     " | lesson RUN.csv PROTOCOL EXPECTED\n";
        return 2;
    }
    try {
        if (what == "prefix")
            return Prefix(argv[2], argv[3]);
        if (what == "lesson")
            return LessonRun(Csv(argv[2]), argv[3], argv[4]);
        const Csv csv(argv[2]);
        const std::vector<Zasah> protocol = ReadProtections(argv[3]);
        if (what == "trip")
            return Trip(csv, protocol);
        if (what == "makeup")
            return Makeup(csv, protocol);
        std::cerr << "unknown check '" << what << "'\n";
        return 2;
    } catch (const std::exception& e) {
        std::cout << "FAILED: " << e.what() << '\n';
        return 1;
    }
}

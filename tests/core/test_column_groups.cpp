// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "core/ControlColumns.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace jaderna;

namespace {

// Lists the names of the columns in order, so they can be compared directly with the lists that
// Expanded reads back.
std::vector<std::string> Names(std::span<const ControlColumn> columns)
{
    std::vector<std::string> names;
    for (const ControlColumn& c : columns)
        names.emplace_back(c.name);
    return names;
}

// The words between backquotes, in order.
std::vector<std::string> Quoted(std::string_view text)
{
    std::vector<std::string> words;
    // Each opening backquote is paired with the next one, and an unpaired trailing backquote is
    // ignored. For example, "`A.x`, `A.y`" gives A.x and A.y.
    for (std::size_t open = text.find('`'); open != std::string_view::npos;) {
        const std::size_t close = text.find('`', open + 1);
        if (close == std::string_view::npos)
            break;
        words.emplace_back(text.substr(open + 1, close - open - 1));
        open = text.find('`', close + 1);
    }
    return words;
}

// The column names a Markdown list of names stands for, read as a reader
// reads it: "`A.x`, `A.y`", "`A.Group1` … `A.Group5`", or
// "`<valve>.x`, `<valve>.y` for `P`, `Q`" (each valve's fields in turn).
std::vector<std::string> Expanded(std::string_view cell)
{
    // In the " for " form, the quoted words before " for " are field templates and the words after
    // it are objects. Each object is joined to every field's part from its first dot on, one
    // object at a time. For example, "`<valve>.x`, `<valve>.y` for `P`, `Q`" gives P.x, P.y, Q.x,
    // Q.y.
    const std::size_t forAt = cell.find(" for ");
    if (forAt != std::string_view::npos) {
        std::vector<std::string> names;
        const std::vector<std::string> fields = Quoted(cell.substr(0, forAt));
        for (const std::string& object : Quoted(cell.substr(forAt)))
            for (const std::string& f : fields)
                names.push_back(object + f.substr(f.find('.')));
        return names;
    }
    std::vector<std::string> names = Quoted(cell);
    // A range needs exactly two quoted names around " … ". Only the last character is stepped, and
    // the prefix is taken from the first name. For example, "`R.Group1` … `R.Group3`" gives
    // R.Group1, R.Group2 and R.Group3, and "`L.A` … `L.D`" gives L.A to L.D.
    if (cell.find(" … ") != std::string_view::npos && names.size() == 2) {
        const std::string first = names[0];
        const std::string last = names[1];
        names.clear();
        for (char c = first.back(); c <= last.back(); ++c)
            names.push_back(first.substr(0, first.size() - 1) + c);
    }
    return names;
}

// The table of the README's section on the CSV, as the groups give it.
std::string ExpectedReadmeTable()
{
    // The header and separator rows come first, then one row per group with its Markdown names and
    // its meaning. This is the text the README test compares and prints.
    std::string table = "| columns | meaning |\n|---|---|\n";
    for (const GroupedColumns& g : ControlColumnGroups())
        table += "| " + GroupNames(g, NameStyle::Markdown) + " | " + std::string(g.group->meaning) + " |\n";
    return table;
}

// The lines of README.md from its "| columns | meaning |" line to the end of
// that table.
std::vector<std::string> ReadmeTable()
{
    // A README that cannot be opened is reported without stopping the test. The empty table that
    // is returned then fails the caller's size assertion.
    std::ifstream in(JADERNA_SOURCE_DIR "/README.md");
    EXPECT_TRUE(in) << "cannot read " JADERNA_SOURCE_DIR "/README.md";
    std::vector<std::string> table;
    for (std::string line; std::getline(in, line);) {
        // Lines before the header are skipped. From the header on, lines are kept while they start
        // with '|'. The header and separator are therefore the first two entries, which is why the
        // README test reads rows from index 2.
        if (table.empty() && line != "| columns | meaning |")
            continue;
        if (!line.starts_with('|'))
            break;
        table.push_back(line);
    }
    return table;
}

} // namespace

TEST(ColumnGroups, EveryControlColumnIsInOneGroupOfOneRun)
{
    // A group's pointer may be inserted into seen only once, so the columns of each group must
    // form one contiguous run. The concatenation of all groups must equal ControlColumns in order,
    // so every column belongs to exactly one group.
    std::set<const ControlColumnGroup*> seen;
    std::vector<std::string> inGroups;
    for (const GroupedColumns& g : ControlColumnGroups()) {
        // These checks use front(), so each group is expected to hold at least one column. An
        // empty group pointer stops the test at once.
        ASSERT_NE(g.group, nullptr) << g.columns.front().name;
        EXPECT_FALSE(g.group->meaning.empty()) << g.columns.front().name;
        EXPECT_TRUE(seen.insert(g.group).second)
            << g.columns.front().name << ": its group has columns elsewhere too";
        for (const ControlColumn& c : g.columns)
            inGroups.emplace_back(c.name);
    }
    EXPECT_EQ(inGroups, Names(ControlColumns()));
}

TEST(ColumnGroups, NamesInShort)
{
    const ControlColumnGroup valve{"valves", "valve"};
    const ControlColumnGroup plain{"no word"};
    // Each row has room for five columns, and sizes gives how many are used. The unused slots are
    // never read.
    const ControlColumn groups[][5] = {
        {{"A.x", nullptr, &plain}, {"A.y", nullptr, &plain}},
        {{"R.Group1", nullptr, &plain}, {"R.Group2", nullptr, &plain}, {"R.Group3", nullptr, &plain}},
        {{"L.A", nullptr, &plain}, {"L.B", nullptr, &plain}, {"L.C", nullptr, &plain}, {"L.D", nullptr, &plain}},
        {{"R.Group1", nullptr, &plain}, {"R.Group2", nullptr, &plain}},
        {{"R.Group1", nullptr, &plain}, {"R.Group3", nullptr, &plain}, {"R.Group4", nullptr, &plain}},
        {{"P.x", nullptr, &valve}, {"P.y", nullptr, &valve}, {"Q.x", nullptr, &valve}, {"Q.y", nullptr, &valve}},
        {{"P.x", nullptr, &plain}, {"P.y", nullptr, &plain}, {"Q.x", nullptr, &plain}, {"Q.y", nullptr, &plain}},
        {{"P.x", nullptr, &valve}, {"P.y", nullptr, &valve}, {"Q.x", nullptr, &valve}},
        {{"H.Running", nullptr, &plain}, {"N.Running", nullptr, &plain}},
    };
    const std::size_t sizes[] = {2, 3, 4, 2, 3, 4, 4, 3, 2};
    const std::pair<std::string_view, std::string_view> expected[] = {
        {"A.x, .y", "`A.x`, `A.y`"},
        {"R.Group1 .. .Group3", "`R.Group1` … `R.Group3`"},
        {"L.A .. .D", "`L.A` … `L.D`"},
        {"R.Group1, .Group2", "`R.Group1`, `R.Group2`"}, // two are no run
        {"R.Group1, .Group3, .Group4", "`R.Group1`, `R.Group3`, `R.Group4`"},
        {"<valve>.x, <valve>.y for P, Q", "`<valve>.x`, `<valve>.y` for `P`, `Q`"},
        {"P.x, P.y, Q.x, Q.y", "`P.x`, `P.y`, `Q.x`, `Q.y`"}, // no word for the objects
        {"P.x, P.y, Q.x", "`P.x`, `P.y`, `Q.x`"},             // Q lacks a field
        {"H.Running, N.Running", "`H.Running`, `N.Running`"},
    };
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        // The group of a case is taken from its first column. The last case mixes valve and plain
        // groups only through that first column.
        const GroupedColumns g{groups[i][0].group, std::span(groups[i], sizes[i])};
        EXPECT_EQ(GroupNames(g, NameStyle::Plain), expected[i].first);
        EXPECT_EQ(GroupNames(g, NameStyle::Markdown), expected[i].second);
        // Reading the Markdown form back through Expanded must give exactly the columns that
        // produced it.
        EXPECT_EQ(Expanded(GroupNames(g, NameStyle::Markdown)), Names(g.columns)) << expected[i].second;
    }
}

// Each group's short list, read back, names exactly its columns.
TEST(ColumnGroups, ShortNamesOfTheUnitsGroupsReadBackToTheirColumns)
{
    for (const GroupedColumns& g : ControlColumnGroups()) {
        const std::string markdown = GroupNames(g, NameStyle::Markdown);
        EXPECT_EQ(Expanded(markdown), Names(g.columns)) << markdown;
    }
}

// The README's table of control columns names every control column and no
// other, and says what the groups say. When a column or group changes, the
// failure prints the table to paste into README.md.
TEST(ColumnGroups, ReadmeTableIsTheGroupsTable)
{
    const std::vector<std::string> lines = ReadmeTable();
    ASSERT_GT(lines.size(), 2u) << "README.md has no '| columns | meaning |' table";

    std::vector<std::string> named;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string& row = lines[i];
        // The search starts at 2 to pass the row's leading "| ", so end marks the close of the
        // names cell. Quoted ignores the leading bar.
        const std::size_t end = row.find(" | ", 2);
        for (const std::string& name : Expanded(std::string_view(row).substr(0, end)))
            named.push_back(name);
    }
    const std::vector<std::string> columns = Names(ControlColumns());
    const std::set<std::string> inReadme(named.begin(), named.end());
    // The check runs in both directions: every control column must appear in the README, and every
    // name in the README must be a control column.
    for (const std::string& c : columns)
        EXPECT_TRUE(inReadme.contains(c)) << c << " is missing in README.md";
    for (const std::string& n : named)
        EXPECT_NE(FindControlColumn(n), nullptr) << "README.md names " << n << ", which is no control column";

    std::string table;
    for (const std::string& line : lines)
        table += line + "\n";
    const std::string expected = ExpectedReadmeTable();
    // A plain boolean check is used so that a failure prints only the expected table, ready to
    // paste, instead of two long strings side by side.
    EXPECT_TRUE(table == expected) << "README.md's table of control columns is not the one the groups "
                                      "give; paste this in its place:\n"
                                   << expected;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// Lesson files: the header of titles and paragraphs in three languages, the
// events below it, and the one line that refuses a bad file.

#include "console/Lesson.h"
#include "core/jestring.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace jaderna;

namespace {

const char* const kLesson =
    "# SPDX-License-Identifier: GPL-3.0-or-later\n"
    "# title.cs: Výpadek čerpadla\n"
    "# title.en: A pump trips\n"
    "# title.de: Eine Pumpe fällt aus\n"
    "# about.en: First sentence.\n"
    "# about.en: Second sentence.\n"
    "#   a plain comment: with a colon\n"
    "# help: lesson-pump.html\n"
    "\n"
    "40 2001   # the second pump\n"
    "30 2001\n";

} // namespace

TEST(Lesson, HeaderAndEventsAreReadTogether)
{
    // The second argument is the lesson's own path: relative situation files are resolved against
    // its folder, and error messages start with it.
    const Lesson l = ParseLesson(kLesson, "/lessons/pump.events");
    // Title(0), Title(1) and Title(2) return the title.cs, title.en and title.de lines, each with
    // the text after the colon and space.
    EXPECT_EQ(l.Title(0), "Výpadek čerpadla");
    EXPECT_EQ(l.Title(1), "A pump trips");
    EXPECT_EQ(l.Title(2), "Eine Pumpe fällt aus");
    // Two about.en lines are joined into one paragraph with a single space between them.
    EXPECT_EQ(l.About(1), "First sentence. Second sentence.");
    EXPECT_EQ(l.About(0), ""); // a paragraph may be missing
    EXPECT_EQ(l.help, "lesson-pump.html");
    EXPECT_TRUE(l.situation.empty());
    // The file lists the event at 40 before the one at 30, so equal order here proves the sort.
    ASSERT_EQ(l.events.size(), 2u); // sorted by time, as jaderna-batch reads them
    EXPECT_EQ(l.events[0].time, 30);
    EXPECT_EQ(l.events[1].time, 40);
    EXPECT_EQ(l.events[1].code, 2001);
    // No priority is written on either event line, so 128 is what a bare "time code" line gets.
    EXPECT_EQ(l.events[1].priority, 128);
}

TEST(Lesson, ASituationIsFoundBesideTheLesson)
{
    // A relative situation name is taken from the lesson file's folder, here /x/lessons.
    const Lesson l = ParseLesson(std::string(kLesson) + "# situation: hot.situation\n", "/x/lessons/pump.events");
    EXPECT_EQ(l.situation, std::filesystem::path("/x/lessons/hot.situation"));
    // An absolute situation path is kept as written, whatever folder the lesson is in.
    const Lesson a = ParseLesson(std::string(kLesson) + "# situation: /tmp/a.situation\n", "/x/pump.events");
    EXPECT_EQ(a.situation, std::filesystem::path("/tmp/a.situation"));
}

TEST(Lesson, ABadFileIsRefusedInOneLineWithFileAndLine)
{
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string head = "# title.cs: a\n# title.en: b\n# title.de: c\n";
    // The missing-title case has no line number: it is found only after the whole file is read.
    const Case cases[] = {
        {head + "30 2001\n31 pump\n", "/l/x.events:5: the event code must be a whole number"},
        {head + "# title.fr: d\n", "/l/x.events:4: unknown language in 'title.fr' (cs, en or de)"},
        {head + "# title.en: again\n", "/l/x.events:4: a second title.en"},
        {"# title.cs: a\n# title.de: c\n30 2001\n", "/l/x.events: no title.en"},
        {head + "# help: ../../etc/passwd\n", "/l/x.events:4: help names a page of the help sets"},
        {head + "# situation:\n", "/l/x.events:4: an empty situation"},
    };
    for (const Case& c : cases) {
        try {
            ParseLesson(c.text, "/l/x.events");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::invalid_argument& e) {
            const std::string what = e.what();
            // Only the start is compared, so the message may say more after the expected part.
            EXPECT_TRUE(what.starts_with(c.error)) << what;
            // Each refusal must fit on one line, with no newline anywhere in it.
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}

TEST(Lesson, AFolderListsItsLessonsByFileNameAndNamesTheBadOnes)
{
    // The folder is cleared first so files left by an earlier run cannot change the counts.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "jaderna-lesson-folder";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "b.events") << kLesson;
    std::ofstream(dir / "a.events") << "# title.cs: A\n# title.en: A\n# title.de: A\n10 1021\n";
    // c.events has only the Czech title, so it is reported and skipped. notes.txt is neither
    // listed nor reported.
    std::ofstream(dir / "c.events") << "# title.cs: C\n10 1021\n";
    std::ofstream(dir / "notes.txt") << "not a lesson";
    std::vector<std::string> errors;
    const std::vector<Lesson> lessons = ReadLessonFolder(dir, &errors);
    // The order follows file names: a.events comes before b.events, whatever order they were
    // written in.
    ASSERT_EQ(lessons.size(), 2u);
    EXPECT_EQ(lessons[0].Title(1), "A");
    EXPECT_EQ(lessons[1].Title(1), "A pump trips");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("c.events: no title.en"), std::string::npos) << errors[0];
    std::filesystem::remove_all(dir);
    // Without an errors vector, a folder that no longer exists gives an empty list.
    EXPECT_TRUE(ReadLessonFolder(dir).empty()); // a missing folder has none
}

// The lessons installed with the program: each one reads, and each has its
// help page in every language's help set.
TEST(Lesson, TheShippedLessonsReadAndHaveTheirHelpPages)
{
    // The source tree comes from the JADERNA_SOURCE_DIR macro, so the test reads the lessons and
    // help files in place.
    const std::filesystem::path source = JADERNA_SOURCE_DIR;
    std::vector<std::string> errors;
    const std::vector<Lesson> lessons = ReadLessonFolder(source / "data" / "lessons", &errors);
    // The streamed text runs only when the check fails, and errors is not empty then.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_GE(lessons.size(), 6u);
    for (const Lesson& l : lessons) {
        EXPECT_FALSE(l.events.empty()) << l.path;
        EXPECT_TRUE(l.situation.empty() || std::filesystem::exists(l.situation)) << l.path;
        // ASSERT, because the loop below joins help into a file path.
        ASSERT_FALSE(l.help.empty()) << l.path;
        for (std::uint8_t j = 0; j < 3; ++j) {
            // KodJazyka gives the name of language j's help folder under help/.
            const char* jazyk = KodJazyka(j);
            EXPECT_FALSE(l.About(j).empty()) << l.path << " " << jazyk;
            EXPECT_TRUE(std::filesystem::is_regular_file(source / "help" / jazyk / l.help))
                << l.help << " " << jazyk;
        }
    }
}

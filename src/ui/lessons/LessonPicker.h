// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "console/Lesson.h"

#include <QFrame>
#include <QToolButton>

#include <filesystem>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace jaderna {

class Simulator;

// The lesson picker: a framed box over the console (no loop of its own, the
// run goes on beside it) listing the lessons installed with the program by
// their titles in the chosen language, the paragraph of the one selected,
// and the buttons: the lesson's help page, open a lesson file, no lesson,
// use it for the next run, close. A file that is no lesson is refused with
// its one line (file and line) in red, and nothing is chosen.
class TLessonPicker : public QFrame {
    Q_OBJECT
public:
    TLessonPicker(const Simulator& sim, QWidget* parent);

    // Where the installed lessons are; NajdiDataProgramu("lessons") by default.
    void SetFolder(const std::filesystem::path& folder);
    // Reads the folder again and shows the picker, the chosen lesson selected.
    void Open();
    // The lesson chosen for the next run ("" none), marked in the list.
    void SetChosen(const std::filesystem::path& path);
    // Reads a lesson file as "open a file…" does once a file is named: a
    // lesson is added to the list and selected; otherwise its error shows.
    void OpenFile(const QString& path);
    // Chooses the selected lesson (Return in the list does the same).
    void UseSelected();

    void Retranslate();

    QListWidget& List() { return *list_; }
    const std::vector<Lesson>& Lessons() const { return lessons_; }
    QString Paragraph() const;
    QString Error() const;

signals:
    void chosen(const Lesson& lesson);
    void cleared();
    void helpRequested(const QString& page);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Fill();
    void ShowSelected();
    void AskForFile();
    const Lesson* Selected() const;

    const Simulator& sim_;
    std::filesystem::path folder_;
    std::filesystem::path chosen_;
    std::vector<Lesson> lessons_;
    std::vector<std::string> folderErrors_;
    QLabel* title_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* paragraph_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* help_ = nullptr;
    QPushButton* file_ = nullptr;
    QPushButton* none_ = nullptr;
    QPushButton* use_ = nullptr;
    QPushButton* close_ = nullptr;
};

// An open book: the lessons' entry in the panel's menu.
QIcon IkonaLekce();

// The chosen lesson on the control panel: the book and its title at the
// right end of the message line (which then leaves it room), on two lines
// and smaller when it is long; "Lesson: title" in its hint. The picker itself
// opens from the panel's menu.
class TLessonBadge : public QObject {
    Q_OBJECT
public:
    TLessonBadge(const Simulator& sim, QWidget* panel, QLabel* messageLine);

    void ShowLesson(const QString& title);
    QString Title() const { return title_; }
    // Fits the title (and the message line beside it) anew; the hint in the
    // current language.
    void Retranslate();

private:
    const Simulator& sim_;
    QLabel* messageLine_;
    QLabel* label_;
    QLabel* book_;
    QString title_;
    int messageWidth_;
};

} // namespace jaderna

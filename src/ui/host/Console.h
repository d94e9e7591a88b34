// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "console/EventSchedule.h"
#include "console/GrafData.h"
#include "console/Lesson.h"
#include "core/Rozhrani.h"
#include "ui/host/EventLoopDriver.h"
#include "ui/host/GuiHost.h"

#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace jaderna {

class Instructor;
class InstructorMenuButton;
class QtLanguage;
class Simulator;
class SpeedControl;
class TEndQuestion;
class TFJE_comm;
class TLessonPicker;
class TformBuble;
class TformPOSOTO;
class Tf_je_tool;
class TGrafy;
class TJeCntl;
class TJeLogForm;
class TPopisek;
class TStartForm;
class TZvuk;

// The operator console: one 800 x 600 surface holding every window of the
// simulator as a child at its place (start screen, scheme, graph windows,
// protocol window, help, bubble, control panel on top). Windows are created
// once and shown, hidden and raised, never recreated. The console is the
// outside of the run loop: its driver carries the runs on from Qt's event
// loop, its display step refreshes the scheme, the panel and the graphs, and
// its message view writes the panel's message line, shows the bubble and
// plays the spoken messages, holding the run while they play.
class Console : public QWidget, private Display, private MessageView {
    Q_OBJECT
public:
    static constexpr int kSirka = 800;
    static constexpr int kVyska = 600;

    // Start-up progress: called with a window's name ("StartForm", "Buble",
    // "F_JE_Tool", "JeLogForm", "FormPOSOTO", "FJE_Comm") just before the
    // window is created, and with "" once every window exists.
    using CreationProgress = std::function<void(const char* window)>;

    // Creates every window (hidden) in the start-up order and attaches itself
    // to the simulator; the start screen is shown. `sim` must outlive the
    // console.
    explicit Console(Simulator& sim, QWidget* parent = nullptr,
                     const CreationProgress& progress = {});
    ~Console() override;

    Simulator& Sim() { return sim_; }
    GuiHost& Host() { return *host_; }
    EventLoopDriver& Driver() { return *driver_; }
    TStartForm& StartForm() { return *startForm_; }
    Tf_je_tool& Panel() { return *panel_; }
    TformPOSOTO& Schema() { return *schema_; }
    TGrafy& Grafy() { return *grafy_; }
    // The store the graph windows draw from; the simulator fills it.
    TGrafData& GrafData() { return grafData_; }
    TJeLogForm& Log() { return *log_; }
    TformBuble& Bubble() { return *bubble_; }
    TJeCntl& Keys() { return *keys_; }
    TFJE_comm& LinkWindow() { return *comm_; }
    TPopisek& Help() { return *help_; }
    // The teacher's tools: speed, situations, going back, the run's records.
    Instructor& Teacher() { return *instructor_; }
    SpeedControl& SpeedField() { return *speedControl_; }
    TEndQuestion& Question() { return *question_; }
    TLessonPicker& LessonPicker() { return *picker_; }

    // ---- the flows between the windows
    // The start screen's Start: the panel and the scheme come up (no run
    // starts), the inactivity timeout runs from now on.
    void EnterSimulator();
    // The panel's End (also Esc and the inactivity timeout): stops a run,
    // hides the simulator's windows and shows the start screen. On a desktop
    // a run going is not thrown away unasked: the console asks first (the
    // run goes on meanwhile) and ends only when that is confirmed; the kiosk
    // ends at once.
    void End();
    // The same without the question.
    void EndNow();
    // The panel's Start (F1): a run from the built-in start state, or from
    // the lesson's situation with the lesson's events scheduled. A lesson
    // whose situation cannot be read is refused in one line on the message
    // line and no run starts.
    void StartRun();
    // ---- lessons
    // The lesson for the next run (none: an ordinary run). Its title shows on
    // the panel until its run ends; its events are posted into that run.
    void ChooseLesson(std::optional<Lesson> lesson);
    const std::optional<Lesson>& ChosenLesson() const { return lesson_; }
    // The lesson picker, over whatever is shown.
    void ShowLessonPicker();
    // A page of the help sets (a lesson's), in the current language.
    void OpenHelpPage(const QString& page);

    // Brings a window of the simulator to the front; the panel stays on top.
    void ShowScheme();
    void ShowNextGraph();
    void ShowLog();
    void OpenHelp();
    void OpenHelpTopic(int id);
    // The link window (from the start screen's link button): shown centred
    // over the console, above every other window.
    void ShowLinkWindow();
    // Jazyk changed: every window re-reads its texts; Qt's own dialogs
    // follow.
    void LanguageChanged();
    // Restarts the inactivity timeout (keys, presses on backgrounds, events
    // carried out).
    void RestartInactivity();
    // The scheme's position, shown by the panel's scroll bar as well.
    void ScrollScheme(int position);
    // Refreshes the scheme and the panel now (after a rewind, at a pause and
    // at the end of a run, when the display step may have skipped them).
    void RefreshNow();
    // The run went back in time: a lesson's events after the new time come
    // again.
    void RunWentBack();

    // The kiosk (the classroom computer): the start screen keeps itself in
    // front, the help stays inside the console, ten minutes without activity
    // end the work, and End, Esc and closing act at once. Otherwise (a
    // desktop window) the help is a window of its own, nothing times out,
    // and a run going is ended only after the console has asked. Until this
    // is called the console is a desktop's, its help inside.
    void SetKiosk(bool kiosk);

    // Closing: a run still going ends first (with its protocol end lines),
    // then the program. The window's close box on a desktop asks first
    // while a run goes; this does not (the start screen's Close, a signal).
    void CloseProgram();

signals:
    // A run has ended (after its end lines).
    void runEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Display
    void RunStarted() override;
    void ZobrazeniStavu() override;
    void GraphStartWindows() override;
    void GraphRedrawWindows() override;
    void RunEnded() override;
    // MessageView
    void ShowMessage(const std::string& text, int colour, std::uint16_t id) override;
    void ShowBubble(const std::string& text, int colour, int x, int y) override;
    void HideBubble() override;
    void Speak(std::uint8_t jazyk, std::uint16_t id) override;
    void RestartInactivityTimer() override;

    void ShowRunState();
    // The spoken messages, one step after another: each message shows its
    // bubble, plays the jingle and its recording, and hides the bubble. The
    // run is held while a sound plays.
    struct MessageStep {
        enum class Kind { ShowBubble, Sound, HideBubble } kind;
        QString text;
        int colour = 0;
        int x = 0;
        int y = 0;
        std::string path;
    };
    void PlaySound(const std::string& path);
    bool MessagesIdle() const { return messageSteps_.empty() && !soundPlaying_; }
    void PlayNextMessageStep();
    void ShowBubbleNow(const QString& text, int colour, int x, int y);
    void Raise(QWidget* window);
    bool IsInside(const QWidget* window, const QObject* object) const;

    Simulator& sim_;
    QtLanguage* qtLanguage_ = nullptr; // Qt's own texts in the language
    TGrafData grafData_;
    GuiHost* host_ = nullptr;
    EventLoopDriver* driver_ = nullptr;
    TStartForm* startForm_ = nullptr;
    TformPOSOTO* schema_ = nullptr;
    std::unique_ptr<TGrafy> grafy_;
    TJeLogForm* log_ = nullptr;
    TformBuble* bubble_ = nullptr;
    TFJE_comm* comm_ = nullptr;
    TPopisek* help_ = nullptr;
    TEndQuestion* question_ = nullptr;
    TLessonPicker* picker_ = nullptr;
    std::optional<Lesson> lesson_;
    EventSchedule lessonEvents_;
    bool lessonRun_ = false; // the run going is the chosen lesson's
    bool kiosk_ = false;
    bool closeConfirmed_ = false;
    Tf_je_tool* panel_ = nullptr;
    Instructor* instructor_ = nullptr;
    InstructorMenuButton* instructorMenu_ = nullptr;
    SpeedControl* speedControl_ = nullptr;
    std::unique_ptr<TJeCntl> keys_;
    std::unique_ptr<TZvuk> zvuk_;
    std::deque<MessageStep> messageSteps_;
    bool soundPlaying_ = false;
    bool holdingRun_ = false;
    bool closeAfterRun_ = false;
};

} // namespace jaderna

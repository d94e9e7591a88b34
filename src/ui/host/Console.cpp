// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/host/Console.h"

#include "console/MluveneZpravy.h"
#include "core/Simulator.h"
#include "core/FormatSimTime.h"
#include "core/SituationFile.h"
#include "core/jestring.h"
#include "ui/widgets/BublRgnU.h"
#include "ui/widgets/EndQuestion.h"
#include "ui/lessons/LessonPicker.h"
#include "ui/graphs/Graf_f.h"
#include "ui/instructor/Instructor.h"
#include "ui/instructor/InstructorControls.h"
#include "ui/host/JeCntl.h"
#include "ui/host/QtLanguage.h"
#include "ui/protocol/JeLogForm.h"
#include "ui/help/Popisek.h"
#include "ui/sound/Zvuk.h"
#include "ui/scheme/fposoto.h"
#include "ui/link/je_comm_form.h"
#include "ui/start/je_start.h"
#include "ui/panel/je_tool.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>

namespace jaderna {

namespace {
constexpr int kPocetGrafu = 4; // graph windows created at start-up
constexpr int kIdNazev = 7;    // "Jaderná elektrárna", the title
constexpr int kIdJakStart = 1103;     // "F1 or the Start button starts the run."
constexpr int kIdLekceProtokol = 1125; // protocol line "Lesson: %s"
constexpr int kIdLekceChyba = 1126;    // "The lesson cannot be used: %s"
constexpr int kBarvaZpravy = 8;        // pale green, the message line's own colour
constexpr int kBarvaChyby = 13;        // red
} // namespace

// Builds every window in start-up order, names each to the optional progress callback, stacks
// them, hands the simulator its views, wires the signals and finally shows only the start screen.
// A last empty name goes to the callback once everything exists.
Console::Console(Simulator& sim, QWidget* parent, const CreationProgress& progress)
    : QWidget(parent), sim_(sim)
{
    // The progress callback may be empty, so each step is reported only when one was given.
    auto krok = [&](const char* okno) {
        if (progress)
            progress(okno);
    };
    setFixedSize(kSirka, kVyska);
    setWindowTitle(QString::fromStdString(sim_.LangStr(kIdNazev)));
    qtLanguage_ = new QtLanguage(this);
    qtLanguage_->Use(sim_.Jazyk);
    host_ = new GuiHost(this);
    host_->SetWarningParent(this);
    host_->OnRunStateChanged = [this] { ShowRunState(); };
    // While a lesson run is going, each message pass of the host posts the lesson's events that
    // have fallen due; outside a lesson run it does nothing.
    host_->OnProcessMessages = [this] {
        if (lessonRun_)
            lessonEvents_.PostDue(sim_);
    };
    driver_ = new EventLoopDriver(sim_, this);

    // The windows in their order of creation at start-up; each starts hidden
    // but the start screen, which creates the graph windows.
    krok("StartForm");
    startForm_ = new TStartForm(sim_, this);
    grafy_ = std::make_unique<TGrafy>(sim_, grafData_, this);
    // A press in any graph window counts as activity and restarts the kiosk's inactivity timer.
    grafy_->PriStisku = [this] { RestartInactivity(); };
    for (int i = 0; i < kPocetGrafu; ++i)
        grafy_->NovyGraf();
    krok("Buble");
    bubble_ = new TformBuble(this);
    krok("F_JE_Tool");
    panel_ = new Tf_je_tool(sim_, this);
    krok("JeLogForm");
    log_ = new TJeLogForm(sim_, this);
    krok("FormPOSOTO");
    schema_ = new TformPOSOTO(sim_, this);
    krok("FJE_Comm");
    comm_ = new TFJE_comm(sim_, this);
    instructor_ = new Instructor(*this);
    // The instructor menu and the speed control are children of the panel, placed at the panel's
    // fixed rectangles, so they move and stack with it.
    instructorMenu_ = new InstructorMenuButton(*instructor_, panel_);
    instructorMenu_->setGeometry(Tf_je_tool::kMistoMenuInstruktora);
    speedControl_ = new SpeedControl(*instructor_, panel_);
    speedControl_->setGeometry(Tf_je_tool::kMistoRychlosti);
    keys_ = std::make_unique<TJeCntl>(*this);
    zvuk_ = std::make_unique<TZvuk>();
    help_ = new TPopisek(this);
    // The help window starts as a child sub-window; SetKiosk later turns it into an own window
    // outside the kiosk.
    help_->SetLanguage(sim_.Jazyk);
    picker_ = new TLessonPicker(sim_, this);
    question_ = new TEndQuestion(sim_, this);
    // Stacking: the scheme lowest, the panel above the other windows, the
    // bubble above the panel, the start screen over everything.
    schema_->lower();
    // Each raise puts a window on top of its siblings, so the order of these calls sets the
    // stacking: help lowest after the scheme, then link window, panel, bubble, start screen,
    // picker, and the end question on top.
    help_->raise();
    comm_->raise();
    panel_->raise();
    bubble_->raise();
    startForm_->raise();
    picker_->raise();
    question_->raise();

    sim_.SetHost(*host_);
    // The console itself serves as the simulator's display and message view: ZobrazeniStavu,
    // ShowMessage, ShowBubble and Speak below are called from the run.
    sim_.SetDisplay(*this);
    sim_.SetProtocolView(*log_);
    sim_.SetMessageView(*this);
    sim_.SetGraphStore(grafData_);
    sim_.SetLink(comm_->Link());

    connect(startForm_, &TStartForm::startRequested, this, &Console::EnterSimulator);
    connect(startForm_, &TStartForm::closeRequested, this, &Console::CloseProgram);
    connect(startForm_, &TStartForm::languageChanged, this, &Console::LanguageChanged);
    connect(startForm_, &TStartForm::linkWindowRequested, this, &Console::ShowLinkWindow);
    connect(startForm_, &TStartForm::situationRequested, instructor_, &Instructor::OpenDialog);
    connect(&startForm_->TimerAnim(), &QTimer::timeout, schema_, &TformPOSOTO::AnimateScheme);
    connect(&startForm_->TimerActivity(), &QTimer::timeout, this, [this] {
        // Called when the kiosk's activity timer runs out: EndNow ends without the question, and
        // the start screen goes back on top.
        EndNow(); // the kiosk's timeout never asks
        startForm_->raise();
    });
    connect(panel_, &Tf_je_tool::schemeRequested, this, &Console::ShowScheme);
    connect(panel_, &Tf_je_tool::nextGraphRequested, this, &Console::ShowNextGraph);
    connect(panel_, &Tf_je_tool::helpRequested, this, &Console::OpenHelp);
    connect(panel_, &Tf_je_tool::endRequested, this, &Console::End);
    panel_->StartRun = [this] { StartRun(); };
    connect(instructorMenu_, &InstructorMenuButton::lessonsRequested, this, &Console::ShowLessonPicker);
    connect(startForm_, &TStartForm::lessonsRequested, this, &Console::ShowLessonPicker);
    connect(picker_, &TLessonPicker::chosen, this, [this](const Lesson& l) { ChooseLesson(l); });
    connect(picker_, &TLessonPicker::cleared, this, [this] { ChooseLesson(std::nullopt); });
    connect(picker_, &TLessonPicker::helpRequested, this, &Console::OpenHelpPage);
    connect(panel_, &Tf_je_tool::scrollChanged, this, [this](int position) {
        schema_->SetScrollPosition(position);
        // Moving the panel's scroll bar also brings the scheme forward.
        ShowScheme();
    });
    // Moved on the scheme itself (wheel, dragging): the panel's scroll bar
    // follows quietly (it would bring the scheme forward again).
    connect(schema_, &TformPOSOTO::scrolled, this, [this](int position) {
        // Blocking the panel's signals keeps scrollChanged from firing, which would call
        // ShowScheme and reorder the windows.
        const QSignalBlocker ticho(panel_);
        panel_->SetScrollPosition(position);
    });
    connect(panel_, &Tf_je_tool::backgroundPressed, this, &Console::RestartInactivity);
    connect(schema_, &TformPOSOTO::backgroundPressed, this, &Console::RestartInactivity);
    connect(schema_, &TformPOSOTO::helpTopicRequested, this, &Console::OpenHelpTopic);
    connect(log_, &TJeLogForm::showRequested, this, &Console::ShowLog);
    // The panel's COM LEDs follow the link also when no run refreshes them.
    connect(comm_, &TFJE_comm::linkStateChanged, this, [this] {
        if (!sim_.RunActive())
            panel_->RefreshPanel();
        instructor_->RunStateChanged(); // a slave: no speeds above 8x
        speedControl_->Refresh();
    });
    connect(comm_, &TFJE_comm::frameSent, panel_, &Tf_je_tool::ComFrameSent);
    connect(comm_, &TFJE_comm::frameRead, panel_, &Tf_je_tool::ComFrameRead);

    // Key preview: every key reaches the window's own handler first.
    qApp->installEventFilter(this);
    ShowRunState();
    startForm_->show();
    krok("");
}

Console::~Console()
{
    qApp->removeEventFilter(this);
}

void Console::EnterSimulator()
{
    panel_->show();
    schema_->show();
    ScrollScheme(0);
    // The inactivity timer runs only in the kiosk; SetKiosk stops it otherwise.
    if (kiosk_)
        startForm_->TimerActivity().start();
    sim_.EnterSimulator();
    startForm_->hide();
    picker_->hide();
    Raise(schema_);
    schema_->setFocus();
    // With no run yet, a model that has taken no steps is shown in its start state, and the
    // message line explains how to start.
    if (!sim_.RunActive()) {
        // Before the first run the scheme and the panel show the start
        // state; the message line says how a run starts.
        if (sim_.ModelSteps() == 0)
            sim_.ShowStartState();
        panel_->ShowMessage(QString::fromStdString(sim_.LangStr(kIdJakStart)), kBarvaZpravy);
    }
}

void Console::End()
{
    const auto state = sim_.GetRunState();
    // Only a running or paused run is worth asking about, and the kiosk never asks; the question
    // calls EndNow only when confirmed.
    const bool runGoes = state == Simulator::RunState::Running || state == Simulator::RunState::Paused;
    if (runGoes && !kiosk_) {
        question_->Ask([this] { EndNow(); });
        return;
    }
    EndNow();
}

void Console::EndNow()
{
    // Any open end question is dismissed first, so a later Return cannot end a run that is already
    // over.
    question_->Keep();
    picker_->hide();
    help_->CloseHelp();
    sim_.End();
    panel_->hide();
    schema_->hide();
    grafy_->SkryjVse();
    log_->hide();
    startForm_->show();
    startForm_->raise();
    startForm_->setFocus();
}

// Starts a plain run without a lesson. With a lesson, its situation file is read first; if reading
// throws, the error goes to the message line in red and no run starts, with lessonRun_ left false.
void Console::StartRun()
{
    if (sim_.RunActive())
        return;
    lessonRun_ = false;
    if (!lesson_) {
        sim_.Start();
        return;
    }
    std::optional<Situation> from;
    if (!lesson_->situation.empty()) {
        try {
            from = ReadSituationFile(lesson_->situation, sim_.GetSituation());
        } catch (const std::exception& e) {
            panel_->ShowMessage(
                QString::fromStdString(FillPlaceholder(sim_.LangStr(kIdLekceChyba), e.what())), kBarvaChyby);
            return;
        }
    }
    lessonEvents_ = EventSchedule(lesson_->events);
    // Lesson events are timed from the run's starting simulation time: from a situation saved at
    // CasSimulace 120 they count from 120, otherwise from 0.
    lessonEvents_.StartsAt(from ? from->CasSimulace : Real(0));
    lessonRun_ = true;
    if (from)
        sim_.StartFrom(*from);
    else
        sim_.Start();
}

void Console::ChooseLesson(std::optional<Lesson> lesson)
{
    lesson_ = std::move(lesson);
    // Clearing the lesson gives the panel an empty title and the picker an empty path.
    panel_->ShowLesson(lesson_ ? QString::fromStdString(lesson_->Title(sim_.Jazyk)) : QString());
    picker_->SetChosen(lesson_ ? lesson_->path : std::filesystem::path());
}

void Console::ShowLessonPicker()
{
    picker_->Open();
    picker_->raise();
    question_->raise();
}

void Console::OpenHelpPage(const QString& page)
{
    help_->OpenPage(page);
    // Raise leaves the panel above the help; the extra raise puts the help above the panel and the
    // picker it was opened from.
    Raise(help_);
    help_->raise();
}

// Shows and raises a run window while keeping the panel above it and a visible bubble above the
// panel.
void Console::Raise(QWidget* window)
{
    window->show();
    window->raise();
    panel_->raise();
    if (bubble_->isVisible())
        bubble_->raise();
}

void Console::ShowScheme()
{
    Raise(schema_);
}

void Console::ShowNextGraph()
{
    const int n = grafy_->Dalsi(sim_.AktivniGraf);
    // Dalsi gives 0 when there is no next graph window; the active graph then stays as it was.
    if (n == 0)
        return;
    sim_.AktivniGraf = static_cast<std::uint8_t>(n);
    Raise(grafy_->Okno(n));
}

void Console::ShowLog()
{
    Raise(log_);
}

void Console::OpenHelp()
{
    help_->OpenContents();
    Raise(help_);
}

void Console::OpenHelpTopic(int id)
{
    help_->OpenTopic(id);
    Raise(help_);
}

void Console::ShowLinkWindow()
{
    comm_->ShowWindow();
}

// Each window retranslates itself; the chosen lesson's title is read again in the new language,
// and the help switches to the same page last.
void Console::LanguageChanged()
{
    qtLanguage_->Use(sim_.Jazyk);
    setWindowTitle(QString::fromStdString(sim_.LangStr(kIdNazev)));
    question_->Retranslate();
    picker_->Retranslate();
    if (lesson_)
        panel_->ShowLesson(QString::fromStdString(lesson_->Title(sim_.Jazyk)));
    startForm_->Retranslate();
    panel_->Retranslate();
    schema_->Retranslate();
    log_->Retranslate();
    comm_->Retranslate();
    instructorMenu_->Retranslate();
    speedControl_->Retranslate();
    grafy_->JazykGrafu();
    help_->SetLanguage(sim_.Jazyk);
}

void Console::RestartInactivity()
{
    if (kiosk_)
        startForm_->RestartActivity();
}

void Console::ScrollScheme(int position)
{
    schema_->SetScrollPosition(position);
    // The panel is set from the scheme's own position rather than the requested one, so both show
    // the same value.
    panel_->SetScrollPosition(schema_->ScrollPosition());
}

void Console::RefreshNow()
{
    schema_->RefreshPrimary();
    schema_->RefreshSecondary();
    schema_->RefreshTurbineAndCooling();
    panel_->RefreshPanel();
}

// After the run goes back in time, the lesson's event schedule is restarted from the current
// simulation time.
void Console::RunWentBack()
{
    if (lessonRun_)
        lessonEvents_.StartsAt(sim_.CasSimulace);
}

void Console::SetKiosk(bool kiosk)
{
    kiosk_ = kiosk;
    if (!kiosk_)
        startForm_->TimerActivity().stop();
    startForm_->SetKiosk(kiosk);
    // Outside the kiosk the help becomes an own desktop window; in the kiosk it stays a child.
    help_->SetOwnWindow(!kiosk);
}

void Console::CloseProgram()
{
    // The flag lets closeEvent skip its question, since the close was already chosen.
    closeConfirmed_ = true;
    window()->close();
}

void Console::ShowRunState()
{
    panel_->ShowRunState();
    instructor_->RunStateChanged();
    speedControl_->Refresh();
    if (sim_.GetRunState() == Simulator::RunState::Paused)
        RefreshNow(); // the last display step may have been skipped
    QTimer& anim = startForm_->TimerAnim();
    // The scheme's animation timer runs only while the run has neither ended nor paused.
    if (!sim_.KonecSimulace && !sim_.Pauza)
        anim.start();
    else
        anim.stop();
}

// True when the object is the given window or any widget inside it.
bool Console::IsInside(const QWidget* window, const QObject* object) const
{
    const auto* w = qobject_cast<const QWidget*>(object);
    return w && (w == window || window->isAncestorOf(w));
}

// Decides where a key goes, in order: the help and link windows keep their keys; an open end
// question takes Return/Enter and Esc; the picker keeps its own keys; a graph window may take its
// keys; the start screen handles keys meant for it; every other key goes to TJeCntl and is
// consumed.
bool Console::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* receiver = qobject_cast<QWidget*>(watched);
    // Keys of widgets outside this console, such as an own help window or dialogs, pass untouched.
    if (!receiver || (receiver != this && !isAncestorOf(receiver)))
        return false;
    // This check comes before the question, so Return typed in the help never ends a run.
    if (IsInside(help_, receiver))
        return false; // the help window has keys of its own (Esc closes it)
    // The link window takes its own keys (typing a device path, Esc).
    if (IsInside(comm_, receiver))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (question_->Asking()) {
        // Return ends the run, Esc keeps it; other keys act as ever.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            question_->Confirm();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            question_->Keep();
            return true;
        }
    }
    if (IsInside(picker_, receiver))
        return false; // the picker's list takes its own keys
    if (TGrafForm* graf = grafy_->OknoS(receiver); graf && graf->HandleKey(key))
        return true; // Home and End move through the run
    const bool naStartu = IsInside(startForm_, receiver) ||
                          (receiver == this && startForm_->isVisible() && !panel_->isVisible());
    if (naStartu)
        return startForm_->HandleKey(key);
    keys_->DispatchKey(key, receiver);
    // Returning true keeps the key from the widget it was sent to.
    return true;
}

void Console::closeEvent(QCloseEvent* event)
{
    // With a run going outside the kiosk and no confirmation, the close is refused and the
    // question asks; confirming calls CloseProgram, which sets closeConfirmed_ and closes again.
    if (sim_.RunActive() && !kiosk_ && !closeConfirmed_) {
        event->ignore();
        question_->Ask([this] { CloseProgram(); });
        return;
    }
    // A confirmed or kiosk close with a run going first ends the run: the host is told to
    // terminate, the driver is woken even from a pause, and RunEnded issues the close again once
    // closeAfterRun_ is set.
    if (sim_.RunActive()) {
        // The run ends first, with its end lines; RunEnded closes again.
        closeAfterRun_ = true;
        host_->SetTerminating();
        driver_->Wake(); // a paused run too
        event->ignore();
        return;
    }
    sim_.Pauza = false;
    event->accept();
}

void Console::RunStarted()
{
    instructor_->RunStarted();
    speedControl_->Refresh(); // the run goes from now on
    // A lesson run writes the lesson's title, in the current language, into the protocol.
    if (lessonRun_ && lesson_)
        sim_.PridejRadek(FillPlaceholder(sim_.LangStr(kIdLekceProtokol), lesson_->Title(sim_.Jazyk)));
}

void Console::ZobrazeniStavu()
{
    instructor_->DisplayStep();
    // Unpaced, the scheme and the panel are refreshed at most 25 times a
    // wall second; the graphs and the protocol get every display step.
    const bool refresh = instructor_->RefreshDue();
    // RefreshDue decides whether the scheme and panel are redrawn this step; the link window is
    // refreshed on every display step.
    if (refresh) {
        schema_->RefreshPrimary();
        schema_->RefreshSecondary();
        schema_->RefreshTurbineAndCooling();
    }
    comm_->Refresh();
    if (refresh)
        panel_->RefreshPanel();
}

void Console::GraphStartWindows()
{
    grafy_->StartVse();
}

void Console::GraphRedrawWindows()
{
    grafy_->KresliPosledniVse();
}

void Console::RunEnded()
{
    instructor_->RunEnded();
    RefreshNow();
    speedControl_->Refresh();
    question_->Keep(); // nothing left to ask about
    // exchange clears lessonRun_ and tests its old value, so the lesson is dropped only after a
    // run that used it.
    if (std::exchange(lessonRun_, false))
        ChooseLesson(std::nullopt); // a lesson lasts one run
    emit runEnded();
    if (closeAfterRun_)
        QTimer::singleShot(0, this, [this] { window()->close(); });
}

void Console::ShowMessage(const std::string& text, int colour, std::uint16_t)
{
    panel_->ShowMessage(QString::fromStdString(text), colour);
}

void Console::ShowBubble(const std::string& text, int colour, int x, int y)
{
    // When steps are still queued, the bubble waits its turn, so it appears after the sounds
    // queued before it.
    if (MessagesIdle())
        ShowBubbleNow(QString::fromStdString(text), colour, x, y);
    else
        messageSteps_.push_back({MessageStep::Kind::ShowBubble, QString::fromStdString(text), colour, x, y, {}});
}

void Console::HideBubble()
{
    if (MessagesIdle())
        bubble_->hide();
    else
        messageSteps_.push_back({MessageStep::Kind::HideBubble, {}, 0, 0, 0, {}});
}

void Console::Speak(std::uint8_t jazyk, std::uint16_t id)
{
    // Each sound file of the message is queued as its own step, played one after another.
    for (const std::filesystem::path& path : SoundsOfMessage(sim_.SoundDirectory(), jazyk, id))
        PlaySound(path.string());
}

void Console::PlaySound(const std::string& path)
{
    messageSteps_.push_back({MessageStep::Kind::Sound, {}, 0, 0, 0, path});
    // A sound already playing will continue the queue from its completion callback, so a new one
    // starts playback only when idle.
    if (!soundPlaying_)
        PlayNextMessageStep();
}

void Console::ShowBubbleNow(const QString& text, int colour, int x, int y)
{
    bubble_->SetMessage(text, colour);
    bubble_->move(x, y);
    bubble_->raise(); // above the panel from its first paint
    bubble_->show();
}

// Works through queued steps until a sound starts; that sound's completion callback resumes the
// queue. For a queue of sound A, bubble, sound B: A plays with the run held; when A ends the
// bubble shows and B plays; when B ends the queue is empty and the run is released.
void Console::PlayNextMessageStep()
{
    while (!messageSteps_.empty()) {
        // The step is copied before pop_front destroys the queued one.
        const MessageStep step = messageSteps_.front();
        messageSteps_.pop_front();
        switch (step.kind) {
        case MessageStep::Kind::ShowBubble:
            ShowBubbleNow(step.text, step.colour, step.x, step.y);
            break;
        case MessageStep::Kind::HideBubble:
            bubble_->hide();
            break;
        case MessageStep::Kind::Sound:
            if (zvuk_->Play(step.path, [this] {
                    soundPlaying_ = false;
                    PlayNextMessageStep();
                })) {
                // The run is held once for the whole sequence of sounds, not once per sound.
                soundPlaying_ = true;
                if (!holdingRun_) {
                    holdingRun_ = true;
                    driver_->Hold();
                }
                return;
            }
            // A sound that Play does not start is skipped and the next step follows at once.
            break;
        }
    }
    // With the queue empty, the hold taken for the sounds is released so the run goes on.
    if (holdingRun_) {
        holdingRun_ = false;
        driver_->Release();
    }
}

void Console::RestartInactivityTimer()
{
    // Restarts the kiosk's inactivity timer, as RestartInactivity does.
    RestartInactivity();
}

} // namespace jaderna

// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/instructor/Instructor.h"

#include "core/FormatSimTime.h"
#include "core/Simulator.h"
#include "core/SituationFile.h"
#include "core/jestring.h"
#include "ui/host/Console.h"
#include "ui/instructor/SituationDialogs.h"
#include "ui/start/je_start.h"
#include "ui/panel/je_tool.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <ctime>
#include <fstream>

namespace jaderna {

namespace fs = std::filesystem;

namespace {


constexpr std::uint32_t kRefreshMs = 40; // at most 25 refreshes a wall second
constexpr Real kRewindStep = 60;    // s of simulated time per Ctrl+Left

// Texts (ids of the string table).
constexpr int kIdUlozeno = 1010;
constexpr int kIdNeulozeno = 1011;
constexpr int kIdNeniBeh = 1012;
constexpr int kIdNenacteno = 1013;
constexpr int kIdNelzeZpet = 1014;
constexpr int kIdLogChyba = 1015;
constexpr int kIdCsvUlozeno = 1016;
constexpr int kIdCsvChyba = 1017;
constexpr int kIdRychlost = 1018;
constexpr int kIdBezi = 1020;
constexpr int kIdPauza = 1021;
constexpr int kIdStoji = 1022;
constexpr int kIdNejrychleji = 1025;
constexpr int kIdUlozitJako = 1031;
constexpr int kIdFiltr = 1048;
constexpr int kIdSlozkaChyba = 1049;

// The virtual key codes of the instructor's keys.
constexpr std::uint16_t kKlLeft = 37;
constexpr std::uint16_t kKlMinus = 189, kKlPlus = 187;       // the main block's - and =
constexpr std::uint16_t kKlNumMinus = 109, kKlNumPlus = 107; // the keypad's

std::tm Ted()
{
    const std::time_t t = std::time(nullptr);
    std::tm now{};
    ::localtime_r(&t, &now);
    return now;
}

std::string JazykKod(std::uint8_t jazyk)
{
    constexpr const char* kKody[] = {"cs", "en", "de"};
    // Languages past 2 fall back to "cs", matching the Czech default of LocaleOfLanguage.
    return kKody[jazyk < 3 ? jazyk : 0];
}

// A file name not yet taken: `stem` + suffix, or with "-2", "-3", ...
fs::path Volne(const fs::path& folder, const std::string& stem, const std::string& suffix)
{
    // Errors from exists are kept in ec, and exists then reports false, so an unreadable folder
    // ends the loop with the current candidate; with stem.situation and stem-2.situation taken the
    // result is stem-3.situation.
    std::error_code ec;
    fs::path p = folder / (stem + suffix);
    for (int n = 2; fs::exists(p, ec); ++n)
        p = folder / (stem + "-" + std::to_string(n) + suffix);
    return p;
}

} // namespace

Instructor::Instructor(Console& console)
    : QObject(&console), console_(console), sim_(console.Sim()), table_(AllColumns()),
      situations_(SlozkaSituaci())
{
    // Every command posted reaches CommandPosted and so the log; the destructor unregisters so the
    // simulator keeps no pointer to a destroyed instructor.
    sim_.SetCommandRecorder(this);
    // A failure of the log becomes an error on the panel's message line, the reason in place of
    // %s.
    log_.SetFailureReport([this](const std::string& reason) {
        Message(kIdLogChyba, QString::fromStdString(reason), true);
    });
    sinceRefresh_.start();
}

Instructor::~Instructor()
{
    sim_.SetCommandRecorder(nullptr);
}

QString Instructor::Text(int id) const
{
    return QString::fromStdString(sim_.LangStr(id));
}

void Instructor::Message(int id, const QString& argument, bool error)
{
    QString text = Text(id);
    // Every %s in the text is replaced by the argument; a text without %s shows the argument
    // nowhere.
    text.replace(QStringLiteral("%s"), argument);
    console_.Panel().ShowMessage(text, error ? kBarvaChyba : kBarvaZprava);
}

QWidget* Instructor::DialogParent() const
{
    return &console_;
}

// ---- speed

void Instructor::SetSpeed(Speed speed)
{
    // Speeds above 8x are capped to 8x while a slave is active; the cap applies before the
    // simulator or the driver see the speed.
    if (FasterThan8(speed) && !FasterThan8Allowed())
        speed = Speed::X8;
    sim_.SetSpeed(speed);
    // A speed whose period is 0 runs unpaced, so the driver skips its pacing sleeps; every other
    // speed is paced.
    console_.Driver().SetPaced(SpeedOf(speed).periodMs != 0);
    Message(kIdRychlost, SpeedText(speed), false);
    emit speedChanged();
}

void Instructor::StepSpeed(int direction)
{
    SetSpeed(jaderna::StepSpeed(sim_.GetSpeed(), direction, FasterThan8Allowed()));
}

Speed Instructor::CurrentSpeed() const
{
    return sim_.GetSpeed();
}

bool Instructor::FasterThan8Allowed() const
{
    return !sim_.SlaveAktivni;
}

bool Instructor::RefreshDue()
{
    // Speeds whose period is at least 40 ms refresh at every step, since their steps already come
    // at most 25 times a second; faster speeds refresh only once 40 ms of wall time have passed,
    // and only a refresh that happens restarts the clock.
    if (SpeedOf(sim_.GetSpeed()).periodMs >= kRefreshMs)
        return true;
    if (sinceRefresh_.elapsed() < kRefreshMs)
        return false;
    sinceRefresh_.restart();
    return true;
}

void Instructor::RunStateChanged()
{
    // If a slave became active while the speed was above 8x, the speed drops back to 8x, with its
    // message and signal.
    if (FasterThan8(sim_.GetSpeed()) && !FasterThan8Allowed())
        SetSpeed(Speed::X8);
}

QString Instructor::RunStateText() const
{
    // As the panel's buttons show it: from the run flags.
    if (sim_.KonecSimulace)
        return Text(kIdStoji);
    return Text(sim_.Pauza ? kIdPauza : kIdBezi);
}

QString Instructor::SpeedText(Speed speed) const
{
    // Max takes its text from the string table; every other speed shows its row's label, read as
    // UTF-8.
    if (speed == Speed::Max)
        return Text(kIdNejrychleji);
    return QString::fromUtf8(SpeedOf(speed).shown.data(), static_cast<int>(SpeedOf(speed).shown.size()));
}

// ---- keys

bool Instructor::HandleKey(std::uint16_t key, bool ctrl)
{
    // Only Ctrl combinations are the instructor's; plain keys return false and go on to the
    // ordinary dispatch.
    if (!ctrl)
        return false;
    // A speed row with a key selects that speed directly, rows with '\0' have none; the rows are
    // checked before the fixed keys below, so a row's key would shadow them.
    for (const SpeedRow& r : kSpeeds) {
        if (r.key != '\0' && static_cast<std::uint16_t>(r.key) == key) {
            SetSpeed(r.speed);
            return true;
        }
    }
    // The main block's and the keypad's minus and plus both step the speed: Ctrl+= or Ctrl+keypad
    // + goes one speed up.
    switch (key) {
    case kKlMinus:
    case kKlNumMinus: StepSpeed(-1); return true;
    case kKlPlus:
    case kKlNumPlus: StepSpeed(+1); return true;
    case 'S': SaveNow(); return true;
    case 'O': OpenDialog(); return true;
    case 'E': ExportCsv(); return true;
    case kKlLeft: RewindMinute(); return true;
    default: return false;
    }
}

// ---- situations

void Instructor::SaveNow()
{
    // Saving needs a run going; otherwise an error line and nothing is written.
    if (!sim_.RunActive()) {
        Message(kIdNeniBeh, {}, true);
        return;
    }
    const Situation s = sim_.GetSituation();
    // PripravSlozku gives an error text, empty when the folder is ready.
    const std::string chyba = PripravSlozku(situations_);
    if (!chyba.empty()) {
        Message(kIdNeulozeno, QString::fromStdString(chyba), true);
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    // Each ':' of the formatted simulated time becomes '-' so the file name holds no colons; the
    // name joins wall date and time with that simulated time.
    std::string cas = FormatSimTime(s.CasSimulace, false);
    std::replace(cas.begin(), cas.end(), ':', '-');
    // Two saves in the same wall second at the same simulated time get "-2", "-3", ... from Volne
    // instead of overwriting.
    const fs::path path = Volne(situations_.folder,
                                now.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")).toStdString() + "_sim-" + cas,
                                ".situation");
    try {
        WriteSituationFile(path, s, sim_.host().DateTimeText());
    } catch (const SituationFileError& e) {
        Message(kIdNeulozeno, QString::fromStdString(e.what()), true);
        return;
    }
    Message(kIdUlozeno, QString::fromStdString(path.filename().string()), false);
}

void Instructor::SaveAs()
{
    if (!sim_.RunActive()) {
        Message(kIdNeniBeh, {}, true);
        return;
    }
    // The situation is taken when Save As is chosen and captured by value in the handler, so the
    // run going on while the dialog is open does not change what is written.
    const Situation s = sim_.GetSituation();
    (void)PripravSlozku(situations_);
    auto* d = new QFileDialog(DialogParent(), Text(kIdUlozitJako),
                              QString::fromStdString(situations_.folder.string()), Text(kIdFiltr));
    d->setObjectName(QStringLiteral("SaveSituationDialog"));
    // Qt's own dialog rather than the system's, so its texts follow the Qt translation QtLanguage
    // installs.
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setDefaultSuffix(QStringLiteral("situation"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    connect(d, &QFileDialog::fileSelected, this, [this, s](const QString& file) {
        try {
            WriteSituationFile(fs::path(file.toStdString()), s, sim_.host().DateTimeText());
        } catch (const SituationFileError& e) {
            Message(kIdNeulozeno, QString::fromStdString(e.what()), true);
            return;
        }
        Message(kIdUlozeno, QFileInfo(file).fileName(), false);
    });
    d->open(); // window-modal, without an event loop of its own
}

void Instructor::OpenDialog()
{
    auto* d = new OpenSituationDialog(sim_, situations_.folder, DialogParent());
    connect(d, &OpenSituationDialog::chosen, this, [this](const QString& path) { Load(path); });
    d->open();
}

bool Instructor::Load(const QString& path)
{
    std::optional<Situation> s;
    try {
        s = ReadSituationFile(fs::path(path.toStdString()), sim_.GetSituation());
    } catch (const SituationFileError& e) {
        // A read error shows a self-deleting warning box and returns false without touching the
        // run.
        auto* box = new QMessageBox(QMessageBox::Warning, Text(kIdNenacteno), QString::fromStdString(e.what()),
                                    QMessageBox::Ok, DialogParent());
        box->setObjectName(QStringLiteral("LoadErrorBox"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return false;
    }
    if (sim_.RunActive()) {
        // The run going ends with its end lines; the new one starts after.
        pendingStart_ = *s;
        // The log records the end as "load", and RunEnded starts pendingStart_ once the stop has
        // completed.
        endWay_ = "load";
        console_.Panel().btnStopClick(true);
        return true;
    }
    StartFrom(*s);
    return true;
}

void Instructor::StartFrom(const Situation& s)
{
    // Loading from the start screen first brings up the panel and the scheme.
    if (!console_.Panel().isVisible())
        console_.EnterSimulator();
    sim_.StartFrom(s);
    console_.Panel().ShowRunState();
}

// ---- going back

void Instructor::RewindMinute()
{
    const RewindRing& ring = sim_.Rewind();
    // Going back needs a run that is neither stopped nor stopping and at least one point kept in
    // the ring.
    if (sim_.GetRunState() == Simulator::RunState::Stopped ||
        sim_.GetRunState() == Simulator::RunState::Stopping || ring.Size() == 0) {
        Message(kIdNelzeZpet, {}, true);
        return;
    }
    // One minute back, clamped to the oldest point kept: at 100 s with the oldest point at 70 s
    // the target is 70 s, not 40 s.
    Real t = sim_.CasSimulace - kRewindStep;
    const Real oldest = ring.At(0).CasSimulace;
    if (t < oldest)
        t = oldest;
    RewindTo(t);
}

void Instructor::ShowTimeline()
{
    // Only one timeline at a time: an open one is closed before the new one is made.
    if (timeline_)
        timeline_->close();
    auto* d = new TimelineDialog(sim_, DialogParent());
    timeline_ = d;
    connect(d, &TimelineDialog::chosen, this, [this](Real t) { RewindTo(t); });
    d->show();
}

bool Instructor::RewindTo(Real t)
{
    // Taken before rewinding, so the closed log ends at the time the run had reached, not at the
    // earlier time it returns to.
    const Real endAt = sim_.LastControlTime();
    // The time actually reached, or nothing when the run cannot go back; then nothing else
    // changes.
    const std::optional<Real> back = sim_.RewindTo(t);
    if (!back) {
        Message(kIdNelzeZpet, {}, true);
        return false;
    }
    // The log closes with reason "rewind" and a new one begins from the rewound situation; the
    // table drops rows after the reached time and gets a row for it.
    if (log_.IsOpen())
        log_.End(endAt, "rewind");
    table_.CutBack(*back);
    table_.Row(sim_);
    console_.RunWentBack();
    const Situation s = sim_.GetSituation();
    BeginLog(&s);
    console_.RefreshNow();
    return true;
}

// ---- the run's records

void Instructor::BeginLog(const Situation* from)
{
    // Logs are written only once a log folder is set; without one nothing is begun.
    if (!logFolder_)
        return;
    log_.Begin(*logFolder_, Ted(), JazykKod(sim_.Jazyk), from, sim_.host().DateTimeText());
}

void Instructor::EndLog(const char* way)
{
    log_.End(sim_.LastControlTime(), way);
}

void Instructor::CommandPosted(Real time, std::uint16_t code, std::uint8_t priority)
{
    log_.Record(time, code, priority);
}

void Instructor::RunStarted()
{
    // A new run starts with no end reason recorded and the table holding just its first row.
    endWay_ = nullptr;
    table_.Clear();
    table_.Row(sim_);
    // A run from a situation logs that situation as its start; an ordinary run logs none.
    if (sim_.RunFromSituation()) {
        const Situation s = sim_.GetSituation();
        BeginLog(&s);
    } else {
        BeginLog(nullptr);
    }
}

void Instructor::DisplayStep()
{
    table_.Row(sim_);
}

void Instructor::RunEnded()
{
    // A reason set beforehand (such as "load") wins; otherwise it comes from how the simulator
    // ended the run, an ordinary end counting as "closed" while the application terminates.
    const char* way = endWay_;
    if (!way) {
        switch (sim_.LastRunEnd()) {
        case Simulator::RunEnd::LimitD: way = "limit-d"; break;
        case Simulator::RunEnd::Failure: way = "failure"; break;
        default: way = sim_.host().Terminating() ? "closed" : "stopped"; break;
        }
    }
    EndLog(way);
    endWay_ = nullptr;
    if (pendingStart_) {
        // After the end steps of the run that ended are all done.
        QTimer::singleShot(0, this, [this] {
            if (!pendingStart_ || sim_.RunActive())
                return;
            const Situation s = *pendingStart_;
            pendingStart_.reset();
            StartFrom(s);
        });
    }
}

void Instructor::ExportCsv()
{
    // Without any row in the table there is nothing to export.
    if (table_.Rows() == 0) {
        Message(kIdNeniBeh, {}, true);
        return;
    }
    fs::path folder;
    std::string stem;
    // The CSV sits beside the current or last log with the same base name; without a log it goes
    // to the log folder under a fresh run name; without either, an error.
    if (log_.IsOpen() || !log_.Path().empty()) {
        folder = log_.Path().parent_path();
        stem = log_.Base().filename().string();
    } else if (logFolder_) {
        folder = *logFolder_;
        stem = RunBaseName(Ted());
    } else {
        Message(kIdCsvChyba, Text(kIdSlozkaChyba), true);
        return;
    }
    const fs::path path = folder / (stem + ".csv");
    // Written to a .tmp file and then renamed to the target, so a failed write never leaves a
    // partial CSV under the real name; each failure removes the temporary file.
    const fs::path temp = folder / (stem + ".csv.tmp");
    const std::string text = table_.Text();
    {
        std::ofstream out(temp, std::ios::out | std::ios::trunc | std::ios::binary);
        out << text;
        out.close();
        std::error_code ec;
        // The stream's state after close reports write and close failures alike.
        if (!out) {
            fs::remove(temp, ec);
            Message(kIdCsvChyba, QString::fromStdString(path.string()), true);
            return;
        }
        fs::rename(temp, path, ec);
        if (ec) {
            fs::remove(temp, ec);
            Message(kIdCsvChyba, QString::fromStdString(path.string()), true);
            return;
        }
    }
    Message(kIdCsvUlozeno, QString::fromStdString(path.filename().string()), false);
}

} // namespace jaderna

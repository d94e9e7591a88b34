// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// Keyboard control through the whole console: real key events sent to the
// scheme or the control panel pass the console's key routing and reach the
// keyboard dispatcher. Keys act by position (X11 key codes on Linux), so a
// Czech layout and the keypad without NumLock act as a US keyboard with
// NumLock; without key codes, Qt's key decides.

#include "ConsoleFixture.h"

#include "ui/protocol/JeLogForm.h"
#include "ui/graphs/Graf_f.h"
#include "ui/widgets/LED.h"
#include "ui/scheme/fposoto.h"
#include "ui/start/je_start.h"
#include "ui/panel/je_tool.h"

#include <QtTest>

#include <functional>
#include <utility>
#include <vector>

using namespace jaderna;
using jaderna::test::ConsoleFixture;

namespace {

// One key press: Qt's key, modifiers, the X11 key code (0: none, as from
// QTest::keyClick), the character, and the window it is pressed in.
struct Stisk {
    int key;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    quint32 scan = 0;
    QString text;
    bool doPanelu = false;
};

Stisk Us(int key, quint32 scan, QString text = {}) { return {key, Qt::NoModifier, scan, std::move(text)}; }
Stisk Kp(int key, quint32 scan) { return {key, Qt::KeypadModifier, scan, {}}; }
// A key of the Czech layout: its character on the key at `scan`.
Stisk Cz(QChar c, quint32 scan) { return {c.toUpper().unicode(), Qt::NoModifier, scan, QString(c)}; }
// QTest::keyClick: no key codes of the keyboard.
Stisk Klik(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { return {key, mods, 0, {}}; }

void Posli(ConsoleFixture& f, const Stisk& s)
{
    // The conditional needs one pointer type for both branches, so the panel is cast to QWidget*.
    // Only the Ctrl+B panel row sets doPanelu; every other key goes to the scheme.
    QWidget* cil = s.doPanelu ? static_cast<QWidget*>(&f.console->Panel()) : &f.console->Schema();
    // A key with no key code and no text is a Klik row, so it goes through QTest::keyClick. Us
    // keys with a code but no text, such as the F keys, still take the hand-built path below.
    if (s.scan == 0 && s.text.isEmpty()) {
        QTest::keyClick(cil, static_cast<Qt::Key>(s.key), s.mods);
        return;
    }
    // The key code is passed as the native scan code, with native virtual key and native modifiers
    // both 0. This lets the dispatcher act on key position. A release follows each press, so every
    // Stisk is one whole click.
    QKeyEvent press(QEvent::KeyPress, s.key, s.mods, s.scan, 0, 0, s.text);
    QApplication::sendEvent(cil, &press);
    QKeyEvent release(QEvent::KeyRelease, s.key, s.mods, s.scan, 0, 0, s.text);
    QApplication::sendEvent(cil, &release);
}

// X11 key codes.
constexpr quint32 kEsc = 9, kF1 = 67, kF11 = 95, kF12 = 96;
// Letter keys used to select control groups, pick turbine modes and press Ctrl+B.
constexpr quint32 kQ = 24, kW = 25, kR = 27, kT = 28, kP = 33, kH = 43, kZ = 52, kX = 53, kV = 55, kB = 56;
// The two digit-row keys are shared by the US rows ("0", "9") and the Czech rows ("é", "í"). Both
// layouts must post the same rod commands from them.
constexpr quint32 k0 = 19, k9 = 18;
// The same keypad codes serve the NumLock-on rows (Qt keys 0–9) and the NumLock-off row (Insert,
// End, arrows and so on). That row therefore expects its events in keypad order.
constexpr quint32 kKp0 = 90, kKp1 = 87, kKp2 = 88, kKp3 = 89, kKp4 = 83, kKp5 = 84, kKp6 = 85;
constexpr quint32 kKp7 = 79, kKp8 = 80, kKp9 = 81, kKpPlus = 86, kKpMinus = 82, kKpDeleno = 106;
// Punctuation key positions shared by the US row and the Czech-layout row. Both rows expect the
// same six valve and breaker events.
constexpr quint32 kStrednik = 47, kApostrof = 48, kCarka = 59, kTecka = 60, kHranataL = 34, kHranataP = 35;

// F1 to F10 have consecutive codes: n=4 gives Qt::Key_F4 and code kF1+3 = 70. F11 and F12 do not
// follow on (kF1+10 would be 77, not 95), so they are taken from their own constants.
Stisk F(int n) // F1 .. F12
{
    return Us(Qt::Key_F1 + n - 1, n <= 10 ? kF1 + static_cast<quint32>(n) - 1 : (n == 11 ? kF11 : kF12));
}

using Udalosti = std::vector<std::pair<int, int>>; // code, priority

// One test case: a name, keys sent in order, and the expected calendar contents. It also holds
// optional setup and checks around the keys.
struct Radek {
    const char* nazev;
    std::vector<Stisk> klavesy;
    // Compared as a whole with the calendar, so an extra, missing or reordered event fails the
    // row. An empty list means the keys must post nothing.
    Udalosti udalosti;                               // posted, in the calendar's order
    std::function<void(ConsoleFixture&)> pred = {};  // before the keys
    std::function<void(ConsoleFixture&)> po = {};    // checks after them
    // When set, keys() waits for the run to end instead of comparing the calendar, since the run
    // consumes its own events. pred must then arrange a stop.
    bool beh = false;                                // a run goes: the calendar is its own
};

// Asks which widget lies at console point (400, 300). The window counts as on top if that widget
// is the window itself or any of its descendants.
bool NaVrchu(ConsoleFixture& f, const QWidget* okno)
{
    const QWidget* w = f.console->childAt(400, 300);
    return w && (w == okno || okno->isAncestorOf(w));
}

// Any recorded link message with the same type and parameter counts. Neither order nor number of
// occurrences is checked.
bool Poslano(ConsoleFixture& f, int typ, int parametr)
{
    for (const auto& [t, p] : f.link.messages)
        if (t == typ && p == parametr)
            return true;
    return false;
}

// The scheme and the panel scroll together, so both must report the same position.
void Rolovani(ConsoleFixture& f, int pozice)
{
    QCOMPARE(f.console->Schema().ScrollPosition(), pozice);
    QCOMPARE(f.console->Panel().ScrollPosition(), pozice);
}

// The table is a function-local static, built once. keys_data and keys both index it by position,
// so a row's index is its place in this list.
const std::vector<Radek>& Tabulka()
{
    static const std::vector<Radek> radky = {
        // ---- run control and views
        {"Esc ends the work", {Us(Qt::Key_Escape, kEsc, "\x1b")}, {}, {},
         [](ConsoleFixture& f) {
             // Esc returns to the start form, hides the panel and sends link message (1, 0).
             QVERIFY(f.console->StartForm().isVisible());
             QVERIFY(!f.console->Panel().isVisible());
             QVERIFY(Poslano(f, 1, 0));
         }},
        {"F1 starts a run", {F(1)}, {},
         [](ConsoleFixture& f) { f.At(2, [&f] { f.sim->Stop(); }); },
         [](ConsoleFixture& f) {
             // Model steps taken and simulation time of at least 2 s show that F1 really started
             // the run.
             QVERIFY(f.sim->ModelSteps() > 0);
             QVERIFY(f.sim->CasSimulace >= 2);
         }, true},
        {"F2 pauses", {F(2)}, {}, {},
         [](ConsoleFixture& f) {
             // Pausing sets Pauza and sends link message (6, 0); resuming sends (7, 0).
             QVERIFY(f.sim->Pauza);
             QVERIFY(Poslano(f, 6, 0));
         }},
        {"F2 twice resumes", {F(2), F(2)}, {}, {},
         [](ConsoleFixture& f) {
             QVERIFY(!f.sim->Pauza);
             QVERIFY(Poslano(f, 7, 0));
         }},
        {"F3 stops the run", {F(1)}, {},
         [](ConsoleFixture& f) {
             // F3 is sent from inside the run at 1 s. The stop at 30 s is only a backstop: the
             // check CasSimulace < 3 proves the run ended through F3 and not through it.
             f.At(1, [&f] { Posli(f, F(3)); });
             f.At(30, [&f] { f.sim->Stop(); });
         },
         [](ConsoleFixture& f) {
             QVERIFY(!f.sim->RunActive());
             QVERIFY(f.sim->CasSimulace < 3);
         }, true},
        {"F4 shows graph window 1", {F(4)}, {}, {},
         [](ConsoleFixture& f) { QVERIFY(NaVrchu(f, f.console->Grafy().Okno(1))); }},
        {"F4 five times comes back to window 1", {F(4), F(4), F(4), F(4), F(4)}, {}, {},
         [](ConsoleFixture& f) {
             // Five F4 presses wrap round to graph window 1, which must then also be the widget on
             // top.
             QCOMPARE(f.sim->AktivniGraf, 1);
             QVERIFY(NaVrchu(f, f.console->Grafy().Okno(1)));
         }},
        {"F6 shows the scheme", {F(6)}, {},
         [](ConsoleFixture& f) { f.console->ShowNextGraph(); },
         [](ConsoleFixture& f) { QVERIFY(NaVrchu(f, &f.console->Schema())); }},
        {"X shows the last run's protocol when no run goes", {Us(Qt::Key_X, kX, "x")}, {}, {},
         [](ConsoleFixture& f) { QVERIFY(f.console->Log().isVisible()); }},
        {"X asks for the protocol during a run: it shows at the next control step",
         {Us(Qt::Key_X, kX, "x")}, {},
         [](ConsoleFixture& f) {
             // pred starts the run itself, so the X key, sent after pred, arrives while the run
             // goes. The protocol must still be hidden at that moment and visible 2 s of
             // simulation time later, when the scheduled check also stops the run.
             f.sim->Start();
             QVERIFY(!f.console->Log().isVisible());
             f.At(f.sim->CasSimulace + 2, [&f] {
                 QVERIFY(f.console->Log().isVisible());
                 f.sim->Stop();
             });
         },
         {}, true},
        {"F5 link message", {F(5)}, {}, {}, [](ConsoleFixture& f) { QVERIFY(Poslano(f, 5, 102)); }},
        {"F7 link message", {F(7)}, {}, {}, [](ConsoleFixture& f) { QVERIFY(Poslano(f, 5, 103)); }},
        {"F11 link message", {F(11)}, {}, {}, [](ConsoleFixture& f) { QVERIFY(Poslano(f, 5, 100)); }},
        {"F12 link message", {F(12)}, {}, {}, [](ConsoleFixture& f) { QVERIFY(Poslano(f, 5, 101)); }},
        {"F9 at 10 does not move", {F(9)}, {},
         [](ConsoleFixture& f) { f.console->ScrollScheme(10); },
         [](ConsoleFixture& f) { Rolovani(f, 10); }},
        {"F9 at 16 goes to 0", {F(9)}, {},
         [](ConsoleFixture& f) { f.console->ScrollScheme(16); },
         [](ConsoleFixture& f) { Rolovani(f, 0); }},
        {"F10 adds 16", {F(10), F(10)}, {},
         [](ConsoleFixture& f) { f.console->ScrollScheme(100); },
         [](ConsoleFixture& f) { Rolovani(f, 132); }},

        // ---- commands straight away
        {"0 rods down", {Us(Qt::Key_0, k0, "0")}, {{1006, 128}}},
        {"keypad 0 rods down", {Kp(Qt::Key_0, kKp0)}, {{1006, 128}}},
        {"9 rods up", {Us(Qt::Key_9, k9, "9")}, {{1005, 128}}},
        {"keypad 9 rods up", {Kp(Qt::Key_9, kKp9)}, {{1005, 128}}},
        {"P W Z turbine modes", {Us(Qt::Key_P, kP, "p"), Us(Qt::Key_W, kW, "w"), Us(Qt::Key_Z, kZ, "z")},
         {{1012, 128}, {1011, 128}, {1010, 128}}},
        {"keypad 1 2 3 limit-system buttons", {Kp(Qt::Key_1, kKp1), Kp(Qt::Key_2, kKp2), Kp(Qt::Key_3, kKp3)},
         {{1073, 32}, {1072, 48}, {1070, 64}}},
        {"keypad 5 6 7 8 reactor modes",
         {Kp(Qt::Key_5, kKp5), Kp(Qt::Key_6, kKp6), Kp(Qt::Key_7, kKp7), Kp(Qt::Key_8, kKp8)},
         {{1000, 128}, {1002, 128}, {1003, 128}, {1004, 128}}},
        {"keypad 4 and * do nothing", {Kp(Qt::Key_4, kKp4), Kp(Qt::Key_Asterisk, 63)}, {}},
        {"; ' , . [ ] turbine valves and breaker",
         {Us(Qt::Key_Semicolon, kStrednik, ";"), Us(Qt::Key_Apostrophe, kApostrof, "'"),
          Us(Qt::Key_Comma, kCarka, ","), Us(Qt::Key_Period, kTecka, "."),
          Us(Qt::Key_BracketLeft, kHranataL, "["), Us(Qt::Key_BracketRight, kHranataP, "]")},
         {{2111, 128}, {2110, 128}, {2071, 128}, {2070, 128}, {2121, 128}, {2120, 128}}},
        {"the same keys of the Czech layout",
         {Cz(u'ů', kStrednik), Cz(u'§', kApostrof), Cz(u',', kCarka), Cz(u'.', kTecka), Cz(u'ú', kHranataL),
          Cz(u')', kHranataP)},
         {{2111, 128}, {2110, 128}, {2071, 128}, {2070, 128}, {2121, 128}, {2120, 128}}},
        {"Czech digit row: é and í", {Cz(u'é', k0), Cz(u'í', k9)}, {{1006, 128}, {1005, 128}}},
        {"keypad without NumLock",
         {Kp(Qt::Key_Insert, kKp0), Kp(Qt::Key_End, kKp1), Kp(Qt::Key_Down, kKp2), Kp(Qt::Key_PageDown, kKp3),
          Kp(Qt::Key_Left, kKp4), Kp(Qt::Key_Clear, kKp5), Kp(Qt::Key_Right, kKp6), Kp(Qt::Key_Home, kKp7),
          Kp(Qt::Key_Up, kKp8), Kp(Qt::Key_PageUp, kKp9)},
         {{1073, 32}, {1072, 48}, {1070, 64}, {1006, 128}, {1000, 128}, {1002, 128}, {1003, 128},
          {1004, 128}, {1005, 128}}},

        // ---- control groups and the keypad
        {"keypad + before any letter: primary make-up up", {Kp(Qt::Key_Plus, kKpPlus)}, {{1052, 128}}},
        {"Q then keypad + and -", {Us(Qt::Key_Q, kQ, "q"), Kp(Qt::Key_Plus, kKpPlus), Kp(Qt::Key_Minus, kKpMinus)},
         {{1052, 128}, {1053, 128}}},
        {"Q then keypad / twice", {Us(Qt::Key_Q, kQ, "q"), Kp(Qt::Key_Slash, kKpDeleno), Kp(Qt::Key_Slash, kKpDeleno)},
         {{1051, 128}, {1050, 128}}},
        {"H then keypad / does nothing", {Us(Qt::Key_H, kH, "h"), Kp(Qt::Key_Slash, kKpDeleno)}, {}},
        {"H then keypad + and -", {Us(Qt::Key_H, kH, "h"), Kp(Qt::Key_Plus, kKpPlus), Kp(Qt::Key_Minus, kKpMinus)},
         {{1020, 128}, {1021, 128}}},
        {"R then keypad +", {Us(Qt::Key_R, kR, "r"), Kp(Qt::Key_Plus, kKpPlus)}, {{1032, 128}}},
        {"T then keypad -", {Us(Qt::Key_T, kT, "t"), Kp(Qt::Key_Minus, kKpMinus)}, {{3011, 128}}},
        {"H places the LED at its group", {Us(Qt::Key_H, kH, "h")}, {},
         [](ConsoleFixture& f) { f.console->ScrollScheme(100); },
         [](ConsoleFixture& f) {
             // H makes group 5 both the active and the previous group.
             QCOMPARE(f.sim->AktivniSkupina, 5);
             QCOMPARE(f.sim->PredchoziSkupina, 5);
             // The LED stands at the group's picture position less the scroll.
             const TformPOSOTO& schema = f.console->Schema();
             // The scheme was scrolled to 100 in pred, so the LED's expected x is the picture
             // position 354 minus 100. Any one LED at (254, 327) passes.
             bool naMiste = false;
             for (const TLED* led : schema.findChildren<TLED*>())
                 naMiste = naMiste || led->mapTo(&schema, QPoint(0, 0)) == QPoint(354 - 100, 327);
             QVERIFY(naMiste);
         }},
        {"V selects nothing", {Us(Qt::Key_V, kV, "v"), Kp(Qt::Key_Plus, kKpPlus)}, {{1052, 128}},
         {}, [](ConsoleFixture& f) { QCOMPARE(f.sim->AktivniSkupina, 1); }},
        {"arrows, Enter and Space do nothing",
         {Us(Qt::Key_Left, 113), Us(Qt::Key_Up, 111), Us(Qt::Key_Right, 114), Us(Qt::Key_Down, 116),
          Us(Qt::Key_Return, 36, "\r"), Us(Qt::Key_Space, 65, " ")},
         {}, {},
         [](ConsoleFixture& f) {
             // Arrows, Return and Space leave group 1 selected and leave the panel shown; Return
             // does not reach the start screen.
             QCOMPARE(f.sim->AktivniSkupina, 1);
             QVERIFY(f.console->Panel().isVisible()); // Enter is not the start screen's here
         }},

        // ---- without key codes (QTest::keyClick): Qt's key decides
        {"keyClick keypad +", {Klik(Qt::Key_Plus, Qt::KeypadModifier)}, {{1052, 128}}},
        {"keyClick keypad Insert (NumLock off)", {Klik(Qt::Key_Insert, Qt::KeypadModifier)}, {{1006, 128}}},
        {"keyClick H then keypad -", {Klik(Qt::Key_H), Klik(Qt::Key_Minus, Qt::KeypadModifier)}, {{1021, 128}}},
        {"keyClick ; and ]", {Klik(Qt::Key_Semicolon), Klik(Qt::Key_BracketRight)}, {{2111, 128}, {2120, 128}}},
        {"keyClick - (not the keypad) does nothing", {Klik(Qt::Key_Minus)}, {}},
        {"keyClick F5", {Klik(Qt::Key_F5)}, {}, {}, [](ConsoleFixture& f) { QVERIFY(Poslano(f, 5, 102)); }},

        // ---- Ctrl+B
        {"Ctrl+B in the scheme saves the picture", {{Qt::Key_B, Qt::ControlModifier, kB, "\x02"}}, {}, {},
         [](ConsoleFixture& f) {
             // Ctrl+B in the scheme leaves the group as it was and reports the picture file name
             // in the panel message.
             QCOMPARE(f.sim->AktivniSkupina, 1);
             const QString zprava = f.console->Panel().MessageText();
             QVERIFY2(zprava.contains("PRACBMP.BMP"), qPrintable(zprava));
         }},
        {"Ctrl+B in the panel selects the boric-acid group", {{Qt::Key_B, Qt::ControlModifier, kB, "\x02", true}},
         {}, {},
         [](ConsoleFixture& f) {
             // The same chord sent to the panel selects group 6 instead and shows no
             // picture-saving message.
             QCOMPARE(f.sim->AktivniSkupina, 6);
             QVERIFY(!f.console->Panel().MessageText().contains("PRACBMP"));
         }},
    };
    return radky;
}

} // namespace

class TestKlavesy : public QObject {
    Q_OBJECT
private slots:
    // One data row per table entry, named after it and carrying its index.
    void keys_data()
    {
        QTest::addColumn<int>("radek");
        // Each Tabulka() call returns the same static vector, so repeated calls cost nothing.
        for (std::size_t i = 0; i < Tabulka().size(); ++i)
            QTest::newRow(Tabulka()[i].nazev) << static_cast<int>(i);
    }

    void keys()
    {
        QFETCH(int, radek);
        const Radek& r = Tabulka()[static_cast<std::size_t>(radek)];
        // A new fixture per row, so no calendar, messages or scroll state pass from one row to the
        // next.
        ConsoleFixture f;
        // The kiosk mode is needed for the inactivity timer checked below.
        f.console->SetKiosk(true); // the inactivity timeout is the kiosk's
        f.console->show();
        f.console->EnterSimulator();
        // pred runs before the timer is stopped, so anything pred does cannot satisfy the timer
        // check.
        if (r.pred)
            r.pred(f);
        // Stopping the timer first means its being active after the keys can only come from a key
        // restarting it.
        QTimer& neaktivita = f.console->StartForm().TimerActivity();
        neaktivita.stop();

        for (const Stisk& s : r.klavesy)
            Posli(f, s);

        QVERIFY2(neaktivita.isActive(), "every key restarts the inactivity timeout");
        if (r.beh)
            jaderna::test::WaitForRunEnd(*f.console, *f.sim);
        else {
            // The calendar is copied into (code, priority) pairs in index order, matching the form
            // of Radek::udalosti.
            Udalosti posted;
            for (std::size_t i = 0; i < f.sim->EventCalendar.Size(); ++i) {
                const TEvent& e = f.sim->EventCalendar.Udalost(i);
                posted.emplace_back(e.EventCode, e.Priority);
            }
            QCOMPARE(posted, r.udalosti);
        }
        // po runs after the calendar check, or after the run's end for beh rows.
        if (r.po)
            r.po(f);
    }
};

QTEST_MAIN(TestKlavesy)
#include "test_klavesy.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/host/JeCntl.h"

#include "console/Klavesnice.h"
#include "core/Simulator.h"
#include "ui/host/Console.h"
#include "ui/instructor/Instructor.h"
#include "ui/scheme/fposoto.h"
#include "ui/panel/je_tool.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QWidget>

#include <array>
#include <utility>

namespace jaderna {

namespace {

using Par = std::pair<int, std::uint16_t>;

// X11 key codes (the keyboard's positions, as xcb and Wayland report them)
// and the virtual key code of the key at that position on a US keyboard.
constexpr auto kX11 = std::to_array<Par>({
    {9, 27},                                                           // Esc
    {10, 49}, {11, 50}, {12, 51}, {13, 52}, {14, 53},                  // 1..5
    {15, 54}, {16, 55}, {17, 56}, {18, 57}, {19, 48},                  // 6..0
    {20, 189}, {21, 187}, {22, 8}, {23, 9},                            // - = BackSpace Tab
    {24, 'Q'}, {25, 'W'}, {26, 'E'}, {27, 'R'}, {28, 'T'},
    {29, 'Y'}, {30, 'U'}, {31, 'I'}, {32, 'O'}, {33, 'P'},
    {34, 219}, {35, 221}, {36, 13}, {37, 17},                          // [ ] Enter Ctrl
    {38, 'A'}, {39, 'S'}, {40, 'D'}, {41, 'F'}, {42, 'G'},
    {43, 'H'}, {44, 'J'}, {45, 'K'}, {46, 'L'},
    {47, 186}, {48, 222}, {49, 192}, {50, 16}, {51, 220},              // ; ' ` Shift backslash
    {52, 'Z'}, {53, 'X'}, {54, 'C'}, {55, 'V'}, {56, 'B'}, {57, 'N'}, {58, 'M'},
    {59, 188}, {60, 190}, {61, 191}, {62, 16},                         // , . / Shift
    {63, 106}, {64, 18}, {65, 32}, {66, 20},                           // keypad * Alt Space CapsLock
    {67, 112}, {68, 113}, {69, 114}, {70, 115}, {71, 116},             // F1..F5
    {72, 117}, {73, 118}, {74, 119}, {75, 120}, {76, 121},             // F6..F10
    {77, 144}, {78, 145},                                              // NumLock ScrollLock
    {79, 103}, {80, 104}, {81, 105}, {82, 109},                        // keypad 7 8 9 -
    {83, 100}, {84, 101}, {85, 102}, {86, 107},                        // keypad 4 5 6 +
    {87, 97}, {88, 98}, {89, 99}, {90, 96}, {91, 110},                 // keypad 1 2 3 0 ,
    {94, 226}, {95, 122}, {96, 123},                                   // <> F11 F12
    {104, 13}, {105, 17}, {106, 111}, {108, 18},                       // keypad Enter, Ctrl, keypad /, AltGr
    {110, 36}, {111, 38}, {112, 33}, {113, 37}, {114, 39},             // Home Up PgUp Left Right
    {115, 35}, {116, 40}, {117, 34}, {118, 45}, {119, 46},             // End Down PgDn Insert Delete
    {127, 19},                                                         // Pause
});

// Keys of the keypad by Qt's key, NumLock on or off.
constexpr auto kKlavesnicka = std::to_array<Par>({
    {Qt::Key_0, 96}, {Qt::Key_1, 97}, {Qt::Key_2, 98}, {Qt::Key_3, 99}, {Qt::Key_4, 100},
    {Qt::Key_5, 101}, {Qt::Key_6, 102}, {Qt::Key_7, 103}, {Qt::Key_8, 104}, {Qt::Key_9, 105},
    {Qt::Key_Insert, 96}, {Qt::Key_End, 97}, {Qt::Key_Down, 98}, {Qt::Key_PageDown, 99},
    {Qt::Key_Left, 100}, {Qt::Key_Clear, 101}, {Qt::Key_Right, 102}, {Qt::Key_Home, 103},
    {Qt::Key_Up, 104}, {Qt::Key_PageUp, 105},
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107}, {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110}, {Qt::Key_Comma, 110}, {Qt::Key_Delete, 110},
    {Qt::Key_Slash, 111}, {Qt::Key_Enter, 13},
});

// Other keys by Qt's key, for platforms that report no positions: the US
// characters (plain and shifted) and the keys without characters.
constexpr auto kZnaky = std::to_array<Par>({
    {Qt::Key_Escape, 27}, {Qt::Key_Tab, 9}, {Qt::Key_Backtab, 9}, {Qt::Key_Backspace, 8},
    {Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Space, 32},
    {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46}, {Qt::Key_Home, 36}, {Qt::Key_End, 35},
    {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34},
    {Qt::Key_Left, 37}, {Qt::Key_Up, 38}, {Qt::Key_Right, 39}, {Qt::Key_Down, 40},
    {Qt::Key_Shift, 16}, {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},
    {Qt::Key_Exclam, 49}, {Qt::Key_At, 50}, {Qt::Key_NumberSign, 51}, {Qt::Key_Dollar, 52},
    {Qt::Key_Percent, 53}, {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55},
    {Qt::Key_Asterisk, 56}, {Qt::Key_ParenLeft, 57}, {Qt::Key_ParenRight, 48},
    {Qt::Key_Semicolon, 186}, {Qt::Key_Colon, 186}, {Qt::Key_Equal, 187}, {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188}, {Qt::Key_Less, 188}, {Qt::Key_Minus, 189}, {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190}, {Qt::Key_Greater, 190}, {Qt::Key_Slash, 191}, {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192}, {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219}, {Qt::Key_BraceLeft, 219}, {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220}, {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222},
});

// National letters that stand on one US key in the Czech and German layouts
// (the digit row and the keys right of the letter block).
constexpr auto kNarodni = std::to_array<std::pair<char16_t, std::uint16_t>>({
    {u'é', 48}, {u'ě', 50}, {u'š', 51}, {u'č', 52}, {u'ř', 53}, {u'ž', 54}, {u'ý', 55},
    {u'á', 56}, {u'í', 57}, {u'ů', 186}, {u'§', 222}, {u'ú', 219},
    {u'ö', 186}, {u'ä', 222}, {u'ü', 219}, {u'ß', 189},
});

// Linear search over a table of pairs: the first pair whose key equals `klic` gives its code, so
// with duplicate keys the earlier entry wins; 0 when the key is absent, which every caller treats
// as unknown and falls back on.
template <typename Tabulka, typename Klic>
std::uint16_t Najdi(const Tabulka& tabulka, Klic klic)
{
    for (const auto& [k, vk] : tabulka)
        if (k == klic)
            return vk;
    return 0;
}

// The virtual key code from Qt's key (and character) alone.
std::uint16_t PodleQt(const QKeyEvent& e)
{
    const int key = e.key();
    // With the keypad modifier the keypad table is tried first, so Key_Home from the keypad 7 with
    // NumLock off gives 103, the same as Key_7 with NumLock on; a keypad key not in that table
    // falls through to the general rules below.
    if (e.modifiers() & Qt::KeypadModifier) {
        if (const std::uint16_t vk = Najdi(kKlavesnicka, key))
            return vk;
    }
    // Qt's codes for 0..9 and A..Z are the ASCII values the tables use for the digit and letter
    // keys, so they pass through unchanged.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<std::uint16_t>(key); // the same codes
    // The F keys are consecutive in Qt and in the codes: F3 gives 112 + (F3 - F1) = 112 + 2 = 114,
    // as the position table gives for F3.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return static_cast<std::uint16_t>(112 + (key - Qt::Key_F1));
    // Named keys and the shifted US characters: Shift+1 arrives as Key_Exclam and maps back to the
    // 1 key's code 49.
    if (const std::uint16_t vk = Najdi(kZnaky, key))
        return vk;
    // Last resort for layouts whose keys yield national letters: the single character is
    // lowercased and looked up, so 'Š' and 'š' both give 51; empty or longer text gives 0.
    const QString text = e.text().toLower();
    if (text.size() == 1)
        return Najdi(kNarodni, text.at(0).unicode());
    return 0;
}

} // namespace

// What the keys act on: the console's panel, scheme and link.
class TJeCntl::Cil : public CilKlavesnice {
public:
    explicit Cil(Console& c) : c_(c) {}

    void RestartInactivity() override { c_.RestartInactivity(); }
    // Keys go through the same handlers as the panel's buttons, so a key and a click act alike.
    void Start() override { c_.Panel().btnStartClick(true); }
    void Pauza() override { c_.Panel().btnPauseClick(true); }
    void Stop() override { c_.Panel().btnStopClick(true); }
    void DalsiGraf() override { c_.Panel().btnGraph1Click(); }
    void Schema() override { c_.Panel().btnPOSOTOClick(); }
    void Protokol() override { c_.Panel().btnLogClick(); }
    void Konec() override { c_.Panel().btnKonecClick(); }
    void PostCommand(std::uint16_t code, std::uint8_t priority) override
    {
        // Commands go straight to the simulator with the priority the key dispatch chose for them.
        c_.Sim().PostCommand(code, priority);
    }
    void ToggleARSwitch(std::uint16_t autoCode) override { c_.Schema().ToggleARSwitch(autoCode); }
    int ScrollPosition() const override { return c_.Schema().ScrollPosition(); }
    void ScrollScheme(int position) override { c_.ScrollScheme(position); }
    void SendCommMessage(std::int32_t type, std::uint16_t parameter) override
    {
        c_.Sim().link().SendCommMessage(type, parameter);
    }
    void PlaceActiveLed(int left, int top) override { c_.Schema().PlaceActiveLed(left, top); }

private:
    // Held by reference; the console owns the dispatcher through its keys_ member, and the
    // dispatcher owns this target.
    Console& c_;
};

// The target is built once here and serves every key; it refers to the same console as the
// dispatcher.
TJeCntl::TJeCntl(Console& console) : console_(console), cil_(std::make_unique<Cil>(console)) {}

TJeCntl::~TJeCntl() = default;

std::uint16_t TJeCntl::VirtualniKlavesa(const QKeyEvent& e)
{
#if defined(Q_OS_WIN)
    // On Windows the native virtual key is used directly, except for keypad keys, which go to the
    // keypad table so they act alike with NumLock on or off; values outside 1..255 also fall back.
    if (!(e.modifiers() & Qt::KeypadModifier) && e.nativeVirtualKey() > 0 && e.nativeVirtualKey() < 256)
        return static_cast<std::uint16_t>(e.nativeVirtualKey());
#elif defined(Q_OS_LINUX)
    // On Linux the native scan code is the X11 position, looked up in the position table; a code
    // not in it, 0 included, falls back to Qt's key.
    if (const std::uint16_t vk = Najdi(kX11, static_cast<int>(e.nativeScanCode())))
        return vk;
#endif
    // Other platforms, and keys the native code did not resolve, are mapped from Qt's key and
    // text.
    return PodleQt(e);
}

void TJeCntl::DispatchKey(QKeyEvent* event, const QObject* receiver)
{
    // The code may be 0 for an unknown key; it still goes on to the instructor and the dispatch
    // below like any other.
    const std::uint16_t key = VirtualniKlavesa(*event);
    // Without a receiver the focus widget stands in; it may be null, and then the key never counts
    // as pressed in the scheme.
    if (!receiver)
        receiver = QApplication::focusWidget();
    const auto* w = qobject_cast<const QWidget*>(receiver);
    const QWidget& schema = console_.Schema();
    // The scheme itself or any widget inside it counts as in the scheme.
    const bool veSchematu = w && (w == &schema || schema.isAncestorOf(w));
    // The instructor's keys (speed, save, open, back, export) come first.
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) && !(event->modifiers() & Qt::AltModifier);
    // A key the instructor took counts as activity and goes no further.
    if (console_.Teacher().HandleKey(key, ctrl)) {
        console_.RestartInactivity();
        return;
    }
    // Ctrl+B is taken only in the scheme, and here Alt is not excluded as it is in the
    // instructor's Ctrl test; outside the scheme B goes on to the general dispatch.
    if (veSchematu && key == 'B' && (event->modifiers() & Qt::ControlModifier)) {
        console_.RestartInactivity();
        UlozSchema();
        return;
    }
    // Every other key goes to the shared key handling, which acts through the target above.
    jaderna::DispatchKey(key, console_.Sim(), *cil_);
}

void TJeCntl::UlozSchema()
{
    constexpr int kIdUlozeno = 953;
    constexpr int kIdNeulozeno = 954;
    Simulator& sim = console_.Sim();
    // SavePicture gives the saved file's path, empty when nothing was saved; then the error text
    // is shown and nothing else happens.
    const QString path = console_.Schema().SavePicture();
    if (path.isEmpty()) {
        console_.Panel().ShowMessage(QString::fromStdString(sim.LangStr(kIdNeulozeno)), kBarvaChyba);
        return;
    }
    QString text = QString::fromStdString(sim.LangStr(kIdUlozeno));
    // The text's %s placeholder is replaced, every occurrence, by the path in the platform's
    // separators.
    text.replace(QStringLiteral("%s"), QDir::toNativeSeparators(path));
    console_.Panel().ShowMessage(text, kBarvaZprava);
}

} // namespace jaderna

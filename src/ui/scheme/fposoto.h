// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "ui/scheme/SchemaObraz.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QLabel;
class QScrollBar;
class QWheelEvent;

namespace jaderna {

class Simulator;
class TLED;
class TMrizkaHRK;
class TSchemaPopisek;

// The technological scheme: the trainee's main view of the plant and the only
// place to act on it with the mouse. 800 x 600 at the console's top left; it
// shows an 800-px-wide part of the 2660-px picture, the value fields and
// captions over it, and the controls that post commands.
//
// Every field, caption and control lives on one canvas as wide as the picture,
// at its picture coordinates; scrolling moves the canvas, so a thing at
// picture x stands at window x = x - scroll position. The objects carry the
// names of the design ("lblPPO", "btnQDoplnAR", "UpDownQDopln", "Popisek_151",
// "GridHRK", "ActiveLed").
class TformPOSOTO : public QWidget {
    Q_OBJECT
public:
    static constexpr int kScrollMax = TSchemaObraz::kSirka - TSchemaObraz::kOkno; // 1860
    static constexpr int kScrollKrok = 16;
    static constexpr int kPocetPoli = 52;
    static constexpr int kPocetPopisku = 29;
    static constexpr int kPocetVentilu = 15;
    static constexpr int kPocetTyci = 5;

    // What the display step last drew into the picture (the window's own
    // state; a dynamic element is redrawn only when its state changes).
    struct StavKresleni {
        bool ohrevZapnut = false;                         // heater element lit
        bool sprej = false;                               // spray on (shared with the animation)
        std::array<int, kPocetTyci> dnoTyci = TSchemaObraz::kTycDnoNaZacatku; // y of each rod's lower end
        bool vypinac = false;                             // breaker drawn closed
        Real prutokChlazeni = 0;                          // cooling-water flow last drawn
        bool sprchaVeze = false;                          // cooling-tower spray drawn
        int teplomer = std::numeric_limits<int>::min();                       // TAtm drawn (whole degrees)
        // Valve symbols in the order of the valve table: -1 not drawn yet,
        // 0 closed, 1 open.
        std::array<std::int8_t, kPocetVentilu> ventil{-1, -1, -1, -1, -1, -1, -1, -1,
                                                      -1, -1, -1, -1, -1, -1, -1};
    };

    TformPOSOTO(Simulator& sim, QWidget* parent);
    ~TformPOSOTO() override;

    // The three parts of the display step, called in this order.
    void RefreshPrimary();
    void RefreshSecondary();
    void RefreshTurbineAndCooling();

    // Horizontal position of the visible window in the picture (0..1860).
    int ScrollPosition() const { return scroll_; }
    void SetScrollPosition(int position);
    // The user moved along the scheme (mouse wheel, background dragged):
    // the position is set and `scrolled` tells the control panel.
    void Roluj(int position);
    // One notch of the mouse wheel (angle 120).
    static constexpr int kZarez = 120;

    // One tick of the animation timer.
    void AnimateScheme();

    // The keyboard's selected control group: the blinking LED stands at this
    // picture position (it scrolls with the picture).
    void PlaceActiveLed(int pictureLeft, int top);

    // ---- the controls' actions without a sender (the keyboard)
    // The A/R switch whose automatic code is `autoCode` toggles, then posts
    // its automatic code when it is up ("A"), its manual code when down ("R").
    void ToggleARSwitch(std::uint16_t autoCode);
    // The event button (mode, "+"/"-", limit-system button) posting `code`
    // posts it with its priority (128; 64, 48, 32 for LSa, LSc, LSd).
    void PressButton(std::uint16_t code);
    // The arrow pair whose up code is `upCode`: the up arrow posts `upCode`,
    // the down arrow the pair's down code.
    void PressArrow(std::uint16_t upCode, bool up);

    // Texts and hints of the current language.
    void Retranslate();

    // Ctrl+B: saves the whole picture as a BMP into the system's temporary
    // folder (PRACBMP.BMP); returns the path written, empty on failure.
    QString SavePicture();

    const TSchemaObraz& Obraz() const { return *obraz_; }
    const StavKresleni& Stav() const { return stav_; }
    // The canvas holding the picture, fields, captions and controls.
    QWidget* Plocha() const { return plocha_; }

signals:
    // A caption was clicked: the help topic of its id.
    void helpTopicRequested(int id);
    // A press on the background (restarts the inactivity timeout).
    void backgroundPressed();
    // The user moved the scheme to `position` (wheel, dragging).
    void scrolled(int position);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    friend class TPlochaSchematu;

    void VytvorPole();
    void VytvorPopisky();
    void VytvorOvladace();
    void NastavHinty();
    void PaintPlocha(QPainter& p, const QRect& oblast);

    void ZobrazPole(int pole);
    void ZobrazVentil(int ventil);
    void ZmenHladinu(Nadoba n, int cil, bool& zmena, int& predtim);
    void ObnovObdelnik(const QRect& oblast); // a changed area of the picture
    void ZobrazRezimyR();
    void ZobrazRezimyTG();
    void ZobrazPrepinace(bool primarni);
    void NastavPrepinac(QAbstractButton* b, bool automat);
    void Posli(std::uint16_t code, std::uint8_t priority);
    void PrepinacAR(QAbstractButton* b, std::uint16_t autoCode, std::uint16_t manualCode);
    void PrepocitejOblastAnimace();
    void Kolecko(QWheelEvent* event);
    void StiskPozadi();

    Simulator& sim_;
    std::unique_ptr<TSchemaObraz> obraz_;
    QWidget* plocha_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
    QImage view_;
    bool viewDirty_ = true;
    QRegion oblastAnimace_;      // the picture area not covered by opaque widgets (canvas coordinates)
    bool oblastPlatna_ = false;
    int scroll_ = 0;
    int zbytekKolecka_ = 0;      // wheel angle not yet turned into a move
    StavKresleni stav_;
    int jazykTextu_ = -1;        // language of the texts shown

    std::array<QLabel*, kPocetPoli> pole_{};
    std::array<TSchemaPopisek*, kPocetPopisku> popisky_{};
    std::array<QAbstractButton*, 4> rezimR_{};
    std::array<QAbstractButton*, 3> rezimTG_{};
    std::vector<QWidget*> ovladace_;  // in the order of the control table
    TMrizkaHRK* gridHRK_ = nullptr;
    TLED* activeLed_ = nullptr;
    int ledLeft_ = 642;
    int ledTop_ = 392;
};

} // namespace jaderna

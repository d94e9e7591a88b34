// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "console/AnimaceSchematu.h"
#include "console/PaletteSchema.h"
#include "plant/Real.h"

#include <QImage>
#include <QRgb>

#include <array>
#include <cstdint>
#include <random>

namespace jaderna {

struct Blok;

// The vessels whose level the picture shows as rows of water.
enum class Nadoba { Kompenzator, Parogenerator, NapajeciNadrz, Kondenzator };

// The technological scheme's picture: an 8-bit index buffer 2660 pixels wide
// holding palette entries of `PaletteSchema`, the picture elements that change
// with the plant state, and the live palette that the animation rotates. The
// buffer changes only through the Kresli*/Pridej*/Odeber* operations; a tick
// of the animation changes the live palette only. Prezentuj converts the
// visible window through the live palette for the scheme window to show.
class TSchemaObraz {
public:
    static constexpr int kSirka = 2660;  // picture width
    static constexpr int kVyska = 583;   // 600 less the scheme window's 17-px scroll bar
    static constexpr int kOkno = 800;    // width of the visible window

    // Control-rod bars of groups 1..5: x of the bar and its bottom at creation.
    static constexpr std::array<int, 5> kTycX{88, 148, 133, 103, 118};
    static constexpr std::array<int, 5> kTycDnoNaZacatku{270, 270, 270, 270, 290};

    TSchemaObraz();                               // paints the whole static picture with its initial dynamic state

    std::uint8_t Index(int x, int y) const;       // palette index of a pixel
    const QImage& IndexImage() const;             // the index buffer, QImage::Format_Indexed8

    // Level rows.
    int Radky(Nadoba n) const;                    // level rows drawn (88, 56, 44, 5 at start)
    void PridejRadek(Nadoba n);                   // count++, then recolour that row to water
    void OdeberRadek(Nadoba n);                   // recolour the row back to steam, then count--

    // Dynamic picture elements.
    void KresliTyc(int x, int bottom);            // a control-rod bar (column x..x+5)
    void KresliOhrev(bool zapnut);                // entry 131 yellow/grey + the zig-zag
    void KresliSprchu(bool sprej);                // spray cone (uses the pressurizer rows)
    void KresliVentil(int x, int y, bool vodorovne, bool otevren); // valve symbol at its centre
    void KresliTeplomer(Real TAtm);               // thermometer column
    void KresliVypinac(bool zapnut);              // breaker and lines to the grid
    void KresliChladiciVez(bool prutok);          // cooling-tower spray

    // Animation.
    bool Animuj(const Blok& b, bool sprej);       // one 100-ms tick: only the live colour table changes; true = toggle the LED
    QRgb ZivaBarva(int index) const;              // live palette entry
    const FazeAnimace& Faze() const { return faze_; }

    // Presentation.
    void Prezentuj(int scrollX, QImage& cil) const; // the visible window [scrollX, scrollX+800) x kVyska through the live palette into cil (Format_RGB32, 800 x kVyska; (re)allocated if needed)
    QImage CelyObraz() const;                     // the whole picture in colour (for saving as BMP and for docs)

private:
    // Static painting, one function per piece of equipment (SchemaKresba.cpp).
    void KresliStatickyObraz();

    int Nahoda(int n);                            // 0 .. n-1 from the picture's own generator

    QImage index_;                                // Format_Indexed8, colour table: the built palette
    PaletaArgb postavena_;                        // palette as built (heater entry as last drawn)
    PaletaArgb ziva_;                             // live palette
    FazeAnimace faze_;
    std::array<int, 4> radky_{88, 56, 44, 5};
    std::mt19937 nahoda_{19880426u};

    friend class SchemaKresba;
};

} // namespace jaderna

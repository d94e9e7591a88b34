#pragma once

#include "plant/Real.h"

#include <QImage>

#include <cstdint>

namespace jaderna {

struct Blok;

// Vessels whose water level is drawn as rows of the picture.
enum class Nadoba { Kompenzator, Parogenerator, NapajeciNadrz, Kondenzator };

// The technological scheme's picture: an 8-bit index buffer 2660 pixels wide
// whose colour table is the animated palette. The static picture is painted
// once; afterwards only the dynamic elements are redrawn, and the animation
// changes the colour table alone.
class TSchemaObraz {
public:
    static constexpr int kSirka = 2660;  // picture width
    static constexpr int kVyska = 583;   // 600 less the scheme window's 17-px scroll bar
    static constexpr int kOkno = 800;    // width of the visible window

    TSchemaObraz();                      // paints the whole static picture with its initial dynamic state

    std::uint8_t Index(int x, int y) const;       // palette index of a pixel
    const QImage& IndexImage() const;             // the index buffer, QImage::Format_Indexed8
    int Radky(Nadoba n) const;                    // level rows drawn (88, 56, 44, 5 at start)
    void PridejRadek(Nadoba n);                   // count++, then recolour that row to water
    void OdeberRadek(Nadoba n);                   // recolour the row back to steam, then count--
    void KresliTyc(int x, int bottom);            // a control-rod bar (column x..x+5)
    void KresliOhrev(bool zapnut);                // entry 131 yellow/grey + the zig-zag
    void KresliSprchu(bool sprej);                // spray cone (uses the pressurizer rows)
    void KresliVentil(int x, int y, bool vodorovne, bool otevren); // valve symbol at its centre
    void KresliTeplomer(Real TAtm);               // thermometer column
    void KresliVypinac(bool zapnut);              // breaker and lines to the grid
    void KresliChladiciVez(bool prutok);          // cooling-tower spray
    bool Animuj(const Blok& b, bool sprej);       // one 100-ms tick: only the live colour table changes; true = toggle the LED
    QRgb ZivaBarva(int index) const;              // live palette entry
    // Converts only the visible window [scrollX, scrollX + 800) x kVyska
    // through the live palette into `cil` (Format_RGB32, 800 x kVyska;
    // (re)allocated when needed).
    void Prezentuj(int scrollX, QImage& cil) const;
    QImage CelyObraz() const;                     // the whole picture in colour

private:
    QImage index_;
    int radky_[4] = {88, 56, 44, 5};
    int faze_ = 0;
};

} // namespace jaderna

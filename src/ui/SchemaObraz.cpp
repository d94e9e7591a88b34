/*
 * Holds the scheme picture as one 2660 x 583 index image with a 256-entry colour table, all black
 * except entry 8, a silver grey that fills the whole image. Level row counts per vessel start from
 * radky_ and change by one per call. Prezentuj and CelyObraz turn the index image into RGB32
 * through its colour table.
 */
#include "ui/SchemaObraz.h"

// A plain silver picture until the drawing of the plant lands.

namespace jaderna {

TSchemaObraz::TSchemaObraz() : index_(kSirka, kVyska, QImage::Format_Indexed8)
{
    QList<QRgb> table(256, qRgb(0, 0, 0));
    table[8] = qRgb(192, 192, 192);
    index_.setColorTable(table);
    index_.fill(8);
}

std::uint8_t TSchemaObraz::Index(int x, int y) const { return index_.pixelIndex(x, y); }
const QImage& TSchemaObraz::IndexImage() const { return index_; }
int TSchemaObraz::Radky(Nadoba n) const { return radky_[static_cast<int>(n)]; }
void TSchemaObraz::PridejRadek(Nadoba n) { ++radky_[static_cast<int>(n)]; }
void TSchemaObraz::OdeberRadek(Nadoba n) { --radky_[static_cast<int>(n)]; }
void TSchemaObraz::KresliTyc(int, int) {}
void TSchemaObraz::KresliOhrev(bool) {}
void TSchemaObraz::KresliSprchu(bool) {}
void TSchemaObraz::KresliVentil(int, int, bool, bool) {}
void TSchemaObraz::KresliTeplomer(Real) {}
void TSchemaObraz::KresliVypinac(bool) {}
void TSchemaObraz::KresliChladiciVez(bool) {}
// True on the first call and on every third one after it (faze_ 0, 3, 6 …).
bool TSchemaObraz::Animuj(const Blok&, bool) { return (faze_++ % 3) == 0; }
QRgb TSchemaObraz::ZivaBarva(int index) const { return index_.color(index); }

void TSchemaObraz::Prezentuj(int scrollX, QImage& cil) const
{
    cil = index_.copy(scrollX, 0, kOkno, kVyska).convertToFormat(QImage::Format_RGB32);
}

QImage TSchemaObraz::CelyObraz() const
{
    return index_.convertToFormat(QImage::Format_RGB32);
}

} // namespace jaderna

#pragma once

// The three 16-colour drawings copied into the scheme picture: "ELEKTRO"
// (generator, breaker, unit transformer and the towers of the 400 kV line),
// "VEZ" (the cooling tower in section) and "TEPLOMER" (the thermometer's
// frame and scale). Each is an index image using only entries 0..15.

#include <QImage>
#include <QPoint>

namespace jaderna::schema {

inline constexpr QPoint kPolohaElektro{1753, 11};   // 500 x 410
inline constexpr QPoint kPolohaVez{2278, 22};       // 246 x 500
inline constexpr QPoint kPolohaTeplomer{2553, 168}; // 76 x 279

QImage BitmapaElektro();
QImage BitmapaVez();
QImage BitmapaTeplomer();

// Geometry shared with the dynamic elements, in picture coordinates.
// Unit transformer: the low- and high-voltage windings.
inline constexpr QPoint kTrafoNN{1855, 318};
inline constexpr QPoint kTrafoVN{1890, 318};
inline constexpr int kTrafoR = 26;
// The towers of the 400 kV line: centres, the cross-arm's attachment height.
inline constexpr int kStoziZem = 247;
inline constexpr int kStoziRamenoY = 113; // outer phases hang here
inline constexpr int kStoziVrcholY = 97;  // the middle phase
inline constexpr int kStoziRameno = 25;   // outer phases at centre +- this
inline constexpr int kStozaryX[3] = {2060, 2150, 2240};
// Cooling tower: shell centre line and the half width of its shell at row y.
inline constexpr int kVezStredX = 2401;
double PulSirkaVeze(double y);

} // namespace jaderna::schema

// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

// The rectangles that the scheme window places over the picture: the value
// fields, the equipment captions, the controls and the positions of the
// active-control LED. Used by the picture's preview tool to check that
// nothing of importance hides under them.

#include <array>

namespace jaderna::nahled {

// A value field of the window: its name and the top-left corner and width of its rectangle in
// picture pixels; every use builds the rectangle with a height of 17.
struct Pole {
    // The full name is printed in the coverage list, while the opaque window view shows it without
    // its first three characters, so "lblPRe" appears as "PRe".
    const char* nazev;
    int x, y, sirka; // height 17
};

// The 52 value fields, drawn and listed in this order. The size argument must match the number of
// entries: more entries fail to compile, and fewer leave zeroed entries at the end.
inline constexpr std::array<Pole, 52> kHodnoty{{
    {"lblPRe", 90, 351, 56},        {"lblPPO", 370, 105, 56},       {"lblTKO", 370, 120, 56},
    {"lblTCRe1", 470, 339, 56},     {"lblTCRe2", 470, 228, 56},     {"lblDeltaTCRe", 470, 291, 56},
    {"lblHKO", 370, 135, 36},       {"lblQDopln", 570, 390, 30},    {"lblQOdpust", 310, 412, 30},
    {"lblQSprch", 346, 44, 48},     {"lblEOKO", 240, 157, 48},      {"lblnHCC", 393, 326, 12},
    {"lblCBO3Po", 273, 471, 56},    {"lblCBO3Dopln", 530, 479, 56}, {"lblCB0", 580, 460, 30},
    {"lblCB15", 510, 460, 30},      {"lblTPG", 538, 100, 48},       {"lblSOpPg", 582, 80, 50},
    {"lblSOhNN", 1090, 380, 36},    {"lblSOhKond", 1398, 250, 36},  {"lblSOTNN", 1070, 430, 48},
    {"lblSOQPg", 636, 80, 56},      {"lblSOQNV", 826, 276, 56},     {"lblSOhPG", 538, 80, 36},
    {"lblSOTNV", 826, 260, 56},     {"lblSOQVt", 1228, 4, 56},      {"lblSOQNt", 1452, 40, 56},
    {"lblSOQKond", 1325, 464, 56},  {"lblSOTKond", 1350, 310, 48},  {"lblSOTKond2", 1200, 430, 48},
    {"lblSOQPSK", 1110, 204, 56},   {"lblSOQTuv", 1195, 296, 56},   {"lblSOQNTO", 1313, 390, 56},
    {"lblSOQVTO", 939, 346, 56},    {"lblNTG", 1590, 80, 56},       {"lblrQNN", 916, 260, 30},
    {"lblrQDoplnSO", 1505, 299, 30},{"lblrQOdpustSO", 1466, 462, 30},{"lblSOrPSK", 1076, 204, 30},
    {"lblrPSA", 866, 94, 30},       {"lblSOrRVTG", 1170, 4, 38},    {"lblrQKond", 1373, 422, 30},
    {"lblrNTO", 1237, 390, 30},     {"lblrVTO", 975, 394, 30},      {"lblrTUV", 1213, 326, 30},
    {"lblnNC", 1006, 442, 12},      {"lblnKC", 1391, 382, 12},      {"lblSOWTG", 1490, 80, 56},
    {"lblSOWElGen", 1690, 80, 56},  {"lblSOTCv1", 2048, 464, 48},   {"lblSOTCv2", 2048, 410, 48},
    {"lblnCHC", 2126, 450, 12},
}};

// A caption over the picture, identified by the string id whose text LangStr returns in the chosen
// language.
struct Popisek {
    // The coverage list prints this id as "Popisek_<id>", and the opaque view draws its Czech text
    // (language 0) word-wrapped and centred.
    int id;
    // The width and height are used only for fixed captions. For the others, the width is the
    // text's advance in the bold 10-point font plus 6, and the height is the font's height plus 6.
    int x, y, sirka, vyska;
    // Only captions without a fixed size get dashed outlines in the overlay, one for each of the
    // languages 1 and 2, to show how their widths differ.
    bool pevny; // fixed size; otherwise sized to its text
};

// The 29 captions. Every entry gives a height of 38, which only the fixed ones use.
inline constexpr std::array<Popisek, 29> kPopisky{{
    {151, 165, 375, 90, 38, true},   {152, 380, 384, 60, 38, false},  {153, 665, 156, 120, 38, false},
    {154, 370, 170, 126, 38, true},  {155, 320, 440, 120, 38, false}, {156, 840, 490, 120, 38, false},
    {157, 1470, 370, 120, 38, true}, {158, 1480, 120, 120, 38, false},{159, 1060, 315, 110, 38, true},
    {160, 1480, 205, 120, 38, false},{161, 1290, 490, 126, 38, true}, {162, 760, 420, 126, 38, true},
    {163, 1345, 5, 120, 38, false},  {164, 1940, 30, 126, 38, true},  {165, 2360, 220, 120, 38, false},
    {166, 1960, 500, 120, 38, false},{167, 1915, 360, 145, 38, true}, {168, 1480, 150, 95, 38, false},
    {169, 1120, 130, 105, 38, false},{170, 1110, 70, 40, 38, false},  {171, 1120, 240, 40, 38, false},
    {172, 855, 120, 40, 38, false},  {173, 1825, 185, 130, 38, true}, {174, 1740, 260, 40, 38, false},
    {175, 1940, 260, 40, 38, false}, {176, 2520, 120, 120, 38, true}, {177, 1170, 70, 30, 38, false},
    {178, 60, 36, 120, 38, true},    {179, 2520, 50, 90, 38, false},
}};

// A control's name and its full rectangle. This type also carries the positions of the
// active-control LED.
struct Ovladac {
    // The name's prefix decides how the window elements are drawn. "LED" is drawn only in the
    // overlay, as an outlined ellipse. "btnLS" is a red ellipse, and any other name is a grey
    // button rectangle. The match is case-sensitive, so renaming changes the drawing.
    const char* nazev;
    int x, y, sirka, vyska;
};

// There are 51 controls followed by 13 LEDs, which makes 64 entries. All of them, LEDs included,
// appear in the printed list of drawing under the elements.
inline constexpr std::array<Ovladac, 64> kOvladace{{
    {"btnRezimR_R", 86, 422, 16, 16},      {"btnRezimR_N", 102, 422, 16, 16},
    {"btnRezimR_P", 118, 422, 16, 16},     {"btnRezimR_T", 134, 422, 16, 16},
    {"UpDownHRK", 94, 394, 41, 20},        {"GridHRK", 84, 80, 68, 89},
    {"btnQSprchAR", 254, 64, 16, 16},      {"UpDownQSprch", 246, 44, 33, 16},
    {"btnEOKOAR", 254, 206, 16, 16},       {"UpDownEOKO", 246, 186, 33, 16},
    {"btnHCCPlus", 409, 326, 16, 16},      {"btnHCCMinus", 370, 326, 16, 16},
    {"btnQDoplnAR", 624, 390, 16, 16},     {"UpDownQDopln", 604, 380, 16, 33},
    {"UpDownCB15", 502, 422, 33, 16},      {"UpDownCB0", 586, 422, 33, 16},
    {"btnQOdpustAR", 364, 412, 16, 16},    {"UpDownQOdpust", 344, 402, 16, 33},
    {"btnLSa", 54, 450, 40, 40},           {"btnLSc", 94, 450, 40, 40},
    {"btnLSd", 134, 450, 40, 40},          {"btnRezimTG_R", 1050, 26, 16, 16},
    {"btnRezimTG_N", 1066, 26, 16, 16},    {"btnRezimTG_P", 1082, 26, 16, 16},
    {"btnRZVTGMinus", 1110, 26, 16, 16},   {"btnRZVTGPlus", 1127, 26, 16, 16},
    {"UpDownRVTG", 1172, 26, 33, 16},      {"btnPSAAR", 928, 94, 16, 16},
    {"UpDownPSA", 952, 84, 16, 33},        {"btnPSKAR", 1076, 234, 16, 16},
    {"UpDownPSK", 1096, 224, 16, 33},      {"btnQNNAR", 916, 286, 16, 16},
    {"UpDownQNN", 936, 278, 16, 33},       {"UpDownVTO", 937, 393, 33, 16},
    {"btnNCPlus", 1020, 498, 16, 16},      {"btnNCMinus", 986, 498, 16, 16},
    {"UpDownTUV", 1195, 316, 16, 33},      {"UpDownNTO", 1289, 380, 16, 33},
    {"btnKCPlus", 1441, 370, 16, 16},      {"btnKCMinus", 1441, 394, 16, 16},
    {"btnQKondAR", 1433, 422, 16, 16},     {"UpDownQKond", 1451, 412, 16, 33},
    {"btnQDoplnSOAR", 1484, 339, 16, 16},  {"UpDownQDoplnSO", 1503, 339, 33, 16},
    {"btnQOdpustSOAR", 1445, 502, 16, 16}, {"UpDownQOdpustSO", 1464, 502, 33, 16},
    {"btnGenVypMinus", 1755, 230, 16, 16}, {"btnGenVypPlus", 1775, 230, 16, 16},
    {"btnCHCMinus", 2100, 510, 16, 16},    {"btnCHCPlus", 2141, 510, 16, 16},
    {"UpDownTAtm", 2560, 450, 33, 16},
    // The active-control LED (12 x 13) at each group's position.
    {"LED1", 642, 392, 12, 13},            {"LED2", 382, 414, 12, 13},
    {"LED3", 255, 83, 12, 13},             {"LED4", 256, 224, 12, 13},
    {"LED5", 354, 327, 12, 13},            {"LED6", 487, 423, 12, 13},
    {"LED7", 621, 423, 12, 13},            {"LED8", 931, 77, 12, 13},
    {"LED9", 918, 306, 12, 13},            {"LED10", 948, 411, 12, 13},
    {"LED11", 1005, 500, 12, 13},          {"LED12", 1216, 348, 12, 13},
    {"LED13", 1080, 252, 12, 13},
}};

// There are seven more LED positions. They are drawn only in the overlay, always as red ellipses,
// and the coverage list leaves them out.
inline constexpr std::array<Ovladac, 7> kDalsiLed{{
    {"LED14", 1290, 364, 12, 13}, {"LED15", 1542, 340, 12, 13}, {"LED16", 1502, 502, 12, 13},
    {"LED17", 1463, 385, 12, 13}, {"LED18", 1474, 422, 12, 13}, {"LED19", 2123, 511, 12, 13},
    {"LED20", 2570, 476, 12, 13},
}};

} // namespace jaderna::nahled

// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include <functional>

namespace jaderna {

// The small controls placed on the technological scheme, drawn in the
// console's classic bevelled style.

// A 16 x 16 push button with a bold caption: the mode buttons, the A/R
// switches and the "+"/"-" buttons. Checkable ones show their down state
// sunken.
class TSchemaTlacitko : public QAbstractButton {
    Q_OBJECT
public:
    explicit TSchemaTlacitko(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One half of an arrow pair: a bevelled button with a black triangle.
// It repeats while held, like an up-down control.
class TSipka : public QAbstractButton {
    Q_OBJECT
public:
    enum Smer { Vlevo, Vpravo, Nahoru, Dolu };
    TSipka(Smer smer, QWidget* parent);
    Smer Smerem() const { return smer_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Smer smer_;
};

// An arrow pair (up-down control). Wider than high: left arrow = down, right
// arrow = up; higher than wide: upper arrow = up, lower arrow = down. The
// arrows never limit anything: every press (and every repeat while held)
// calls OnStisk with true for up, false for down.
class TSipky : public QWidget {
    Q_OBJECT
public:
    TSipky(const QRect& geometrie, QWidget* parent);
    std::function<void(bool nahoru)> OnStisk;
    TSipka* Nahoru() const { return nahoru_; }
    TSipka* Dolu() const { return dolu_; }

private:
    TSipka* nahoru_ = nullptr;
    TSipka* dolu_ = nullptr;
};

// The cluster-group table: 2 columns (widths 24, 40) x 5 rows of 16 px, the
// group numbers 1..5 and the positions; the working group's row is shown
// selected. Not operable.
class TMrizkaHRK : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRadku = 5;
    explicit TMrizkaHRK(QWidget* parent);

    void SetPoloha(int radek, int poloha);
    // -1: no row selected.
    void SetVybranyRadek(int radek);
    QString Text(int sloupec, int radek) const;
    int VybranyRadek() const { return vybrany_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int polohy_[kRadku] = {0, 0, 0, 0, 0};
    int vybrany_ = -1;
};

// A caption of the scheme's equipment: a click asks for its help topic.
class TSchemaPopisek : public QLabel {
    Q_OBJECT
public:
    TSchemaPopisek(int id, QWidget* parent);
    int Id() const { return id_; }
    std::function<void(int id)> OnKlik;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int id_;
};

} // namespace jaderna

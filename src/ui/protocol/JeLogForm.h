// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "core/Rozhrani.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace jaderna {

class Simulator;

// The protocol window: every important event of the run, one time-stamped
// line each, in a monospace text view under a title. A line longer than the
// view is wide goes on in the next row, broken at a blank; it stays one line
// in the text (and in the text saved, as in MASTER.LOG).
// 800 x 530 at the console's top left (the control panel stays below it);
// hidden until the protocol is asked for (event 10000). The time stamp is
// red and the text blue on white (colours 9 and 12 over 15 of the 16
// standard colours); the view keeps the newest lines in sight.
class TJeLogForm : public QWidget, public ProtocolView {
    Q_OBJECT
public:
    static constexpr int kNejvyseRadku = 5000; // lines kept; the oldest go first

    TJeLogForm(const Simulator& sim, QWidget* parent);

    // ProtocolView
    void Clear() override;
    void AddLine(const std::string& stamp, const std::string& text) override;
    void Separator(const std::string& line) override;
    void Show() override;

    // The title in the current language.
    void Retranslate();
    QString Title() const;
    // The whole text shown (for tests).
    QString Text() const;
    QPlainTextEdit& View() { return *view_; }
    // The lines as shown, as UTF-8 text (the title line's "save as text" asks
    // for the file first). False when the file could not be written.
    bool SaveText(const QString& path) const;

signals:
    // Asks the console to show this window in front (the panel stays on top).
    void showRequested();

private:
    void Pripoj(const QString& text, const QColor& colour, bool novyRadek);
    void OfferSave();

    const Simulator& sim_;
    QLabel* title_ = nullptr;
    QPlainTextEdit* view_ = nullptr;
    QToolButton* save_ = nullptr;
};

} // namespace jaderna

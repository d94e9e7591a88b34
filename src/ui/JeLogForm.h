#pragma once

#include "core/Rozhrani.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace jaderna {

class Simulator;

// The protocol window: every important event of the run, one time-stamped
// line each, in a monospace text view of 80-character lines under a title.
// 800 x 530 at the console's top left (the control panel stays below it);
// hidden until the protocol is asked for.
class TJeLogForm : public QWidget, public ProtocolView {
    Q_OBJECT
public:
    TJeLogForm(const Simulator& sim, QWidget* parent);

    // ProtocolView
    void Clear() override;
    void AddLine(const std::string& stamp, const std::string& text) override;
    void Separator(const std::string& line) override;
    void Show() override;

    // The title in the current language.
    void Retranslate();
    // The whole text shown (for tests).
    QString Text() const;

signals:
    // Asks the console to show this window in front (the panel stays on top).
    void showRequested();

private:
    const Simulator& sim_;
    QLabel* title_ = nullptr;
    QPlainTextEdit* view_ = nullptr;
};

} // namespace jaderna

#pragma once

#include "ui/SchemaObraz.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace jaderna {

class Simulator;
class TLED;

// The technological scheme: the trainee's main view of the plant and the only
// place to act on it with the mouse. 800 x 600 at the console's top left; it
// shows an 800-px-wide part of the 2660-px picture, the value fields and
// captions over it, and the controls that post commands.
class TformPOSOTO : public QWidget {
    Q_OBJECT
public:
    static constexpr int kScrollMax = TSchemaObraz::kSirka - TSchemaObraz::kOkno; // 1860
    static constexpr int kScrollKrok = 16;

    TformPOSOTO(Simulator& sim, QWidget* parent);
    ~TformPOSOTO() override;

    // The three parts of the display step, called in this order.
    void RefreshPrimary();
    void RefreshSecondary();
    void RefreshTurbineAndCooling();

    // Horizontal position of the visible window in the picture (0..1860).
    int ScrollPosition() const { return scroll_; }
    void SetScrollPosition(int position);

    // One tick of the animation timer.
    void AnimateScheme();

    // The keyboard's selected control group: the blinking LED stands at this
    // picture position (it scrolls with the picture).
    void PlaceActiveLed(int pictureLeft, int top);
    // The keyboard's "/" on a group with an A/R switch: the switch whose
    // automatic code is `autoCode` toggles and posts its code.
    void ToggleARSwitch(std::uint16_t autoCode);

    // Texts and hints of the current language.
    void Retranslate();

    // Ctrl+B: saves the whole picture as a BMP into the system's temporary
    // folder (PRACBMP.BMP); returns the path written, empty on failure.
    QString SavePicture();

    const TSchemaObraz& Obraz() const { return *obraz_; }

signals:
    // A caption was clicked: the help topic of its id.
    void helpTopicRequested(int id);
    // A press on the background (restarts the inactivity timeout).
    void backgroundPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Simulator& sim_;
    std::unique_ptr<TSchemaObraz> obraz_;
    QImage view_;
    int scroll_ = 0;
    bool sprej_ = false;
    TLED* activeLed_ = nullptr;
    int ledLeft_ = 642;
    int ledTop_ = 392;
};

} // namespace jaderna

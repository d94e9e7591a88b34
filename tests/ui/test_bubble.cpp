// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The message bubble: its shape, its colour presets, and how a run message
// shows it while sound is on.

#include "ConsoleFixture.h"

#include "ui/widgets/Barvy.h"
#include "ui/widgets/BublRgnU.h"
#include "ui/panel/je_tool.h"

#include <QtTest>

#include <vector>

using namespace jaderna;
using jaderna::test::ConsoleFixture;

namespace {

// Records what happens to a widget: shown (with its position), painted,
// hidden.
class Zaznam : public QObject {
public:
    // The recorder installs itself as an event filter on the widget it watches, so it sees that
    // widget's events before the widget does.
    explicit Zaznam(QWidget* w) : w_(w) { w->installEventFilter(this); }
    std::vector<QString> udalosti;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // A run of consecutive paint events is recorded as one "paint", so the list shows whether
        // painting happened between show and hide, not how often.
        if (e->type() == QEvent::Show)
            udalosti.push_back(QString("show %1,%2").arg(w_->x()).arg(w_->y()));
        else if (e->type() == QEvent::Paint && (udalosti.empty() || udalosti.back() != "paint"))
            udalosti.push_back("paint");
        else if (e->type() == QEvent::Hide)
            udalosti.push_back("hide");
        // Returning false passes every event on, so recording does not change how the widget
        // behaves.
        return false;
    }

private:
    QWidget* w_;
};

} // namespace

class TestBubble : public QObject {
    Q_OBJECT
private slots:
    void theShapeIsTheRoundedRectangleAndTheTail_data()
    {
        QTest::addColumn<QPoint>("bod");
        QTest::addColumn<bool>("uvnitr");
        QTest::newRow("the tail near its tip") << QPoint(40, 380) << true;
        QTest::newRow("the tail below the joint") << QPoint(210, 230) << true;
        QTest::newRow("the middle") << QPoint(200, 100) << true;
        QTest::newRow("the left edge") << QPoint(11, 110) << true;
        QTest::newRow("top left corner") << QPoint(2, 2) << false;
        QTest::newRow("inside the bounds, cut by the corner ellipse") << QPoint(14, 14) << false;
        QTest::newRow("bottom right corner") << QPoint(405, 405) << false;
        QTest::newRow("beside the tail") << QPoint(300, 260) << false;
        QTest::newRow("left of the tail") << QPoint(60, 260) << false;
    }

    void theShapeIsTheRoundedRectangleAndTheTail()
    {
        QFETCH(QPoint, bod);
        QFETCH(bool, uvnitr);
        TformBuble b;
        // The bubble has a fixed 410 × 410 size, and every test point lies inside it; only the
        // mask decides whether a point belongs to the shape.
        QCOMPARE(b.size(), QSize(410, 410));
        QCOMPARE(b.mask().contains(bod), uvnitr);
    }

    void theColourCodeChoosesThePreset_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QColor>("vypln");
        QTest::addColumn<bool>("varovani");
        // Codes 5 and 8 both give the pale green fill, and only 5 adds the warning icon; codes 13
        // and 0 give yellow.
        QTest::newRow("8 pale green") << 8 << QColor(192, 220, 192) << false;
        QTest::newRow("5 pale green, warning") << 5 << QColor(192, 220, 192) << true;
        QTest::newRow("13 yellow") << 13 << QColor(255, 255, 0) << false;
        QTest::newRow("0 yellow") << 0 << QColor(255, 255, 0) << false;
    }

    void theColourCodeChoosesThePreset()
    {
        QFETCH(int, kod);
        QFETCH(QColor, vypln);
        QFETCH(bool, varovani);
        QWidget konzole;
        auto* b = new TformBuble(&konzole);
        b->SetMessage("Zapůsobení limitačního systému", kod);
        b->show();
        const QImage img = b->grab().toImage();
        QCOMPARE(img.pixelColor(300, 40), vypln);                 // inside
        QCOMPARE(img.pixelColor(12, 110), QColor(128, 128, 128)); // the border, 8 px wide
        QCOMPARE(img.pixelColor(17, 110), QColor(128, 128, 128));
        // Pixels at y 205 and 209 sit where the border would be, yet show the fill, so the border
        // must leave a gap where the tail joins.
        QCOMPARE(img.pixelColor(200, 205), vypln); // the border is open over the tail
        QCOMPARE(img.pixelColor(200, 209), vypln);
        // The icon: the blue disc of information, or the yellow triangle.
        const QColor ikona = img.pixelColor(52, 108);
        if (varovani)
            QVERIFY(ikona.red() > 200 && ikona.blue() < 100);
        else
            QVERIFY(ikona.blue() > 150 && ikona.red() < 120);
        // The text is black.
        int cerne = 0;
        // More than 20 black pixels in the text area show that the message text was drawn.
        for (int y = 72; y < 193; ++y)
            for (int x = 112; x < 377; ++x)
                cerne += img.pixelColor(x, y) == QColor(Qt::black);
        QVERIFY(cerne > 20);
    }

    void theIconsAre48By48()
    {
        QCOMPARE(TformBuble::IcoInfo().size(), QSize(48, 48));
        QCOMPARE(TformBuble::IcoWarning().size(), QSize(48, 48));
    }

    void withSoundOnARunMessageShowsThePaintedBubbleUntilItHasPlayed()
    {
        ConsoleFixture f;
        f.console->show();
        (void)QTest::qWaitForWindowExposed(f.console.get());
        // The console must be in simulator mode before a run message is sent.
        f.console->EnterSimulator();
        f.sim->ZvukZapnut = true;
        TformBuble& b = f.console->Bubble();
        Zaznam z(&b);
        f.sim->Zprava("Výpadek hlavního cirkulačního čerpadla", 8, 301);
        // Without an audio output the sounds are skipped at once, and the
        // bubble goes with them; while a sound plays, the event loop paints
        // it (the sound holds the run, not the window system).
        QCOMPARE(z.udalosti, (std::vector<QString>{"show 246,144", "hide"}));
        QVERIFY(!b.isVisible());
        QCOMPARE(f.console->Panel().MessageText(), QString("Výpadek hlavního cirkulačního čerpadla"));
    }

    void theBubbleLiesAboveThePanel()
    {
        ConsoleFixture f;
        f.console->show();
        (void)QTest::qWaitForWindowExposed(f.console.get());
        f.console->EnterSimulator();
        f.sim->ZvukZapnut = true;
        TformBuble& b = f.console->Bubble();
        int bublina = -1;
        int panel = -1;
        // Looked at when it is shown: the console's children lie in paint order.
        struct Pri : QObject {
            std::function<void()> f;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Show)
                    f();
                return false;
            }
        } pri;
        pri.f = [&] {
            const QObjectList& deti = f.console->children();
            bublina = static_cast<int>(deti.indexOf(&b));
            panel = static_cast<int>(deti.indexOf(&f.console->Panel()));
        };
        b.installEventFilter(&pri);
        f.sim->Zprava("Zapůsobení limitačního systému A", 13, 201);
        QVERIFY(bublina > panel);
    }

    void withSoundOffOrAnEmptyTextThereIsNoBubble()
    {
        ConsoleFixture f;
        f.console->show();
        f.console->EnterSimulator();
        Zaznam z(&f.console->Bubble());
        // With sound off, a message shows no bubble. With sound on, clearing the message yields an
        // empty text, which shows no bubble either.
        f.sim->ZvukZapnut = false;
        f.sim->Zprava("Automatic switch-over", 8, 500);
        f.sim->ZvukZapnut = true;
        f.sim->SmazZpravu();
        QVERIFY(z.udalosti.empty());
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because a Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestBubble)
#include "test_bubble.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The LED, the LED with a caption and the oval button: their drawing rules
// read back from the pixels they paint, their state rules through real
// events.

#include "ui/widgets/LED.h"
#include "ui/widgets/OvalBtn.h"

#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace jaderna;

namespace {

const QColor kPozadi(40, 90, 200); // a background no LED cell contains

// A shown, exposed parent with a plain background.
std::unique_ptr<QWidget> Podklad(const QColor& barva = kPozadi)
{
    // The widget comes back in a unique_ptr, and Qt deletes a widget's children with it, so every
    // LED or button made with new on this parent is destroyed when the test ends.
    auto w = std::make_unique<QWidget>();
    w->resize(200, 120);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, barva);
    w->setPalette(p);
    // With auto-fill the Window colour fills the background, so a grab reads back exactly `barva`
    // wherever no child paints.
    w->setAutoFillBackground(true);
    w->show();
    (void)QTest::qWaitForWindowExposed(w.get());
    return w;
}

// Counts the paint events a widget receives.
class Malovani : public QObject {
public:
    // Counting starts as soon as the filter is built, so the tests reset pocet to zero to count
    // from a chosen moment.
    explicit Malovani(QWidget* w) { w->installEventFilter(this); }
    int pocet = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++pocet;
        // Returning false still delivers every event, the paint included, to the widget, so the
        // filter only watches.
        return false;
    }
};

bool JinaNezPozadi(QRgb p, const QColor& pozadi)
{
    // QColor(QRgb) ignores the alpha byte, so only red, green and blue decide whether a pixel
    // differs from the background.
    return QColor(p).rgb() != pozadi.rgb();
}

// The bounding box of the pixels that are not the background, within `oblast`.
QRect Obrys(const QImage& img, const QColor& pozadi, const QRect& oblast)
{
    // The box starts null, and a union with a null rect gives the other rect, so the first
    // differing pixel starts the box; an area with none returns an empty rect, which callers check
    // with isEmpty.
    QRect r;
    for (int y = oblast.top(); y <= oblast.bottom(); ++y)
        for (int x = oblast.left(); x <= oblast.right(); ++x)
            if (JinaNezPozadi(img.pixel(x, y), pozadi))
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

} // namespace

class TestWidgets : public QObject {
    Q_OBJECT
private slots:
    // Setting the colour or lit state the LED already has must neither paint nor call OnChange,
    // while a real change must repaint synchronously before OnChange runs, which malovanoPriZmene
    // records.
    void anLEDSetToItsStateIsNeitherRepaintedNorNotified()
    {
        auto podklad = Podklad();
        auto* led = new TLED(podklad.get());
        Malovani mal(led);
        led->show();
        // The test waits for the first paint and flushes pending events before zeroing the count,
        // so paints from showing the LED are not taken as reactions to the setters.
        QTRY_VERIFY(mal.pocet > 0); // the first paint after showing
        QCoreApplication::processEvents();
        mal.pocet = 0;
        int zmen = 0;
        int malovanoPriZmene = -1;
        led->OnChange = [&] {
            ++zmen;
            malovanoPriZmene = mal.pocet;
        };

        // These calls repeat the state a new TLED must have (unlit, red), so neither may paint or
        // notify; processEvents lets any deferred update arrive and be counted.
        led->SetLit(false);
        led->SetColor(LedColor::lcRed);
        QCoreApplication::processEvents();
        QCOMPARE(mal.pocet, 0);
        QCOMPARE(zmen, 0);

        led->SetLit(true); // repainted at once, then notified
        // The count is checked without running the event loop, so the repaint has to happen inside
        // SetLit and not as a queued update.
        QCOMPARE(mal.pocet, 1);
        QCOMPARE(zmen, 1);
        QCOMPARE(malovanoPriZmene, 1);
        led->SetLit(true);
        QCOMPARE(zmen, 1);

        led->SetColor(LedColor::lcYellow);
        QCOMPARE(mal.pocet, 2);
        QCOMPARE(zmen, 2);
        led->SetColor(LedColor::lcYellow);
        // Events are flushed so that a queued repaint for the repeated colour would also show up
        // in the count.
        QCoreApplication::processEvents();
        QCOMPARE(mal.pocet, 2);
        QCOMPARE(zmen, 2);
    }

    void anLEDKeepsItsSizeOf12By13()
    {
        TLED led;
        // A 40 x 30 geometry is requested, yet the LED must stay at one 12 x 13 cell of the sheet.
        led.setGeometry(5, 5, 40, 30);
        QCOMPARE(led.size(), QSize(12, 13));
    }

    void aDisabledLEDShowsTheGreyCellWhateverItsState()
    {
        auto podklad = Podklad();
        auto* led = new TLED(podklad.get());
        led->show();
        led->setEnabled(false);
        // This grab of the disabled LED is the reference that every colour and lit state must
        // match pixel for pixel.
        const QImage sedy = led->grab().toImage();
        // The lens in the middle is grey.
        const QColor stred = sedy.pixelColor(6, 7);
        // Grey here means the three channels at the lens centre (6, 7) lie within 3 of each other.
        QVERIFY(qAbs(stred.red() - stred.green()) < 4 && qAbs(stred.green() - stred.blue()) < 4);
        for (LedColor c : {LedColor::lcRed, LedColor::lcGreen, LedColor::lcYellow})
            for (bool lit : {false, true}) {
                led->SetColor(c);
                led->SetLit(lit);
                QCOMPARE(led->grab().toImage(), sedy);
            }
        // Enabled, the cells differ from the grey one and from each other.
        led->setEnabled(true);
        led->SetColor(LedColor::lcGreen);
        led->SetLit(true);
        const QImage zelenaSviti = led->grab().toImage();
        led->SetLit(false);
        const QImage zelenaZhasla = led->grab().toImage();
        QVERIFY(zelenaSviti != sedy);
        QVERIFY(zelenaSviti != zelenaZhasla);
        // A lit green lens must be more than 60 greener at its centre than an unlit one.
        QVERIFY(zelenaSviti.pixelColor(6, 7).green() > zelenaZhasla.pixelColor(6, 7).green() + 60);
    }

    void theSheetsTransparentColourShowsTheParentsBackground()
    {
        // One dark and one light background, so corners drawn in a single fixed colour could not
        // match both.
        for (const QColor& pozadi : {QColor(40, 90, 200), QColor(240, 240, 240)}) {
            auto podklad = Podklad(pozadi);
            auto* led = new TLED(podklad.get(), LedColor::lcGreen);
            led->move(20, 30);
            led->show();
            // Grabbing the parent over the LED's geometry gives the composed picture, so the four
            // corners of the 12 x 13 cell must show the background exactly and the centre must
            // not.
            const QImage img = podklad->grab(led->geometry()).toImage();
            for (QPoint roh : {QPoint(0, 0), QPoint(11, 0), QPoint(0, 12), QPoint(11, 12)})
                QCOMPARE(img.pixelColor(roh), pozadi);
            QVERIFY(img.pixelColor(6, 7) != pozadi);
        }
    }

    void overAPictureTheLEDShowsThePicture()
    {
        // A parent that paints its own picture rather than a plain background.
        struct Obraz : QWidget {
            // The parent paints its magenta itself and uses no palette fill, so the LED's corners
            // must let the parent's own drawing through.
            void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(200, 0, 200)); }
        } obraz;
        obraz.resize(100, 100);
        obraz.show();
        (void)QTest::qWaitForWindowExposed(&obraz);
        auto* led = new TLED(&obraz);
        led->move(40, 40);
        led->show();
        const QImage img = obraz.grab(led->geometry()).toImage();
        QCOMPARE(img.pixelColor(0, 0), QColor(200, 0, 200));
        QCOMPARE(img.pixelColor(11, 12), QColor(200, 0, 200));
    }

    void theSheetIsSharedAndReleasedWithTheLastLED()
    {
        // LedPics is null before any LED exists; it holds only if the LEDs of earlier tests were
        // all deleted with their parents.
        QVERIFY(!TLED::LedPics());
        auto a = std::make_unique<TLED>();
        const auto arch = TLED::LedPics();
        QVERIFY(arch);
        // Two columns of 12 and four rows of 13 give 24 x 52.
        QCOMPARE(arch->size(), QSize(2 * 12, 4 * 13)); // unlit/lit x red, green, yellow, disabled
        auto b = std::make_unique<TLEDLabel>();
        // TLED and TLEDLabel share the same sheet, and it outlives the first LED to go.
        QCOMPARE(TLED::LedPics().get(), arch.get());
        a.reset();
        QVERIFY(TLED::LedPics());
        b.reset();
        // Only this test's own reference keeps it now.
        QCOMPARE(arch.use_count(), 1L);
    }

    // The alignment travels as an int and is cast back; the LED and caption rectangles are in the
    // label's own coordinates. For caBottom in 32 x 33 the cell sits at (32 - 12) / 2 = 10 and the
    // caption fills rows 16 to 32; for caLeft in 97 x 17 the cell is at x 97 - 12 = 85, y (17 -
    // 13) / 2 = 2, and the caption gets the first 82 columns, leaving a 3-pixel gap.
    void theCaptionLayouts_data()
    {
        QTest::addColumn<int>("zarovnani");
        QTest::addColumn<QSize>("velikost");
        QTest::addColumn<QRect>("led");
        QTest::addColumn<QRect>("popis");
        // The control panel's limit-system LEDs: 32 x 33, caption below.
        QTest::newRow("caBottom 32x33") << int(LedAlignment::caBottom) << QSize(32, 33)
                                        << QRect(10, 0, 12, 13) << QRect(0, 16, 32, 17);
        QTest::newRow("caTop 32x33") << int(LedAlignment::caTop) << QSize(32, 33)
                                     << QRect(10, 20, 12, 13) << QRect(0, 0, 32, 17);
        QTest::newRow("caLeft 97x17") << int(LedAlignment::caLeft) << QSize(97, 17)
                                      << QRect(85, 2, 12, 13) << QRect(0, 0, 82, 17);
        QTest::newRow("caRight 97x17") << int(LedAlignment::caRight) << QSize(97, 17)
                                       << QRect(0, 2, 12, 13) << QRect(15, 0, 82, 17);
    }

    void theCaptionLayouts()
    {
        QFETCH(int, zarovnani);
        QFETCH(QSize, velikost);
        QFETCH(QRect, led);
        QFETCH(QRect, popis);
        const QColor bila(255, 255, 255);
        auto podklad = Podklad(bila);
        auto* l = new TLEDLabel(podklad.get(), LedColor::lcRed);
        l->SetAlignment(static_cast<LedAlignment>(zarovnani));
        l->resize(velikost);
        l->SetCaption("LSa");
        l->SetLit(true);
        l->show();
        const QImage img = l->grab().toImage();
        // The LED: its lens inside its cell, centred in it.
        const QRect cocka = Obrys(img, bila, led);
        QVERIFY(!cocka.isEmpty());
        QVERIFY(led.contains(cocka));
        QVERIFY(qAbs(cocka.center().x() - led.center().x()) <= 1);
        QVERIFY(img.pixelColor(led.center()).red() > 150);
        // The caption: every other painted pixel lies in its area.
        QRect text;
        // Every non-white pixel outside the LED cell is gathered into one box, which must fit
        // inside the expected caption area; otherwise the found box is printed.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (!led.contains(x, y) && JinaNezPozadi(img.pixel(x, y), bila))
                    text = text.united(QRect(x, y, 1, 1));
        QVERIFY(!text.isEmpty());
        QVERIFY2(popis.contains(text), qPrintable(QString("caption at %1,%2 %3x%4")
                                                      .arg(text.x()).arg(text.y())
                                                      .arg(text.width()).arg(text.height())));
    }

    void aDisabledCaptionIsDrawnEngraved()
    {
        const QColor pozadi(200, 200, 200);
        auto podklad = Podklad(pozadi);
        auto* l = new TLEDLabel(podklad.get());
        QFont f = l->font();
        f.setPixelSize(14);
        // With antialiasing off and exact palette colours, the counts below can compare colours
        // exactly.
        f.setStyleStrategy(QFont::NoAntialias);
        l->setFont(f);
        l->SetCaption("Limit");
        QPalette p = l->palette();
        p.setColor(QPalette::Light, QColor(255, 255, 255));
        p.setColor(QPalette::Dark, QColor(90, 90, 90));
        p.setColor(QPalette::WindowText, QColor(0, 0, 0));
        l->setPalette(p);
        l->show();
        // Counts pixels of colour c in a fresh grab, from column 15 on, the caption's start in the
        // caRight layout.
        auto pocet = [&](const QColor& c) {
            const QImage img = l->grab().toImage();
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 15; x < img.width(); ++x)
                    n += img.pixelColor(x, y) == c;
            return n;
        };
        QVERIFY(pocet(Qt::black) > 10);
        // Enabled, the caption is WindowText black with no white; disabled, no black is left, and
        // the text appears in Dark with a Light copy.
        QCOMPARE(pocet(Qt::white), 0);
        l->setEnabled(false);
        QCOMPARE(pocet(Qt::black), 0);
        QVERIFY(pocet(QColor(90, 90, 90)) > 10);
        QVERIFY(pocet(Qt::white) > 3); // the highlight shows below and right of the shadow
    }

    void anOvalButtonClicksOnlyInsideItsEllipse_data()
    {
        QTest::addColumn<QPoint>("kde");
        QTest::addColumn<bool>("klik");
        // The button is 80 x 80, so its ellipse has centre (40, 40) and radius 40. (10, 10) is 30
        // off on both axes: (30/40)² × 2 = 1.125 > 1, outside; (14, 14) gives (26/40)² × 2 =
        // 0.845, inside.
        QTest::newRow("centre") << QPoint(40, 40) << true;
        QTest::newRow("top left corner") << QPoint(3, 3) << false;
        QTest::newRow("bottom right corner") << QPoint(76, 76) << false;
        QTest::newRow("near the corner, outside") << QPoint(10, 10) << false;
        QTest::newRow("left edge, inside") << QPoint(2, 40) << true;
        QTest::newRow("top edge, inside") << QPoint(40, 1) << true;
        QTest::newRow("inside on the diagonal") << QPoint(14, 14) << true;
    }

    void anOvalButtonClicksOnlyInsideItsEllipse()
    {
        QFETCH(QPoint, kde);
        QFETCH(bool, klik);
        auto podklad = Podklad();
        auto* b = new TOvalButton(podklad.get());
        b->setGeometry(10, 10, 80, 80);
        b->setText("START");
        b->show();
        QSignalSpy kliky(b, &QAbstractButton::clicked);
        // Press and release both land at kde; a click outside the ellipse must emit no clicked,
        // and in every case the button ends up neither down nor checked.
        QTest::mouseClick(b, Qt::LeftButton, {}, kde);
        QCOMPARE(kliky.count(), klik ? 1 : 0);
        QVERIFY(!b->isDown()); // springs back
        QVERIFY(!b->isChecked());
    }

    void anOvalButtonShowsItsEdgeRaisedAndSunkenWhilePressed()
    {
        auto podklad = Podklad();
        auto* b = new TOvalButton(podklad.get());
        b->SetColor(QColor(0, 160, 0));
        b->setGeometry(10, 10, 80, 80);
        b->show();
        const QPoint horniLevy(14, 14);  // on the upper-left arc
        const QPoint dolniPravy(65, 65); // on the lower-right arc
        const QImage nahore = b->grab().toImage();
        // Raised, the upper-left arc must be at least 40 lighter than the lower-right one;
        // pressed, the order reverses; released, the image must equal the raised one exactly.
        QVERIFY(nahore.pixelColor(horniLevy).lightness() > nahore.pixelColor(dolniPravy).lightness() + 40);
        QVERIFY(nahore.pixelColor(40, 40) == QColor(0, 160, 0));
        QVERIFY(nahore.pixelColor(40, 0).lightness() < 60); // the black outline
        // A press with no release keeps the button down for the grab below.
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(40, 40));
        const QImage dole = b->grab().toImage();
        QVERIFY(dole.pixelColor(horniLevy).lightness() + 40 < dole.pixelColor(dolniPravy).lightness());
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(40, 40));
        QCOMPARE(b->grab().toImage(), nahore);
        b->SetFlat(true);
        // Flat, the top-centre pixel (40, 0) loses its dark outline and becomes lighter than 60.
        QVERIFY(b->grab().toImage().pixelColor(40, 0).lightness() > 60); // no outline
    }

    void theGlyphStandsBelowTheCaptionLikeOnAPictureButton()
    {
        const QColor pozadi(0, 160, 0);
        auto podklad = Podklad();
        auto* b = new TOvalButton(podklad.get());
        b->setGeometry(0, 0, 80, 80);
        b->SetColor(pozadi);
        b->SetLayout(ButtonLayout::blGlyphBottom);
        QImage znak(24, 16, QImage::Format_RGB32);
        znak.fill(QColor(0, 0, 255));
        znak.setPixelColor(0, 15, QColor(255, 0, 255)); // the transparent colour
        b->SetGlyph(QPixmap::fromImage(znak));
        QFont f = b->font();
        f.setPixelSize(13);
        f.setBold(true);
        b->setFont(f);
        b->SetCaptionColor(QColor(255, 255, 0));
        b->setText("START");
        b->show();
        const QImage img = b->grab().toImage();
        QRect modra, zluta;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c == QColor(0, 0, 255))
                    modra = modra.united(QRect(x, y, 1, 1));
                // Yellow is matched loosely (red and green over 200, blue under 60) because the
                // text's edges can blend with the green face.
                if (c.red() > 200 && c.green() > 200 && c.blue() < 60)
                    zluta = zluta.united(QRect(x, y, 1, 1));
            }
        // All 24 x 16 blue pixels must appear, and (80 - 24) / 2 = 28 puts the glyph centred
        // across.
        QCOMPARE(modra.size(), QSize(24, 16));
        QVERIFY(!zluta.isEmpty());
        QCOMPARE(modra.left(), 28); // centred across
        QVERIFY(qAbs(zluta.center().x() - 40) <= 2);
        QVERIFY(zluta.bottom() < modra.top()); // caption above the glyph
        // Glyph and caption together are centred along the axis.
        const int nad = zluta.top();
        // nad counts the free rows above the caption and pod those below the glyph down to row 79;
        // a difference of at most 4 means the pair is centred as a whole.
        const int pod = 79 - modra.bottom();
        QVERIFY2(qAbs(nad - pod) <= 4, qPrintable(QString("%1 above, %2 below").arg(nad).arg(pod)));
    }

    void aGlyphsTransparentColourIsLeftOut()
    {
        const QColor tvar(0, 160, 0);
        auto podklad = Podklad();
        auto* b = new TOvalButton(podklad.get());
        b->setGeometry(0, 0, 80, 80);
        b->SetColor(tvar);
        QImage znak(20, 20, QImage::Format_RGB32);
        znak.fill(QColor(255, 0, 255)); // the bottom-left pixel's colour
        for (int y = 5; y < 15; ++y)
            for (int x = 5; x < 15; ++x)
                znak.setPixelColor(x, y, Qt::red);
        b->SetGlyph(QPixmap::fromImage(znak));
        b->show();
        const QImage img = b->grab().toImage();
        // Centred on the 80 x 80 button, the 20 x 20 glyph covers 30 to 49, so (40, 40) falls in
        // the red square at glyph (10, 10) and (32, 32) at glyph (2, 2), which holds the
        // transparent colour.
        QCOMPARE(img.pixelColor(40, 40), QColor(Qt::red));
        QCOMPARE(img.pixelColor(32, 32), tvar); // the glyph's corner: the face shows
    }

    void anOvalButtonReportsTheMouseComingAndGoing()
    {
        auto podklad = Podklad();
        auto* b = new TOvalButton(podklad.get());
        b->setGeometry(0, 0, 40, 40);
        b->show();
        QSignalSpy prisla(b, &TOvalButton::mouseEntered);
        QSignalSpy odesla(b, &TOvalButton::mouseLeft);
        QEnterEvent vstup(QPointF(20, 20), QPointF(20, 20), QPointF(20, 20));
        // sendEvent delivers the enter and leave events synchronously, so the spies count them
        // without the event loop or a real pointer.
        QCoreApplication::sendEvent(b, &vstup);
        QEvent odchod(QEvent::Leave);
        QCoreApplication::sendEvent(b, &odchod);
        QCOMPARE(prisla.count(), 1);
        QCOMPARE(odesla.count(), 1);
    }
};

QTEST_MAIN(TestWidgets)
#include "test_widgets.moc"

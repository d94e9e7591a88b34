// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The help window: topic pages of the scheme's captions in three languages,
// the contents, navigation with real mouse and key events, a missing help
// set, and a walk over every link of every page.

#include "core/jestring.h"
#include "ui/help/Popisek.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

#include <array>
#include <memory>

using jaderna::TPopisek;

namespace {

// Root of the installed help sets. It has one subfolder per language, named as in kSlozky.
const QString kHelpRoot = QStringLiteral(JADERNA_HELP_DIR);
constexpr std::array<const char*, 3> kSlozky{"cs", "en", "de"}; // by language 0, 1, 2

// A text of the table as read (without the soft hyphens that mark where the
// scheme may break a long word).
QString Caption(std::uint8_t jazyk, int id)
{
    // Soft hyphens (U+00AD) are removed so the text matches the page titles and the title strip,
    // which are compared without them.
    return QString::fromStdString(jaderna::LangStr(jazyk, id)).remove(QChar(0x00AD));
}

// The console stand-in: counts the keys that reach it.
class Konzole : public QWidget {
public:
    // The 800×600 size is what the placement checks below rely on: one third of the width, half
    // the area, and 600 − height.
    Konzole() { resize(800, 600); }
    int keys = 0;

protected:
    // Counts and accepts each key that reaches the console. The tests expect the count to stay 0,
    // showing that the help keeps its keys.
    void keyPressEvent(QKeyEvent* e) override
    {
        ++keys;
        e->accept();
    }
};

// Gives an empty string when the file cannot be opened. The link walk treats an empty page as a
// failure.
QString ReadUtf8(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(f.readAll());
}

// Anchor names as Qt's rich text sees them (id and name attributes).
QSet<QString> AnchorsOf(const QString& html)
{
    // Parsing with QTextDocument yields the anchor names that a QTextBrowser would resolve, from
    // both id and name attributes.
    QTextDocument doc;
    doc.setHtml(html);
    QSet<QString> names;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            for (const QString& n : it.fragment().charFormat().anchorNames()) {
                names.insert(n);
            }
        }
    }
    return names;
}

// Position of the first link to `href` in the browser's viewport, scrolled into view.
QPoint LinkPosition(QTextBrowser* browser, const QString& href)
{
    // Places the cursor in the middle of the link's fragment and scrolls it into view. It returns
    // the cursor's centre in viewport coordinates. If no link matches it returns (−1, −1), which
    // the caller's viewport-contains check rejects.
    QTextDocument* doc = browser->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().isAnchor() && f.charFormat().anchorHref() == href) {
                QTextCursor c(doc);
                c.setPosition(f.position() + f.length() / 2);
                browser->setTextCursor(c);
                browser->ensureCursorVisible();
                return browser->cursorRect(c).center();
            }
        }
    }
    return {-1, -1};
}

} // namespace

class TestPopisek : public QObject {
    Q_OBJECT

private:
    // console_ owns the console. The help is created as its child, so resetting console_ in
    // cleanup destroys both.
    std::unique_ptr<Konzole> console_;
    TPopisek* help_ = nullptr;

    QTextBrowser* Browser() const { return help_->findChild<QTextBrowser*>(QStringLiteral("Prohlizec")); }
    QToolButton* Button(const char* name) const { return help_->findChild<QToolButton*>(QString::fromLatin1(name)); }
    QString TitleStrip() const { return help_->findChild<QLabel*>(QStringLiteral("Titulek"))->text(); }
    QString Page(std::uint8_t jazyk, const QString& file) const
    {
        return QDir(kHelpRoot).filePath(QString::fromLatin1(kSlozky[jazyk]) + QLatin1Char('/') + file);
    }

private slots:
    // Every test gets a fresh console and help pointed at the real help root, with the console
    // shown and exposed first.
    void init()
    {
        console_ = std::make_unique<Konzole>();
        help_ = new TPopisek(console_.get());
        help_->SetHelpRoot(kHelpRoot.toStdString());
        console_->show();
        QVERIFY(QTest::qWaitForWindowExposed(console_.get()));
    }
    void cleanup() { console_.reset(); }

    void placedInsideTheConsole()
    {
        QCOMPARE(help_->parentWidget(), console_.get());
        QVERIFY(!help_->isWindow());
        QVERIFY(!help_->isVisible());
        QVERIFY(console_->rect().contains(help_->geometry()));
    }

    // Inside the console (the kiosk) the help leaves the left part of the
    // scheme in view; its title strip moves it (never out of the console)
    // and its corner grip resizes it; it keeps both from one opening to the
    // next.
    void insideTheConsoleItMovesByItsStripAndKeepsItsSize()
    {
        // In the console the help starts at least one third in from the left (266 px of 800) and
        // covers less than half the area (240,000 px²).
        help_->OpenContents();
        QVERIFY(!help_->OwnWindow());
        QVERIFY(help_->geometry().left() >= console_->width() / 3);
        QVERIFY(help_->geometry().width() * help_->geometry().height() < 800 * 600 / 2);
        auto* strip = help_->findChild<QWidget*>(QStringLiteral("Pruh"));
        QVERIFY(strip && strip->isVisible());
        QVERIFY(help_->findChild<QWidget*>(QStringLiteral("Uchop"))->isVisible());

        const QPoint start = help_->pos();
        // The strip moves with the help, so each mouse position is relative to where the strip is
        // now.
        QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(50, 5));
        QTest::mouseMove(strip, QPoint(50 - 200, 5 + 40));
        QCOMPARE(help_->pos(), start + QPoint(-200, 40));
        // Adding (start − pos) makes up for the strip having moved by (−200, 40). The target lies
        // far past the lower left corner and is clamped to x 0 and y 600 − height.
        QTest::mouseMove(strip, QPoint(50 - 2000, 5 + 2000) + (start - help_->pos()));
        QCOMPARE(help_->pos(), QPoint(0, 600 - help_->height()));
        QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(5, 5));

        // Resizing directly stands in for a drag on the grip. The geometry then has to survive
        // Escape, a new topic and a language change.
        help_->resize(360, 300); // as the grip would
        const QRect kde = help_->geometry();
        QTest::keyClick(Browser(), Qt::Key_Escape);
        QVERIFY(!help_->isVisible());
        help_->OpenTopic(154);
        QCOMPARE(help_->geometry(), kde);
        help_->SetLanguage(1);
        QCOMPARE(help_->geometry(), kde);
    }

    // On a desktop the help is a window of its own beside the run: the
    // window system moves and resizes it; it keeps its size between
    // openings.
    void onADesktopItIsAWindowOfItsOwnThatKeepsItsSize()
    {
        // As its own window the help stays parented to the console. It hides its strip and carries
        // the strip's text as the window title instead.
        help_->SetOwnWindow(true);
        QVERIFY(!help_->isVisible());
        help_->OpenTopic(154);
        QVERIFY(help_->isVisible());
        QVERIFY(help_->isWindow());
        QCOMPARE(help_->parentWidget(), console_.get()); // goes with the console
        QVERIFY(!help_->findChild<QWidget*>(QStringLiteral("Pruh"))->isVisible());
        QCOMPARE(help_->windowTitle(), TitleStrip());
        QVERIFY(help_->windowTitle().startsWith(Caption(0, 835)));
        // A width range from above 0 to beyond 2000 shows the window is not fixed in size.
        QVERIFY(help_->minimumWidth() > 0 && help_->maximumWidth() > 2000); // resizable

        help_->resize(520, 360);
        QTest::keyClick(Browser(), Qt::Key_Escape);
        QVERIFY(!help_->isVisible());
        help_->OpenContents();
        QCOMPARE(help_->size(), QSize(520, 360));
        help_->CloseHelp();
        help_->SetLanguage(2);
        help_->OpenContents();
        QCOMPARE(help_->size(), QSize(520, 360));
        QVERIFY(help_->windowTitle().startsWith(Caption(2, 835)));
    }

    // Three languages times topics 151 to 179 give 87 rows, tagged like "en-160".
    void everyCaptionOpensItsOwnPage_data()
    {
        QTest::addColumn<int>("jazyk");
        QTest::addColumn<int>("id");
        for (int jazyk = 0; jazyk < 3; ++jazyk) {
            for (int id = 151; id <= 179; ++id) {
                QTest::addRow("%s-%d", kSlozky[jazyk], id) << jazyk << id;
            }
        }
    }
    void everyCaptionOpensItsOwnPage()
    {
        QFETCH(int, jazyk);
        QFETCH(int, id);
        const auto j = static_cast<std::uint8_t>(jazyk);
        help_->SetLanguage(j);
        help_->OpenTopic(id);

        QVERIFY(help_->isVisible());
        // For example, language 1 and id 160 expect <root>/en/topic160.html.
        const QString expected = Page(j, QStringLiteral("topic%1.html").arg(id));
        QCOMPARE(help_->CurrentPage(), QUrl::fromLocalFile(expected));
        // The page is titled with the caption the trainee clicked, in that language.
        const QString caption = Caption(j, id);
        QVERIFY(!caption.isEmpty());
        QCOMPARE(Browser()->documentTitle(), caption);
        // The strip joins table text 835 and the caption with a spaced en dash.
        QCOMPARE(TitleStrip(), Caption(j, 835) + QStringLiteral(" – ") + caption);
    }

    void contentsOpenInTheChosenLanguage_data()
    {
        QTest::addColumn<int>("jazyk");
        QTest::newRow("cs") << 0;
        QTest::newRow("en") << 1;
        QTest::newRow("de") << 2;
    }
    void contentsOpenInTheChosenLanguage()
    {
        QFETCH(int, jazyk);
        const auto j = static_cast<std::uint8_t>(jazyk);
        help_->SetLanguage(j);
        help_->OpenContents();
        QVERIFY(help_->isVisible());
        QCOMPARE(help_->CurrentPage(), QUrl::fromLocalFile(Page(j, QStringLiteral("index.html"))));
        QVERIFY(TitleStrip().startsWith(Caption(j, 835)));
        // The contents lead to every caption's page.
        const QString html = ReadUtf8(Page(j, QStringLiteral("index.html")));
        for (int id = 151; id <= 179; ++id) {
            QVERIFY2(html.contains(QStringLiteral("href=\"topic%1.html\"").arg(id)), qPrintable(QString::number(id)));
        }
    }

    // Any id outside 151 to 179 falls back to the contents page of the current language.
    void anUnknownCaptionOpensTheContents_data()
    {
        QTest::addColumn<int>("id");
        for (int id : {150, 180, 0, -1, 835, 20151}) {
            QTest::addRow("%d", id) << id;
        }
    }
    void anUnknownCaptionOpensTheContents()
    {
        QFETCH(int, id);
        help_->SetLanguage(1);
        help_->OpenTopic(id);
        QVERIFY(help_->isVisible());
        QCOMPARE(help_->CurrentPage(), QUrl::fromLocalFile(Page(1, QStringLiteral("index.html"))));
    }

    // The temporary set holds only cs/index.html. This relies on a fresh help starting in language
    // 0, so topic 160, which is missing, falls back to that contents page.
    void aMissingPageOpensTheContents()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("cs")));
        QVERIFY(QFile::copy(Page(0, QStringLiteral("index.html")), dir.filePath(QStringLiteral("cs/index.html"))));
        help_->SetHelpRoot(dir.path().toStdString());
        help_->OpenTopic(160);
        QCOMPARE(help_->CurrentPage(), QUrl::fromLocalFile(dir.filePath(QStringLiteral("cs/index.html"))));
    }

    void aMissingHelpSetShowsAMessage_data()
    {
        QTest::addColumn<int>("jazyk");
        QTest::newRow("cs") << 0;
        QTest::newRow("en") << 1;
        QTest::newRow("de") << 2;
    }
    // A root that does not exist still opens the help. It shows no page, puts the root path in the
    // browser text, shows only text 835 in the strip, and leaves Zpet disabled.
    void aMissingHelpSetShowsAMessage()
    {
        QFETCH(int, jazyk);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString root = dir.filePath(QStringLiteral("nothing-here"));
        help_->SetHelpRoot(root.toStdString());
        help_->SetLanguage(static_cast<std::uint8_t>(jazyk));

        help_->OpenTopic(154);
        QVERIFY(help_->isVisible());
        QVERIFY(help_->CurrentPage().isEmpty());
        const QString shown = Browser()->toPlainText();
        QVERIFY2(shown.contains(QStringLiteral("nothing-here")), qPrintable(shown));
        QCOMPARE(TitleStrip(), Caption(static_cast<std::uint8_t>(jazyk), 835));
        QVERIFY(!Button("Zpet")->isEnabled());

        // The set appearing later is found by the next opening.
        help_->SetHelpRoot(kHelpRoot.toStdString());
        help_->OpenContents();
        QVERIFY(!help_->CurrentPage().isEmpty());
    }

    // Real clicks on link positions drive the browser's history. Following a link enables Zpet,
    // Zpet enables Vpred, and Obsah and Zavrit return to the contents and hide the help.
    void linksBackForwardAndContentsWithTheMouse()
    {
        help_->SetLanguage(0);
        help_->OpenContents();
        QTextBrowser* browser = Browser();
        QVERIFY(!Button("Zpet")->isEnabled());

        const QPoint link = LinkPosition(browser, QStringLiteral("topic154.html"));
        QVERIFY(browser->viewport()->rect().contains(link));
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, link);
        QCOMPARE(help_->CurrentPage().fileName(), QStringLiteral("topic154.html"));
        QCOMPARE(browser->documentTitle(), Caption(0, 154));

        QVERIFY(Button("Zpet")->isEnabled());
        QTest::mouseClick(Button("Zpet"), Qt::LeftButton);
        QCOMPARE(help_->CurrentPage().fileName(), QStringLiteral("index.html"));
        QVERIFY(Button("Vpred")->isEnabled());
        QTest::mouseClick(Button("Vpred"), Qt::LeftButton);
        QCOMPARE(help_->CurrentPage().fileName(), QStringLiteral("topic154.html"));

        // An anchor on another page.
        const QPoint limits = LinkPosition(browser, QStringLiteral("limits.html"));
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, limits);
        QCOMPARE(help_->CurrentPage().fileName(), QStringLiteral("limits.html"));

        QTest::mouseClick(Button("Obsah"), Qt::LeftButton);
        QCOMPARE(help_->CurrentPage().fileName(), QStringLiteral("index.html"));
        QVERIFY(help_->isVisible());

        QTest::mouseClick(Button("Zavrit"), Qt::LeftButton);
        QVERIFY(!help_->isVisible());
    }

    void escapeClosesAndKeysStayInTheHelp()
    {
        help_->OpenTopic(152);
        QVERIFY(help_->isVisible());
        // Q, keypad plus and F1 are all consumed by the help. Escape closes it, and that key does
        // not reach the console either.
        QTest::keyClick(Browser(), Qt::Key_Q);
        QTest::keyClick(Browser(), Qt::Key_Plus, Qt::KeypadModifier);
        QTest::keyClick(Browser(), Qt::Key_F1);
        QCOMPARE(console_->keys, 0); // no key of the help reaches the simulator's keyboard control
        QTest::keyClick(Browser(), Qt::Key_Escape);
        QVERIFY(!help_->isVisible());
        QCOMPARE(console_->keys, 0);
    }

    // A language change reloads the current page from the new set and clears the history, so Zpet
    // is disabled again. The Obsah label follows the language too.
    void aLanguageChangeShowsTheSamePageInTheNewLanguage()
    {
        help_->SetLanguage(0);
        help_->OpenTopic(154);
        help_->OpenTopic(160);
        QVERIFY(Button("Zpet")->isEnabled());
        help_->SetLanguage(2);
        QCOMPARE(help_->CurrentPage(), QUrl::fromLocalFile(Page(2, QStringLiteral("topic160.html"))));
        QCOMPARE(Browser()->documentTitle(), Caption(2, 160));
        QVERIFY(TitleStrip().startsWith(Caption(2, 835)));
        QVERIFY(!Button("Zpet")->isEnabled()); // the Czech history is gone
        QCOMPARE(Button("Obsah")->text(), QStringLiteral("Inhalt"));
    }

    // Without a window: every page of every set, its title, its way back to
    // the contents, and every link it holds.
    void everyLinkOfEveryPageResolves()
    {
        // Captures every href value in the raw HTML. Each must be non-empty and contain no colon,
        // so no scheme is allowed. Its file part resolves against the page's folder, and an empty
        // file part means the page itself.
        const QRegularExpression hrefs(QStringLiteral("href=\"([^\"]*)\""));
        QStringList pages;
        QDirIterator it(kHelpRoot, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            pages << it.next();
        }
        // Each of the three sets must hold at least 32 pages: the 29 topics plus index, operation
        // and limits.
        QVERIFY(pages.size() >= 3 * 32);

        for (const QString& page : pages) {
            const QString html = ReadUtf8(page);
            QVERIFY2(!html.isEmpty(), qPrintable(page));
            QTextDocument doc;
            doc.setHtml(html);
            QVERIFY2(!doc.metaInformation(QTextDocument::DocumentTitle).isEmpty(), qPrintable(page));
            QVERIFY2(html.contains(QStringLiteral("href=\"index.html\"")), qPrintable(page));

            const QDir here = QFileInfo(page).dir();
            for (auto m = hrefs.globalMatch(html); m.hasNext();) {
                const QString href = m.next().captured(1);
                const QString where = page + QStringLiteral(": ") + href;
                QVERIFY2(!href.isEmpty() && !href.contains(QLatin1Char(':')), qPrintable(where));
                const QString file = href.section(QLatin1Char('#'), 0, 0);
                const QString anchor = href.section(QLatin1Char('#'), 1);
                const QString target = file.isEmpty() ? page : here.absoluteFilePath(file);
                QVERIFY2(QFileInfo(target).isFile(), qPrintable(where));
                if (!anchor.isEmpty()) {
                    // The anchor must exist in the target as Qt parses it, not just appear
                    // somewhere in its text.
                    QVERIFY2(AnchorsOf(ReadUtf8(target)).contains(anchor), qPrintable(where));
                }
            }
        }
    }

    // File names are listed sorted by name, so the three sets must match name for name, and each
    // must contain the three fixed pages.
    void theThreeSetsHaveTheSamePages()
    {
        QStringList names[3];
        for (int j = 0; j < 3; ++j) {
            names[j] = QDir(QDir(kHelpRoot).filePath(QString::fromLatin1(kSlozky[j])))
                           .entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
        }
        QCOMPARE(names[1], names[0]);
        QCOMPARE(names[2], names[0]);
        for (const char* file : {"index.html", "operation.html", "limits.html"}) {
            QVERIFY(names[0].contains(QString::fromLatin1(file)));
        }
    }
};

QTEST_MAIN(TestPopisek)
#include "test_popisek.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The protocol window: time-stamped lines in their two colours, the
// separator, clearing, long lines wrapped at blanks in the view and whole in
// the text, the title and Qt's own dialogs in the current language.

#include "ConsoleFixture.h"

#include "ui/widgets/Barvy.h"
#include "ui/protocol/JeLogForm.h"

#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <QtTest>

using namespace jaderna;
using jaderna::test::ConsoleFixture;

namespace {

// The pieces of a line of the view with their colours.
struct Kus {
    QString text;
    QColor barva;
};

// Walks the block's fragments in order and returns each with its text and foreground colour. A
// fragment is a run of one character format, so a stamp and a text in different formats come back
// as two pieces, while a line in one format comes back as one.
std::vector<Kus> Kusy(const QTextBlock& b)
{
    std::vector<Kus> kusy;
    for (auto it = b.begin(); !it.atEnd(); ++it)
        kusy.push_back({it.fragment().text(), it.fragment().charFormat().foreground().color()});
    return kusy;
}

} // namespace

class TestProtocol : public QObject {
    Q_OBJECT
private slots:
    // Posts event 1021 at second 2 of a 20-second run, then reads the protocol back as lines.
    // Every line but the last must carry a stamp, and the last two lines must be the end text and
    // the separator.
    void aRunWritesItsStartEventAndEndLinesWithTheirStamps()
    {
        ConsoleFixture f;
        f.console->EnterSimulator();
        f.At(2, [&] { f.sim->PostCommand(1021); }); // a main circulation pump trips
        f.RunFor(20);
        // Text() joins the lines with '\n' and adds no newline at the end, so the separator is the
        // last element of the split.
        const QStringList radky = f.console->Log().Text().split('\n');
        QVERIFY(radky.size() >= 4);
        // Matches a stamp such as "00:01:02,50  ": two digits each for hours, minutes and seconds,
        // a comma, two more digits, then two blanks.
        const QRegularExpression razitko("^\\d\\d:\\d\\d:\\d\\d,\\d\\d  ");
        QVERIFY(radky.front().startsWith("00:00:00,00  "));
        QVERIFY(radky.front().endsWith(" Start běhu simulace"));
        // Stops one short of the end because the separator line has no stamp.
        for (int i = 0; i + 1 < radky.size(); ++i)
            QVERIFY2(razitko.match(radky[i]).hasMatch(), qPrintable(radky[i]));
        QVERIFY(radky[radky.size() - 2].endsWith(" Konec běhu simulace"));
        QCOMPARE(radky.back(), QString(52, '='));
        // The pump trip was reported between them.
        QVERIFY(radky.size() > 3);

        // The next run starts with a clear view.
        f.RunFor(2);
        // If the view were not cleared when the next run starts, the count here would be 2.
        QCOMPARE(f.console->Log().Text().count("Start běhu simulace"), 1);
    }

    void theStampIsRedAndTheTextBlueOnWhite()
    {
        ConsoleFixture f;
        TJeLogForm& log = f.console->Log();
        // The stamp and the text go in as separate arguments, which is what lets them carry
        // separate formats.
        log.AddLine("00:01:02,50  ", "LS: A Výkon reaktoru");
        log.Separator(std::string(52, '='));
        QTextDocument* doc = log.View().document();
        // One block per line: the stamped line and the separator.
        QCOMPARE(doc->blockCount(), 2);
        const auto radek = Kusy(doc->findBlockByNumber(0));
        QCOMPARE(radek.size(), std::size_t{2});
        QCOMPARE(radek[0].text, QString("00:01:02,50  "));
        // The colours are compared with BarvaSchematu at fixed indices, so the test follows
        // whatever that function returns for them.
        QCOMPARE(radek[0].barva, BarvaSchematu(9));
        QCOMPARE(radek[1].text, QString("LS: A Výkon reaktoru"));
        QCOMPARE(radek[1].barva, BarvaSchematu(12));
        const auto oddelovac = Kusy(doc->findBlockByNumber(1));
        // The separator is written in a single format, so it is one fragment.
        QCOMPARE(oddelovac.size(), std::size_t{1});
        QCOMPARE(oddelovac[0].barva, BarvaSchematu(0));
        // The Base role of the palette is the background the lines are drawn on.
        QCOMPARE(log.View().palette().color(QPalette::Base), BarvaSchematu(15));

        log.Clear();
        QCOMPARE(log.Text(), QString());
    }

    void aLongLineWrapsAtBlanksInTheViewAndStaysWholeAndTheNewestStaysInSight()
    {
        ConsoleFixture f;
        // The window is shown and exposed so the view has a real width to wrap against.
        f.console->show();
        TJeLogForm& log = f.console->Log();
        f.console->ShowLog();
        (void)QTest::qWaitForWindowExposed(f.console.get());
        // A German line of the automatic switching, longer than the view.
        const std::string dlouha = "Füllstand im Speisewasserbehälter (1,23 m) außerhalb des zulässigen Bereichs - "
                                   "Einspeisung auf AUT. Füllstand im Hauptkondensator (0,52 m) außerhalb des "
                                   "zulässigen Bereichs - Entnahme auf AUT.";
        log.AddLine("00:00:01,00  ", dlouha);
        log.AddLine("00:00:01,50  ", "dalsi");
        // One line each in the text (as in MASTER.LOG and the saved text).
        QCOMPARE(log.Text(), "00:00:01,00  " + QString::fromStdString(dlouha) + "\n00:00:01,50  dalsi");
        // Lets the document lay out before the row count is read.
        QCoreApplication::processEvents();
        // In the view it takes rows, each ending at a blank.
        const QTextBlock blok = log.View().document()->firstBlock();
        const QTextLayout* rozvrh = blok.layout();
        QVERIFY(rozvrh->lineCount() >= 2);
        const QString text = blok.text();
        // Skips the last row, which ends at the end of the text rather than at a blank.
        for (int i = 0; i + 1 < rozvrh->lineCount(); ++i) {
            const QTextLine radek = rozvrh->lineAt(i);
            // textStart + textLength - 1 is the last character of a row. When wrapping happens at
            // blanks, that character is the blank.
            QCOMPARE(text.at(radek.textStart() + radek.textLength() - 1), QChar(' '));
        }
        QCOMPARE(log.View().document()->findBlockByNumber(1).layout()->lineCount(), 1);
        // The process id in the name keeps concurrent test runs from sharing a file.
        const QString soubor = QDir::temp().filePath(QStringLiteral("jaderna-protokol-%1.txt").arg(QCoreApplication::applicationPid()));
        QVERIFY(log.SaveText(soubor));
        QFile ulozeny(soubor);
        QVERIFY(ulozeny.open(QIODevice::ReadOnly));
        // The file holds the text as UTF-8 plus one trailing newline.
        QCOMPARE(QString::fromUtf8(ulozeny.readAll()), log.Text() + "\n");
        ulozeny.remove();
        log.Clear();

        // Adds kNejvyseRadku + 200 lines. The view keeps only the newest kNejvyseRadku blocks, so
        // the last block must be "radek kNejvyseRadku+199".
        for (int i = 0; i < TJeLogForm::kNejvyseRadku + 200; ++i)
            log.AddLine("00:00:02,00  ", "radek " + std::to_string(i));
        QCoreApplication::processEvents();
        QTextDocument* doc = log.View().document();
        QCOMPARE(doc->blockCount(), TJeLogForm::kNejvyseRadku);
        QVERIFY(doc->lastBlock().text().endsWith(
            QString("radek %1").arg(TJeLogForm::kNejvyseRadku + 199)));
        QScrollBar* bar = log.View().verticalScrollBar();
        // A nonzero maximum means there is something to scroll, so value == maximum really shows
        // the newest line at the bottom.
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
    }

    // Each row gives the language index, the file name proposed in that language, and Qt's own
    // "Look in" and "File name" label texts.
    void theSaveDialogSpeaksTheLanguageAndProposesANameInIt_data()
    {
        QTest::addColumn<int>("jazyk");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lookIn");   // Qt's own texts of the file dialog
        QTest::addColumn<QString>("fileName");
        QTest::newRow("cs") << 0 << "protokol.txt" << "Hledat v:" << "Název souboru:";
        QTest::newRow("en") << 1 << "protocol.txt" << "Look in:" << "File name:";
        QTest::newRow("de") << 2 << "Protokoll.txt" << "Suchen in:" << "Dateiname:";
    }

    void theSaveDialogSpeaksTheLanguageAndProposesANameInIt()
    {
        QFETCH(int, jazyk);
        QFETCH(QString, name);
        QFETCH(QString, lookIn);
        QFETCH(QString, fileName);
        ConsoleFixture f;
        f.console->show();
        (void)QTest::qWaitForWindowExposed(f.console.get());
        // Through another language first, so that the switch itself counts.
        for (const int j : {(jazyk + 1) % 3, jazyk}) {
            // The previous language is recorded before each change. For jazyk 2 the loop goes to 0
            // and then to 2, so the final switch is a real change.
            f.sim->JazykPredchozi = f.sim->Jazyk;
            f.sim->Jazyk = static_cast<std::uint8_t>(j);
            f.console->LanguageChanged();
        }
        TJeLogForm& log = f.console->Log();
        f.console->ShowLog();
        QTest::mouseClick(log.findChild<QToolButton*>("btnSaveText"), Qt::LeftButton);
        // The dialog is looked up as a child of the form by object name. It is still visible after
        // the click returns.
        auto* dialog = log.findChild<QFileDialog*>("SaveFileQuestion");
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), name);
        // A native dialog has no Qt labels to compare, so the check is skipped.
        if (!(dialog->options() & QFileDialog::DontUseNativeDialog) && !dialog->findChild<QLabel*>("lookInLabel"))
            QSKIP("a native file dialog speaks the desktop's language");
        // Removes '&', which marks the mnemonic letter in the label text.
        QCOMPARE(dialog->findChild<QLabel*>("lookInLabel")->text().remove('&'), lookIn);
        QCOMPARE(dialog->findChild<QLabel*>("fileNameLabel")->text().remove('&'), fileName);
        dialog->reject();
    }

    void theTitleFollowsTheLanguage()
    {
        ConsoleFixture f;
        f.console->show();
        (void)QTest::qWaitForWindowExposed(f.console.get());
        TJeLogForm& log = f.console->Log();
        f.console->ShowLog();
        QCOMPARE(log.Title(), QString("Protokol běhu simulace"));
        f.sim->JazykPredchozi = 0;
        f.sim->Jazyk = 1;
        // Only a repaint follows the change, with no LanguageChanged, so the title takes up Jazyk
        // when the form paints.
        log.repaint();
        QCOMPARE(log.Title(), QString("Protocol of simulation"));
        f.sim->Jazyk = 2;
        // JazykPredchozi is left at 0 here; LanguageChanged alone must bring the German title.
        f.console->LanguageChanged();
        QCOMPARE(log.Title(), QString("Protokoll über den Simulationslauf"));
    }
};

QTEST_MAIN(TestProtocol)
#include "test_protocol.moc"

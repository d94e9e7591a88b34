// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The protocol window: time-stamped lines in their two colours, the
// separator, clearing, the title in the current language.

#include "ConsoleFixture.h"

#include "ui/widgets/Barvy.h"
#include "ui/protocol/JeLogForm.h"

#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QPlainTextEdit>
#include <QtTest>

using namespace jaderna;
using jaderna::test::ConsoleFixture;

namespace {

// The pieces of a line of the view with their colours.
struct Kus {
    QString text;
    QColor barva;
};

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
    void aRunWritesItsStartEventAndEndLinesWithTheirStamps()
    {
        ConsoleFixture f;
        f.console->EnterSimulator();
        f.At(2, [&] { f.sim->PostCommand(1021); }); // a main circulation pump trips
        f.RunFor(20);
        const QStringList radky = f.console->Log().Text().split('\n');
        QVERIFY(radky.size() >= 4);
        const QRegularExpression razitko("^\\d\\d:\\d\\d:\\d\\d,\\d\\d  ");
        QVERIFY(radky.front().startsWith("00:00:00,00  "));
        QVERIFY(radky.front().endsWith(" Start běhu simulace"));
        for (int i = 0; i + 1 < radky.size(); ++i) {
            const bool pokracovani = i > 0 && radky[i - 1].size() == TJeLogForm::kDelkaRadku;
            QVERIFY2(pokracovani || razitko.match(radky[i]).hasMatch(), qPrintable(radky[i]));
        }
        QVERIFY(radky[radky.size() - 2].endsWith(" Konec běhu simulace"));
        QCOMPARE(radky.back(), QString(52, '='));
        // The pump trip was reported between them.
        QVERIFY(radky.size() > 3);

        // The next run starts with a clear view.
        f.RunFor(2);
        QCOMPARE(f.console->Log().Text().count("Start běhu simulace"), 1);
    }

    void theStampIsRedAndTheTextBlueOnWhite()
    {
        ConsoleFixture f;
        TJeLogForm& log = f.console->Log();
        log.AddLine("00:01:02,50  ", "LS: A Výkon reaktoru");
        log.Separator(std::string(52, '='));
        QTextDocument* doc = log.View().document();
        QCOMPARE(doc->blockCount(), 2);
        const auto radek = Kusy(doc->findBlockByNumber(0));
        QCOMPARE(radek.size(), std::size_t{2});
        QCOMPARE(radek[0].text, QString("00:01:02,50  "));
        QCOMPARE(radek[0].barva, BarvaSchematu(9));
        QCOMPARE(radek[1].text, QString("LS: A Výkon reaktoru"));
        QCOMPARE(radek[1].barva, BarvaSchematu(12));
        const auto oddelovac = Kusy(doc->findBlockByNumber(1));
        QCOMPARE(oddelovac.size(), std::size_t{1});
        QCOMPARE(oddelovac[0].barva, BarvaSchematu(0));
        QCOMPARE(log.View().palette().color(QPalette::Base), BarvaSchematu(15));

        log.Clear();
        QCOMPARE(log.Text(), QString());
    }

    void linesWrapAtEightyCharactersAndTheNewestStaysInSight()
    {
        ConsoleFixture f;
        f.console->show();
        TJeLogForm& log = f.console->Log();
        f.console->ShowLog();
        (void)QTest::qWaitForWindowExposed(f.console.get());
        log.AddLine("00:00:01,00  ", std::string(100, 'x'));
        log.AddLine("00:00:01,50  ", "dalsi");
        QCOMPARE(log.Text(), QString("00:00:01,00  ") + QString(67, 'x') + "\n" + QString(33, 'x') +
                                 "\n00:00:01,50  dalsi");
        log.Clear();
        log.AddLine("00:00:01,00  ", std::string(67, 'x'));
        log.AddLine("00:00:01,00  ", "x");
        QCOMPARE(log.View().document()->blockCount(), 2); // a full line of 80 ends there

        for (int i = 0; i < TJeLogForm::kNejvyseRadku + 200; ++i)
            log.AddLine("00:00:02,00  ", "radek " + std::to_string(i));
        QCoreApplication::processEvents();
        QTextDocument* doc = log.View().document();
        QCOMPARE(doc->blockCount(), TJeLogForm::kNejvyseRadku);
        QVERIFY(doc->lastBlock().text().endsWith(
            QString("radek %1").arg(TJeLogForm::kNejvyseRadku + 199)));
        QScrollBar* bar = log.View().verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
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
        log.repaint();
        QCOMPARE(log.Title(), QString("Protocol of simulation"));
        f.sim->Jazyk = 2;
        f.console->LanguageChanged();
        QCOMPARE(log.Title(), QString("Protokoll über den Simulationslauf"));
    }
};

QTEST_MAIN(TestProtocol)
#include "test_protocol.moc"

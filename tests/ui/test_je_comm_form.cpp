// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The link window: connecting the slave on a pseudo-terminal, the slave's
// hello and acknowledgements shown, failures of the port listed, the port
// settings dialog, its keys and texts.

#include "ConsoleFixture.h"

#include "link/AfComPort.h"
#include "link/CallQueue.h"
#include "link/PseudoTerminal.h"
#include "link/je_comm.h"
#include "ui/link/ComSettingsDlg.h"
#include "ui/link/je_comm_form.h"
#include "ui/start/je_start.h"
#include "ui/widgets/LED.h"
#include "ui/panel/je_tool.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QToolButton>
#include <QtTest>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include <random>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace jaderna;
using jaderna::test::ConsoleFixture;
using jaderna::test::PseudoTerminal;

namespace {

// Every frame the console writes is taken as this many bytes. The slave below and the test cut the
// stream at multiples of it and read a frame's type at offset 4 and its sequence at offset 0.
constexpr std::size_t kMasterFrame = 314;

// Builds a 32-byte answer: ack in bytes 0–3 and code in bytes 4–7, least significant byte first,
// the rest zero. For example, ack 5 gives bytes 05 00 00 00.
std::array<std::uint8_t, 32> SlaveFrame(std::int32_t ack, std::int32_t code)
{
    std::array<std::uint8_t, 32> f{};
    for (std::size_t i = 0; i < 4; ++i) {
        // Shifting the unsigned cast, not the signed value, gives the two's-complement bytes of a
        // negative value without implementation-defined shifts.
        f[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(ack) >> (8 * i));
        f[4 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(code) >> (8 * i));
    }
    return f;
}

// The inverse of SlaveFrame's packing. The loop runs from byte 3 down, so byte 0 ends lowest:
// bytes 02 00 00 00 give 2.
std::int32_t I32(const std::uint8_t* p)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | p[i];
    return static_cast<std::int32_t>(v);
}

// Loops because write may accept only part of the frame. On an error or a zero-byte write it
// returns quietly, leaving the frame short.
void WriteAll(int fd, const std::array<std::uint8_t, 32>& frame)
{
    std::size_t done = 0;
    while (done < frame.size()) {
        const ssize_t n = ::write(fd, frame.data() + done, frame.size() - done);
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

// The slave computer on the pty master: says hello, then acknowledges every
// snapshot (type 2) it reads, until stopped.
class AckingSlave {
public:
    // The thread starts in the constructor. std::jthread's destructor requests stop and joins, so
    // thread_ must stay declared after snapshots_: it is then built after the counter and
    // destroyed before it.
    explicit AckingSlave(int fd)
        : thread_([this, fd](std::stop_token stop) {
              // The hello goes out first, with ack 0, before anything is read.
              WriteAll(fd, SlaveFrame(0, kSlaveHello));
              std::vector<std::uint8_t> in;
              std::array<std::uint8_t, 1024> buf;
              while (!stop.stop_requested()) {
                  pollfd p{fd, POLLIN, 0};
                  // The 50 ms poll timeout bounds how long a stop request waits to be noticed.
                  // Timeouts and non-read events just loop again.
                  if (::poll(&p, 1, 50) <= 0 || !(p.revents & POLLIN))
                      continue;
                  const ssize_t n = ::read(fd, buf.data(), buf.size());
                  // End of file or a read error ends the thread. Once the master side fails there
                  // is nothing left to answer.
                  if (n <= 0)
                      return;
                  in.insert(in.end(), buf.begin(), buf.begin() + n);
                  // Reads may split or join frames, so bytes collect in `in` and only whole frames
                  // are taken off. A type-2 frame is counted and answered with its own sequence as
                  // the ack. Other types are dropped without an answer.
                  while (in.size() >= kMasterFrame) {
                      if (I32(in.data() + 4) == 2) {
                          snapshots_.fetch_add(1);
                          WriteAll(fd, SlaveFrame(I32(in.data()), 0));
                      }
                      in.erase(in.begin(), in.begin() + kMasterFrame);
                  }
              }
          })
    {
    }
    // Read from the test's thread while the slave thread increments it, hence the atomic.
    int Snapshots() const { return snapshots_.load(); }

private:
    std::atomic<int> snapshots_{0};
    std::jthread thread_;
};

// Types a device path into the window's device box, as the operator would.
void TypeDevice(TFJE_comm& w, const QString& path)
{
    // Ctrl+A then Delete clears what the box already holds, so the path replaces the old text
    // instead of being appended to it.
    QLineEdit* edit = w.DeviceBox()->lineEdit();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, path);
}

// Reads the speed from the pty master's end to see what the console set on the slave end it
// opened.
speed_t OutputSpeedOf(int fd)
{
    termios t{};
    ::tcgetattr(fd, &t);
    return ::cfgetospeed(&t);
}

} // namespace

// Each slot builds its own ConsoleFixture, and a PseudoTerminal where a port is needed, so no
// state carries over between tests.
class TestJeCommForm : public QObject {
    Q_OBJECT
private slots:
    void theWindowComesUpCentredAndEscOrItsCloseButtonCloseIt()
    {
        ConsoleFixture f;
        f.console->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.console.get()));
        TFJE_comm& w = f.console->LinkWindow();
        QVERIFY(!w.isVisible());

        f.console->ShowLinkWindow();
        QVERIFY(w.isVisible());
        // Centred in an 800×600 console: x = (800−420)/2 = 190, y = (600−300)/2 = 150.
        QCOMPARE(w.geometry(), QRect((800 - 420) / 2, (600 - 300) / 2, 420, 300));

        // Keys typed in the window are its own: Enter connects the device
        // typed and does not start the simulator from the start screen
        // behind the window.
        TypeDevice(w, "/dev/jaderna-ttyUSB7");
        // The path does not exist, so the connect fails and its error is listed. Return must not
        // reach the start screen, which stays shown with the panel hidden.
        QTest::keyClick(w.DeviceBox()->lineEdit(), Qt::Key_Return);
        QCOMPARE(w.DevicePath(), QString("/dev/jaderna-ttyUSB7"));
        QVERIFY(w.ErrorsText().contains("/dev/jaderna-ttyUSB7: Invalid port number"));
        QVERIFY(!f.console->Panel().isVisible());
        QVERIFY(f.console->StartForm().isVisible());

        // Escape goes to the line edit, yet it hides the whole window.
        QTest::keyClick(w.DeviceBox()->lineEdit(), Qt::Key_Escape);
        QVERIFY(!w.isVisible());

        f.console->ShowLinkWindow();
        QVERIFY(w.isVisible());
        QCOMPARE(w.DevicePath(), QString("/dev/jaderna-ttyUSB7"));   // the typed path stays
        QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

    void theTitleStripMovesTheWindowWithinTheConsole()
    {
        ConsoleFixture f;
        f.console->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.console.get()));
        TFJE_comm& w = f.console->LinkWindow();
        f.console->ShowLinkWindow();
        auto* title = w.findChild<QWidget*>("titleStrip");
        QVERIFY(title);
        const QPoint start = w.pos();

        // The press at (100,10) and the move to (60,30) give a drag of (−40,20), which the window
        // follows one to one.
        QTest::mousePress(title, Qt::LeftButton, {}, QPoint(100, 10));
        QTest::mouseMove(title, QPoint(60, 30));
        QCOMPARE(w.pos(), start + QPoint(-40, 20));
        // Dragged far beyond the lower right corner it stops at the edges.
        QTest::mouseMove(title, QPoint(100 + 900, 10 + 900) - (w.pos() - start));
        QCOMPARE(w.pos(), QPoint(800 - 420, 600 - 300));
        // Releasing leaves the window where the drag put it.
        QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(w.pos(), QPoint(800 - 420, 600 - 300));
    }

    void connectSlaveOnAPseudoTerminalOpensThePort()
    {
        PseudoTerminal pty;
        ConsoleFixture f;
        f.console->show();
        TFJE_comm& w = f.console->LinkWindow();
        f.console->ShowLinkWindow();
        QSignalSpy stateChanged(&w, &TFJE_comm::linkStateChanged);
        QVERIFY(!f.sim->PortOtevren);
        // The default language is Czech, so the state texts are checked in Czech.
        QVERIFY(w.PortStateText().contains("zavřen"));
        QVERIFY(!w.DisconnectButton()->isEnabled());

        TypeDevice(w, QString::fromStdString(pty.SlavePath()));
        QTest::mouseClick(w.ConnectButton(), Qt::LeftButton);

        QVERIFY(f.sim->PortOtevren);
        QVERIFY(w.PortStateText().contains("otevřen"));
        QVERIFY(w.PortStateText().contains(QString::fromStdString(pty.SlavePath())));
        QVERIFY(w.SlaveStateText().contains("nepřítomen"));
        // The spy counts exactly one change for the open. The close later makes it two.
        QCOMPARE(stateChanged.count(), 1);   // the console refreshes the panel's LEDs
        QVERIFY(!w.ConnectButton()->isEnabled());
        QVERIFY(w.DisconnectButton()->isEnabled());
        QVERIFY(w.ErrorsText().isEmpty());

        // From now on short messages go out: the start screen's Start sends
        // types 0 and 5 (201: Czech) to the slave.
        f.sim->SetLink(w.Link());
        f.console->EnterSimulator();
        // Reads exactly two master frames, 2×314 bytes, in a loop because the pty may deliver them
        // in pieces. The 5 s poll fails the test if nothing comes.
        std::array<std::uint8_t, 2 * kMasterFrame> out{};
        std::size_t got = 0;
        while (got < out.size()) {
            pollfd p{pty.MasterFd(), POLLIN, 0};
            QVERIFY2(::poll(&p, 1, 5000) == 1, "no frame from the master");
            const ssize_t n = ::read(pty.MasterFd(), out.data() + got, out.size() - got);
            QVERIFY(n > 0);
            got += static_cast<std::size_t>(n);
        }
        // The type field at offset 4 of each frame: 0 first, then 5.
        QCOMPARE(I32(out.data() + 4), 0);
        QCOMPARE(I32(out.data() + kMasterFrame + 4), 5);

        QTest::mouseClick(w.DisconnectButton(), Qt::LeftButton);
        QVERIFY(!f.sim->PortOtevren);
        QVERIFY(w.PortStateText().contains("zavřen"));
        QCOMPARE(stateChanged.count(), 2);
        QVERIFY(w.ConnectButton()->isEnabled());
    }

    void aSlaveHelloAndItsAcknowledgementsShowInTheWindow()
    {
        PseudoTerminal pty;
        ConsoleFixture f;
        TFJE_comm& w = f.console->LinkWindow();
        f.sim->SetLink(w.Link());
        f.console->ShowLinkWindow();
        QVERIFY(w.ConnectSlave(QString::fromStdString(pty.SlavePath())));
        // Before any slave answers, the last ack shown is 0.
        QCOMPARE(w.LastAckText(), QString("0"));

        QSignalSpy stateChanged(&w, &TFJE_comm::linkStateChanged);
        // Created after the spy, so the hello's change of state is the one change counted.
        AckingSlave slave(pty.MasterFd());
        QTRY_VERIFY(f.sim->SlaveAktivni);
        QTRY_VERIFY(w.SlaveStateText().contains("přítomen") && !w.SlaveStateText().contains("nepřítomen"));
        QCOMPARE(stateChanged.count(), 1);

        // A run sends a snapshot per display step; the slave acknowledges
        // each, and the window shows the sequence it acknowledged last.
        f.console->EnterSimulator();
        f.RunFor(5);
        // After 5 s of run, at least one snapshot per display step has gone out.
        const std::int32_t sent = w.Comm().SendSequence();
        QVERIFY(sent >= 5);
        QVERIFY(f.sim->SlaveAktivni);
        // QTRY because the last acknowledgement arrives on the slave thread's schedule after the
        // run returns.
        QTRY_COMPARE(w.LastAckText(), QString::number(sent));
        QCOMPARE(slave.Snapshots(), sent);

        // Disconnecting leaves no slave present.
        QTest::mouseClick(w.DisconnectButton(), Qt::LeftButton);
        QVERIFY(!f.sim->PortOtevren);
        QVERIFY(!f.sim->SlaveAktivni);
        QVERIFY(w.SlaveStateText().contains("nepřítomen"));
    }

    // A paced run with a slave that acknowledges every snapshot: each frame
    // blinks its LED, yet the LEDs show the link as up for most of the time.
    void theLinkLedsStayLitMostOfARunWithAnAnsweringSlave()
    {
        PseudoTerminal pty;
        ConsoleFixture f;
        // Paced, so the run takes wall-clock time and the timer can sample the LEDs during it.
        f.console->Driver().SetPaced(true);
        TFJE_comm& w = f.console->LinkWindow();
        f.sim->SetLink(w.Link());
        QVERIFY(w.ConnectSlave(QString::fromStdString(pty.SlavePath())));
        AckingSlave slave(pty.MasterFd());
        QTRY_VERIFY(f.sim->SlaveAktivni);
        f.console->EnterSimulator();
        const auto* master = f.console->Panel().findChild<TLED*>("LEDMasterCom");
        const auto* slaveLed = f.console->Panel().findChild<TLED*>("LEDSlaveCom");

        // Samples at moments drawn at random (seeded), 5 to 40 ms apart.
        std::mt19937 random(20);
        std::uniform_int_distribution<int> gap(5, 40);
        int samples = 0, masterLit = 0, slaveLit = 0;
        QTimer sampler;
        sampler.setSingleShot(true);
        connect(&sampler, &QTimer::timeout, &sampler, [&] {
            // Samples count only while a run is active and past 2 s of simulated time, after the
            // link has settled.
            if (f.sim->RunActive() && f.sim->CasSimulace > 2) {
                ++samples;
                masterLit += master->ShowsLit();
                slaveLit += slaveLed->ShowsLit();
            }
            // The single-shot timer re-arms itself with a fresh random gap each time.
            sampler.start(gap(random));
        });
        sampler.start(gap(random));
        f.RunFor(25);
        sampler.stop();

        qInfo("LEDs lit in %d (master) and %d (slave) of %d samples", masterLit, slaveLit, samples);
        QVERIFY(slave.Snapshots() >= 20); // the link was busy all along
        QVERIFY2(samples >= 30, qPrintable(QString::number(samples)));
        // 2·lit > samples means lit in more than half the samples.
        QVERIFY2(2 * slaveLit > samples, qPrintable(QStringLiteral("%1 of %2").arg(slaveLit).arg(samples)));
        QVERIFY2(2 * masterLit > samples, qPrintable(QStringLiteral("%1 of %2").arg(masterLit).arg(samples)));
        // After the run the LEDs show the link's state by themselves.
        QTRY_VERIFY(master->ShowsLit() && slaveLed->ShowsLit());
    }

    void aSlaveThatStopsAcknowledgingShowsAbsentAtTheNextDisplayStep()
    {
        PseudoTerminal pty;
        ConsoleFixture f;
        TFJE_comm& w = f.console->LinkWindow();
        f.sim->SetLink(w.Link());
        QVERIFY(w.ConnectSlave(QString::fromStdString(pty.SlavePath())));
        // Only the hello is written by hand. Nothing acknowledges the snapshots that follow.
        WriteAll(pty.MasterFd(), SlaveFrame(0, kSlaveHello));   // and no acknowledgement
        QTRY_VERIFY(f.sim->SlaveAktivni);
        QTRY_VERIFY(!w.SlaveStateText().contains("nepřítomen"));

        // The second snapshot waits for the first one's acknowledgement in
        // vain: the slave is absent, and the window says so at once.
        bool shownAbsent = false;
        // By t = 3 the first snapshot's acknowledgement has not come. Both the flag and the
        // window's text must already show the slave absent.
        f.At(3, [&] { shownAbsent = !f.sim->SlaveAktivni && w.SlaveStateText().contains("nepřítomen"); });
        f.RunFor(4);
        QVERIFY(shownAbsent);
        // Only the first snapshot went out; each later one waited on the missing acknowledgement.
        QCOMPARE(w.Comm().SendSequence(), 1);
    }

    void aDeviceThatCannotBeOpenedShowsThePortsErrorAndNothingElseChanges_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        // The first two rows expect the same invalid-port text; only the taken pty gives the open
        // error.
        QTest::newRow("no such device") << "missing" << "Invalid port number (COM0) - AfComPort";
        QTest::newRow("a plain file") << "file" << "Invalid port number (COM0) - AfComPort";
        QTest::newRow("taken by another port") << "taken" << "Can't open device COM0 - AfComPort";
    }
    void aDeviceThatCannotBeOpenedShowsThePortsErrorAndNothingElseChanges()
    {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        PseudoTerminal pty;
        QTemporaryFile file;
        QVERIFY(file.open());
        CallQueue otherQueue;
        TAfComPort other(otherQueue);
        QString device;
        if (kind == "missing") {
            device = "/dev/jaderna-no-such-device";
        } else if (kind == "file") {
            device = file.fileName();
        } else {
            device = QString::fromStdString(pty.SlavePath());
            // A second TAfComPort holds the pty slave open, so the console's own open of the same
            // path fails.
            other.SetDevicePath(pty.SlavePath());
            other.Open();
        }

        ConsoleFixture f;
        TFJE_comm& w = f.console->LinkWindow();
        f.sim->SetLink(w.Link());
        f.console->ShowLinkWindow();
        QSignalSpy stateChanged(&w, &TFJE_comm::linkStateChanged);
        TypeDevice(w, device);
        QTest::mouseClick(w.ConnectButton(), Qt::LeftButton);

        QVERIFY(!f.sim->PortOtevren);
        QVERIFY2(w.ErrorsText().contains(device + ": " + error), qPrintable(w.ErrorsText()));
        QVERIFY(w.PortStateText().contains("zavřen"));
        QVERIFY(w.ConnectButton()->isEnabled());
        // A failed connect emits no linkStateChanged.
        QCOMPARE(stateChanged.count(), 0);

        // The program's --port gets the same text.
        QString text;
        // The out parameter gets the error without the device prefix that the window's list adds.
        QVERIFY(!w.ConnectSlave(device, &text));
        QCOMPARE(text, error);
        // The list then holds two lines with one newline between them.
        QCOMPARE(w.ErrorsText().count('\n'), 1);   // two failures, two lines

        // No frame: a run and the start screen's Start send nothing.
        f.console->EnterSimulator();
        f.RunFor(3);
        QCOMPARE(w.Comm().SendSequence(), 0);
        const auto& buffer = w.Comm().SendBuffer();
        // The send buffer was never filled: every byte is still zero.
        QVERIFY(std::all_of(buffer.begin(), buffer.end(), [](std::uint8_t b) { return b == 0; }));
    }

    void aPeerThatHangsUpIsListed()
    {
        auto pty = std::make_unique<PseudoTerminal>();
        ConsoleFixture f;
        TFJE_comm& w = f.console->LinkWindow();
        const QString device = QString::fromStdString(pty->SlavePath());
        QVERIFY(w.ConnectSlave(device));
        // With the master closed the slave line hangs up. The error is listed while the port stays
        // open.
        pty->CloseMaster();
        QTRY_VERIFY(w.ErrorsText().contains(device + ": Line hung up - AfComPort"));
        QVERIFY(f.sim->PortOtevren);   // the link never closes the port itself
    }

    void setComChangesTheLineAtOnceOnAnOpenPort()
    {
        PseudoTerminal pty;
        ConsoleFixture f;
        TFJE_comm& w = f.console->LinkWindow();
        f.console->show();
        f.console->ShowLinkWindow();
        QVERIFY(w.ConnectSlave(QString::fromStdString(pty.SlavePath())));
        // A freshly opened port runs at 115200 baud.
        QCOMPARE(OutputSpeedOf(pty.MasterFd()), speed_t(B115200));

        bool okOffered = true;
        bool okAfterFiveBits = false;
        // The click below blocks in the modal dialog's own loop. A zero-delay timer queued first
        // runs inside that loop, finds the dialog as the active modal widget and drives it.
        QTimer::singleShot(0, this, [&] {
            auto* d = qobject_cast<TComSettingsDlg*>(QApplication::activeModalWidget());
            QVERIFY(d);
            QCOMPARE(d->SpeedBox()->currentText(), QString("115200"));
            for (int i = 0; i < 4; ++i)   // 57600, 38400, 19200, 9600
                QTest::keyClick(d->SpeedBox(), Qt::Key_Up);
            QTest::keyClick(d->ParityBox(), Qt::Key_Down);      // none -> odd
            QTest::keyClick(d->StopBitsBox(), Qt::Key_Down);    // 1 -> 1,5
            // With 1.5 stop bits and 8 data bits still chosen, Ok is expected disabled.
            okOffered = d->Buttons()->button(QDialogButtonBox::Ok)->isEnabled();
            for (int i = 0; i < 3; ++i)                          // 8 -> 5 data bits
                QTest::keyClick(d->DataBitsBox(), Qt::Key_Up);
            okAfterFiveBits = d->Buttons()->button(QDialogButtonBox::Ok)->isEnabled();
            // After Ok is re-enabled, 2 stop bits and 7 data bits are set, which are the settings
            // checked below.
            QTest::keyClick(d->StopBitsBox(), Qt::Key_Down);    // 1,5 -> 2
            QTest::keyClick(d->DataBitsBox(), Qt::Key_Down);    // 5 -> 6
            QTest::keyClick(d->DataBitsBox(), Qt::Key_Down);    // 6 -> 7
            QTest::mouseClick(d->Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        QTest::mouseClick(w.SetComButton(), Qt::LeftButton);

        QVERIFY(!okOffered);        // 1.5 stop bits need 5 data bits
        QVERIFY(okAfterFiveBits);
        const TAfLineSettings& line = w.Comm().Port().LineSettings();
        QCOMPARE(line.BaudRate, std::uint32_t(9600));
        QCOMPARE(line.Databits, 7);
        QVERIFY(line.Parity == TAfParity::Odd);
        QVERIFY(line.Stopbits == TAfStopbits::Two);
        // The master end already reports 9600, so the change reached the open line without
        // reopening it.
        QCOMPARE(OutputSpeedOf(pty.MasterFd()), speed_t(B9600));   // taken at once
        QVERIFY(f.sim->PortOtevren);
    }

    void setComCancelledChangesNothing()
    {
        ConsoleFixture f;
        TFJE_comm& w = f.console->LinkWindow();
        f.console->ShowLinkWindow();
        const TAfLineSettings before = w.Comm().Port().LineSettings();
        QTimer::singleShot(0, this, [&] {
            auto* d = qobject_cast<TComSettingsDlg*>(QApplication::activeModalWidget());
            QVERIFY(d);
            QTest::keyClick(d->SpeedBox(), Qt::Key_Up);
            QTest::mouseClick(d->Buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        // SetCom returns false on Cancel. The speed step made in the dialog must not reach the
        // port's settings.
        QVERIFY(!w.SetCom());
        QVERIFY(w.Comm().Port().LineSettings() == before);
    }

    void theTextsFollowTheLanguage_data()
    {
        // Language index: 0 Czech, 1 English, 2 German, as passed to ChooseLanguage.
        QTest::addColumn<int>("jazyk");
        QTest::addColumn<QString>("connect");
        QTest::addColumn<QString>("setCom");
        QTest::addColumn<QString>("closed");
        QTest::newRow("Czech") << 0 << "Připojit slave" << "Nastavit COM" << "zavřen";
        QTest::newRow("English") << 1 << "Connect Slave" << "Set COM" << "closed";
        QTest::newRow("German") << 2 << "Slave verbinden" << "COM einstellen" << "geschlossen";
    }
    void theTextsFollowTheLanguage()
    {
        QFETCH(int, jazyk);
        QFETCH(QString, connect);
        QFETCH(QString, setCom);
        QFETCH(QString, closed);
        ConsoleFixture f;
        // The language is chosen before the window is fetched and its texts are read.
        f.console->StartForm().ChooseLanguage(static_cast<std::uint8_t>(jazyk));
        TFJE_comm& w = f.console->LinkWindow();
        QCOMPARE(w.ConnectButton()->text(), connect);
        QCOMPARE(w.SetComButton()->text(), setCom);
        QCOMPARE(w.PortStateText(), "Port: " + closed);
    }
};

QTEST_MAIN(TestJeCommForm)
#include "test_je_comm_form.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "link/AfComPort.h"
#include "link/AfComTermios.h"
#include "link/CallQueue.h"

#include "PseudoTerminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

using namespace jaderna;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Longer than anything here takes unless it hangs: the hand-over wait of a
// port whose Close must end the hand-overs itself, and the guard against a
// hang.
constexpr auto kLongWait = 30s;

// A pseudo-terminal pair: the port opens the slave, the test plays the peer
// on the master.
class Pty : public jaderna::test::PseudoTerminal {
public:
    void Send(const std::vector<unsigned char>& bytes)
    {
        ASSERT_EQ(::write(MasterFd(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Reads what the port sent until n bytes have come or the time is up.
    std::vector<unsigned char> Receive(std::size_t n, std::chrono::milliseconds limit = 5s)
    {
        std::vector<unsigned char> got;
        const auto deadline = Clock::now() + limit;
        while (got.size() < n && Clock::now() < deadline) {
            pollfd p{MasterFd(), POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            unsigned char buf[4096];
            const ssize_t r = ::read(MasterFd(), buf, std::min(sizeof buf, n - got.size()));
            if (r > 0)
                got.insert(got.end(), buf, buf + r);
        }
        return got;
    }

};

std::vector<unsigned char> Pattern(std::size_t n, std::size_t start = 0)
{
    std::vector<unsigned char> v(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = start + i;
        v[i] = static_cast<unsigned char>(k * 7 + k / 251);
    }
    return v;
}

std::vector<unsigned char> AllByteValues(int times)
{
    std::vector<unsigned char> v;
    for (int t = 0; t < times; ++t)
        for (int c = 0; c < 256; ++c)
            v.push_back(static_cast<unsigned char>(c));
    return v;
}

std::size_t EntriesIn(const char* dir)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++n;
    return n;
}

double ProcessCpuSeconds()
{
    timespec ts{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EAfComPortError& e) {
        return e.what();
    }
    return "(no EAfComPortError)";
}

// Applies the port's current line settings with the given changes.
void ChangeLine(TAfComPort& port, const std::function<void(TAfLineSettings&)>& change)
{
    TAfLineSettings line = port.LineSettings();
    change(line);
    port.SetLineSettings(line);
}

// The test thread is the owner thread of the port: it runs the queue itself.
class AfComPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        port.SetDevicePath(pty.SlavePath());
        port.OnDataReceived = [this](TAfComPort& sender, std::size_t count) {
            EXPECT_EQ(&sender, &port);
            EXPECT_EQ(std::this_thread::get_id(), owner);
            announced.push_back(count);
            announcedAt.push_back(Clock::now());
        };
        port.OnPortOpen = [this](TAfComPort&) {
            EXPECT_EQ(std::this_thread::get_id(), owner);
            ++opened;
        };
        port.OnPortClose = [this](TAfComPort&) {
            EXPECT_EQ(std::this_thread::get_id(), owner);
            ++closed;
        };
        port.OnLineError = [this](TAfComPort&, TAfLineError error, int) {
            EXPECT_EQ(std::this_thread::get_id(), owner);
            lineErrors.push_back(error);
        };
    }

    template <class Pred>
    bool PumpUntil(Pred pred, std::chrono::milliseconds limit = 5s)
    {
        const auto deadline = Clock::now() + limit;
        while (!pred()) {
            if (Clock::now() > deadline)
                return false;
            ui.WaitAndRun(10ms);
        }
        return true;
    }

    // Waits, running nothing, until a port thread waits for the owner to
    // take a notification.
    bool NotificationWaiting()
    {
        const auto deadline = Clock::now() + 5s;
        while (ui.PendingCount() == 0 && Clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        return ui.PendingCount() == 1;
    }

    void PumpFor(std::chrono::milliseconds span)
    {
        const auto until = Clock::now() + span;
        while (Clock::now() < until)
            ui.WaitAndRun(10ms);
    }

    const std::thread::id owner = std::this_thread::get_id();
    CallQueue ui;
    Pty pty;
    TAfComPort port{ui};
    std::vector<std::size_t> announced;
    std::vector<Clock::time_point> announcedAt;
    std::vector<TAfLineError> lineErrors;
    int opened = 0;
    int closed = 0;
};

} // namespace

// ---------------------------------------------------------------- device path

TEST(AfComPortPath, ComNumberMapsToTtySUnlessAPathIsSet)
{
    CallQueue ui;
    TAfComPort port(ui);
    EXPECT_EQ(port.ComNumber(), 0);
    EXPECT_EQ(port.DevicePath(), "");
    port.SetComNumber(1);
    EXPECT_EQ(port.DevicePath(), "/dev/ttyS0");
    port.SetComNumber(4);
    EXPECT_EQ(port.DevicePath(), "/dev/ttyS3");
    port.SetDevicePath("/dev/ttyUSB0");
    EXPECT_EQ(port.DevicePath(), "/dev/ttyUSB0");
    port.SetComNumber(0);
    EXPECT_EQ(port.DevicePath(), "/dev/ttyUSB0");
    port.SetDevicePath("");
    EXPECT_EQ(port.DevicePath(), "");
}

TEST(AfComPortPath, DefaultsAreThoseOfTheMaster)
{
    CallQueue ui;
    TAfComPort port(ui);
    EXPECT_EQ(port.Name(), "AfComPort");
    EXPECT_EQ(port.BaudRate(), 115200u);
    EXPECT_EQ(port.Databits(), 8);
    EXPECT_EQ(port.Parity(), TAfParity::None);
    EXPECT_EQ(port.Stopbits(), TAfStopbits::One);
    EXPECT_EQ(port.FlowControl(), TAfFlowControl::None);
    EXPECT_TRUE(port.DTR());
    EXPECT_TRUE(port.RTS());
    EXPECT_EQ(port.XOnChar(), 17);
    EXPECT_EQ(port.XOffChar(), 19);
    EXPECT_EQ(port.XOnLim(), 0);
    EXPECT_EQ(port.XOffLim(), 0);
    EXPECT_EQ(port.Options(), TAfComOptions{});
    EXPECT_EQ(port.InBufSize(), 4096u);
    EXPECT_EQ(port.OutBufSize(), 4096u);
    EXPECT_EQ(port.HandOverWait(), TAfComPort::HandOverTimeout);
    EXPECT_FALSE(port.IsOpen());
}

struct InvalidPortCase {
    const char* label;
    int comNumber;
    std::string path;   // "" = the ComNumber mapping; "FILE" = a regular file
    const char* message;
};

class AfComPortInvalid : public ::testing::TestWithParam<InvalidPortCase> {};

TEST_P(AfComPortInvalid, RefusedAndLeftClosed)
{
    const auto& c = GetParam();
    const std::string file = ::testing::TempDir() + "afcomport_not_a_tty";
    std::ofstream(file) << "x";

    CallQueue ui;
    TAfComPort port(ui);
    int opened = 0;
    port.OnPortOpen = [&](TAfComPort&) { ++opened; };
    port.SetComNumber(c.comNumber);
    port.SetDevicePath(c.path == "FILE" ? file : c.path);

    EXPECT_EQ(ErrorOf([&] { port.Open(); }), c.message);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(port.OutFreeSpace(), 0u);
    std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AfComPortInvalid,
    ::testing::Values(
        InvalidPortCase{"ComZero", 0, "", "Invalid port number (COM0) - AfComPort "},
        InvalidPortCase{"ComNegative", -2, "", "Invalid port number (COM-2) - AfComPort "},
        InvalidPortCase{"NoSuchDevice", 3, "/dev/jaderna-no-such-tty", "Invalid port number (COM3) - AfComPort "},
        InvalidPortCase{"NoSuchDir", 2, "/nonexistent-dir/tty", "Invalid port number (COM2) - AfComPort "},
        InvalidPortCase{"RegularFile", 5, "FILE", "Invalid port number (COM5) - AfComPort "}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(AfComPortErrors, MessageCarriesThePortName)
{
    CallQueue ui;
    TAfComPort port(ui);
    port.SetName("SlaveLink");
    EXPECT_EQ(ErrorOf([&] { port.Open(); }), "Invalid port number (COM0) - SlaveLink ");
}

TEST(AfComPortErrors, ZeroQueueSizeIsRefused)
{
    CallQueue ui;
    Pty pty;
    for (int which = 0; which < 2; ++which) {
        TAfComPort port(ui);
        port.SetDevicePath(pty.SlavePath());
        if (which == 0)
            port.SetInBufSize(0);
        else
            port.SetOutBufSize(0);
        EXPECT_EQ(ErrorOf([&] { port.Open(); }), "Error initializing buffers - AfComPort ");
        EXPECT_FALSE(port.IsOpen());
    }
}

TEST(AfComPortErrors, UnrepresentableLineSettingsRefuseTheOpen)
{
    CallQueue ui;
    Pty pty;
    TAfComPort port(ui);
    port.SetDevicePath(pty.SlavePath());
    ChangeLine(port, [](TAfLineSettings& l) { l.BaudRate = 12345; });
    EXPECT_EQ(ErrorOf([&] { port.Open(); }), "Error setting parameters from DCB - AfComPort ");
    EXPECT_FALSE(port.IsOpen());
    ChangeLine(port, [](TAfLineSettings& l) { l.BaudRate = 9600; });
    port.Open();   // the device was released by the failed attempt
    EXPECT_TRUE(port.IsOpen());
}

// ------------------------------------------------------------ open and close

TEST_F(AfComPortTest, OpenCallsOnPortOpenOnceAndCloseCallsOnPortClose)
{
    port.Open();
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(port.OutFreeSpace(), 4096u);
    port.Open();   // already open: nothing happens
    EXPECT_EQ(opened, 1);

    port.Close();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(port.OutFreeSpace(), 0u);
    EXPECT_EQ(port.InCount(), 0u);
    port.Close();
    EXPECT_EQ(closed, 1);

    const unsigned char b = 1;
    EXPECT_EQ(ErrorOf([&] { port.Write(&b, 1); }),
              "Write data error [requested: 1, free: 0] - AfComPort ");
    unsigned char in;
    EXPECT_EQ(ErrorOf([&] { port.Read(&in, 1); }), "Read data error - AfComPort ");
}

TEST_F(AfComPortTest, SecondPortOnTheSameDeviceCannotOpenIt)
{
    port.Open();
    TAfComPort second(ui);
    second.SetComNumber(7);
    second.SetDevicePath(pty.SlavePath());
    EXPECT_EQ(ErrorOf([&] { second.Open(); }), "Can't open device COM7 - AfComPort ");
    EXPECT_FALSE(second.IsOpen());

    // The first one is unaffected.
    const auto block = Pattern(100);
    port.Write(block.data(), block.size());
    EXPECT_EQ(pty.Receive(block.size()), block);
    port.Close();
    second.Open();   // free again
    EXPECT_TRUE(second.IsOpen());
}

TEST_F(AfComPortTest, SettingsThatNeedAClosedPortAreRefusedWhileOpen)
{
    port.Open();
    const std::vector<std::pair<const char*, std::function<void()>>> setters{
        {"ComNumber", [&] { port.SetComNumber(2); }},
        {"DevicePath", [&] { port.SetDevicePath("/dev/null"); }},
        {"InBufSize", [&] { port.SetInBufSize(100); }},
        {"OutBufSize", [&] { port.SetOutBufSize(100); }},
        {"HandOverWait", [&] { port.SetHandOverWait(kLongWait); }},
    };
    for (const auto& [name, set] : setters)
        EXPECT_EQ(ErrorOf(set), "Port is not closed - AfComPort ") << name;
    EXPECT_EQ(port.ComNumber(), 0);
    EXPECT_EQ(port.DevicePath(), pty.SlavePath());
    EXPECT_EQ(port.InBufSize(), 4096u);
    EXPECT_EQ(port.OutBufSize(), 4096u);
    EXPECT_EQ(port.HandOverWait(), TAfComPort::HandOverTimeout);

    // Line settings and control lines may change while open.
    ChangeLine(port, [](TAfLineSettings& l) { l.BaudRate = 9600; });
    port.SetDTR(false);
    port.SetRTS(true);
    EXPECT_EQ(port.BaudRate(), 9600u);
    EXPECT_FALSE(port.DTR());
}

TEST_F(AfComPortTest, LineSettingsReachTheDeviceAtOpenAndWhileOpen)
{
    // A second descriptor of the same terminal, taken before the port makes it
    // exclusive, shows the terminal's settings.
    const int observer = ::open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(observer, 0);
    ChangeLine(port, [](TAfLineSettings& l) {
        l.BaudRate = 9600;
        l.Stopbits = TAfStopbits::Two;
        l.FlowControl = TAfFlowControl::RtsCts;
    });
    port.Open();

    termios t{};
    ASSERT_EQ(::tcgetattr(observer, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_TRUE(t.c_cflag & CRTSCTS);
    EXPECT_FALSE(t.c_lflag & ICANON);
    EXPECT_FALSE(t.c_lflag & ECHO);

    ChangeLine(port, [](TAfLineSettings& l) { l.BaudRate = 57600; });
    ASSERT_EQ(::tcgetattr(observer, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B57600);

    // A refused change leaves the previous settings, in the object and on the
    // device.
    EXPECT_EQ(ErrorOf([&] { ChangeLine(port, [](TAfLineSettings& l) { l.BaudRate = 12345; }); }),
              "Error setting parameters from DCB - AfComPort ");
    EXPECT_EQ(port.BaudRate(), 57600u);
    ASSERT_EQ(::tcgetattr(observer, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B57600);
    ::close(observer);
}

// ----------------------------------------------------------------- data flow

TEST_F(AfComPortTest, WrittenBlockArrivesByteExact)
{
    port.Open();
    // Every byte value, control characters included: the line is raw.
    const auto block = AllByteValues(4);
    port.Write(block.data(), block.size());
    EXPECT_EQ(pty.Receive(block.size()), block);
    EXPECT_TRUE(port.Flush(2s));
    EXPECT_EQ(port.OutFreeSpace(), 4096u);
}

TEST_F(AfComPortTest, RingBufferTakesWholeCapacityAndRefusesMoreWithTheExactText)
{
    port.Open();
    const auto big = Pattern(4097);
    EXPECT_EQ(ErrorOf([&] { port.Write(big.data(), big.size()); }),
              "Write data error [requested: 4097, free: 4096] - AfComPort ");
    EXPECT_EQ(ErrorOf([&] { port.Write(big.data(), 0); }),
              "Write data error [requested: 0, free: 4096] - AfComPort ");
    EXPECT_EQ(port.OutFreeSpace(), 4096u);   // nothing of either was taken

    port.Write(big.data(), 4096);
    EXPECT_EQ(pty.Receive(4096), std::vector<unsigned char>(big.begin(), big.begin() + 4096));
}

// The peer does not read: the terminal's queue fills, the write thread waits
// for room, the ring buffer fills and refuses; once the peer reads, every
// byte arrives in order.
TEST_F(AfComPortTest, BackPressureRefusesBlocksAndLosesNothing)
{
    pty.WatchSlave();
    port.Open();
    constexpr std::size_t kBlock = 1000;
    std::size_t total = 0;
    std::size_t freeBefore = 0;
    std::string refusal;
    // Blocks go in until one is refused while the terminal takes nothing
    // more.
    const auto deadline = Clock::now() + kLongWait;
    while (refusal.empty()) {
        ASSERT_TRUE(Clock::now() < deadline && total < (8u << 20))
            << "the ring buffer and the terminal never both filled";
        freeBefore = port.OutFreeSpace();
        if (freeBefore < kBlock && pty.SlaveTakesOutput()) {
            // The write thread has room it has yet to use, or has not been
            // told of.
            pty.WakeSlaveWriter();
            std::this_thread::sleep_for(1ms);
            continue;
        }
        const auto block = Pattern(kBlock, total);
        try {
            port.Write(block.data(), block.size());
            total += kBlock;   // there was room, or the write thread made some meanwhile
        } catch (const EAfComPortError& e) {
            refusal = e.what();
        }
    }
    // The text names the free space of that moment: what was free before,
    // or the little more the write thread may have sent since.
    std::size_t reported = kBlock;
    ASSERT_EQ(std::sscanf(refusal.c_str(), "Write data error [requested: 1000, free: %zu]", &reported), 1)
        << refusal;
    EXPECT_EQ(refusal, "Write data error [requested: 1000, free: " + std::to_string(reported) + "] - AfComPort ");
    EXPECT_GE(reported, freeBefore);
    EXPECT_LT(reported, kBlock);

    const auto got = pty.Receive(total, 20s);
    ASSERT_EQ(got.size(), total);
    EXPECT_TRUE(got == Pattern(total)) << "bytes lost, doubled or out of order";
    EXPECT_TRUE(port.Flush(2s));
}

TEST_F(AfComPortTest, PeerBytesAreAnnouncedOnTheOwnerThreadWithTheirCount)
{
    port.Open();
    const auto bytes = AllByteValues(1);
    pty.Send(bytes);
    ASSERT_TRUE(PumpUntil([&] { return !announced.empty() && announced.back() == bytes.size(); }));
    EXPECT_EQ(port.InCount(), bytes.size());

    std::vector<unsigned char> in(bytes.size());
    EXPECT_EQ(port.Read(in.data(), in.size()), bytes.size());
    EXPECT_EQ(in, bytes);
    EXPECT_EQ(port.InCount(), 0u);

    // Read up to a frame's length at a time: the rest stays for later.
    pty.Send(Pattern(10));
    ASSERT_TRUE(PumpUntil([&] { return port.InCount() == 10; }));
    unsigned char frame[29];
    EXPECT_EQ(ErrorOf([&] { port.Read(frame, sizeof frame); }), "Read data error - AfComPort ");
    EXPECT_EQ(port.InCount(), 10u);   // nothing was taken
    EXPECT_EQ(port.Read(frame, 4), 4u);
    EXPECT_EQ(port.InCount(), 6u);
}

TEST_F(AfComPortTest, UnreadBytesAreAnnouncedAgainEveryPeriod)
{
    port.Open();
    pty.Send(Pattern(12));
    // Announced when they come and again while they stay unread: not left
    // silent...
    ASSERT_TRUE(PumpUntil([&] { return announced.size() >= 4; }));
    for (std::size_t n : announced)
        EXPECT_EQ(n, 12u);
    // ...nor repeated in a tight loop: a whole period lies between two
    // announcements of the same bytes. (The second may follow the first
    // closely, when the bytes came just as a period ran out.)
    for (std::size_t k = 2; k < announcedAt.size(); ++k)
        EXPECT_GE(announcedAt[k] - announcedAt[k - 1], TAfComPort::EventPeriod) << "announcement " << k;
}

// ------------------------------------------------------------- shutting down

TEST_F(AfComPortTest, PeerClosingItsEndNeitherCrashesNorSpinsNorHangsClose)
{
    port.SetHandOverWait(kLongWait);
    port.Open();
    pty.Send(Pattern(5));
    ASSERT_TRUE(PumpUntil([&] { return !announced.empty(); }));
    pty.CloseMaster();
    ASSERT_TRUE(PumpUntil([&] { return !lineErrors.empty(); }));
    EXPECT_EQ(lineErrors.front(), TAfLineError::HangUp);
    const std::size_t announcedBefore = announced.size();

    const double cpu0 = ProcessCpuSeconds();
    PumpFor(600ms);
    EXPECT_LT(ProcessCpuSeconds() - cpu0, 0.3) << "a port thread spins";
    EXPECT_EQ(announced.size(), announcedBefore);   // the stale bytes are not announced
    EXPECT_EQ(port.InCount(), 0u);
    unsigned char b;
    EXPECT_EQ(ErrorOf([&] { port.Read(&b, 1); }), "Read data error - AfComPort ");

    // Output into a dead device is dropped and reported once.
    const auto block = Pattern(50);
    port.Write(block.data(), block.size());
    ASSERT_TRUE(PumpUntil([&] { return lineErrors.size() >= 2; }));
    EXPECT_EQ(lineErrors[1], TAfLineError::WriteFailed);
    EXPECT_TRUE(PumpUntil([&] { return port.OutFreeSpace() == 4096; }));

    const auto t0 = Clock::now();
    port.Close();
    EXPECT_LT(Clock::now() - t0, kLongWait) << "Close hangs";
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(AfComPortTest, CloseWithANotificationPendingAndTheOwnerNotDrainingReturnsAndDropsIt)
{
    port.SetHandOverWait(kLongWait);
    port.Open();
    const auto t0 = Clock::now();   // before the hand-over begins
    pty.Send(Pattern(20));
    // The event thread is now waiting for the owner, which does not drain.
    ASSERT_TRUE(NotificationWaiting());

    // Close ends that wait itself: it does not wait it out.
    port.Close();
    EXPECT_LT(Clock::now() - t0, kLongWait);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ui.PendingCount(), 0u);
    EXPECT_EQ(ui.RunPending(), 0u);
    PumpFor(50ms);
    EXPECT_TRUE(announced.empty());
}

TEST_F(AfComPortTest, HandlerMayCloseThePort)
{
    port.OnDataReceived = [this](TAfComPort& sender, std::size_t count) {
        announced.push_back(count);
        sender.Close();
    };
    port.Open();
    pty.Send(Pattern(3));
    ASSERT_TRUE(PumpUntil([&] { return closed == 1; }));
    EXPECT_FALSE(port.IsOpen());
    PumpFor(300ms);
    EXPECT_EQ(announced.size(), 1u);
}

// The threads of the process before a test counts them. ThreadSanitizer
// starts a background thread of its own with the first thread the process
// creates: one started and joined here lets that thread be counted too.
std::size_t ThreadsBefore()
{
    std::thread([] {}).join();
    return EntriesIn("/proc/self/task");
}

TEST_F(AfComPortTest, RepeatedOpenAndCloseLeavesNoThreadOrDescriptorBehind)
{
    const std::size_t threads = ThreadsBefore();
    const std::size_t fds = EntriesIn("/proc/self/fd");
    for (int i = 0; i < 40; ++i) {
        port.Open();
        if (i % 8 == 0) {   // now and then with traffic in both directions
            const auto block = Pattern(64, static_cast<std::size_t>(i));
            port.Write(block.data(), block.size());
            EXPECT_EQ(pty.Receive(block.size()), block);
            pty.Send(block);
            ASSERT_TRUE(PumpUntil([&] { return port.InCount() == block.size(); }));
        }
        port.Close();
    }
    EXPECT_EQ(opened, 40);
    EXPECT_EQ(closed, 40);
    EXPECT_EQ(EntriesIn("/proc/self/task"), threads);
    EXPECT_EQ(EntriesIn("/proc/self/fd"), fds);
}

TEST_F(AfComPortTest, DestructorClosesWithoutCallingOnPortClose)
{
    const std::size_t threads = ThreadsBefore();
    const std::size_t fds = EntriesIn("/proc/self/fd");
    int closedHere = 0;
    {
        TAfComPort temp(ui);
        temp.SetDevicePath(pty.SlavePath());
        temp.OnPortClose = [&](TAfComPort&) { ++closedHere; };
        temp.Open();
        pty.Send(Pattern(8));
        ASSERT_TRUE(NotificationWaiting());   // dropped with the port
    }
    EXPECT_EQ(closedHere, 0);
    EXPECT_EQ(ui.RunPending(), 0u);
    EXPECT_EQ(EntriesIn("/proc/self/task"), threads);
    EXPECT_EQ(EntriesIn("/proc/self/fd"), fds);
}

// --------------------------------------------------------- termios mapping

namespace {

// A configuration with everything switched on that a raw line must not have.
termios Cooked()
{
    termios t{};
    t.c_iflag = ICRNL | IXON | IXOFF | IXANY | INPCK | ISTRIP | BRKINT | IGNPAR | PARMRK;
    t.c_oflag = OPOST | ONLCR;
    t.c_lflag = ICANON | ECHO | ECHOE | ISIG | IEXTEN;
    t.c_cflag = CS7 | PARENB | PARODD | CSTOPB | CRTSCTS | CMSPAR | HUPCL;
    t.c_cc[VMIN] = 5;
    t.c_cc[VTIME] = 9;
    return t;
}

struct TermiosCase {
    const char* label;
    std::function<void(TAfLineSettings&)> change;
    tcflag_t csize;          // expected character size
    tcflag_t cflagSet;       // bits that must be set in c_cflag
    tcflag_t cflagClear;     // bits that must be clear in c_cflag
    tcflag_t iflagSet;
    tcflag_t iflagClear;
    speed_t speed;
};

class Termios : public ::testing::TestWithParam<TermiosCase> {};

} // namespace

TEST_P(Termios, SettingsMapToTerminalFlags)
{
    const auto& c = GetParam();
    TAfLineSettings line;
    c.change(line);
    termios t = Cooked();
    ASSERT_TRUE(BuildTermios(line, t));

    EXPECT_EQ(t.c_cflag & CSIZE, c.csize);
    EXPECT_EQ(t.c_cflag & c.cflagSet, c.cflagSet);
    EXPECT_EQ(t.c_cflag & c.cflagClear, 0u);
    EXPECT_EQ(t.c_iflag & c.iflagSet, c.iflagSet);
    EXPECT_EQ(t.c_iflag & c.iflagClear, 0u);
    EXPECT_EQ(cfgetispeed(&t), c.speed);
    EXPECT_EQ(cfgetospeed(&t), c.speed);
    // Always raw and non-blocking, whatever the line settings.
    EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_iflag & (ICRNL | ISTRIP | BRKINT | PARMRK | IXANY), 0u);
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(t.c_cc[VTIME], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Termios,
    ::testing::Values(
        TermiosCase{"Defaults_115200_8N1", [](TAfLineSettings&) {},
                    CS8, 0, PARENB | CSTOPB | CRTSCTS | CMSPAR, 0, IXON | IXOFF | INPCK | IGNPAR, B115200},
        TermiosCase{"Even7_9600",
                    [](TAfLineSettings& l) { l.BaudRate = 9600; l.Databits = 7; l.Parity = TAfParity::Even; },
                    CS7, PARENB, PARODD | CMSPAR, 0, 0, B9600},
        TermiosCase{"Odd", [](TAfLineSettings& l) { l.Parity = TAfParity::Odd; },
                    CS8, PARENB | PARODD, CMSPAR, 0, 0, B115200},
        TermiosCase{"Mark", [](TAfLineSettings& l) { l.Parity = TAfParity::Mark; },
                    CS8, PARENB | PARODD | CMSPAR, 0, 0, 0, B115200},
        TermiosCase{"Space", [](TAfLineSettings& l) { l.Parity = TAfParity::Space; },
                    CS8, PARENB | CMSPAR, PARODD, 0, 0, B115200},
        TermiosCase{"TwoStopBits", [](TAfLineSettings& l) { l.Stopbits = TAfStopbits::Two; },
                    CS8, CSTOPB, 0, 0, 0, B115200},
        TermiosCase{"OneAndHalfWithFiveBits",
                    [](TAfLineSettings& l) { l.Databits = 5; l.Stopbits = TAfStopbits::OneAndHalf; },
                    CS5, CSTOPB, 0, 0, 0, B115200},
        TermiosCase{"SixBits", [](TAfLineSettings& l) { l.Databits = 6; },
                    CS6, 0, CSTOPB, 0, 0, B115200},
        TermiosCase{"RtsCts", [](TAfLineSettings& l) { l.FlowControl = TAfFlowControl::RtsCts; },
                    CS8, CRTSCTS, 0, 0, IXON | IXOFF, B115200},
        TermiosCase{"XonXoff", [](TAfLineSettings& l) { l.FlowControl = TAfFlowControl::XonXoff; },
                    CS8, 0, CRTSCTS, IXON | IXOFF, 0, B115200},
        TermiosCase{"DtrDsrHasNoHandshake", [](TAfLineSettings& l) { l.FlowControl = TAfFlowControl::DtrDsr; },
                    CS8, 0, CRTSCTS, 0, IXON | IXOFF, B115200},
        TermiosCase{"ParityCheckDropsDamagedBytes",
                    [](TAfLineSettings& l) { l.Parity = TAfParity::Even; l.Options.ParityCheck = true; },
                    CS8, PARENB, 0, INPCK | IGNPAR, 0, B115200},
        TermiosCase{"ParityCheckWithErrorChar",
                    [](TAfLineSettings& l) {
                        l.Parity = TAfParity::Even;
                        l.Options.ParityCheck = true;
                        l.Options.ErrorChar = true;
                    },
                    CS8, PARENB, 0, INPCK, IGNPAR, B115200},
        TermiosCase{"Fast", [](TAfLineSettings& l) { l.BaudRate = 921600; }, CS8, 0, 0, 0, 0, B921600}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(TermiosMapping, XonXoffUsesTheConfiguredCharacters)
{
    TAfLineSettings line;
    line.FlowControl = TAfFlowControl::XonXoff;
    line.XOnChar = 0x05;
    line.XOffChar = 0x06;
    termios t = Cooked();
    ASSERT_TRUE(BuildTermios(line, t));
    EXPECT_EQ(t.c_cc[VSTART], 0x05);
    EXPECT_EQ(t.c_cc[VSTOP], 0x06);
}

TEST(TermiosMapping, UnrepresentableSettingsAreRefused)
{
    const std::vector<std::pair<const char*, std::function<void(TAfLineSettings&)>>> cases{
        {"non-standard rate", [](TAfLineSettings& l) { l.BaudRate = 12345; }},
        {"zero rate", [](TAfLineSettings& l) { l.BaudRate = 0; }},
        {"4 data bits", [](TAfLineSettings& l) { l.Databits = 4; }},
        {"9 data bits", [](TAfLineSettings& l) { l.Databits = 9; }},
        {"1.5 stop bits with 8 data bits", [](TAfLineSettings& l) { l.Stopbits = TAfStopbits::OneAndHalf; }},
    };
    for (const auto& [label, change] : cases) {
        TAfLineSettings line;
        change(line);
        termios t = Cooked();
        EXPECT_FALSE(BuildTermios(line, t)) << label;
    }
}

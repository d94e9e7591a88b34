// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

// The master-slave link over real pseudo-terminal pairs: the link opens the
// terminal side, a small slave in this file plays the other computer on the
// pty master (reads the master's 314-byte frames, writes 32-byte frames).

#include "link/je_comm.h"

#include "core/IniCykl.h"
#include "core/Simulator.h"
#include "link/CallQueue.h"
#include "model/So_vyp.h"

#include "PseudoTerminal.h"
#include "support/OutputRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

using namespace jaderna;
using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

constexpr std::size_t kMasterFrame = 314;
constexpr std::size_t kSlaveFrame = 32;
using MasterFrame = std::array<std::uint8_t, kMasterFrame>;
using SlaveFrame = std::array<std::uint8_t, kSlaveFrame>;

// ---- reading the master's frames, little-endian, byte by byte

std::uint32_t U32(const MasterFrame& f, std::size_t o)
{
    return static_cast<std::uint32_t>(f[o]) | static_cast<std::uint32_t>(f[o + 1]) << 8 |
           static_cast<std::uint32_t>(f[o + 2]) << 16 | static_cast<std::uint32_t>(f[o + 3]) << 24;
}
std::int32_t I32(const MasterFrame& f, std::size_t o) { return static_cast<std::int32_t>(U32(f, o)); }
std::uint16_t U16(const MasterFrame& f, std::size_t o)
{
    return static_cast<std::uint16_t>(f[o] | f[o + 1] << 8);
}
std::uint32_t SingleBits(const MasterFrame& f, std::size_t o) { return U32(f, o); }
std::uint32_t BitsOf(float v) { return std::bit_cast<std::uint32_t>(v); }

std::int32_t Sequence(const MasterFrame& f) { return I32(f, 0); }
std::int32_t Type(const MasterFrame& f) { return I32(f, 4); }
std::uint16_t Parameter(const MasterFrame& f) { return U16(f, 8); }

// ---- the slave's frames

// The x87 80-bit extended encoding of a finite value (what a slave written
// in a language with an 80-bit extended type sends).
std::array<std::uint8_t, 10> Extended80(long double v)
{
    std::array<std::uint8_t, 10> b{};
    const bool negative = std::signbit(v);
    v = std::fabs(v);
    std::uint64_t significand = 0;
    unsigned exponent = 0;
    if (v != 0) {
        int e = 0;
        const long double fraction = std::frexp(v, &e);   // [0.5, 1)
        significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
        exponent = static_cast<unsigned>(e - 1 + 16383);
    }
    for (int k = 0; k < 8; ++k)
        b[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(significand >> (8 * k));
    b[8] = static_cast<std::uint8_t>(exponent & 0xFFu);
    b[9] = static_cast<std::uint8_t>((exponent >> 8) | (negative ? 0x80u : 0u));
    return b;
}

void PutI32(SlaveFrame& f, std::size_t o, std::int32_t v)
{
    for (std::size_t i = 0; i < 4; ++i)
        f[o + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// Bytes the master does not read are filled with junk.
SlaveFrame Frame(std::int32_t ack, std::int32_t code, std::uint16_t eventCode = 0, std::uint8_t priority = 0,
                 long double time = 0)
{
    SlaveFrame f;
    f.fill(0xEE);
    PutI32(f, 0, ack);
    PutI32(f, 4, code);
    const auto t = Extended80(time);
    std::copy(t.begin(), t.end(), f.begin() + 16);
    f[26] = static_cast<std::uint8_t>(eventCode & 0xFFu);
    f[27] = static_cast<std::uint8_t>(eventCode >> 8);
    f[28] = priority;
    return f;
}
SlaveFrame Hello(std::int32_t ack = 0) { return Frame(ack, 10000); }
SlaveFrame Goodbye(std::int32_t ack) { return Frame(ack, 10001); }
SlaveFrame Ack(std::int32_t ack) { return Frame(ack, 0); }
SlaveFrame Event(std::int32_t ack, std::uint16_t code, std::uint8_t priority, long double time)
{
    return Frame(ack, 10002, code, priority, time);
}

// The slave computer on the master side of a pseudo-terminal pair.
class TestSlave : public jaderna::test::PseudoTerminal {
public:
    const std::string& Path() const { return SlavePath(); }
    void HangUp() { CloseMaster(); }

    template <class Bytes>
    void Write(const Bytes& bytes)
    {
        WriteRaw(bytes.data(), bytes.size());
    }
    void WriteRaw(const void* data, std::size_t n)
    {
        ASSERT_EQ(::write(MasterFd(), data, n), static_cast<ssize_t>(n));
    }

    // The next whole master frame, or nothing within `limit`.
    std::optional<MasterFrame> Read(milliseconds limit = 5000ms)
    {
        const auto deadline = SteadyClock::now() + limit;
        while (pending_.size() < kMasterFrame) {
            const auto left = std::chrono::duration_cast<milliseconds>(deadline - SteadyClock::now());
            if (left.count() <= 0 || !Fill(left))
                return std::nullopt;
        }
        MasterFrame f;
        std::copy_n(pending_.begin(), kMasterFrame, f.begin());
        pending_.erase(pending_.begin(), pending_.begin() + kMasterFrame);
        return f;
    }

    // Every byte that arrives within `span` (for "nothing was sent").
    std::size_t BytesWithin(milliseconds span)
    {
        const auto until = SteadyClock::now() + span;
        for (auto now = SteadyClock::now(); now < until; now = SteadyClock::now())
            Fill(std::chrono::duration_cast<milliseconds>(until - now) + 1ms);
        const std::size_t n = pending_.size();
        pending_.clear();
        return n;
    }

private:
    bool Fill(milliseconds wait)
    {
        pollfd p{MasterFd(), POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0 || !(p.revents & POLLIN))
            return p.revents == 0;
        std::uint8_t buf[4096];
        const ssize_t r = ::read(MasterFd(), buf, sizeof buf);
        if (r <= 0)
            return false;
        pending_.insert(pending_.end(), buf, buf + r);
        return true;
    }

    std::vector<std::uint8_t> pending_;
};

// Longer than anything here takes unless it hangs: the hand-over wait of a
// port that must end its hand-overs itself when it goes, and the guard
// against a hang.
constexpr auto kLongWait = 30s;

// The steady clock in milliseconds, `slowdown` times slower.
std::uint32_t SteadyMs(std::uint32_t slowdown)
{
    const auto ms = std::chrono::duration_cast<milliseconds>(SteadyClock::now().time_since_epoch()).count();
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms) / slowdown);
}

// A simulator in its run-start state, its link on a pty whose other side the
// test slave holds. The test thread owns the port. With `fakeTick` set, the
// link's clock is that number and every wait for an acknowledgement moves it
// on by `tickStep` ms (and handles what the port has handed over so far);
// otherwise it is the steady clock, slowed down `slowdown` times.
// `duringWait` stands for whatever the window system does in such a wait.
class JeCommTest : public ::testing::Test {
protected:
    JeCommTest()
    {
        IniCyklPO(sim);
        IniCyklSO(sim);
        IniCyklRizeni(sim);
    }

    void Open()
    {
        comm.Open(slave.Path());
        ASSERT_TRUE(sim.PortOtevren);
    }

    template <class Pred>
    bool PumpUntil(Pred pred, milliseconds limit = 5000ms)
    {
        const auto deadline = SteadyClock::now() + limit;
        while (!pred()) {
            if (SteadyClock::now() > deadline)
                return false;
            callsRun += ui.WaitAndRun(10ms);
        }
        return true;
    }

    // Opens the port and has the slave say hello.
    void Connect()
    {
        Open();
        slave.Write(Hello());
        ASSERT_TRUE(PumpUntil([&] { return sim.SlaveAktivni; }));
    }
    // One snapshot, as the slave receives it.
    MasterFrame Snapshot()
    {
        comm.SendCommData();
        auto f = slave.Read();
        if (!f)
            ADD_FAILURE() << "no snapshot arrived";
        return f.value_or(MasterFrame{});
    }
    void Acknowledge(std::int32_t seq)
    {
        slave.Write(Ack(seq));
        ASSERT_TRUE(PumpUntil([&] { return comm.LastAck() == seq; }));
    }
    // Waits, handling nothing, until exactly n bytes wait in the port.
    static bool Waiting(TAfComPort& port, std::size_t n)
    {
        const auto deadline = SteadyClock::now() + 5s;
        while (port.InCount() < n && SteadyClock::now() < deadline)
            std::this_thread::sleep_for(2ms);
        return port.InCount() == n;
    }
    bool Waiting(std::size_t n) { return Waiting(comm.Port(), n); }
    // Counts the port's announcements of waiting bytes in `announcements`
    // (the link still handles each).
    void CountAnnouncements()
    {
        comm.Port().OnDataReceived = [this, link = comm.Port().OnDataReceived](TAfComPort& port, std::size_t n) {
            ++announcements;
            link(port, n);
        };
    }

    TestSlave slave;
    CallQueue ui;
    Simulator sim;
    std::optional<std::uint32_t> fakeTick;
    std::uint32_t tickStep = 250;
    std::uint32_t slowdown = 1;
    std::vector<milliseconds> waits;   // `remaining` of each call of the pump hook
    std::function<void()> duringWait;
    int announcements = 0;
    std::size_t callsRun = 0;   // by PumpUntil
    TJeComm comm{sim, ui,
                 [this](milliseconds remaining) {
                     waits.push_back(remaining);
                     if (duringWait)
                         duringWait();
                     if (fakeTick) {
                         *fakeTick += tickStep;
                         ui.Drain();
                     } else {
                         ui.WaitAndRun(remaining);
                     }
                 },
                 [this] { return fakeTick ? *fakeTick : SteadyMs(slowdown); }};
};

} // namespace

// ------------------------------------------------------------- port closed

TEST_F(JeCommTest, WithThePortClosedNothingIsTouched)
{
    EXPECT_FALSE(sim.PortOtevren);
    sim.SlaveAktivni = true;   // even a slave believed present changes nothing
    comm.SendCommData();
    comm.SendCommMessage(kZpravaParametr, 201);
    EXPECT_EQ(comm.SendSequence(), 0);
    EXPECT_TRUE(sim.SlaveAktivni);
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(comm.SendBuffer(), (std::array<std::uint8_t, kMasterFrame>{}));
    EXPECT_FALSE(comm.Sending());
    EXPECT_FALSE(comm.Receiving());

    // Opened and closed again: the same, and nothing reaches the line.
    Open();
    comm.Close();
    EXPECT_FALSE(sim.PortOtevren);
    comm.SendCommData();
    comm.SendCommMessage(kZpravaPauza, 0);
    EXPECT_EQ(comm.SendSequence(), 0);
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(slave.BytesWithin(100ms), 0u);
}

TEST_F(JeCommTest, OpenAndCloseSetPortOtevren)
{
    TJeComm other(sim, ui);
    EXPECT_THROW(other.Open("/dev/nonexistent-tty"), EAfComPortError);
    EXPECT_FALSE(sim.PortOtevren);
    try {
        other.Open("/dev/nonexistent-tty");
    } catch (const EAfComPortError& e) {
        EXPECT_STREQ(e.what(), "Invalid port number (COM0) - AfComPort ");
    }

    comm.Open(slave.Path());
    EXPECT_TRUE(sim.PortOtevren);
    comm.Open("/dev/nonexistent-tty");   // already open: nothing happens
    EXPECT_EQ(comm.Port().DevicePath(), slave.Path());
    comm.Close();
    EXPECT_FALSE(sim.PortOtevren);
}

// ------------------------------------------------------------------ frames

TEST_F(JeCommTest, BeforeHelloOnlyShortMessagesGoOut)
{
    Open();
    comm.SendCommData();
    EXPECT_EQ(comm.SendSequence(), 0);
    EXPECT_TRUE(waits.empty());

    comm.SendCommMessage(kZpravaParametr, 202);
    const auto f = slave.Read();
    ASSERT_TRUE(f);
    EXPECT_EQ(Sequence(*f), 0);
    EXPECT_EQ(Type(*f), 5);
    EXPECT_EQ(Parameter(*f), 202);
    // no snapshot yet: the body is still empty
    EXPECT_TRUE(std::all_of(f->begin() + 10, f->end(), [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(slave.BytesWithin(50ms), 0u);
}

TEST_F(JeCommTest, HelloStartsSnapshotsAndAnAckLetsTheNextGoWithoutWaiting)
{
    Connect();
    const MasterFrame first = Snapshot();
    EXPECT_EQ(Sequence(first), 1);
    EXPECT_EQ(Type(first), 2);
    EXPECT_EQ(Parameter(first), 0);
    EXPECT_TRUE(waits.empty());   // nothing was outstanding

    Acknowledge(1);
    fakeTick = 5000;   // moves only while the link waits
    comm.SendCommData();
    EXPECT_TRUE(waits.empty());   // no wait: the pump was not called
    EXPECT_EQ(*fakeTick, 5000u);
    const auto second = slave.Read();
    ASSERT_TRUE(second);
    EXPECT_EQ(Sequence(*second), 2);
    EXPECT_EQ(comm.SendSequence(), 2);
    EXPECT_TRUE(sim.SlaveAktivni);
}

TEST_F(JeCommTest, AnAckThatArrivesDuringTheWaitLetsTheSnapshotGo)
{
    Connect();
    Snapshot();
    fakeTick = 0;
    // The slave answers once the snapshot waits; the wait handles the
    // answer as the port hands it over.
    duringWait = [&] {
        if (waits.size() != 1)
            return;
        slave.Write(Ack(1));
        EXPECT_TRUE(PumpUntil([&] { return comm.LastAck() == 1; }));
    };
    comm.SendCommData();
    EXPECT_EQ(waits, std::vector<milliseconds>{1000ms});   // over with the answer
    EXPECT_TRUE(sim.SlaveAktivni);
    EXPECT_EQ(comm.LastAck(), 1);
    const auto f = slave.Read();
    ASSERT_TRUE(f);
    EXPECT_EQ(Sequence(*f), 2);
}

TEST_F(JeCommTest, WithoutAnAckTheSlaveIsAbsentAfter1000msOnce)
{
    Connect();
    Snapshot();
    // The link's clock moves on by 1 ms with each turn of the wait.
    fakeTick = 0;
    tickStep = 1;
    bool presentWhileWaiting = true;
    duringWait = [&] { presentWhileWaiting = presentWhileWaiting && sim.SlaveAktivni; };
    comm.SendCommData();
    EXPECT_TRUE(presentWhileWaiting);
    ASSERT_EQ(waits.size(), 1000u);
    EXPECT_EQ(waits.front(), 1000ms);
    EXPECT_EQ(waits.back(), 1ms);
    EXPECT_EQ(*fakeTick, 1000u);   // given up at 1000 ms, not a tick later
    EXPECT_FALSE(sim.SlaveAktivni);
    EXPECT_EQ(comm.SendSequence(), 1);
    EXPECT_EQ(slave.BytesWithin(50ms), 0u);

    // absent now: no more waiting, no more snapshots
    waits.clear();
    comm.SendCommData();
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(comm.SendSequence(), 1);
    EXPECT_EQ(slave.BytesWithin(50ms), 0u);
}

TEST_F(JeCommTest, TheWaitGivesUpAtExactly1000ms)
{
    Connect();
    Snapshot();
    fakeTick = 4294967000u;   // across the wrap of the tick count
    comm.SendCommData();
    EXPECT_EQ(waits, (std::vector<milliseconds>{1000ms, 750ms, 500ms, 250ms}));
    EXPECT_FALSE(sim.SlaveAktivni);
}

TEST_F(JeCommTest, GoodbyeStopsSnapshotsAtOnceAndHelloResumesThem)
{
    Connect();
    Snapshot();
    slave.Write(Goodbye(0));   // not even the last snapshot acknowledged
    ASSERT_TRUE(PumpUntil([&] { return !sim.SlaveAktivni; }));
    comm.SendCommData();
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(comm.SendSequence(), 1);
    EXPECT_EQ(slave.BytesWithin(50ms), 0u);

    slave.Write(Hello(1));
    ASSERT_TRUE(PumpUntil([&] { return sim.SlaveAktivni; }));
    EXPECT_EQ(Sequence(Snapshot()), 2);
}

TEST_F(JeCommTest, AShortMessageWhileTheSlaveIsAbsentCarriesTheSequenceAndTheLastSnapshot)
{
    Connect();
    const MasterFrame snapshot = Snapshot();
    fakeTick = 0;
    comm.SendCommData();   // no ack: absent
    ASSERT_FALSE(sim.SlaveAktivni);

    sim.PRe = 1e6L;   // the state moves on; the message does not carry it
    sim.GenVyp = !sim.GenVyp;
    comm.SendCommMessage(kZpravaPauza, 0);
    const auto f = slave.Read();
    ASSERT_TRUE(f);
    EXPECT_EQ(Sequence(*f), 1);
    EXPECT_EQ(Type(*f), 6);
    EXPECT_EQ(Parameter(*f), 0);
    EXPECT_TRUE(std::equal(f->begin() + 10, f->end(), snapshot.begin() + 10));
    EXPECT_EQ(comm.SendSequence(), 1);
}

// Every field of a snapshot against the plant state it was taken from. Each
// real gets its own value, so a field in the wrong place shows.
TEST_F(JeCommTest, ASnapshotCarriesThePlantState)
{
    using Single = std::variant<Real Blok::*, DateTime Blok::*>;
    const std::array<Single, 47> singles{
        &PlantState::CasSimulace, &PlantState::CasGraf, &Blok::CasRealny, &PlantState::PRe,
        &PlantState::PRet, &PlantState::PEOKO, &PlantState::WTG, &PlantState::RoCelk,
        &PlantState::QPO, &PlantState::QPONom, &PlantState::QSprch, &PlantState::CB,
        &PlantState::CBDopln, &PlantState::hKO, &PlantState::hPG, &PlantState::hKond,
        &PlantState::hNN, &PlantState::TKO, &PlantState::TCRe1, &PlantState::TCRe2,
        &PlantState::pPO, &PlantState::pSO, &PlantState::QPG, &PlantState::QVt,
        &PlantState::QNt, &PlantState::QKond, &PlantState::QNv, &PlantState::QPSK,
        &PlantState::QTuv, &PlantState::QNTO, &PlantState::QVTO, &PlantState::QCv,
        &PlantState::QPSA, &PlantState::QDopln, &PlantState::QOdpust, &PlantState::QDoplnSO,
        &PlantState::QOdpustSO, &PlantState::TKond, &PlantState::TKond2, &PlantState::TNN,
        &PlantState::TNV, &PlantState::TCv1, &PlantState::TCv2, &PlantState::TAtm,
        &PlantState::nTG, &PlantState::TPG, &PlantState::WElGen};
    Blok& s = sim;
    for (std::size_t k = 0; k < singles.size(); ++k)
        std::visit([&](auto m) { s.*m = static_cast<std::remove_reference_t<decltype(s.*m)>>(1000.1L * (k + 1)); },
                   singles[k]);
    sim.PRe = 2999999937.123L;   // not a single: the narrowing shows

    const std::array<TRegulator*, 14> positions{
        &sim.RegDoplnPO, &sim.RegOdpustPO, &sim.RegCB0, &sim.RegCB15, &sim.RegQNN,
        &sim.RegDoplnSO, &sim.RegOdpustSO, &sim.RegPSK, &sim.RegTlakTG, &sim.RegQKond,
        &sim.RegNTO, &sim.RegVTO, &sim.RegTUV, &sim.RegPSA};
    for (std::size_t i = 0; i < positions.size(); ++i)
        positions[i]->Position = 3.3L * (i + 1);

    sim.GenVyp = false;
    sim.RZVTG = true;
    sim.StepSprch.Position = 3;
    sim.StepSprch.Auto = false;
    sim.StepEOKO.Position = 0x0102;
    sim.StepEOKO.Auto = true;
    sim.RegulatorBloku.RezimR = 3;
    sim.RegulatorBloku.RezimTG = 2;
    sim.CerpadlaHCC.Vypni(false, sim.CasSimulace);
    sim.RegulatorR.SetGroupPosition(1, 350);
    sim.RegulatorR.SetGroupPosition(2, 0);
    sim.RegulatorR.SetGroupPosition(3, 0x01020304);
    sim.RegulatorR.SetGroupPosition(4, -2);
    sim.RegulatorR.SetGroupPosition(5, 250);
    sim.RegulatorR.WorkingGroup = 4;
    sim.LimitSystem.Pusobi = {true, false, false, true};
    sim.PredchoziSkupina = 0x0A0B;
    sim.AktivniSkupina = 20;

    Connect();
    const MasterFrame f = Snapshot();

    EXPECT_EQ(Sequence(f), 1);
    EXPECT_EQ(Type(f), 2);
    EXPECT_EQ(Parameter(f), 0);
    EXPECT_EQ(f[10], 0);
    EXPECT_EQ(f[11], 0);
    for (std::size_t k = 0; k < singles.size(); ++k) {
        SCOPED_TRACE("single " + std::to_string(k));
        const float expected = std::visit([&](auto m) { return static_cast<float>(s.*m); }, singles[k]);
        EXPECT_EQ(SingleBits(f, 12 + 4 * k), BitsOf(expected));
    }
    EXPECT_EQ(SingleBits(f, 12 + 4 * 3), BitsOf(static_cast<float>(2999999937.123L)));

    EXPECT_EQ(f[200], 0);   // GenVyp
    EXPECT_EQ(f[201], 1);   // RZVTG
    EXPECT_EQ(U16(f, 202), 3);
    EXPECT_EQ(U16(f, 204), 0x0102);
    EXPECT_EQ(f[206], 0);
    EXPECT_EQ(f[207], 1);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        SCOPED_TRACE("valve position " + std::to_string(i));
        EXPECT_EQ(SingleBits(f, 208 + 4 * i), BitsOf(static_cast<float>(positions[i]->Position)));
    }
    EXPECT_EQ(f[278], 3);
    EXPECT_EQ(f[279], 2);
    EXPECT_EQ(f[280], sim.CerpadlaHCC.PocetBezicich());
    EXPECT_EQ(f[280], 3);
    EXPECT_EQ(f[281], sim.CerpadlaNC.PocetBezicich());
    EXPECT_EQ(f[282], sim.CerpadlaKC.PocetBezicich());
    EXPECT_EQ(f[283], sim.CerpadlaCHC.PocetBezicich());
    EXPECT_EQ(I32(f, 284), 350);
    EXPECT_EQ(I32(f, 288), 0);
    EXPECT_EQ(I32(f, 292), 0x01020304);
    EXPECT_EQ(I32(f, 296), -2);
    EXPECT_EQ(I32(f, 300), 250);
    EXPECT_EQ(f[304], 4);
    EXPECT_EQ(f[305], 1);
    EXPECT_EQ(f[306], 0);
    EXPECT_EQ(f[307], 0);
    EXPECT_EQ(f[308], 1);
    EXPECT_EQ(f[309], 0);
    EXPECT_EQ(U16(f, 310), 0x0A0B);
    EXPECT_EQ(U16(f, 312), 20);
}

TEST(JeCommSnapshot, AutoFlagsFollowTheirOwnOrder)
{
    Simulator b;
    const std::array<TRegulator*, 14> order{
        &b.RegDoplnPO, &b.RegOdpustPO, &b.RegQNN, &b.RegDoplnSO, &b.RegOdpustSO,
        &b.RegPSK, &b.RegTlakTG, &b.RegQKond, &b.RegNTO, &b.RegVTO,
        &b.RegTUV, &b.RegPSA, &b.RegCB0, &b.RegCB15};
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE("Auto of regulator " + std::to_string(i));
        for (TRegulator* r : order)
            r->Auto = false;
        order[i]->Auto = true;
        MasterFrame f{};
        ZapisSnimek(b, f);
        for (std::size_t j = 0; j < order.size(); ++j)
            EXPECT_EQ(f[264 + j], j == i ? 1 : 0);
    }
}

TEST(JeCommSnapshot, RealsAreNarrowedToSinglesRoundedToNearest)
{
    const float fmax = std::numeric_limits<float>::max();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        long double value;
        float single;
    };
    const Case cases[] = {
        {0.1L, 0.1f},
        {-1e-50L, -0.0f},                                  // below the single range
        {static_cast<long double>(fmax), fmax},
        {static_cast<long double>(fmax) + 0x1p102L, fmax}, // rounds down to the largest
        {static_cast<long double>(fmax) + 0x1p103L, inf},  // the tie goes to infinity
        {1e39L, inf},
        {-1e300L, -inf},
        {std::numeric_limits<long double>::infinity(), inf},
    };
    Simulator b;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.value));
        b.QPSA = c.value;   // single 32
        MasterFrame f{};
        ZapisSnimek(b, f);
        EXPECT_EQ(SingleBits(f, 12 + 4 * 32), BitsOf(c.single));
    }
    b.QPSA = std::numeric_limits<long double>::quiet_NaN();
    MasterFrame f{};
    ZapisSnimek(b, f);
    EXPECT_TRUE(std::isnan(std::bit_cast<float>(SingleBits(f, 12 + 4 * 32))));
}

// ---------------------------------------------------------- slave's events

TEST_F(JeCommTest, ASlaveEventReachesTheCalendarWithItsTimeCodeAndPriority)
{
    Connect();
    sim.CasSimulace = 3600.123456789L;
    slave.Write(Event(0, 1021, 128, sim.CasSimulace));
    ASSERT_TRUE(PumpUntil([&] { return sim.EventCalendar.Size() == 1; }));
    const TEvent& e = sim.EventCalendar.Udalost(0);
    EXPECT_EQ(e.EventCode, 1021);
    EXPECT_EQ(e.Priority, 128);
    EXPECT_EQ(e.Time, sim.CasSimulace);   // the 80-bit time loses nothing

    ASSERT_EQ(sim.CerpadlaHCC.PocetBezicich(), 4);
    sim.EventCalendar.Process(sim);
    EXPECT_EQ(sim.CerpadlaHCC.PocetBezicich(), 3);
}

TEST_F(JeCommTest, ASlaveEventStampedInTheFutureIsDropped)
{
    Connect();
    sim.CasSimulace = 100;
    slave.Write(Event(0, 1021, 128, 100.5L));
    ASSERT_TRUE(PumpUntil([&] { return sim.EventCalendar.Size() == 1; }));
    sim.EventCalendar.Process(sim);
    EXPECT_EQ(sim.EventCalendar.Size(), 0u);
    EXPECT_EQ(sim.CerpadlaHCC.PocetBezicich(), 4);
}

TEST_F(JeCommTest, OtherCodesOnlyAcknowledge)
{
    Connect();
    slave.Write(Frame(7, 12345, 1021, 128, 0));
    ASSERT_TRUE(PumpUntil([&] { return comm.LastAck() == 7; }));
    EXPECT_TRUE(sim.SlaveAktivni);
    EXPECT_EQ(sim.EventCalendar.Size(), 0u);
}

// ------------------------------------------------------------ the real loop

namespace {

// The window system of a headless run: handles what the port handed over,
// and ends the run after `seconds` of simulated time. No pacing.
class LoopHost : public Host {
public:
    LoopHost(Simulator& sim, CallQueue& ui, Real seconds) : sim_(sim), ui_(ui), seconds_(seconds) {}
    void ProcessMessages() override
    {
        ui_.Drain();
        if (sim_.CasSimulace >= seconds_ && !sim_.KonecSimulace)
            sim_.Stop();
    }
    void Sleep(std::uint32_t) override {}
    // The snapshot's wait for the acknowledgement: what the port hands over.
    void WaitForLink(std::uint32_t ms) override { ui_.WaitAndRun(std::chrono::milliseconds(ms)); }

private:
    Simulator& sim_;
    CallQueue& ui_;
    Real seconds_;
};

// A slave on its own thread: says hello, acknowledges every snapshot, and
// answers snapshot `eventAt` with an event instead (stamped with the
// snapshot's own time); keeps every frame.
class AutoSlave {
public:
    AutoSlave(TestSlave& line, std::int32_t eventAt, std::uint16_t eventCode)
        : line_(line), eventAt_(eventAt), eventCode_(eventCode)
    {
        line_.Write(Hello());
        thread_ = std::thread([this] { Run(); });
    }
    ~AutoSlave()
    {
        stop_ = true;
        thread_.join();
    }
    std::vector<MasterFrame> Frames()
    {
        std::lock_guard lock(mutex_);
        return frames_;
    }
    bool SawEnd()
    {
        std::lock_guard lock(mutex_);
        return !frames_.empty() && Type(frames_.back()) == 4;
    }

private:
    void Run()
    {
        while (!stop_) {
            const auto f = line_.Read(20ms);
            if (!f)
                continue;
            {
                std::lock_guard lock(mutex_);
                frames_.push_back(*f);
            }
            if (Type(*f) != 2)
                continue;
            const std::int32_t seq = Sequence(*f);
            if (seq == eventAt_) {
                const float time = std::bit_cast<float>(SingleBits(*f, 12));   // CasSimulace
                line_.Write(Event(seq, eventCode_, 128, time));
            } else {
                line_.Write(Ack(seq));
            }
        }
    }

    TestSlave& line_;
    std::int32_t eventAt_;
    std::uint16_t eventCode_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<MasterFrame> frames_;
    std::thread thread_;
};

} // namespace

TEST_F(JeCommTest, ARunServesASlaveThatTripsAPump)
{
    Open();
    LoopHost host(sim, ui, 8);
    sim.SetHost(host);
    sim.SetLink(comm);
    std::vector<MasterFrame> frames;
    // No answer comes too late on the link's clock, 30 times slower than the
    // real one: only a slave that never answers is given up.
    slowdown = 30;
    {
        AutoSlave slaveComputer(slave, 3, 1021);
        ASSERT_TRUE(PumpUntil([&] { return sim.SlaveAktivni; }));
        sim.Start();
        // The run waited for each acknowledgement itself, before the
        // snapshot: no snapshot had to.
        EXPECT_TRUE(waits.empty());
        ASSERT_TRUE(PumpUntil([&] { return slaveComputer.SawEnd() && comm.LastAck() == comm.SendSequence(); }));
        frames = slaveComputer.Frames();
    }
    ASSERT_GE(frames.size(), 9u);

    // the run start, one snapshot per display step, the run end
    EXPECT_EQ(Type(frames.front()), 5);
    EXPECT_EQ(Parameter(frames.front()), 201);
    EXPECT_EQ(Sequence(frames.front()), 0);
    const std::size_t snapshots = frames.size() - 2;
    for (std::size_t i = 0; i < snapshots; ++i) {
        SCOPED_TRACE("snapshot " + std::to_string(i + 1));
        const MasterFrame& f = frames[i + 1];
        EXPECT_EQ(Type(f), 2);
        EXPECT_EQ(Sequence(f), static_cast<std::int32_t>(i + 1));
        // The pump stops at the control step after the event arrived: the
        // next one if it was in by then, else the one after the wait of
        // snapshot 4 took it in.
        if (i + 1 <= 3) {
            EXPECT_EQ(f[280], 4);
        } else if (i + 1 >= 5) {
            EXPECT_EQ(f[280], 3);
        }
    }
    EXPECT_EQ(Type(frames.back()), 4);
    EXPECT_EQ(Sequence(frames.back()), static_cast<std::int32_t>(snapshots));
    EXPECT_TRUE(std::equal(frames.back().begin() + 10, frames.back().end(), frames[snapshots].begin() + 10));

    EXPECT_EQ(sim.CerpadlaHCC.PocetBezicich(), 3);
    EXPECT_TRUE(sim.SlaveAktivni);
    EXPECT_EQ(comm.LastAck(), static_cast<std::int32_t>(snapshots));
}

// --------------------------------------------------------------- bad input

TEST_F(JeCommTest, AFrameSplitAcrossReadsWaitsUntilItIsWhole)
{
    Open();
    int framesRead = 0;
    comm.OnFrameRead = [&] { ++framesRead; };
    CountAnnouncements();
    const SlaveFrame hello = Hello(5);
    slave.WriteRaw(hello.data(), 10);
    ASSERT_TRUE(PumpUntil([&] { return announcements >= 2; }));   // and again
    EXPECT_EQ(framesRead, 0);
    EXPECT_EQ(comm.Port().InCount(), 10u);
    EXPECT_FALSE(sim.SlaveAktivni);

    slave.WriteRaw(hello.data() + 10, 22);
    ASSERT_TRUE(PumpUntil([&] { return sim.SlaveAktivni; }));
    EXPECT_EQ(framesRead, 1);
    EXPECT_EQ(comm.LastAck(), 5);
    EXPECT_EQ(comm.Port().InCount(), 0u);
}

TEST_F(JeCommTest, AStreamOutOfStepIsReadIn32ByteChunksAndNotResynchronised)
{
    Open();
    int framesRead = 0;
    comm.OnFrameRead = [&] { ++framesRead; };
    CountAnnouncements();
    // The rest, once announced again, is left alone.
    const auto announcedAgain = [&] {
        const int seen = announcements;
        return PumpUntil([&] { return announcements > seen; });
    };
    const std::array<std::uint8_t, 5> garbage{0x01, 0x02, 0x03, 0x04, 0x05};
    slave.Write(garbage);
    slave.Write(Hello());
    ASSERT_TRUE(PumpUntil([&] { return framesRead == 1; }));
    ASSERT_TRUE(announcedAgain());
    EXPECT_EQ(framesRead, 1);
    EXPECT_EQ(comm.Port().InCount(), 5u);
    EXPECT_EQ(comm.LastAck(), 0x04030201);
    EXPECT_FALSE(sim.SlaveAktivni);

    // The next hello is read across the frame boundary too.
    slave.Write(Hello());
    ASSERT_TRUE(PumpUntil([&] { return framesRead == 2; }));
    EXPECT_FALSE(sim.SlaveAktivni);
    EXPECT_EQ(comm.Port().InCount(), 5u);

    // Random bytes: whole chunks read, no crash, the remainder left.
    std::vector<std::uint8_t> noise(200);
    std::uint32_t x = 12345;
    for (auto& b : noise) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 24);
    }
    slave.Write(noise);
    // one chunk per notification, the rest announced again every 200 ms
    ASSERT_TRUE(PumpUntil([&] { return framesRead == 2 + 6; }));   // (5 + 200) / 32
    ASSERT_TRUE(announcedAgain());
    EXPECT_EQ(framesRead, 8);
    EXPECT_EQ(comm.Port().InCount(), 205u % 32);
}

TEST_F(JeCommTest, OneFramePerNotificationTheRestIsAnnouncedAgain)
{
    Connect();
    sim.CasSimulace = 50;
    slave.Write(Ack(1));
    slave.Write(Event(2, 1021, 128, 50));
    ASSERT_TRUE(Waiting(64));
    comm.Port().OnDataReceived(comm.Port(), comm.Port().InCount());
    EXPECT_EQ(comm.LastAck(), 1);
    EXPECT_EQ(comm.Port().InCount(), 32u);
    EXPECT_EQ(sim.EventCalendar.Size(), 0u);
    ASSERT_TRUE(PumpUntil([&] { return sim.EventCalendar.Size() == 1; }));
    EXPECT_EQ(comm.LastAck(), 2);
}

TEST_F(JeCommTest, NothingIsReadInsideASendAndNothingSentInsideAReceive)
{
    Connect();
    slave.Write(Ack(9));
    ASSERT_TRUE(Waiting(32));
    comm.OnFrameSent = [&] {
        EXPECT_TRUE(comm.Sending());
        comm.Port().OnDataReceived(comm.Port(), comm.Port().InCount());
        EXPECT_FALSE(comm.Receiving());
        EXPECT_EQ(comm.LastAck(), 0);
    };
    comm.SendCommMessage(kZpravaParametr, 100);
    EXPECT_EQ(comm.Port().InCount(), 32u);   // left for the next notification
    comm.OnFrameSent = nullptr;
    ASSERT_TRUE(slave.Read());

    bool inside = false;
    comm.OnFrameRead = [&] {
        inside = true;
        EXPECT_TRUE(comm.Receiving());
        comm.SendCommMessage(kZpravaPauza, 0);
        comm.SendCommData();
    };
    ASSERT_TRUE(PumpUntil([&] { return comm.LastAck() == 9; }));
    EXPECT_TRUE(inside);
    EXPECT_FALSE(comm.Receiving());
    EXPECT_EQ(comm.SendSequence(), 0);
    EXPECT_EQ(slave.BytesWithin(100ms), 0u);
}

TEST_F(JeCommTest, AFrameThePortCannotTakeIsDroppedAndTheSequenceMovesOn)
{
    comm.Port().SetOutBufSize(kMasterFrame - 1);
    Connect();
    comm.SendCommData();
    EXPECT_EQ(comm.SendSequence(), 1);
    comm.SendCommMessage(kZpravaPauza, 0);
    EXPECT_EQ(slave.BytesWithin(100ms), 0u);
    EXPECT_EQ(Sequence(comm.SendBuffer()), 1);   // built, just not sent
}

TEST_F(JeCommTest, AFullRingBufferDropsTheSnapshot)
{
    // The slave holds the line with XOFF: the port's ring buffer fills up.
    TAfLineSettings line = comm.Port().LineSettings();
    line.FlowControl = TAfFlowControl::XonXoff;
    comm.Port().SetLineSettings(line);
    slave.WatchSlave();
    Connect();
    slave.Write(std::array<std::uint8_t, 1>{19});   // XOFF
    const auto deadline = SteadyClock::now() + 5s;
    while (slave.SlaveTakesOutput() && SteadyClock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_FALSE(slave.SlaveTakesOutput()) << "the line is not held";
    int queued = 0;
    while (comm.Port().OutFreeSpace() >= kMasterFrame && queued < 20) {
        comm.SendCommMessage(kZpravaParametr, static_cast<std::uint16_t>(queued));
        ++queued;
    }
    ASSERT_LT(comm.Port().OutFreeSpace(), kMasterFrame);
    const std::size_t freeSpace = comm.Port().OutFreeSpace();

    comm.SendCommData();
    EXPECT_EQ(comm.SendSequence(), 1);
    EXPECT_EQ(comm.Port().OutFreeSpace(), freeSpace);

    slave.Write(std::array<std::uint8_t, 1>{17});   // XON
    for (int i = 0; i < queued; ++i) {
        const auto f = slave.Read();
        ASSERT_TRUE(f) << "message " << i;
        EXPECT_EQ(Type(*f), 5);
        EXPECT_EQ(Parameter(*f), i);
        EXPECT_EQ(Sequence(*f), 0);
    }
    EXPECT_EQ(slave.BytesWithin(100ms), 0u);   // the snapshot never went
}

TEST_F(JeCommTest, APeerThatHangsUpCostsOneTimeoutAndNothingElse)
{
    comm.Port().SetHandOverWait(kLongWait);
    std::vector<TAfLineError> lineErrors;
    comm.Port().OnLineError = [&](TAfComPort&, TAfLineError e, int) { lineErrors.push_back(e); };
    Connect();
    Snapshot();
    slave.HangUp();
    ASSERT_TRUE(PumpUntil([&] { return !lineErrors.empty(); }));   // the port has seen it
    fakeTick = 0;
    comm.SendCommData();
    EXPECT_EQ(waits, (std::vector<milliseconds>{1000ms, 750ms, 500ms, 250ms}));
    EXPECT_FALSE(sim.SlaveAktivni);
    comm.SendCommMessage(kZpravaKonecBehu, 0);
    ASSERT_TRUE(PumpUntil([&] { return lineErrors.size() == 2; }));   // the message went nowhere
    EXPECT_EQ(lineErrors, (std::vector<TAfLineError>{TAfLineError::HangUp, TAfLineError::WriteFailed}));
    EXPECT_TRUE(sim.PortOtevren);   // the port stays open, dead, until closed
    const auto start = SteadyClock::now();
    comm.Close();
    EXPECT_LT(SteadyClock::now() - start, kLongWait) << "Close hangs";
    EXPECT_FALSE(sim.PortOtevren);
}

TEST_F(JeCommTest, ThePortClosedDuringTheWaitIsNotWrittenTo)
{
    Connect();
    Snapshot();
    fakeTick = 0;
    // the link window's close, handled while the snapshot waits
    duringWait = [&] {
        if (sim.PortOtevren)
            comm.Close();
    };
    comm.SendCommData();
    EXPECT_EQ(waits.size(), 1u);   // a closed port waits for nothing more
    EXPECT_FALSE(sim.PortOtevren);
    EXPECT_FALSE(sim.SlaveAktivni);
    EXPECT_EQ(comm.SendSequence(), 1);
    comm.SendCommMessage(kZpravaKonecBehu, 0);
    EXPECT_EQ(slave.BytesWithin(50ms), 0u);
}

TEST_F(JeCommTest, AReadThatFailsIsLoggedAndChangesNothing)
{
    test::OutputRecorder errors;
    IgnoreFaults faults;
    Simulator b;
    b.SetOutlets(errors, faults);
    TJeComm link(b, ui);
    TestSlave line;
    link.Open(line.Path());
    line.WriteRaw(Hello().data(), 20);
    ASSERT_TRUE(Waiting(link.Port(), 20));
    // told of a whole frame that is not there
    link.Port().OnDataReceived(link.Port(), 32);
    EXPECT_EQ(errors.chyby, std::vector<std::string>{"EAfComPortError\r\nAfComPortDataReceived"});
    EXPECT_FALSE(b.SlaveAktivni);
    EXPECT_FALSE(link.Receiving());
    EXPECT_EQ(link.Port().InCount(), 20u);
}

// ---------------------------------------------------------------- lifetime

// The port's thread waits for the owner to take its notification when the
// link goes: the port ends that wait instead of waiting it out.
TEST_F(JeCommTest, DestroyingTheLinkStopsItsPortPromptly)
{
    SteadyClock::time_point start;
    {
        TestSlave line;
        TJeComm link(sim, ui);
        link.Port().SetHandOverWait(kLongWait);
        link.Open(line.Path());
        EXPECT_TRUE(sim.PortOtevren);
        start = SteadyClock::now();   // before the hand-over begins
        line.Write(Hello());
        line.Write(Hello());
        const auto deadline = start + 5s;
        while (ui.PendingCount() == 0 && SteadyClock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        ASSERT_EQ(ui.PendingCount(), 1u);   // still waiting when the link goes
        link.SendCommMessage(kZpravaKonecObrazovky, 0);
    }
    EXPECT_LT(SteadyClock::now() - start, kLongWait);
    EXPECT_EQ(ui.PendingCount(), 0u);
    EXPECT_EQ(ui.RunPending(), 0u);   // withdrawn, not run
}

TEST_F(JeCommTest, ALinkOnAGivenPortLeavesThePortWhenItGoes)
{
    TAfComPort port(ui);
    port.SetDevicePath(slave.Path());
    {
        TJeComm link(sim, port, [&](milliseconds r) { ui.WaitAndRun(r); });
        EXPECT_TRUE(port.OnDataReceived);
        link.Open(slave.Path());
        EXPECT_TRUE(sim.PortOtevren);
    }
    EXPECT_TRUE(port.IsOpen());
    EXPECT_FALSE(port.OnDataReceived);
    EXPECT_FALSE(port.OnPortOpen);
    EXPECT_FALSE(port.OnPortClose);
    slave.Write(Hello());
    const std::size_t before = callsRun;
    ASSERT_TRUE(PumpUntil([&] { return callsRun > before; }));   // announced to nobody
    port.Close();
}

// A link whose owner waits for the acknowledgements itself (the console's
// run driver) has no pump: a snapshot then waits for nothing, and the slave
// that has not acknowledged the last one by then counts as absent.
TEST_F(JeCommTest, WithoutAPumpTheOwnerWaitsForTheAcknowledgement)
{
    fakeTick = 0;
    TAfComPort port(ui);
    TJeComm link(sim, port, nullptr, [this] { return *fakeTick; });
    link.Open(slave.Path());
    slave.Write(Hello());
    ASSERT_TRUE(PumpUntil([&] { return sim.SlaveAktivni; }));
    link.SendCommData();
    ASSERT_TRUE(slave.Read().has_value());
    EXPECT_EQ(link.AckWaitMs(), 1000u); // the wait starts with the first look
    *fakeTick += 400;
    EXPECT_EQ(link.AckWaitMs(), 600u);
    slave.Write(Ack(1));
    ASSERT_TRUE(PumpUntil([&] { return link.LastAck() == 1; }));
    EXPECT_EQ(link.AckWaitMs(), 0u);
    link.SendCommData();
    ASSERT_TRUE(slave.Read().has_value());
    EXPECT_EQ(link.AckWaitMs(), 1000u);
    *fakeTick += 1000;
    EXPECT_EQ(link.AckWaitMs(), 0u); // the wait has run out
    link.SendCommData();
    EXPECT_FALSE(sim.SlaveAktivni);
    EXPECT_EQ(link.SendSequence(), 2);
    link.Close();
}

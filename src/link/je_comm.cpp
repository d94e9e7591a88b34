// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "link/je_comm.h"

#include "control/Blok.h"
#include "core/Simulator.h"
#include "link/CallQueue.h"
#include "link/Extended80.h"

#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>
#include <variant>

namespace jaderna {

namespace {

using Frame = std::span<std::uint8_t, TJeComm::kSendLength>;

// ---- master frame: header
constexpr std::size_t kOfsSekvence = 0;    // int32, send sequence
constexpr std::size_t kOfsTyp = 4;         // int32, message type
constexpr std::size_t kOfsParametr = 8;    // uint16; bytes 10-11 stay zero

// ---- master frame: snapshot body
constexpr std::size_t kOfsSingly = 12;           // 47 singles
constexpr std::size_t kOfsGenVyp = 200;          // bool
constexpr std::size_t kOfsRZVTG = 201;           // bool
constexpr std::size_t kOfsStupenSprch = 202;     // uint16
constexpr std::size_t kOfsStupenEOKO = 204;      // uint16
constexpr std::size_t kOfsAutoSprch = 206;       // bool
constexpr std::size_t kOfsAutoEOKO = 207;        // bool
constexpr std::size_t kOfsPolohy = 208;          // 14 singles, valve positions in %
constexpr std::size_t kOfsAutoRegulatoru = 264;  // 14 bools
constexpr std::size_t kOfsRezimR = 278;          // uint8
constexpr std::size_t kOfsRezimTG = 279;         // uint8
constexpr std::size_t kOfsCerpadla = 280;        // 4 uint8, running pumps
constexpr std::size_t kOfsTyce = 284;            // 5 int32, rod group positions
constexpr std::size_t kOfsWorkingGroup = 304;    // uint8
constexpr std::size_t kOfsLimity = 305;          // 4 bools, levels A-D acting; 309 stays zero
constexpr std::size_t kOfsPredchoziSkupina = 310;  // uint16
constexpr std::size_t kOfsAktivniSkupina = 312;    // uint16

constexpr std::size_t kPocetRegulatoru = 14;
constexpr std::size_t kPocetSkupinTyci = 5;

// ---- slave frame
constexpr std::size_t kOfsPotvrzeni = 0;    // int32, acknowledged sequence
constexpr std::size_t kOfsKod = 4;          // int32, hello / goodbye / event
constexpr std::size_t kOfsCasUdalosti = 16; // extended, s of simulated time
constexpr std::size_t kOfsKodUdalosti = 26; // uint16
constexpr std::size_t kOfsPriorita = 28;    // uint8

// The 47 singles of the snapshot, in frame order. CasRealny is a date-time
// value (days); everything else is a Real of the plant state.
using Single = std::variant<Real Blok::*, DateTime Blok::*>;
constexpr std::array<Single, 47> kSingly{
    &PlantState::CasSimulace, &PlantState::CasGraf,   &Blok::CasRealny, &PlantState::PRe,
    &PlantState::PRet,        &PlantState::PEOKO,     &PlantState::WTG,       &PlantState::RoCelk,
    &PlantState::QPO,         &PlantState::QPONom,    &PlantState::QSprch,    &PlantState::CB,
    &PlantState::CBDopln,     &PlantState::hKO,       &PlantState::hPG,       &PlantState::hKond,
    &PlantState::hNN,         &PlantState::TKO,       &PlantState::TCRe1,     &PlantState::TCRe2,
    &PlantState::pPO,         &PlantState::pSO,       &PlantState::QPG,       &PlantState::QVt,
    &PlantState::QNt,         &PlantState::QKond,     &PlantState::QNv,       &PlantState::QPSK,
    &PlantState::QTuv,        &PlantState::QNTO,      &PlantState::QVTO,      &PlantState::QCv,
    &PlantState::QPSA,        &PlantState::QDopln,    &PlantState::QOdpust,   &PlantState::QDoplnSO,
    &PlantState::QOdpustSO,   &PlantState::TKond,     &PlantState::TKond2,    &PlantState::TNN,
    &PlantState::TNV,         &PlantState::TCv1,      &PlantState::TCv2,      &PlantState::TAtm,
    &PlantState::nTG,         &PlantState::TPG,       &PlantState::WElGen,
};

static_assert(kOfsSingly + 4 * kSingly.size() == kOfsGenVyp);
static_assert(kOfsPolohy + 4 * kPocetRegulatoru == kOfsAutoRegulatoru);
static_assert(kOfsAutoRegulatoru + kPocetRegulatoru == kOfsRezimR);
static_assert(kOfsCerpadla + 4 == kOfsTyce);
static_assert(kOfsTyce + 4 * kPocetSkupinTyci == kOfsWorkingGroup);
static_assert(kOfsLimity + 4 == 309);
static_assert(kOfsAktivniSkupina + 2 == TJeComm::kSendLength);
static_assert(kOfsPriorita < TJeComm::kReceiveLength);

// Valve positions, in frame order.
std::array<const TRegulator*, kPocetRegulatoru> PolohyRegulatoru(const Blok& b)
{
    return {&b.RegDoplnPO, &b.RegOdpustPO, &b.RegCB0,   &b.RegCB15, &b.RegQNN,
            &b.RegDoplnSO, &b.RegOdpustSO, &b.RegPSK,   &b.RegTlakTG, &b.RegQKond,
            &b.RegNTO,     &b.RegVTO,      &b.RegTUV,   &b.RegPSA};
}

// Automatic flags, in frame order (not the order of the positions).
std::array<const TRegulator*, kPocetRegulatoru> AutoRegulatoru(const Blok& b)
{
    return {&b.RegDoplnPO, &b.RegOdpustPO, &b.RegQNN,  &b.RegDoplnSO, &b.RegOdpustSO,
            &b.RegPSK,     &b.RegTlakTG,   &b.RegQKond, &b.RegNTO,    &b.RegVTO,
            &b.RegTUV,     &b.RegPSA,      &b.RegCB0,   &b.RegCB15};
}

// ---- little-endian fields, written and read byte by byte

void Check(std::size_t offset, std::size_t size, std::size_t length)
{
    if (offset > length || size > length - offset)
        throw std::out_of_range("link frame field beyond the frame");
}

void PutU8(Frame f, std::size_t offset, std::uint8_t v)
{
    Check(offset, 1, f.size());
    f[offset] = v;
}

void PutBool(Frame f, std::size_t offset, bool v) { PutU8(f, offset, v ? 1 : 0); }

void PutU16(Frame f, std::size_t offset, std::uint16_t v)
{
    Check(offset, 2, f.size());
    f[offset] = static_cast<std::uint8_t>(v & 0xFFu);
    f[offset + 1] = static_cast<std::uint8_t>(v >> 8);
}

void PutU32(Frame f, std::size_t offset, std::uint32_t v)
{
    Check(offset, 4, f.size());
    for (std::size_t i = 0; i < 4; ++i)
        f[offset + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFFu);
}

void PutI32(Frame f, std::size_t offset, std::int32_t v) { PutU32(f, offset, static_cast<std::uint32_t>(v)); }

// A real narrowed to single precision, rounded to nearest. Values beyond the
// single range become infinities (as the FPU's own narrowing gives them),
// NaN stays NaN.
float NaSingle(long double v)
{
    // Half a unit in the last place above the largest single: from here on
    // rounding to nearest gives infinity.
    constexpr long double kPrahPreteceni =
        static_cast<long double>(std::numeric_limits<float>::max()) + 0x1p103L;
    if (std::isnan(v))
        return std::numeric_limits<float>::quiet_NaN();
    if (std::fabs(v) >= kPrahPreteceni)
        return std::signbit(v) ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

void PutSingle(Frame f, std::size_t offset, long double v)
{
    static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4);
    PutU32(f, offset, std::bit_cast<std::uint32_t>(NaSingle(v)));
}

template <std::size_t N>
std::uint32_t GetU32(const std::array<std::uint8_t, N>& f, std::size_t offset)
{
    Check(offset, 4, N);
    std::uint32_t v = 0;
    for (std::size_t i = 4; i-- > 0;)
        v = (v << 8) | f[offset + i];
    return v;
}

template <std::size_t N>
std::int32_t GetI32(const std::array<std::uint8_t, N>& f, std::size_t offset)
{
    return static_cast<std::int32_t>(GetU32(f, offset));
}

template <std::size_t N>
std::uint16_t GetU16(const std::array<std::uint8_t, N>& f, std::size_t offset)
{
    Check(offset, 2, N);
    return static_cast<std::uint16_t>(f[offset] | (f[offset + 1] << 8));
}

// Sets a flag for the lifetime of the guard.
class Priznak {
public:
    explicit Priznak(bool& flag) : flag_(flag) { flag_ = true; }
    ~Priznak() { flag_ = false; }
    Priznak(const Priznak&) = delete;
    Priznak& operator=(const Priznak&) = delete;

private:
    bool& flag_;
};

std::uint32_t SteadyTicks()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

void ZapisSnimek(const Simulator& b, Frame frame)
{
    const Blok& s = b;
    for (std::size_t k = 0; k < kSingly.size(); ++k)
        std::visit([&](auto member) { PutSingle(frame, kOfsSingly + 4 * k, s.*member); }, kSingly[k]);

    PutBool(frame, kOfsGenVyp, b.GenVyp);
    PutBool(frame, kOfsRZVTG, b.RZVTG);
    PutU16(frame, kOfsStupenSprch, b.StepSprch.Position);
    PutU16(frame, kOfsStupenEOKO, b.StepEOKO.Position);
    PutBool(frame, kOfsAutoSprch, b.StepSprch.Auto);
    PutBool(frame, kOfsAutoEOKO, b.StepEOKO.Auto);

    const auto polohy = PolohyRegulatoru(b);
    for (std::size_t i = 0; i < polohy.size(); ++i)
        PutSingle(frame, kOfsPolohy + 4 * i, polohy[i]->Position);
    const auto automaty = AutoRegulatoru(b);
    for (std::size_t i = 0; i < automaty.size(); ++i)
        PutBool(frame, kOfsAutoRegulatoru + i, automaty[i]->Auto);

    PutU8(frame, kOfsRezimR, b.RegulatorBloku.RezimR);
    PutU8(frame, kOfsRezimTG, b.RegulatorBloku.RezimTG);

    const std::array<const TCerpadla*, 4> cerpadla{&b.CerpadlaHCC, &b.CerpadlaNC, &b.CerpadlaKC, &b.CerpadlaCHC};
    for (std::size_t i = 0; i < cerpadla.size(); ++i)
        PutU8(frame, kOfsCerpadla + i, cerpadla[i]->PocetBezicich());

    for (std::size_t i = 0; i < kPocetSkupinTyci; ++i)
        PutI32(frame, kOfsTyce + 4 * i, b.RegulatorR.GroupPosition(static_cast<int>(i + 1)));
    PutU8(frame, kOfsWorkingGroup, b.RegulatorR.WorkingGroup);

    for (std::size_t i = 0; i < b.LimitSystem.Pusobi.size(); ++i)
        PutBool(frame, kOfsLimity + i, b.LimitSystem.Pusobi[i]);

    PutU16(frame, kOfsPredchoziSkupina, b.PredchoziSkupina);
    PutU16(frame, kOfsAktivniSkupina, b.AktivniSkupina);
}

// ---------------------------------------------------------------------------

TJeComm::TJeComm(Simulator& b, CallQueue& ui, PumpMessages pump, TickSource tick)
    : TJeComm(b, std::make_unique<TAfComPort>(ui), nullptr,
              pump ? std::move(pump)
                   : PumpMessages([&ui](std::chrono::milliseconds remaining) { ui.WaitAndRun(remaining); }),
              std::move(tick))
{
}

TJeComm::TJeComm(Simulator& b, TAfComPort& port, PumpMessages pump, TickSource tick)
    : TJeComm(b, nullptr, &port, std::move(pump), std::move(tick))
{
}

TJeComm::TJeComm(Simulator& b, std::unique_ptr<TAfComPort> own, TAfComPort* port, PumpMessages pump,
                 TickSource tick)
    : b_(b),
      ownPort_(std::move(own)),
      port_(ownPort_ ? ownPort_.get() : port),
      pump_(std::move(pump)),
      tick_(tick ? std::move(tick) : TickSource(SteadyTicks))
{
    b_.PortOtevren = port_->IsOpen();
    b_.SlaveAktivni = false;
    port_->OnDataReceived = [this](TAfComPort& sender, std::size_t count) { DataReceived(sender, count); };
    port_->OnPortOpen = [this](TAfComPort&) { b_.PortOtevren = true; };
    port_->OnPortClose = [this](TAfComPort&) { b_.PortOtevren = false; };
}

TJeComm::~TJeComm()
{
    port_->OnDataReceived = nullptr;
    port_->OnPortOpen = nullptr;
    port_->OnPortClose = nullptr;
}

void TJeComm::Open(const std::string& devicePath)
{
    if (port_->IsOpen())
        return;
    port_->SetDevicePath(devicePath);
    port_->Open();
}

void TJeComm::Close() { port_->Close(); }

void TJeComm::SendCommData()
{
    if (!b_.PortOtevren)
        return;
    if (b_.SlaveAktivni)
        WaitForAck();
    // No snapshot without a slave that keeps up, and none in the middle of a
    // receive.
    if (!b_.SlaveAktivni || receiving_)
        return;

    Priznak odesilani(sending_);
    // Wraps after 2^31 snapshots instead of overflowing.
    sendSequence_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(sendSequence_) + 1u);
    const Frame frame(sendBuffer_);
    PutI32(frame, kOfsSekvence, sendSequence_);
    PutI32(frame, kOfsTyp, kZpravaSnimek);
    PutU16(frame, kOfsParametr, 0);
    ZapisSnimek(b_, frame);
    Send("SendCommData");
}

void TJeComm::SendCommMessage(std::int32_t type, std::uint16_t parameter)
{
    if (!b_.PortOtevren || receiving_)
        return;

    Priznak odesilani(sending_);
    // The rest of the buffer keeps the last snapshot.
    const Frame frame(sendBuffer_);
    PutI32(frame, kOfsSekvence, sendSequence_);
    PutI32(frame, kOfsTyp, type);
    PutU16(frame, kOfsParametr, parameter);
    Send("SendCommMessage");
}

std::uint32_t TJeComm::AckWaitMs()
{
    if (!b_.PortOtevren || !b_.SlaveAktivni || sendSequence_ <= lastAck_) {
        ackWaitStart_.reset();
        return 0;
    }
    if (!ackWaitStart_)
        ackWaitStart_ = tick_();
    const auto elapsed = std::chrono::milliseconds(static_cast<std::uint32_t>(tick_() - *ackWaitStart_));
    return elapsed >= kAckTimeout ? 0 : static_cast<std::uint32_t>((kAckTimeout - elapsed).count());
}

// Lets the slave's acknowledgement of the last snapshot arrive, for at most
// kAckTimeout from the start of the wait (which the run loop may have begun
// already, through AckWaitMs); a slave that has not acknowledged by then is
// absent. Without a pump nothing more arrives here.
void TJeComm::WaitForAck()
{
    for (std::uint32_t left = AckWaitMs(); left > 0 && pump_; left = AckWaitMs())
        pump_(std::chrono::milliseconds(left));
    ackWaitStart_.reset();
    if (sendSequence_ > lastAck_)
        b_.SlaveAktivni = false;
}

// Queues the send buffer whole, or drops it when the port cannot take it
// all. A port error is logged and the run goes on.
void TJeComm::Send(const char* where)
{
    try {
        if (port_->OutFreeSpace() >= kSendLength) {
            port_->Write(sendBuffer_.data(), kSendLength);
            if (OnFrameSent)
                OnFrameSent();
        }
    } catch (const EAfComPortError&) {
        b_.Out().ZapisChybu(std::string("EAfComPortError") + "\r\n" + where);
    }
}

void TJeComm::DataReceived(TAfComPort& sender, std::size_t count)
{
    // Inside a send the bytes stay in the port; it announces them again.
    if (sending_)
        return;
    Priznak prijem(receiving_);
    // A frame not yet complete waits for the next notification. One frame
    // per notification; the port announces what is left again.
    if (count < kReceiveLength)
        return;
    try {
        sender.Read(receiveBuffer_.data(), kReceiveLength);
    } catch (const EAfComPortError&) {
        // The bytes counted have gone (the line hung up meanwhile).
        b_.Out().ZapisChybu(std::string("EAfComPortError") + "\r\n" + "AfComPortDataReceived");
        return;
    }
    if (OnFrameRead)
        OnFrameRead();
    ProcessFrame();
}

void TJeComm::ProcessFrame()
{
    lastAck_ = GetI32(receiveBuffer_, kOfsPotvrzeni);
    switch (GetI32(receiveBuffer_, kOfsKod)) {
    case kSlaveHello:
        b_.SlaveAktivni = true;
        break;
    case kSlaveGoodbye:
        b_.SlaveAktivni = false;
        break;
    case kSlaveEvent: {
        const auto cas = std::span(receiveBuffer_).subspan<kOfsCasUdalosti, kExtended80Size>();
        // The calendar drops an event stamped later than the current
        // simulated time, and reports a code it does not know.
        b_.EventCalendar.Add(GetU16(receiveBuffer_, kOfsKodUdalosti), receiveBuffer_[kOfsPriorita],
                             DecodeExtended80(cas));
        break;
    }
    default:
        break;
    }
}

} // namespace jaderna

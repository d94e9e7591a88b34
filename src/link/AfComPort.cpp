// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "link/AfComPort.h"

#include "link/AfComTermios.h"
#include "link/CallQueue.h"
#include "link/CircularBuffer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <initializer_list>
#include <mutex>
#include <new>
#include <stop_token>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace jaderna {

namespace {

// Error texts; "%d" stands for the port number or a byte count.
constexpr std::string_view kInvalidPort = "Invalid port number (COM%d)";
constexpr std::string_view kCantOpen = "Can't open device COM%d";
constexpr std::string_view kBuffers = "Error initializing buffers";
constexpr std::string_view kParameters = "Error setting parameters from DCB";
constexpr std::string_view kTimeouts = "Error setting timeouts";
constexpr std::string_view kEventMask = " Error setting EventMask";
constexpr std::string_view kThreads = "Error creating threads";
constexpr std::string_view kNotClosed = "Port is not closed";
constexpr std::string_view kReadError = "Read data error";
constexpr std::string_view kWriteError = "Write data error [requested: %d, free: %d]";

// Replaces each "%d" of text, in order, by the next number.
std::string FormatText(std::string_view text, std::initializer_list<long long> numbers)
{
    std::string out;
    auto next = numbers.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'd' && next != numbers.end()) {
            out += std::to_string(*next++);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

long long AsNumber(std::size_t n) { return static_cast<long long>(n); }

// errno values of open() that mean "there is no such device".
bool DeviceMissing(int err)
{
    // EIO: a serial port node without hardware behind it, or a
    // pseudo-terminal whose master side is gone.
    return err == ENOENT || err == ENOTDIR || err == ENODEV || err == ENXIO || err == EIO;
}

// Raises or lowers one modem control line. Failures are ignored: a
// pseudo-terminal or a USB adapter without the line refuses the request, and
// the line then simply does not exist for the peer.
void SetModemLine(int fd, int line, bool on)
{
    (void)::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &line);
}

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fFd(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fFd(std::exchange(other.fFd, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        if (this != &other)
            Reset(std::exchange(other.fFd, -1));
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { Reset(); }

    int get() const { return fFd; }
    explicit operator bool() const { return fFd >= 0; }
    void Reset(int fd = -1)
    {
        if (fFd >= 0)
            ::close(fFd);
        fFd = fd;
    }

private:
    int fFd = -1;
};

[[noreturn]] void ThrowErrno(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

} // namespace

EAfComPortError::EAfComPortError(const std::string& text, const std::string& portName)
    : std::runtime_error(text + " - " + portName + " ")
{
}

// ---------------------------------------------------------------------------
// The open port: device, the two threads, the locks and the ring buffer.
//
// Locks: inLock guards the input side of the device (FIONREAD and read),
// outLock the ring buffer. The device descriptor itself lives as long as the
// Core, which outlives both threads.
//
// Every notification goes to the owner thread through HandOver and is
// dropped there once the port is closing. The stop source ends every wait of
// both threads, including a hand-over the owner has not taken yet.
struct TAfComPort::Core {
    Core(TAfComPort& owner, CallQueue& queue, std::size_t outBufSize)
        : port(owner), ui(queue), ring(outBufSize)
    {
    }
    ~Core() { Stop(); }

    void Start();   // write thread, then event thread; throws std::system_error
    void Stop();    // ends and joins both threads

    std::size_t WaitingBytes() const;   // with inLock held

    void HandOver(std::function<void()> fn);
    void RunGuarded(void (Core::*loop)());
    void EventLoop();
    void Announce();
    void HangUp();
    void WriteLoop();
    bool SendQueued(std::vector<unsigned char>& chunk, bool& failureReported);

    TAfComPort& port;
    CallQueue& ui;

    UniqueFd dev;
    UniqueFd poller;       // epoll set of the event thread: dev and stopEvent
    UniqueFd stopEvent;    // becomes readable for good when the port stops
    UniqueFd writeEvent;   // wakes the write thread

    std::stop_source stopSource;
    std::atomic<bool> closing{false};
    std::atomic<bool> hungUp{false};

    mutable std::mutex inLock;
    mutable std::mutex outLock;
    std::condition_variable outEmpty;   // the ring buffer has been emptied
    TAfCircularBuffer ring;

    std::thread writeThread;
    std::thread eventThread;
};

void TAfComPort::Core::Start()
{
    writeThread = std::thread([this] { RunGuarded(&Core::WriteLoop); });
    eventThread = std::thread([this] { RunGuarded(&Core::EventLoop); });
}

void TAfComPort::Core::Stop()
{
    stopSource.request_stop();
    if (stopEvent)
        (void)::eventfd_write(stopEvent.get(), 1);
    if (eventThread.joinable())
        eventThread.join();
    if (writeThread.joinable())
        writeThread.join();
}

std::size_t TAfComPort::Core::WaitingBytes() const
{
    int n = 0;
    // After a hang-up the driver may still count bytes that can no longer be
    // read.
    if (hungUp || ::ioctl(dev.get(), FIONREAD, &n) != 0 || n < 0)
        return 0;
    return static_cast<std::size_t>(n);
}

void TAfComPort::Core::HandOver(std::function<void()> fn)
{
    // The closure may outlive this Core only while the owner thread is inside
    // it (a handler that closes the port); it touches the Core before fn
    // runs, never after.
    ui.InvokeSync(
        [this, fn = std::move(fn)] {
            if (!closing)
                fn();
        },
        port.fHandOverWait, stopSource.get_token());   // fixed while open
}

void TAfComPort::Core::RunGuarded(void (Core::*loop)())
{
    try {
        (this->*loop)();
    } catch (...) {
        // Raised again on the owner thread, out of its CallQueue::Drain.
        HandOver([failure = std::current_exception()] { std::rethrow_exception(failure); });
    }
}

// Waits for input, a hang-up or the stop event, at most EventPeriod at a
// time. The device is watched edge-triggered: each arrival of input wakes the
// thread once, so input the owner leaves unread does not keep it spinning; it
// is announced again when a period passes with nothing new.
void TAfComPort::Core::EventLoop()
{
    std::array<epoll_event, 2> events{};
    const int periodMs = static_cast<int>(EventPeriod.count());
    while (!stopSource.stop_requested()) {
        const int n = ::epoll_wait(poller.get(), events.data(), static_cast<int>(events.size()), periodMs);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno("epoll_wait");
        }
        if (stopSource.stop_requested())
            break;

        bool input = n == 0;   // the period ran out: unread input is announced again
        for (int i = 0; i < n; ++i) {
            if (events[i].data.fd != dev.get())
                continue;
            if (events[i].events & (EPOLLHUP | EPOLLERR)) {
                HangUp();
                input = false;
                break;
            }
            if (events[i].events & EPOLLIN)
                input = true;
        }
        if (input && !hungUp)
            Announce();
    }
}

void TAfComPort::Core::Announce()
{
    {
        std::lock_guard lock(inLock);
        if (WaitingBytes() == 0)
            return;
    }
    HandOver([this] {
        // Counted again on the owner thread: that is what the handler can
        // read now.
        std::size_t count;
        {
            std::lock_guard lock(inLock);
            count = WaitingBytes();
        }
        if (count == 0)
            return;
        if (auto handler = port.OnDataReceived)
            handler(port, count);
    });
}

// The device has gone. The port stays open, but the device is no longer
// watched: a hung-up terminal reports its state on every wait, and there is
// nothing more to read from it.
void TAfComPort::Core::HangUp()
{
    hungUp = true;
    (void)::epoll_ctl(poller.get(), EPOLL_CTL_DEL, dev.get(), nullptr);
    HandOver([this] {
        if (auto handler = port.OnLineError)
            handler(port, TAfLineError::HangUp, 0);
    });
}

void TAfComPort::Core::WriteLoop()
{
    std::vector<unsigned char> chunk(ring.Size());
    bool failureReported = false;
    while (true) {
        std::array<pollfd, 2> fds{{{stopEvent.get(), POLLIN, 0}, {writeEvent.get(), POLLIN, 0}}};
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno("poll");
        }
        if (stopSource.stop_requested())
            return;
        if (fds[1].revents & POLLIN) {
            eventfd_t wakeUps;
            (void)::eventfd_read(writeEvent.get(), &wakeUps);
        }
        if (!SendQueued(chunk, failureReported))
            return;
    }
}

// Writes the ring buffer out to the device. Bytes leave the ring buffer only
// once the driver has taken them, so OutFreeSpace counts everything not yet
// sent. Returns false when told to stop meanwhile.
bool TAfComPort::Core::SendQueued(std::vector<unsigned char>& chunk, bool& failureReported)
{
    while (true) {
        std::size_t n;
        {
            std::lock_guard lock(outLock);
            n = ring.Peek(chunk.data(), chunk.size());
        }
        if (n == 0) {
            outEmpty.notify_all();
            return true;
        }

        const ssize_t written = ::write(dev.get(), chunk.data(), n);
        const int err = errno;
        if (written > 0) {
            std::lock_guard lock(outLock);
            ring.Remove(static_cast<std::size_t>(written));
            failureReported = false;
            continue;
        }
        if (written < 0 && err == EINTR)
            continue;
        int failure = written < 0 ? err : EIO;
        if (written < 0 && (err == EAGAIN || err == EWOULDBLOCK)) {
            // The driver's queue is full (slow line, flow control): wait for
            // room or for the stop.
            std::array<pollfd, 2> fds{{{dev.get(), POLLOUT, 0}, {stopEvent.get(), POLLIN, 0}}};
            if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
                ThrowErrno("poll");
            if (stopSource.stop_requested())
                return false;
            if ((fds[0].revents & POLLOUT) || !(fds[0].revents & (POLLHUP | POLLERR)))
                continue;
            failure = EIO;
        }

        // The device refuses output: drop what is queued, so that the link
        // sees free space again, and tell the owner once.
        {
            std::lock_guard lock(outLock);
            ring.Clear();
        }
        outEmpty.notify_all();
        if (!failureReported) {
            failureReported = true;
            HandOver([this, failure] {
                if (auto handler = port.OnLineError)
                    handler(port, TAfLineError::WriteFailed, failure);
            });
        }
        return !stopSource.stop_requested();
    }
}

// ---------------------------------------------------------------------------

TAfComPort::TAfComPort(CallQueue& ui) : fUi(ui) {}

TAfComPort::~TAfComPort()
{
    if (fCore) {
        fCore->closing = true;
        fCore->Stop();
        (void)::tcflush(fCore->dev.get(), TCIOFLUSH);
        fCore.reset();
    }
}

void TAfComPort::Fail(const std::string& text) const
{
    throw EAfComPortError(text, fName);
}

void TAfComPort::RequireClosed() const
{
    if (fCore)
        Fail(std::string(kNotClosed));
}

void TAfComPort::SetComNumber(int n)
{
    RequireClosed();
    fComNumber = n;
}

std::string TAfComPort::DevicePath() const
{
    if (!fDevicePath.empty())
        return fDevicePath;
    if (fComNumber < 1)
        return {};
    return "/dev/ttyS" + std::to_string(fComNumber - 1);   // COM1 is the first port
}

void TAfComPort::SetDevicePath(std::string path)
{
    RequireClosed();
    fDevicePath = std::move(path);
}

void TAfComPort::SetInBufSize(std::size_t n)
{
    RequireClosed();
    fInBufSize = n;
}

void TAfComPort::SetOutBufSize(std::size_t n)
{
    RequireClosed();
    fOutBufSize = n;
}

void TAfComPort::SetHandOverWait(std::chrono::milliseconds wait)
{
    RequireClosed();
    fHandOverWait = std::max(wait, std::chrono::milliseconds::zero());
}

void TAfComPort::SetLineSettings(const TAfLineSettings& line)
{
    if (fCore) {
        const int fd = fCore->dev.get();
        termios t{};
        if (::tcgetattr(fd, &t) != 0 || !BuildTermios(line, t) || ::tcsetattr(fd, TCSANOW, &t) != 0)
            Fail(std::string(kParameters));
    }
    fLine = line;
}

void TAfComPort::SetDTR(bool on)
{
    if (fCore)
        SetModemLine(fCore->dev.get(), TIOCM_DTR, on);
    fDTR = on;
}

void TAfComPort::SetRTS(bool on)
{
    if (fCore)
        SetModemLine(fCore->dev.get(), TIOCM_RTS, on);
    fRTS = on;
}

void TAfComPort::Open()
{
    if (fCore)
        return;

    const std::string path = DevicePath();
    if (path.empty())
        Fail(FormatText(kInvalidPort, {fComNumber}));

    // The device, for reading and writing, non-blocking, never as our
    // controlling terminal, and for us alone.
    UniqueFd dev(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!dev) {
        const int err = errno;
        Fail(FormatText(DeviceMissing(err) ? kInvalidPort : kCantOpen, {fComNumber}));
    }
    if (!::isatty(dev.get()))
        Fail(FormatText(kInvalidPort, {fComNumber}));   // a file, not a serial device
    // TIOCEXCL refuses further opens (except to root); the lock also keeps out
    // a second port object of ours, root or not.
    if (::flock(dev.get(), LOCK_EX | LOCK_NB) != 0 || ::ioctl(dev.get(), TIOCEXCL) != 0)
        Fail(FormatText(kCantOpen, {fComNumber}));

    if (fInBufSize == 0 || fOutBufSize == 0)
        Fail(std::string(kBuffers));
    std::unique_ptr<Core> core;
    try {
        core = std::make_unique<Core>(*this, fUi, fOutBufSize);
    } catch (const std::bad_alloc&) {
        Fail(std::string(kBuffers));
    }

    // Reads return at once with what is there: non-blocking descriptor here,
    // VMIN 0 / VTIME 0 in the line settings below.
    const int flags = ::fcntl(dev.get(), F_GETFL);
    if (flags < 0 || ::fcntl(dev.get(), F_SETFL, flags | O_NONBLOCK) != 0)
        Fail(std::string(kTimeouts));

    // What the event thread waits for: input or hang-up, and the stop.
    core->stopEvent.Reset(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    core->writeEvent.Reset(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    core->poller.Reset(::epoll_create1(EPOLL_CLOEXEC));
    {
        epoll_event onDevice{};
        onDevice.events = EPOLLIN | EPOLLET;
        onDevice.data.fd = dev.get();
        epoll_event onStop{};
        onStop.events = EPOLLIN;
        onStop.data.fd = core->stopEvent.get();
        if (!core->stopEvent || !core->writeEvent || !core->poller
            || ::epoll_ctl(core->poller.get(), EPOLL_CTL_ADD, dev.get(), &onDevice) != 0
            || ::epoll_ctl(core->poller.get(), EPOLL_CTL_ADD, core->stopEvent.get(), &onStop) != 0)
            Fail(std::string(kEventMask));
    }

    termios t{};
    if (::tcgetattr(dev.get(), &t) != 0 || !BuildTermios(fLine, t))
        Fail(std::string(kParameters));
    (void)::tcflush(dev.get(), TCIOFLUSH);   // start with empty queues
    if (::tcsetattr(dev.get(), TCSANOW, &t) != 0)
        Fail(std::string(kParameters));

    SetModemLine(dev.get(), TIOCM_DTR, fDTR);
    SetModemLine(dev.get(), TIOCM_RTS, fRTS);

    core->dev = std::move(dev);
    try {
        core->Start();
    } catch (const std::system_error&) {
        core->Stop();
        Fail(std::string(kThreads));
    }
    fCore = std::move(core);

    if (auto handler = OnPortOpen)
        fUi.InvokeSync([this, handler] { handler(*this); }, fHandOverWait);
}

void TAfComPort::Close()
{
    if (!fCore)
        return;
    fCore->closing = true;   // notifications still on their way are dropped
    fCore->Stop();
    // Output the driver still holds is discarded: closing a terminal with
    // unsent output could otherwise wait for it (for long, if flow control
    // holds it back). Flush first to send it.
    (void)::tcflush(fCore->dev.get(), TCIOFLUSH);
    fCore.reset();

    if (auto handler = OnPortClose)
        fUi.InvokeSync([this, handler] { handler(*this); }, fHandOverWait);
}

std::size_t TAfComPort::OutFreeSpace() const
{
    if (!fCore)
        return 0;
    std::lock_guard lock(fCore->outLock);
    return fCore->ring.FreeSpace();
}

void TAfComPort::Write(const void* data, std::size_t n)
{
    std::size_t freeSpace = 0;
    if (fCore) {
        bool queued;
        {
            std::lock_guard lock(fCore->outLock);
            freeSpace = fCore->ring.FreeSpace();
            queued = fCore->ring.Write(data, n);
        }
        if (queued) {
            (void)::eventfd_write(fCore->writeEvent.get(), 1);
            return;
        }
    }
    Fail(FormatText(kWriteError, {AsNumber(n), AsNumber(freeSpace)}));
}

bool TAfComPort::Flush(std::chrono::milliseconds timeout)
{
    if (!fCore)
        return true;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    {
        std::unique_lock lock(fCore->outLock);
        if (!fCore->outEmpty.wait_until(lock, deadline, [&] { return fCore->ring.Empty(); }))
            return false;
    }
    // Then the driver's queue, which has no notification of its own.
    while (true) {
        int queued = 0;
        if (fCore->hungUp || ::ioctl(fCore->dev.get(), TIOCOUTQ, &queued) != 0 || queued <= 0)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::size_t TAfComPort::InCount() const
{
    if (!fCore)
        return 0;
    std::lock_guard lock(fCore->inLock);
    return fCore->WaitingBytes();
}

std::size_t TAfComPort::Read(void* buf, std::size_t n)
{
    if (n == 0)
        return 0;
    if (!fCore)
        Fail(std::string(kReadError));
    std::lock_guard lock(fCore->inLock);
    // Nothing is taken unless all n bytes are there.
    if (fCore->WaitingBytes() < n)
        Fail(std::string(kReadError));
    auto* out = static_cast<unsigned char*>(buf);
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::read(fCore->dev.get(), out + got, n - got);
        if (r > 0)
            got += static_cast<std::size_t>(r);
        else if (r < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    if (got < n)
        Fail(std::string(kReadError));
    return got;
}

} // namespace jaderna

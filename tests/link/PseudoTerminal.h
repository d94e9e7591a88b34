// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace jaderna::test {

// A pseudo-terminal pair: the port under test opens the slave side by its
// path, the test plays the peer on the master side.
class PseudoTerminal {
public:
    PseudoTerminal()
    {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
            throw std::runtime_error("no pseudo-terminal");
        char name[128];
        if (::ptsname_r(master_, name, sizeof name) != 0)
            throw std::runtime_error("ptsname");
        slavePath_ = name;
    }
    ~PseudoTerminal()
    {
        CloseMaster();
        if (watch_ >= 0)
            ::close(watch_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& SlavePath() const { return slavePath_; }
    int MasterFd() const { return master_; }
    // The peer hangs up.
    void CloseMaster()
    {
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
    }

    // A descriptor of the slave side of the test's own, for looking at the
    // terminal the port under test writes to. Take it before the port opens
    // the slave: the port then refuses further opens.
    void WatchSlave()
    {
        if (watch_ < 0)
            watch_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (watch_ < 0)
            throw std::runtime_error("cannot watch the pseudo-terminal");
    }
    // Whether the terminal takes output from the slave side now: not while
    // the line is held (XOFF) or its queue towards the master is full.
    // Needs WatchSlave.
    bool SlaveTakesOutput() const
    {
        pollfd p{watch_, POLLOUT, 0};
        return ::poll(&p, 1, 0) == 1 && (p.revents & POLLOUT) != 0;
    }
    // Wakes a writer that waits for room on the slave side. The kernel makes
    // room in the queue as it passes bytes on to the master's side, without
    // waking such a writer; holding the output and releasing it does. (It
    // would also release a line held with XOFF.) Needs WatchSlave.
    void WakeSlaveWriter() const
    {
        (void)::tcflow(watch_, TCOOFF);
        (void)::tcflow(watch_, TCOON);
    }

private:
    int master_ = -1;
    int watch_ = -1;
    std::string slavePath_;
};

} // namespace jaderna::test

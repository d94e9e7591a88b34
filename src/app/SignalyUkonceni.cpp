// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "app/SignalyUkonceni.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace jaderna {

namespace {

// The socket pair between the signal handler and the event loop. A signal
// handler can reach nothing but such process-wide state.
int gPar[2] = {-1, -1};

extern "C" void PriSignalu(int)
{
    const int ulozeneErrno = errno;
    const char bajt = 1;
    [[maybe_unused]] const ssize_t n = ::write(gPar[0], &bajt, 1);
    errno = ulozeneErrno;
}

} // namespace

SignalyUkonceni::SignalyUkonceni(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gPar) != 0)
        return;
    notifier_ = new QSocketNotifier(gPar[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SignalyUkonceni::Precti);

    struct sigaction sa = {};
    sa.sa_handler = PriSignalu;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

SignalyUkonceni::~SignalyUkonceni()
{
    struct sigaction sa = {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
    delete notifier_;
    notifier_ = nullptr;
    for (int& fd : gPar) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void SignalyUkonceni::Precti()
{
    char buffer[16];
    while (::read(gPar[1], buffer, sizeof buffer) > 0) {
    }
    emit ukoncit();
}

} // namespace jaderna
